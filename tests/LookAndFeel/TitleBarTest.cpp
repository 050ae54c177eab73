/*
 * Tests the custom document-window title bar and glass window buttons drawn by
 * TemplateLookAndFeel. A spy subclass records the sizes the window passes to
 * drawDocumentWindowTitleBar, then draws as usual. A small DocumentWindow subclass installs a
 * given look-and-feel and forces the non-native title bar, so layout and drawing both go through
 * that look-and-feel. Each test paints through record and checks the recorded shapes, paths,
 * glyphs and images against worked geometry and colours: button positions, the free span for the
 * title, the bar gradient, title font and truncation, icon placement, buttons made by type, state
 * alphas and the maximise symbol.
 */
#include "DrawingChecks.h"
#include "GlassWindowButton.h"

using namespace fluxwright::testing;

namespace
{
    // Remembers what the window passed to the title-bar drawing.
    struct TitleBarSpy : TemplateLookAndFeel
    {
        // All four start at -1, so a test can tell a value that was never recorded from a real
        // one.
        int width = -1, height = -1, spanX = -1, spanW = -1;

        void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                         int titleSpaceX, int titleSpaceW, const juce::Image* icon, bool onLeft) override
        {
            width = w; height = h; spanX = titleSpaceX; spanW = titleSpaceW;
            // Forwards to the base, so the spy only observes and the recorded drawing is the real
            // one.
            TemplateLookAndFeel::drawDocumentWindowTitleBar (window, g, w, h, titleSpaceX, titleSpaceW, icon, onLeft);
        }
    };

    struct Window : juce::DocumentWindow
    {
        Window (int requiredButtons, juce::LookAndFeel& laf, int width, juce::Colour background)
            : juce::DocumentWindow ("Fluxwright", background, requiredButtons, false)
        {
            // Without this the platform draws the bar, and neither positionDocumentWindowButtons
            // nor drawDocumentWindowTitleBar would be called.
            setUsingNativeTitleBar (false);
            setResizable (true, false);
            setLookAndFeel (&laf);
            setSize (width, 230);
        }

        // Detaches the look-and-feel first, so the window no longer points at an object the test
        // owns while it is being torn down.
        ~Window() override { setLookAndFeel (nullptr); }

        // Deliberately empty: pressing close in a test does nothing.
        void closeButtonPressed() override {}
    };
}

TEST (TemplateLookAndFeelTitleBar, ButtonsAndFreeSpanOfTheThreeWindows)
{
    // An X of -1 means the window must not have that button.
    struct Case { const char* window; int width; int buttons; int minimiseX, maximiseX, closeX; int spanW; };

    // Close sits 28 in from the bar's right edge. For main, 4 + 492 - 28 = 468. For help, the bar
    // is 692 wide, so close is at 4 + 692 - 28 = 668, maximise at 640 (28 + 28 in), and minimise
    // at 617 (23 further left).
    const Case cases[] = {
        { "main",            500, juce::DocumentWindow::closeButton, -1,  -1,  468, 404 },
        { "help",            700, juce::DocumentWindow::allButtons,  617, 640, 668, 534 },
        { "firmware update", 380, juce::DocumentWindow::allButtons,  297, 320, 348, 254 },
    };

    for (auto& c : cases)
    {
        TitleBarSpy spy;
        Window window (c.buttons, spy, c.width, juce::Colour (0xffd6dae1));

        // The bar is inset by 4 on every side and is 26 high, so its width is the window width
        // minus 8.
        EXPECT_EQ (window.getTitleBarArea(), juce::Rectangle<int> (4, 4, c.width - 8, 26)) << c.window;

        const std::pair<juce::Button*, int> buttons[] = { { window.getMinimiseButton(), c.minimiseX },
                                                          { window.getMaximiseButton(), c.maximiseX },
                                                          { window.getCloseButton(), c.closeX } };
        for (auto& [button, x] : buttons)
        {
            if (x < 0)
            {
                EXPECT_EQ (button, nullptr) << c.window;
                continue;
            }

            ASSERT_NE (button, nullptr) << c.window;
            // Each button must be a GlassWindowButton, which shows it came from the
            // look-and-feel's button factory.
            EXPECT_NE (dynamic_cast<GlassWindowButton*> (button), nullptr) << c.window;
            EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 4, 23, 26)) << c.window << " " << button->getName();
        }

        // Painting the whole window makes it call the spy with its own arguments. The recording
        // itself is not inspected.
        auto rec = record ({ 0, 0, c.width, 230 }, [&] (juce::Graphics& g) { window.paintEntireComponent (g, false); });
        EXPECT_EQ (spy.width, c.width - 8) << c.window;
        EXPECT_EQ (spy.height, 26) << c.window;
        // The title span always starts at 6. Only its width depends on the window and its buttons.
        EXPECT_EQ (spy.spanX, 6) << c.window;
        EXPECT_EQ (spy.spanW, c.spanW) << c.window;
    }
}

