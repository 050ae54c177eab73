// Rendered into images: a wrong colour or a missing layer shows in pixels.
#include "DrawingChecks.h"

using namespace fluxwright::testing;

namespace
{
    // Runs the paint callback on a Graphics bound to a new ARGB image of the given size, cleared
    // to transparent, so any pixel the paint leaves alone reads as fully transparent.
    template <typename PaintFn>
    juce::Image render (int w, int h, PaintFn&& paint)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        paint (g);
        return image;
    }

    // A window whose title bar is drawn by the look under test rather than by the platform; it is
    // never shown on screen and is only painted into an image.
    struct Window : juce::DocumentWindow
    {
        // The height is fixed at 230 so the title bar rows the tests read are the same for every
        // width and background.
        Window (juce::LookAndFeel& laf, int width, juce::Colour background)
            : juce::DocumentWindow ("Fluxwright", background, juce::DocumentWindow::closeButton, false)
        {
            setUsingNativeTitleBar (false);
            setResizable (true, false);
            setLookAndFeel (&laf);
            setSize (width, 230);
        }

        // Clears the component's pointer to the caller's look before the window goes away.
        ~Window() override { setLookAndFeel (nullptr); }
        // Does nothing: the window is never shown, so its close button is never pressed.
        void closeButtonPressed() override {}
    };
}

TEST (RenderedLook, TitleBarRunsFromItsTopColourToTheWindowBackground)
{
    struct Case { const char* window; juce::uint32 background; };
    // The backgrounds of the main and help windows; the title bar's gradient must end on each one.
    const Case cases[] = { { "main", 0xffd6dae1 }, { "help", 0xffeff2f3 } };

    for (auto& c : cases)
    {
        // A new look per case, because each window sets it on creation and clears it on
        // destruction.
        TemplateLookAndFeel laf;
        Window window (laf, 500, juce::Colour (c.background));
        auto image = render (500, 230, [&] (juce::Graphics& g) { window.paintEntireComponent (g, false); });

        // The bar is rows 4 to 29; column 20 is clear of the centred title.
        EXPECT_TRUE (pixelNear (image.getPixelAt (20, 4), juce::Colour (0xffa5aab1))) << c.window;
        // Row 29 must already match the window background, so the title bar meets the content with
        // no visible edge.
        EXPECT_TRUE (pixelNear (image.getPixelAt (20, 29), juce::Colour (c.background))) << c.window;
        // Row 17 is about halfway between rows 4 and 29, so an even mix of the two ends shows the
        // gradient runs linearly down the bar.
        EXPECT_TRUE (pixelNear (image.getPixelAt (20, 17), juce::Colour (0xffa5aab1).interpolatedWith (juce::Colour (c.background), 0.5f)))
            << c.window;
    }
}

TEST (RenderedLook, DisabledButtonHasTheSameBackground)
{
    TemplateLookAndFeel laf;

    // Both the normal and the toggled colour are the same grey, so toggle state cannot change the
    // fill; between the two images only enabled differs.
    auto draw = [&] (bool enabled)
    {
        juce::TextButton button;
        button.setLookAndFeel (&laf);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffedeef3));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffedeef3));
        button.setSize (130, 55);
        button.setEnabled (enabled);
        auto image = render (130, 55, [&] (juce::Graphics& g) { button.paintEntireComponent (g, false); });
        button.setLookAndFeel (nullptr);
        return image;
    };

    const auto enabled = draw (true);
    const auto disabled = draw (false);

    // The button has no text, so any difference here would come from the background or the outline
    // changing when disabled.
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 130; ++x)
            ASSERT_EQ (enabled.getPixelAt (x, y), disabled.getPixelAt (x, y)) << x << "," << y;

    EXPECT_EQ (enabled.getPixelAt (65, 27), juce::Colour (0xffedeef3));
    EXPECT_TRUE (enabled.getPixelAt (2, 2).isTransparent());   // cut away by the rounded corner
    EXPECT_GT (enabled.getPixelAt (65, 2).getAlpha(), 0x40);    // the outline along the top
}

TEST (RenderedLook, ReadOnlyEditorShowsItsThinOutlineAndBevel)
{
    TemplateLookAndFeel laf;

    // The outline is blue and the shadow is translucent black, both unlike the white background,
    // so outline, bevel and fill can be told apart by colour.
    auto draw = [&] (bool enabled)
    {
        juce::TextEditor editor;
        editor.setLookAndFeel (&laf);
        editor.setReadOnly (true);
        editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
        editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff2040c0));
        editor.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x60000000));
        editor.setSize (200, 100);
        editor.setEnabled (enabled);
        auto image = render (200, 100, [&] (juce::Graphics& g) { editor.paintEntireComponent (g, false); });
        editor.setLookAndFeel (nullptr);
        return image;
    };

    const auto image = draw (true);
    const auto white = juce::Colours::white;

    // The bottom row is the outline (the bevel's lower edge lies outside).
    const auto bottom = image.getPixelAt (100, 99);
    // Blue far above red means this pixel shows the blue outline rather than the grey bevel.
    EXPECT_GT (bottom.getBlue(), bottom.getRed() + 80) << hex (bottom);

    // The bevel darkens three rows below the top edge, fading inwards.
    const auto row1 = image.getPixelAt (100, 1), row2 = image.getPixelAt (100, 2);
    EXPECT_LT (row1.getRed(), row2.getRed());
    EXPECT_LT (row2.getRed(), white.getRed());
    // Equal red and blue means a neutral shade taken from the black shadow colour, not a tint of
    // the blue outline.
    EXPECT_EQ (row1.getRed(), row1.getBlue()) << "the bevel is grey";
    EXPECT_EQ (image.getPixelAt (100, 3), white);
    EXPECT_EQ (image.getPixelAt (100, 50), white);

    // The right side: outline under the bevel's outer column.
    const auto right = image.getPixelAt (199, 50);
    EXPECT_GT (right.getBlue(), right.getRed() + 40) << hex (right);

    // When disabled, the bottom row and the top rows match the interior, so neither the outline
    // nor the bevel is drawn.
    const auto disabled = draw (false);
    EXPECT_EQ (disabled.getPixelAt (100, 99), disabled.getPixelAt (100, 50));
    EXPECT_EQ (disabled.getPixelAt (100, 1), disabled.getPixelAt (100, 50));
}
