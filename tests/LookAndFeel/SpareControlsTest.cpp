/*
 * Tests the look's less common drawing routines by recording their operations and, for a few
 * getters, reading values back. Covered are the base-colour helper, shiny button shapes, combo
 * boxes and their font, tick boxes, linear sliders in track and bar styles, slider buttons, the
 * menu bar background and the corner resizer. Most tests run a table of cases and compare the
 * recorded paths' bounds, outlines, gradients and colours with values worked out from the inputs,
 * within small tolerances. A local distance function describes boxes with elliptical corners, so
 * slider tracks whose corner size is limited differently on each axis can be checked against the
 * recorded path.
 */
#include "DrawingChecks.h"
#include "GlassShapes.h"

using namespace fluxwright::testing;

TEST (CreateBaseColour, FocusSetsSaturationAndTheMouseSetsContrast)
{
    // The expected contrast is 0 with neither over nor down, 0.1 for over alone and 0.2 whenever
    // down is set, with or without over; focus never changes it.
    struct Case { bool focus, over, down; float contrast; };
    const Case cases[] = {
        { false, false, false, 0.0f }, { true, false, false, 0.0f },
        { false, true, false, 0.1f },  { false, false, true, 0.2f },
        { false, true, true, 0.2f },   { true, true, true, 0.2f },
    };

    const juce::Colour blueish (0xff3366cc);   // saturation 0.75

    for (auto& c : cases)
    {
        const auto result = createBaseColour (blueish, c.focus, c.over, c.down);
        // Focus multiplies saturation by 1.3, otherwise by 0.9: for saturation 0.75 that gives
        // 0.975 or 0.675, and jmin keeps the expected value at most 1.
        const auto base = blueish.withMultipliedSaturation (c.focus ? 1.3f : 0.9f);
        const auto what = ::testing::Message() << "focus " << c.focus << " over " << c.over << " down " << c.down;

        EXPECT_NEAR (base.getSaturation(), juce::jmin (1.0f, 0.75f * (c.focus ? 1.3f : 0.9f)), 0.01f) << what;
        // With zero contrast the result must equal the base exactly, not the base contrasted by 0.
        EXPECT_EQ (result, c.contrast == 0.0f ? base : base.contrasting (c.contrast)) << what;
    }

    // The application's accent is grey: saturation changes nothing.
    EXPECT_TRUE (colourIs (createBaseColour (juce::Colour (0xb2808080), true, false, false), 0xb2808080));
}

//==============================================================================
TEST (ShinyButtonShape, NothingUnlessLargerThanTheStroke)
{
    // The cases sit on either side of a cut-off: for a 0.9 stroke a side of 0.99 draws nothing and
    // 1.0 draws, and for a 0.3 stroke 0.33 draws nothing and 0.34 draws. A zero width never draws.
    struct Case { float w, h, stroke; bool drawn; };
    const Case cases[] = {
        { 0.99f, 10, 0.9f, false }, { 1.0f, 10, 0.9f, true },
        { 10, 0.33f, 0.3f, false }, { 10, 0.34f, 0.3f, true },
        { 0, 10, 0.4f, false },
    };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        auto rec = record ({ 0, 0, 50, 50 }, [&] (juce::Graphics& g)
                           { laf.drawShinyButtonShape (g, 2, 2, c.w, c.h, 0, juce::Colours::white, c.stroke, true, true, true, true); });
        // Drawn means at least one operation was recorded; not drawn means none at all.
        EXPECT_EQ (! rec.ops.empty(), c.drawn) << c.w << "x" << c.h << " stroke " << c.stroke;
    }
}