TEST (TemplateLookAndFeelTitleBar, LayoutOnEitherSide)
{
    struct Case { bool onLeft; bool minimise, maximise, close; int minimiseX, maximiseX, closeX; };

    // A bar (10, 4, 300, 26): buttons 23 wide, a gap and margin of 5 on the right.
    const Case cases[] = {
        { false, true,  true,  true,  10 + 300 - 79, 10 + 300 - 56, 10 + 300 - 28 },
        { false, false, false, true,  -1, -1, 10 + 300 - 28 },
        { false, true,  true,  false, 10 + 300 - 51, 10 + 300 - 28, -1 },
        { false, true,  false, true,  10 + 300 - 56, -1, 10 + 300 - 28 },
        { true,  true,  true,  true,  14 + 23, 14 + 46, 14 },
        { true,  false, true,  false, -1, 14, -1 },
        { true,  true,  false, true,  14 + 23, -1, 14 },
    };

    TemplateLookAndFeel laf;
    // The window is only an argument to the positioning call. Its own close button is not the one
    // checked.
    Window window (juce::DocumentWindow::closeButton, laf, 320, juce::Colours::white);

    for (auto& c : cases)
    {
        // Fresh buttons for each case. Only the non-null pointers passed below get bounds.
        juce::TextButton minimise, maximise, close;
        laf.positionDocumentWindowButtons (window, 10, 4, 300, 26,
                                           c.minimise ? &minimise : nullptr, c.maximise ? &maximise : nullptr,
                                           c.close ? &close : nullptr, c.onLeft);

        const std::pair<juce::Button*, int> placed[] = { { &minimise, c.minimiseX }, { &maximise, c.maximiseX },
                                                         { &close, c.closeX } };
        for (auto& [button, x] : placed)
        {
            // Buttons that were passed as null keep default bounds and are not checked.
            if (x >= 0)
            {
                EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 4, 23, 26))
                    << "left " << c.onLeft << " buttons " << c.minimise << c.maximise << c.close;
            }
        }
    }
}

TEST (TemplateLookAndFeelTitleBar, BarGradientAndTitle)
{
    struct Case { juce::uint32 background; juce::String title; };

    // The first background is the one the main window uses in the first test.
    const Case cases[] = { { 0xffd6dae1, "Fluxwright Retrovane" }, { 0xffeff2f3, "Help" } };

    for (auto& c : cases)
    {
        TemplateLookAndFeel laf;
        Window window (juce::DocumentWindow::closeButton, laf, 500, juce::Colour (c.background));
        window.setName (c.title);

        // Draws directly with the main window's bar size and free span (6, 404) from the first
        // test.
        auto rec = record ({ 0, 0, 492, 26 }, [&] (juce::Graphics& g)
                           { laf.drawDocumentWindowTitleBar (window, g, 492, 26, 6, 404, nullptr, false); });

        auto shapes = rec.shapes();
        // The bar background is exactly one shape, a gradient fill over the whole bar.
        ASSERT_EQ (shapes.size(), 1u);
        ASSERT_TRUE (shapes[0].isGradient());
        const auto& gradient = shapes[0].gradient();
        // A fixed darker grey at the top shades vertically into the window's background at y 26.
        EXPECT_TRUE (colourIs (gradient.getColour (0), 0xffa5aab1));
        EXPECT_TRUE (colourIs (gradient.getColour (1), c.background));
        EXPECT_TRUE (pointNear (gradient.point1, { 0, 0 }));
        EXPECT_TRUE (pointNear (gradient.point2, { 0, 26 }));
        EXPECT_TRUE (rectNear (shapes[0].bounds(), { 0, 0, 492, 26 }));

        // A window that is not active draws its title with less contrast.
        auto glyphs = rec.opsOfKind (Kind::drawGlyph);
        // Spaces produce no glyph, so "Fluxwright Retrovane" yields 19 glyph operations.
        ASSERT_EQ ((int) glyphs.size(), c.title.removeCharacters (" ").length()) << c.title;
        EXPECT_NEAR (glyphs[0].font.getHeight(), 16.9f, 0.001f);
        EXPECT_TRUE (glyphs[0].font.isBold());
        EXPECT_EQ (glyphs[0].colour(), juce::Colour (c.background).contrasting (0.4f));

        // Centred in the bar.
        const juce::Font font (16.9f, juce::Font::bold);
        const int textW = font.getStringWidth (c.title);
        // Centred over the full 492 width, not over the span, with the offset truncated by integer
        // division.
        EXPECT_NEAR (glyphs[0].glyphTransform.getTranslationX(), (float) ((492 - textW) / 2), 1.0f) << c.title;
    }
}

