#include "BrannHelpWindowClass.h"
#include "BrannUpdateSwWindowClass.h"
#include "HelpTexts.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace
{
    void pump (int ms = 100)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    juce::TextEditor* editorOf (juce::DocumentWindow& window)
    {
        auto* content = window.getContentComponent();
        if (content == nullptr || content->getNumChildComponents() != 1)
            return nullptr;
        return dynamic_cast<juce::TextEditor*> (content->getChildComponent (0));
    }

    struct WindowCase
    {
        const char* what;
        std::function<HelpWindowbaseClass*()> make;
        const char* title;
        juce::String text;
        int width, height;   // the size the main panel gives the window
    };

    std::vector<WindowCase> windowCases()
    {
        // Built when asked, not as a global: the texts are globals of another
        // file and may not be ready while this file's globals are built.
        const juce::String helpWithRevision = Branninstructions + revisionLinePrefix + "1861";

        return {
            { "help, revision 1861", [] { return new BrannHelpWindowClass (1861); }, " Voxcard Upload Help ",           helpWithRevision,          700, 250 },
            { "help, revision 0",    [] { return new BrannHelpWindowClass (0); },    " Voxcard Upload Help ",           Branninstructions,         700, 250 },
            { "firmware update",     [] { return new BrannUpdateSwWindowClass(); },  " Update of firmware is required ", BrannUpdateSwInstructions, 380, 180 },
        };
    }

    // The darkest grey level (0 black .. 255 white) of the pixels where the
    // editor draws the characters [start, end). The editor is rendered at four
    // times its size, so glyph stems cover whole pixels and their level is
    // the text colour laid over the white background.
    int darkestLevel (juce::TextEditor& editor, int start, int end)
    {
        const float scale = 4.0f;
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
        const auto area = editor.getTextBounds ({ start, end }).getBounds();

        int darkest = 255;
        for (int y = juce::roundToInt (area.getY() * scale); y < juce::roundToInt (area.getBottom() * scale); ++y)
            for (int x = juce::roundToInt (area.getX() * scale); x < juce::roundToInt (area.getRight() * scale); ++x)
                if (image.getBounds().contains (x, y))
                    darkest = juce::jmin (darkest, (int) image.getPixelAt (x, y).getGreen());
        return darkest;
    }
}

TEST (HelpWindows, BuiltHiddenWithTheirTitleColourButtonsAndText)
{
    for (const auto& c : windowCases())
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<HelpWindowbaseClass> window (c.make());

        EXPECT_EQ (window->getName(), juce::String (c.title));
        EXPECT_EQ (window->getBackgroundColour(), juce::Colour (0xffeff2f3));
        EXPECT_NE (window->getMinimiseButton(), nullptr);
        EXPECT_NE (window->getMaximiseButton(), nullptr);
        EXPECT_NE (window->getCloseButton(), nullptr);
        EXPECT_TRUE (window->isOnDesktop());
        EXPECT_FALSE (window->isVisible());
        EXPECT_FALSE (window->isUsingNativeTitleBar());
        EXPECT_TRUE (window->isResizable());

        // No size limits of the window's own: the framework's defaults.
        juce::DocumentWindow plain ("plain", juce::Colours::white, juce::DocumentWindow::allButtons, false);
        const auto* unlimited = plain.getConstrainer();
        const auto* limits = window->getConstrainer();
        EXPECT_EQ (limits->getMinimumWidth(), unlimited->getMinimumWidth());
        EXPECT_EQ (limits->getMinimumHeight(), unlimited->getMinimumHeight());
        EXPECT_EQ (limits->getMaximumWidth(), unlimited->getMaximumWidth());
        EXPECT_EQ (limits->getMaximumHeight(), unlimited->getMaximumHeight());

        auto* editor = editorOf (*window);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getText(), c.text);
        EXPECT_TRUE (editor->isMultiLine());
        EXPECT_TRUE (editor->isReadOnly());
        EXPECT_EQ (editor->getName(), juce::String());
        EXPECT_EQ (editor->getPasswordCharacter(), (juce::juce_wchar) 0);
        EXPECT_FLOAT_EQ (editor->getFont().getHeight(), 14.0f);
        EXPECT_FALSE (editor->getFont().isBold() || editor->getFont().isItalic());
        EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xffffffff));
        EXPECT_EQ (editor->findColour (juce::TextEditor::highlightColourId), juce::Colour (0x401111ee));
        EXPECT_EQ (editor->findColour (juce::TextEditor::outlineColourId), juce::Colour (0x00000000));
        EXPECT_EQ (editor->findColour (juce::TextEditor::shadowColourId), juce::Colour (0x38000000));
    }
}