TEST (ShinyButtonShape, CornersNeverPastHalfTheSideAndAPinkOutline)
{
    TemplateLookAndFeel laf;
    // The 100 passed as the largest corner size is limited to half the 10-pixel short side, so the
    // corners come out 5, as the shape check below expects.
    const juce::Rectangle<float> box (2, 3, 10, 40);
    const juce::Colour colour (0xffe0e4ea);

    auto rec = record ({ 0, 0, 50, 50 }, [&] (juce::Graphics& g)
                       { laf.drawShinyButtonShape (g, 2, 3, 10, 40, 100, colour, 1.0f, false, false, false, false); });

    auto paths = rec.opsOfKind (Kind::fillPath);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_TRUE (shapeIs (paths[0].path, [&] (auto p) { return roundedBoxDistance (box, 5.0f, p); }, box));

    const auto& shine = paths[0].gradient();
    // Four stops run from the top (y 3) to the bottom (y 43): the plain colour, a white-lightened
    // stop at the middle, then at 0.51 a faint blue overlay fading to a fainter one.
    ASSERT_EQ (shine.getNumColours(), 4);
    EXPECT_NEAR (shine.point1.y, 3.0f, 1e-4f);
    EXPECT_NEAR (shine.point2.y, 43.0f, 1e-4f);
    EXPECT_NEAR (shine.getColourPosition (1), 0.5, 1e-6);
    EXPECT_NEAR (shine.getColourPosition (2), 0.51, 1e-6);
    EXPECT_EQ (shine.getColour (0), colour);
    EXPECT_EQ (shine.getColour (1), colour.overlaidWith (juce::Colours::white.withAlpha (0.2f)));
    EXPECT_EQ (shine.getColour (2), colour.overlaidWith (juce::Colours::blue.withAlpha (0.07f)));
    EXPECT_EQ (shine.getColour (3), colour.overlaidWith (juce::Colours::blue.withAlpha (0.03f)));

    EXPECT_TRUE (colourIs (paths[1].colour(), 0x80ffc0cb));
}

//==============================================================================
TEST (TemplateLookAndFeelComboBox, OutlineLozengeAndArrows)
{
    struct Case { bool enabled, down; float lozengeOutline; bool arrows; };
    // The arrow lozenge's outline is 0.5 at rest, 1.2 when pressed and 0.3 when disabled, and
    // disabled boxes draw no arrows.
    const Case cases[] = { { true, false, 0.5f, true }, { true, true, 1.2f, true }, { false, false, 0.3f, false } };

    TemplateLookAndFeel laf;

    // Each case runs once with the box's button colour unset and once with it set, to show that
    // the unset case leaves no visible tint.
    for (bool ownColour : { false, true })
    {
        for (auto& c : cases)
        {
            juce::ComboBox box;
            box.setSize (150, 24);
            box.setEnabled (c.enabled);
            if (ownColour)
                box.setColour (juce::ComboBox::buttonColourId, juce::Colour (0xff5080b0));

            auto rec = record ({ 0, 0, 150, 24 }, [&] (juce::Graphics& g)
                               { laf.drawComboBox (g, 150, 24, c.down, 126, 0, 24, 24, box); });
            const auto what = ::testing::Message() << "enabled " << c.enabled << " down " << c.down << " own colour " << ownColour;

            auto shapes = rec.shapes();
            ASSERT_GE (shapes.size(), 2u) << what;
            EXPECT_TRUE (colourIs (shapes[0].colour(), 0xffffffff)) << what;
            EXPECT_TRUE (rectNear (shapes[0].bounds(), { 0, 0, 150, 24 })) << what;
            // The frame is the translucent grey that the slider and tick-box cases below use as
            // the accent.
            EXPECT_TRUE (colourIs (shapes[1].colour(), 0xb2808080)) << what;
            EXPECT_TRUE (rectNear (shapes[1].rects.getRectangle (0), { 0, 0, 150, 1 })) << what;

            // The lozenge in the button area, flat on all sides.
            auto paths = rec.opsOfKind (Kind::fillPath);
            const float t = c.lozengeOutline;
            // The lozenge is the button area shrunk by the outline thickness on each side:
            // pressed, 1.2 gives (127.2, 1.2, 21.6, 21.6).
            const juce::Rectangle<float> lozenge (126 + t, t, 24 - 2 * t, 24 - 2 * t);
            ASSERT_EQ (paths.size(), c.arrows ? 4u : 3u) << what;
            EXPECT_TRUE (rectNear (paths[0].bounds(), lozenge, 0.001f)) << what;
            EXPECT_NEAR (strokeThickness (paths[2], lozenge), t, 0.01f) << what;

            // Unset, the box's own colour is transparent and leaves no mark.
            for (int i = 0; i < 3; ++i)
            {
                const auto& fill = paths[(size_t) i].fill;
                // Each of the first three layers is filled with a gradient or a flat colour, and
                // its first stop or its colour stands for that layer's tint.
                const auto colour = fill.isGradient() ? fill.gradient->getColour (0) : fill.colour;
                EXPECT_EQ (colour.isTransparent(), ! ownColour) << what << " op " << i;
            }

            if (c.arrows)
            {
                EXPECT_TRUE (colourIs (paths[3].colour(), 0x99000000)) << what;
                // Two triangles, each listed tip first: an up arrow from y 6 to its base at 10.8
                // and a down arrow from 18 to 13.2. Both are 9.6 wide and centred on x 138, the
                // middle of the button area (126 + 12).
                const std::vector<juce::Point<float>> corners {
                    { 138, 6 }, { 142.8f, 10.8f }, { 133.2f, 10.8f },
                    { 138, 18 }, { 142.8f, 13.2f }, { 133.2f, 13.2f } };
                const auto actual = pathVertices (paths[3].path);
                ASSERT_EQ (actual.size(), corners.size()) << what;
                for (size_t i = 0; i < corners.size(); ++i)
                    EXPECT_TRUE (pointNear (actual[i], corners[i], 0.001f)) << what << " corner " << i;
            }
        }
    }
}