TEST (TemplateLookAndFeelTitleBar, LongTitleStaysInTheFreeSpanAndEndsInAnEllipsis)
{
    TemplateLookAndFeel laf;
    Window window (juce::DocumentWindow::closeButton, laf, 500, juce::Colour (0xffd6dae1));
    // Eight trimmed repeats give 79 characters, far wider than the 404-pixel span.
    window.setName (juce::String::repeatedString ("Retrovane ", 8).trim());

    auto rec = record ({ 0, 0, 492, 26 }, [&] (juce::Graphics& g)
                       { laf.drawDocumentWindowTitleBar (window, g, 492, 26, 6, 404, nullptr, false); });

    auto glyphs = rec.opsOfKind (Kind::drawGlyph);
    ASSERT_FALSE (glyphs.empty());
    // Fewer glyphs than visible characters shows the title was cut short.
    EXPECT_LT ((int) glyphs.size(), window.getName().removeCharacters (" ").length());
    // A title too long for the span starts at the span's left edge instead of being centred.
    EXPECT_NEAR (glyphs.front().glyphTransform.getTranslationX(), 6.0f, 1.0f);

    // 410 is the span's end, 6 + 404: no glyph may start beyond it.
    for (auto& glyph : glyphs)
        EXPECT_LT (glyph.glyphTransform.getTranslationX(), 410.0f);
}

TEST (TemplateLookAndFeelTitleBar, IconAndTitlePlacement)
{
    struct Case { bool onLeft; int iconW, iconH; };

    // A window that is not active draws its icon at opacity 0.6. The icon
    // is as high as the font (16.9 truncated to 16) and 4 pixels wider
    // than its scaled width.
    const Case cases[] = { { false, 0, 0 }, { true, 0, 0 }, { false, 32, 32 }, { true, 64, 32 }, { false, 16, 32 } };

    TemplateLookAndFeel laf;
    Window window (juce::DocumentWindow::closeButton, laf, 500, juce::Colour (0xffd6dae1));
    window.setName ("Fluxwright");

    const juce::Font font (16.9f, juce::Font::bold);
    const int nameW = font.getStringWidth ("Fluxwright");

    for (auto& c : cases)
    {
        juce::Image icon;
        if (c.iconW > 0)
            icon = juce::Image (juce::Image::ARGB, c.iconW, c.iconH, true);

        auto rec = record ({ 0, 0, 492, 26 }, [&] (juce::Graphics& g)
                           { laf.drawDocumentWindowTitleBar (window, g, 492, 26, 6, 404, icon.isValid() ? &icon : nullptr, c.onLeft); });
        const auto what = ::testing::Message() << "left " << c.onLeft << " icon " << c.iconW << "x" << c.iconH;

        // For a 32x32 icon, 32 * 16 / 32 + 4 = 20. For 64x32 it is 36, and for 16x32 it is 12.
        const int iconW = c.iconW > 0 ? c.iconW * 16 / c.iconH + 4 : 0;
        // On the left the icon and title start at the span's x. Otherwise icon plus title are
        // centred together over the bar.
        const int textX = c.onLeft ? 6 : (492 - (nameW + iconW)) / 2;

        auto images = rec.opsOfKind (Kind::drawImage);
        ASSERT_EQ (images.size(), c.iconW > 0 ? 1u : 0u) << what;

        if (c.iconW > 0)
        {
            // Scaled into (textX, 5, iconW, 16) with its proportions kept, centred.
            const float scale = juce::jmin ((float) iconW / (float) c.iconW, 16.0f / (float) c.iconH);
            const float w = (float) c.iconW * scale, h = (float) c.iconH * scale;
            // The slot's y of 5 centres the 16-high icon in the 26-high bar, since (26 - 16) / 2 =
            // 5.
            EXPECT_TRUE (rectNear (images[0].bounds(), { (float) textX + ((float) iconW - w) * 0.5f, 5 + (16 - h) * 0.5f, w, h }, 0.5f)) << what;
            EXPECT_FLOAT_EQ (images[0].opacity, 0.6f) << what;
        }

        auto glyphs = rec.opsOfKind (Kind::drawGlyph);
        ASSERT_FALSE (glyphs.empty()) << what;
        // The title's first glyph starts right after the icon slot.
        EXPECT_NEAR (glyphs[0].glyphTransform.getTranslationX(), (float) (textX + iconW), 1.0f) << what;
    }
}

