// Drawing that depends on the keyboard focus or on the active window, which
// needs a real window on a display.
#include "DrawingChecks.h"

using namespace fluxwright::testing;

namespace
{
    // A real, visible document window holding a text editor and a combo box, so keyboard focus and
    // window activation come from the windowing system. The whole window uses the look-and-feel
    // passed in.
    struct FocusWindow : juce::DocumentWindow
    {
        explicit FocusWindow (juce::LookAndFeel& laf)
            : juce::DocumentWindow ("Fluxwright", juce::Colour (0xffd6dae1), juce::DocumentWindow::closeButton)
        {
            // The title bar is drawn by the look-and-feel rather than by the platform, so
            // drawDocumentWindowTitleBar applies.
            setUsingNativeTitleBar (false);
            setResizable (true, false);
            setLookAndFeel (&laf);
            content.setSize (300, 200);
            content.addAndMakeVisible (editor);
            content.addAndMakeVisible (box);
            editor.setBounds (10, 10, 200, 100);
            box.setBounds (10, 120, 150, 24);
            box.addItem ("Retrovane", 1);
            // The content is a member that the window does not own.
            setContentNonOwned (&content, true);
            centreWithSize (320, 260);
            setVisible (true);
            toFront (true);
        }

        ~FocusWindow() override
        {
            // Detaching the content and the look-and-feel first leaves the window with no pointer
            // to members that are about to be destroyed or to the caller's look-and-feel.
            clearContentComponent();
            setLookAndFeel (nullptr);
        }

        // Pressing close does nothing; the window lives until the test's scope ends.
        void closeButtonPressed() override {}

        bool focus (juce::Component& c)
        {
            // Focus arrives through the message loop, so this retries up to 50 times, pumping
            // messages for 20 ms after each request: about one second in all. hasKeyboardFocus
            // (true) also counts focus held by a child of c.
            for (int i = 0; i < 50 && ! c.hasKeyboardFocus (true); ++i)
            {
                c.grabKeyboardFocus();
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            }

            return c.hasKeyboardFocus (true);
        }

        juce::Component content;
        juce::TextEditor editor;
        juce::ComboBox box;
    };
}

TEST (FocusedLook, TextEditorOutlineWithTheKeyboardFocus)
{
    struct Case { bool readOnly; int frameThickness; juce::uint32 frameColour; int bevelRows; juce::uint8 outerBevelAlpha; };

    // An editable editor shows the focus; a read-only one never does.
    const Case cases[] = { { false, 2, 0xb2808080, 4, 0x48 }, { true, 1, 0xff2040c0, 3, 0x60 } };

    for (auto& c : cases)
    {
        // Each case builds its own look-and-feel and window, so focus from one case does not carry
        // into the next.
        TemplateLookAndFeel laf;
        FocusWindow window (laf);
        window.editor.setReadOnly (c.readOnly);
        window.editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff2040c0));
        window.editor.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x60000000));
        ASSERT_TRUE (window.focus (window.editor)) << "read-only " << c.readOnly;

        auto rec = record ({ 0, 0, 200, 100 }, [&] (juce::Graphics& g)
                           { laf.drawTextEditorOutline (g, 200, 100, window.editor); });

        auto frames = rec.opsOfKind (Kind::fillRectList);
        ASSERT_EQ (frames.size(), 1u);
        // A focused, editable editor gets a 2-pixel frame in 0xb2808080 and four bevel rows. A
        // read-only editor keeps its unfocused 1-pixel frame in the outline colour.
        EXPECT_TRUE (colourIs (frames[0].colour(), c.frameColour)) << "read-only " << c.readOnly;
        EXPECT_TRUE (rectNear (frames[0].rects.getRectangle (0), { 0, 0, 200, (float) c.frameThickness }));

        // The bevel's top rows, the outermost first in the list's end.
        std::vector<RecordedOp> topRows;
        for (auto& op : rec.opsOfKind (Kind::fillRect))
            if (op.bounds().getHeight() == 1.0f && op.bounds().getY() < 50.0f)
                topRows.push_back (op);

        ASSERT_EQ ((int) topRows.size(), c.bevelRows) << "read-only " << c.readOnly;
        // The last row found is row 0, the outermost, spanning the full width.
        EXPECT_TRUE (rectNear (topRows.back().bounds(), { 0, 0, 200, 1 }));
        EXPECT_EQ (topRows.back().colour().getAlpha(), c.outerBevelAlpha) << "read-only " << c.readOnly;
    }
}

TEST (FocusedLook, ComboBoxOutlineThickensWithFocus)
{
    TemplateLookAndFeel laf;
    FocusWindow window (laf);

    // Uses EXPECT rather than ASSERT inside, because gtest's fatal assertions only compile in
    // functions returning void.
    auto outlineHeight = [&]
    {
        auto rec = record ({ 0, 0, 150, 24 }, [&] (juce::Graphics& g)
                           { laf.drawComboBox (g, 150, 24, false, 126, 0, 24, 24, window.box); });
        auto frames = rec.opsOfKind (Kind::fillRectList);
        EXPECT_EQ (frames.size(), 1u);
        EXPECT_TRUE (colourIs (frames[0].colour(), 0xb2808080));
        return frames[0].rects.getRectangle (0).getHeight();
    };

    // Focus on the editor leaves the box's frame 1 pixel tall, focus on the box makes it 2, and
    // disabling the box brings it back to 1.
    ASSERT_TRUE (window.focus (window.editor));
    EXPECT_EQ (outlineHeight(), 1.0f);

    ASSERT_TRUE (window.focus (window.box));
    EXPECT_EQ (outlineHeight(), 2.0f);

    window.box.setEnabled (false);
    EXPECT_EQ (outlineHeight(), 1.0f);
}

TEST (FocusedLook, ActiveWindowTitleHasMoreContrast)
{
    TemplateLookAndFeel laf;
    FocusWindow window (laf);
    ASSERT_TRUE (window.focus (window.editor));
    ASSERT_TRUE (window.isActiveWindow());

    // The title area is 312 by 26, with 200 pixels of title space starting at x 6, no icon, and
    // the text not placed on the left.
    auto rec = record ({ 0, 0, 312, 26 }, [&] (juce::Graphics& g)
                       { laf.drawDocumentWindowTitleBar (window, g, 312, 26, 6, 200, nullptr, false); });

    auto glyphs = rec.opsOfKind (Kind::drawGlyph);
    ASSERT_FALSE (glyphs.empty());
    // While the window is active, the title's first glyph is the window's background colour
    // contrasted by 0.7.
    EXPECT_EQ (glyphs[0].colour(), juce::Colour (0xffd6dae1).contrasting (0.7f));
}