TEST (TemplateLookAndFeelComboBox, FontFollowsTheBoxHeight)
{
    struct Case { int height; float fontHeight; };
    // Font height is 0.85 of the box height, capped at 15: 10 gives 8.5 and 17 gives 14.45, while
    // 20 and 40 both give 15.
    const Case cases[] = { { 10, 8.5f }, { 20, 15.0f }, { 17, 14.45f }, { 40, 15.0f } };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        juce::ComboBox box;
        box.setSize (100, c.height);
        const auto font = laf.getComboBoxFont (box);
        EXPECT_NEAR (font.getHeight(), c.fontHeight, 0.001f) << c.height;
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain) << c.height;
    }
}

//==============================================================================
TEST (TemplateLookAndFeelTickBox, SphereByWidthAndTick)
{
    struct Case { float w, h; bool ticked, enabled, over, down; float outline; };
    // The outline is how much wider the fourth layer is than the sphere: 0.5 in the unticked
    // enabled cases, 1.1 in the ticked enabled ones and 0.3 when disabled.
    const Case cases[] = {
        { 16.5f, 16.5f, false, true,  false, false, 0.5f },
        { 16.5f, 16.5f, true,  true,  true,  false, 1.1f },
        { 16.5f, 16.5f, true,  true,  false, true,  1.1f },
        { 16.5f, 16.5f, true,  false, true,  true,  0.3f },
        { 20.0f, 10.0f, false, true,  false, false, 0.5f },   // wider than high: the sphere overhangs
    };

    TemplateLookAndFeel laf;
    juce::ToggleButton toggle;

    for (auto& c : cases)
    {
        auto rec = record ({ 0, 0, 40, 40 }, [&] (juce::Graphics& g)
                           { laf.drawTickBox (g, toggle, 4, 6, c.w, c.h, c.ticked, c.enabled, c.over, c.down); });
        const auto what = ::testing::Message() << c.w << "x" << c.h << " ticked " << c.ticked << " enabled " << c.enabled
                                               << " over " << c.over << " down " << c.down;

        auto paths = rec.opsOfKind (Kind::fillPath);
        ASSERT_EQ (paths.size(), c.ticked ? 5u : 4u) << what;

        // The sphere is 0.7 of the width across, at x 4 and centred vertically. For 16.5 by 16.5
        // it is 11.55 across at y 6 + 2.475; for 20 by 10 it is 14 across at y 4, overhanging by 2
        // above and below.
        const float d = c.w * 0.7f;
        const juce::Rectangle<float> sphere (4, 6 + (c.h - d) * 0.5f, d, d);
        EXPECT_TRUE (rectNear (paths[0].bounds(), sphere, 0.01f)) << what;
        EXPECT_NEAR (paths[3].bounds().getWidth() - d, c.outline, 0.01f) << what;

        const auto accent = c.enabled ? juce::Colour (0xb2808080) : juce::Colour (0xb2808080).withMultipliedAlpha (0.5f);
        // The base colour is worked out with focus always on, whatever the toggle's own focus; a
        // disabled box halves the accent's alpha first.
        const auto expectedColour = createBaseColour (accent, true, c.over, c.down);
        EXPECT_EQ (paths[0].gradient().getColour (1), juce::Colours::white.overlaidWith (expectedColour)) << what;

        if (c.ticked)
        {
            // The tick spans (1.5, 0) to (6, 6) of a 9 by 9 grid, widened by the stroke.
            const auto& tick = paths[4];
            EXPECT_TRUE (colourIs (tick.colour(), c.enabled ? 0xff000000 : 0xff808080)) << what;
            // Points scaled from the 9 by 9 grid to the box must fall inside the tick near its
            // bottom and on its upper arm, and outside it near its starting corner.
            EXPECT_TRUE (tick.path.contains (4 + 3 * c.w / 9, 6 + 6 * c.h / 9 - 0.5f)) << what;
            EXPECT_TRUE (tick.path.contains (4 + 5.5f * c.w / 9, 6 + 1.0f * c.h / 9)) << what;
            EXPECT_FALSE (tick.path.contains (4 + 1.5f * c.w / 9, 6 + 0.5f * c.h / 9)) << what;
        }
    }
}