TEST (HelpWindows, EditorFillsTheContentAtTheSizeTheWindowIsGiven)
{
    for (const auto& c : windowCases())
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<HelpWindowbaseClass> window (c.make());

        for (auto size : { juce::Point<int> (c.width, c.height), juce::Point<int> (c.width + 57, c.height + 31) })
        {
            window->centreWithSize (size.x, size.y);
            auto* content = window->getContentComponent();
            EXPECT_EQ (window->getWidth(), size.x);
            EXPECT_EQ (window->getHeight(), size.y);
            EXPECT_GT (content->getHeight(), 0);
            EXPECT_EQ (editorOf (*window)->getBounds(), content->getLocalBounds());

            // Word wrap: the longest line of each text is wider than these
            // windows, so without it the text would run past the right edge.
            EXPECT_LE (editorOf (*window)->getTextWidth(), content->getWidth());
        }
    }
}

// The procedure is drawn in black and the revision line in black at alpha
// 0.6, which over white gives grey level 102.
TEST (HelpWindows, RevisionLineIsDimmedAndTheProcedureIsBlack)
{
    BrannHelpWindowClass window (1861);
    window.centreWithSize (700, 250);
    auto* editor = editorOf (window);
    ASSERT_NE (editor, nullptr);

    const int revisionLineStart = Branninstructions.length() + 1;   // after the line break that opens it
    const int end = editor->getTotalNumChars();
    ASSERT_EQ (editor->getTextInRange ({ revisionLineStart, end }), "This Voxcard was created using ZRP application: R1861");

    EXPECT_LE (darkestLevel (*editor, 0, 24), 3);                        // "Voxcard Upload procedure"
    EXPECT_LE (darkestLevel (*editor, Branninstructions.length() - 40, Branninstructions.length() - 2), 3);   // end of item 3
    EXPECT_NEAR (darkestLevel (*editor, revisionLineStart, end), 102, 3);

    // Two empty lines between item 3 and the revision line.
    const auto item3 = editor->getTextBounds ({ Branninstructions.length() - 10, Branninstructions.length() - 2 }).getBounds();
    const auto revision = editor->getTextBounds ({ revisionLineStart, end }).getBounds();
    const float lineHeight = editor->getFont().getHeight();
    EXPECT_NEAR ((float) (revision.getY() - item3.getY()), 3.0f * lineHeight, 1.0f);
}

TEST (HelpWindows, WithoutRevisionEverythingIsBlack)
{
    BrannHelpWindowClass window (0);
    window.centreWithSize (700, 250);
    auto* editor = editorOf (window);
    ASSERT_NE (editor, nullptr);

    EXPECT_EQ (editor->getText(), Branninstructions);
    EXPECT_LE (darkestLevel (*editor, Branninstructions.length() - 40, Branninstructions.length() - 2), 3);
}

// The close button hides the window and keeps it; shown again it holds its
// text exactly once.
TEST (HelpWindows, CloseHidesAndShowingAgainShowsTheTextOnce)
{
    for (const auto& c : windowCases())
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<HelpWindowbaseClass> window (c.make());

        for (int round = 0; round < 2; ++round)
        {
            window->setVisible (true);
            window->centreWithSize (c.width, c.height);
            pump();
            ASSERT_TRUE (window->isVisible());

            window->getCloseButton()->triggerClick();
            pump();
            EXPECT_FALSE (window->isVisible());
            EXPECT_TRUE (window->isOnDesktop());
            EXPECT_EQ (editorOf (*window)->getText(), c.text);
        }
    }
}

// Text can be selected and copied, but typing changes nothing.
TEST (HelpWindows, TextCanBeCopiedButNotChanged)
{
    for (const auto& c : windowCases())
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<HelpWindowbaseClass> window (c.make());
        window->setVisible (true);
        window->centreWithSize (c.width, c.height);
        pump();

        auto* editor = editorOf (*window);
        editor->keyPressed (juce::KeyPress ('x', juce::ModifierKeys(), 'x'));
        editor->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
        EXPECT_EQ (editor->getText(), c.text);

        juce::SystemClipboard::copyTextToClipboard ("before");
        editor->selectAll();
        editor->copy();
        EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), c.text);
    }
}