//==============================================================================
TEST (GlassWindowButtons, MadeForTheThreeTypesOnly)
{
    struct Case { int type; const char* name; juce::uint32 colour; };
    // The types are DocumentWindow's minimiseButton (1), maximiseButton (2) and closeButton (4)
    // flags.
    const Case cases[] = { { 4, "close", 0xffedeef3 }, { 1, "minimise", 0xffeff2f3 }, { 2, "maximise", 0xff9299a5 } };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        // The caller owns the returned button.
        std::unique_ptr<juce::Button> button (laf.createDocumentWindowButton (c.type));
        ASSERT_NE (button, nullptr) << c.type;
        EXPECT_EQ (button->getName(), c.name);
        ASSERT_NE (dynamic_cast<GlassWindowButton*> (button.get()), nullptr);

        // The sphere is the second shape filled with a radial gradient,
        // after the grey disc's linear one; its body carries the colour.
        button->setSize (23, 26);
        auto rec = record ({ 0, 0, 23, 26 }, [&] (juce::Graphics& g) { button->paintEntireComponent (g, false); });
        auto paths = rec.opsOfKind (Kind::fillPath);
        ASSERT_GE (paths.size(), 2u);
        // 0.55 is the normal-state alpha from the next test, laid over white.
        EXPECT_EQ (paths[1].gradient().getColour (1), juce::Colours::white.overlaidWith (juce::Colour (c.colour).withAlpha (0.55f)))
            << c.name;
    }

    // Combined flags such as 3 and 7, zero and out-of-range values all give no button.
    for (int type : { 0, 3, 5, 6, 7, 8, -1 })
        EXPECT_EQ (std::unique_ptr<juce::Button> (laf.createDocumentWindowButton (type)), nullptr) << type;
}