//==============================================================================
namespace
{
    // Inside (negative) or outside (positive) a box whose corners are
    // quarter ellipses rx wide and ry high; roughly a distance in pixels.
    float ellipticalCornerBoxDistance (juce::Rectangle<float> box, float rx, float ry, juce::Point<float> p)
    {
        // Folds p into one quadrant; qx and qy are how far it lies past the start of the corner
        // region on each axis.
        const auto c = box.getCentre();
        const float qx = std::abs (p.x - c.x) - (box.getWidth() * 0.5f - rx);
        const float qy = std::abs (p.y - c.y) - (box.getHeight() * 0.5f - ry);

        // In a corner region, the point's scaled distance from the corner ellipse's centre is
        // compared with 1 and rescaled by the smaller radius, so the result is only roughly in
        // pixels.
        if (qx > 0 && qy > 0)
            return (std::hypot (qx / rx, qy / ry) - 1.0f) * juce::jmin (rx, ry);

        // Outside the corners, the distance is to the nearer straight side: the larger of the two
        // axis distances, negative inside.
        return juce::jmax (qx - rx, qy - ry);
    }
}

TEST (TemplateLookAndFeelSlider, ThumbRadius)
{
    struct Case { int w, h, radius; };
    // The cases fit half the smaller side rounded down, capped at 7: 9 gives 4, 13 gives 6, 40
    // gives 7 and a 1-pixel side gives 0.
    const Case cases[] = { { 100, 40, 7 }, { 20, 9, 4 }, { 1, 50, 0 }, { 50, 1, 0 }, { 13, 100, 6 } };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        juce::Slider slider;
        slider.setSize (c.w, c.h);
        EXPECT_EQ (laf.getSliderThumbRadius (slider), c.radius) << c.w << "x" << c.h;
    }
}

TEST (TemplateLookAndFeelSlider, TrackAndKnob)
{
    // g1 and g2 are the end points of the track's gradient.
    struct Case { juce::Slider::SliderStyle style; bool enabled; juce::Rectangle<float> track, knob; juce::Point<float> g1, g2; };

    // Area (10, 5, 180, 30) on a slider 200 by 40, thumb radius 7, position 100.
    const Case cases[] = {
        { juce::Slider::LinearHorizontal, true,  { 10, 16.5f, 180, 7 }, { 93, 13, 14, 14 }, { 0, 16.5f }, { 0, 23.5f } },
        { juce::Slider::LinearHorizontal, false, { 10, 16.5f, 180, 7 }, { 93, 13, 14, 14 }, { 0, 16.5f }, { 0, 23.5f } },
        { juce::Slider::LinearVertical,   true,  { 96.5f, 5, 7, 30 },   { 93, 93, 14, 14 }, { 96.5f, 0 }, { 103.5f, 0 } },
        { juce::Slider::TwoValueVertical, true,  { 96.5f, 5, 7, 30 },   { 93, 93, 14, 14 }, { 96.5f, 0 }, { 103.5f, 0 } },
    };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setSize (200, 40);
        slider.setEnabled (c.enabled);

        // The track is 7 thick and centred across the area: horizontally its top is 5 + 15 - 3.5 =
        // 16.5. The 14-pixel knob is centred on position 100 along the track and on the area's
        // middle across it, so for a horizontal slider it starts at (93, 13).
        auto rec = record ({ 0, 0, 200, 200 }, [&] (juce::Graphics& g)
                           { laf.drawLinearSlider (g, 10, 5, 180, 30, 100, 10, 190, c.style, slider); });
        const auto what = ::testing::Message() << "style " << (int) c.style << " enabled " << c.enabled;

        auto paths = rec.opsOfKind (Kind::fillPath);
        ASSERT_EQ (paths.size(), 6u) << what;   // track, track outline, the knob's four layers

        EXPECT_TRUE (rectNear (paths[0].bounds(), c.track, 0.001f)) << what;
        // Corner size 5, limited on each axis to half the side: 5 along the
        // track and 3.5 across it.
        const bool along = c.style == juce::Slider::LinearHorizontal;
        // Along the track the corner is the full 5; across the 7-pixel thickness it is limited to
        // 3.5.
        EXPECT_TRUE (shapeIs (paths[0].path, [&] (auto p) { return ellipticalCornerBoxDistance (c.track, along ? 5.0f : 3.5f,
                                                                                                along ? 3.5f : 5.0f, p); },
                              c.track)) << what;
        const auto& fill = paths[0].gradient();
        EXPECT_TRUE (pointNear (fill.point1, c.g1, 0.001f)) << what;
        EXPECT_TRUE (pointNear (fill.point2, c.g2, 0.001f)) << what;
        const auto track = juce::Colours::white.withAlpha (0.5f);
        // Disabled lightens only the first stop, from a 0.25 black overlay to 0.13; the second
        // stop is the same either way.
        EXPECT_EQ (fill.getColour (0), track.overlaidWith (juce::Colours::black.withAlpha (c.enabled ? 0.25f : 0.13f))) << what;
        EXPECT_EQ (fill.getColour (1), track.overlaidWith (juce::Colours::black.withAlpha (0.08f))) << what;

        EXPECT_TRUE (colourIs (paths[1].colour(), 0x4c000000)) << what;
        EXPECT_NEAR (strokeThickness (paths[1], c.track), 0.5f, 0.03f) << what;

        EXPECT_TRUE (rectNear (paths[2].bounds(), c.knob, 0.001f)) << what;
        // The knob's outer layer is 0.8 wider than the knob when enabled and 0.3 when disabled.
        EXPECT_NEAR (paths[5].bounds().getWidth() - 14.0f, c.enabled ? 0.8f : 0.3f, 0.01f) << what;
    }
}

TEST (TemplateLookAndFeelSlider, BarStyle)
{
    struct Case { bool enabled; float position; juce::uint32 background; bool shape; float stroke; };
    // The bar runs from x 10 to position. The cut-offs match the shiny shape cases above for
    // strokes 0.9 and 0.3: 0.99 pixel draws nothing when enabled, and 0.33 draws nothing but 0.5
    // draws when disabled.
    const Case cases[] = {
        { true,  120.0f, 0x80ffffff, true,  0.9f },
        { false, 120.0f, 0x26ffffff, true,  0.3f },
        { true,  10.99f, 0x80ffffff, false, 0.0f },   // 0.99 pixel past x: only the background
        { false, 10.33f, 0x26ffffff, false, 0.0f },
        { false, 10.5f,  0x26ffffff, true,  0.3f },
    };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        juce::Slider slider (juce::Slider::LinearBar, juce::Slider::NoTextBox);
        slider.setSize (200, 30);
        slider.setEnabled (c.enabled);

        auto rec = record ({ 0, 0, 200, 30 }, [&] (juce::Graphics& g)
                           { laf.drawLinearSlider (g, 10, 2, 180, 26, c.position, 10, 190, juce::Slider::LinearBar, slider); });
        const auto what = ::testing::Message() << "enabled " << c.enabled << " position " << c.position;

        auto shapes = rec.shapes();
        ASSERT_EQ (shapes.size(), c.shape ? 3u : 1u) << what;
        EXPECT_TRUE (colourIs (shapes[0].colour(), c.background)) << what;
        EXPECT_TRUE (rectNear (shapes[0].bounds(), { 0, 0, 200, 30 })) << what;

        if (c.shape)
        {
            const juce::Rectangle<float> bar (10, 2, c.position - 10, 26);
            EXPECT_TRUE (rectNear (shapes[1].bounds(), bar, 0.001f)) << what;
            EXPECT_NEAR (strokeThickness (shapes[2], bar), c.stroke, 0.01f) << what;

            const auto accent = juce::Colour (0xb2808080);
            // Disabled halves the accent's saturation before the base colour is taken; the fill is
            // compared within 2 per channel.
            const auto base = createBaseColour (c.enabled ? accent : accent.withMultipliedSaturation (0.5f), false, false, false);
            EXPECT_TRUE (pixelNear (shapes[1].gradient().getColour (0), base, 2)) << what;
        }
    }
}

TEST (TemplateLookAndFeelSlider, ButtonsAndNoEffect)
{
    TemplateLookAndFeel laf;
    juce::Slider slider;

    // Each call returns a new button owned by the caller, held here by unique_ptr.
    std::unique_ptr<juce::Button> plus (laf.createSliderButton (slider, true));
    std::unique_ptr<juce::Button> minus (laf.createSliderButton (slider, false));
    std::unique_ptr<juce::Button> another (laf.createSliderButton (slider, true));

    ASSERT_NE (dynamic_cast<juce::TextButton*> (plus.get()), nullptr);
    EXPECT_EQ (plus->getButtonText(), "+");
    EXPECT_EQ (minus->getButtonText(), "-");
    EXPECT_TRUE (plus->getTooltip().isEmpty());
    // Two calls for the increase button must give separate objects, not one shared instance.
    EXPECT_NE (plus.get(), another.get());
    EXPECT_EQ (laf.getSliderEffect (slider), nullptr);
}