TEST (GlassWindowButtons, DiscSphereAndSymbolInATwentyThreeByTwentySixButton)
{
    // Disabled halves the state's alpha: 0.55 becomes 0.275 and 1.0 becomes 0.5.
    struct Case { bool over, down, enabled; float alpha; };

    const Case cases[] = {
        { false, false, true,  0.55f },
        { true,  false, true,  0.8f },
        { true,  true,  true,  1.0f },
        { false, false, false, 0.275f },
        { true,  true,  false, 0.5f },
    };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        std::unique_ptr<juce::Button> button (laf.createDocumentWindowButton (juce::DocumentWindow::closeButton));
        button->setSize (23, 26);
        button->setEnabled (c.enabled);

        auto rec = record ({ 0, 0, 23, 26 }, [&] (juce::Graphics& g) { dynamic_cast<GlassWindowButton&> (*button).paintButton (g, c.over, c.down); });
        auto paths = rec.opsOfKind (Kind::fillPath);
        ASSERT_EQ (paths.size(), 6u);   // disc, sphere body, highlight, rim, outline, symbol
        const auto what = ::testing::Message() << "over " << c.over << " down " << c.down << " enabled " << c.enabled;
        // For example, 0.55 * 255 = 140.25 rounds to 140.
        const juce::uint8 alpha = (juce::uint8) juce::roundToInt (c.alpha * 255.0f);

        // A 20.7 disc is centred in 23x26: (23 - 20.7) / 2 = 1.15 and (26 - 20.7) / 2 = 2.65.
        const juce::Rectangle<float> disc (1.15f, 2.65f, 20.7f, 20.7f);
        EXPECT_TRUE (shapeIs (paths[0].path, [&] (auto p) { return circleDistance (disc.getCentre(), 10.35f, p); }, disc)) << what;
        const auto& discFill = paths[0].gradient();
        // The disc gradient runs from the bottom edge up to the top, lighter grey at the bottom.
        EXPECT_NEAR (discFill.point1.y, disc.getBottom(), 1e-4f);
        EXPECT_NEAR (discFill.point2.y, disc.getY(), 1e-4f);
        EXPECT_EQ (discFill.getColour (0), juce::Colour::greyLevel (0.9f).withAlpha (alpha)) << what;
        EXPECT_EQ (discFill.getColour (1), juce::Colour::greyLevel (0.6f).withAlpha (alpha)) << what;

        // The sphere is the disc inset by 2 on each side: 20.7 - 4 = 16.7.
        EXPECT_TRUE (rectNear (paths[1].bounds(), { 3.15f, 4.65f, 16.7f, 16.7f }, 0.01f)) << what;
        EXPECT_NEAR (paths[4].bounds().getWidth(), 16.7f + 1.0f, 0.01f) << what;   // outline 1.0

        // The cross is fitted into the middle 0.4 of the sphere.
        EXPECT_TRUE (rectNear (paths[5].bounds(), { 8.16f, 9.66f, 6.68f, 6.68f }, 0.01f)) << what;
        // The symbol is black at 0.6 of the state alpha.
        EXPECT_EQ (paths[5].colour(), juce::Colours::black.withAlpha (c.alpha * 0.6f)) << what;
    }
}

TEST (GlassWindowButtons, MaximiseShowsTwoSquaresWhileToggled)
{
    TemplateLookAndFeel laf;
    std::unique_ptr<juce::Button> button (laf.createDocumentWindowButton (juce::DocumentWindow::maximiseButton));
    button->setSize (23, 26);

    // Sets the toggle without notifying listeners and repaints. The symbol is always the last
    // filled path.
    auto symbolOf = [&] (bool toggled)
    {
        button->setToggleState (toggled, juce::dontSendNotification);
        auto rec = record ({ 0, 0, 23, 26 }, [&] (juce::Graphics& g) { dynamic_cast<GlassWindowButton&> (*button).paintButton (g, false, false); });
        return rec.opsOfKind (Kind::fillPath).back().path;
    };

    const auto plus = symbolOf (false);
    const auto squares = symbolOf (true);
    // Both symbols fill the same box as the cross: 0.4 of 16.7 is 6.68, and 3.15 + (16.7 - 6.68) /
    // 2 = 8.16.
    const juce::Rectangle<float> square (8.16f, 9.66f, 6.68f, 6.68f);
    EXPECT_TRUE (rectNear (plus.getBounds(), square, 0.01f));
    EXPECT_TRUE (rectNear (squares.getBounds(), square, 0.01f));

    // The plus covers the centre but not the corners; the two squares'
    // outlines cover the top-left corner and leave the front square's
    // middle and the back square's hidden corner open.
    const auto at = [&] (float fx, float fy) { return juce::Point<float> (square.getX() + square.getWidth() * fx,
                                                                          square.getY() + square.getHeight() * fy); };
    EXPECT_TRUE (plus.contains (at (0.5f, 0.5f)));
    EXPECT_FALSE (plus.contains (at (0.05f, 0.05f)));
    EXPECT_TRUE (squares.contains (at (0.05f, 0.05f)));
    EXPECT_FALSE (squares.contains (at (0.75f, 0.75f)));
    EXPECT_FALSE (squares.contains (at (0.21f, 0.21f)));
}