//==============================================================================
TEST (TemplateLookAndFeelMenuBar, ShinyBandOverhangingBothSides)
{
    TemplateLookAndFeel laf;

    for (bool enabled : { true, false })
    {
        juce::MenuBarComponent bar;
        bar.setSize (300, 24);
        bar.setEnabled (enabled);

        for (bool over : { false, true })
        {
            auto rec = record ({ 0, 0, 300, 24 }, [&] (juce::Graphics& g) { laf.drawMenuBarBackground (g, 300, 24, over, bar); });
            auto shapes = rec.shapes();
            const auto what = ::testing::Message() << "enabled " << enabled << " over " << over;

            if (enabled)
            {
                ASSERT_EQ (shapes.size(), 2u) << what;
                // The band overhangs the bar by 4 pixels on each side, so 300 wide becomes 308.
                const juce::Rectangle<float> band (-4, 0, 308, 24);
                EXPECT_TRUE (rectNear (shapes[0].bounds(), band)) << what;
                EXPECT_EQ (shapes[0].gradient().getColour (0), juce::Colours::white) << what;
                EXPECT_TRUE (colourIs (shapes[1].colour(), 0x80ffc0cb)) << what;
                EXPECT_NEAR (strokeThickness (shapes[1], band), 0.4f, 0.01f) << what;
            }
            else
            {
                // Disabled draws a single white fill over exactly the bar, with no band and no
                // outline.
                ASSERT_EQ (shapes.size(), 1u) << what;
                EXPECT_TRUE (colourIs (shapes[0].colour(), 0xffffffff)) << what;
                EXPECT_TRUE (rectNear (shapes[0].bounds(), { 0, 0, 300, 24 })) << what;
            }
        }
    }
}

//==============================================================================
TEST (TemplateLookAndFeelCornerResizer, FourPairsOfLinesPastTheEdges)
{
    struct Case { int w, h; };
    const Case cases[] = { { 20, 20 }, { 16, 30 } };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        for (bool over : { false, true })
        {
            // The recording extends 5 pixels past the resizer, so lines drawn beyond its edges are
            // kept.
            auto rec = record ({ -5, -5, 60, 60 }, [&] (juce::Graphics& g) { laf.drawCornerResizer (g, c.w, c.h, over, over); });
            auto paths = rec.opsOfKind (Kind::fillPath);
            ASSERT_EQ (paths.size(), 8u) << c.w << "x" << c.h;

            // Line thickness is 0.075 of the smaller side: 20 by 20 gives 1.5 and 16 by 30 gives
            // 1.2.
            const float t = (float) juce::jmin (c.w, c.h) * 0.075f;
            // Each pair of lines starts at these fractions of the way along the bottom and the
            // right edges.
            const float steps[] = { 0.0f, 0.3f, 0.6f, 0.9f };

            for (size_t i = 0; i < 4; ++i)
            {
                const auto& light = paths[2 * i];
                const auto& dark = paths[2 * i + 1];
                EXPECT_TRUE (colourIs (light.colour(), 0xffd3d3d3));
                EXPECT_TRUE (colourIs (dark.colour(), 0xff555555));

                // The line's ends lie at the middle of its butt ends.
                const float s = steps[i];
                // The light line runs from (w * s, h + 1) to (w + 1, h * s), one pixel past both
                // edges; the dark line sits one thickness further along x.
                EXPECT_TRUE (light.path.contains (c.w * s + 0.01f, c.h + 1.0f - 0.01f));
                EXPECT_TRUE (light.path.contains (c.w + 1.0f - 0.01f, c.h * s + 0.01f));
                EXPECT_TRUE (dark.path.contains (c.w * s + t + 0.01f, c.h + 1.0f - 0.01f));
                // The bounds reach half a thickness past the line's end point, within one
                // thickness.
                EXPECT_NEAR (light.bounds().getRight(), c.w + 1.0f + t * 0.5f, t);
                EXPECT_NEAR (light.bounds().getBottom(), c.h + 1.0f + t * 0.5f, t);
            }
        }
    }
}
