/*
 * Checks the look's scrollbar drawing by recording the operations of drawScrollbar and
 * drawScrollbarButton and comparing each filled path's bounds, shape, gradient and clip with
 * numbers worked out from the inputs. The local helper passes the over and down flags as false, so
 * every bar is drawn at rest. The tests cover the slot and thumb layers of a vertical bar, how the
 * insets change with bar thickness, a bar with no thumb, the four arrow directions and
 * out-of-range ones, and the metric getters that size scrollbars.
 */
#include "DrawingChecks.h"

using namespace fluxwright::testing;

namespace
{
    // The area is the recording's extent, while x, y, w and h are the track handed to the look,
    // which can start inside the area, as with y = 20 below.
    RecordingContext drawBar (TemplateLookAndFeel& laf, juce::ScrollBar& bar, juce::Rectangle<int> area,
                              int x, int y, int w, int h, bool vertical, int thumbStart, int thumbSize)
    {
        return record (area, [&] (juce::Graphics& g)
                       { laf.drawScrollbar (g, bar, x, y, w, h, vertical, thumbStart, thumbSize, false, false); });
    }
}

// The text editors' vertical scrollbar: 18 pixels wide, its track from
// y = 20 and 100 long, a thumb of 40 pixels at 50.
TEST (TemplateLookAndFeelScrollbar, EighteenPixelVerticalBar)
{
    TemplateLookAndFeel laf;
    juce::ScrollBar bar (true);
    auto rec = drawBar (laf, bar, { 0, 0, 18, 140 }, 0, 20, 18, 100, true, 50, 40);

    auto paths = rec.opsOfKind (Kind::fillPath);
    ASSERT_EQ (paths.size(), 5u);   // slot twice, thumb, thumb shading, thumb outline

    // In an 18-wide bar the slot is inset by 1 on every side, so track (0, 20, 18, 100) gives (1,
    // 21, 16, 98). The thumb at 50, 40 long, is inset by 2, giving (2, 52, 14, 36).
    const juce::Rectangle<float> slot (1, 21, 16, 98), thumb (2, 52, 14, 36);

    EXPECT_TRUE (rectNear (paths[0].bounds(), slot));
    EXPECT_TRUE (shapeIs (paths[0].path, [&] (auto p) { return roundedBoxDistance (slot, 8.0f, p); }, slot));
    ASSERT_TRUE (paths[0].isGradient());
    EXPECT_TRUE (colourIs (paths[0].gradient().getColourAtPosition (0.0), 0xffb9b9b9));
    EXPECT_TRUE (colourIs (paths[0].gradient().getColourAtPosition (1.0), 0xffe4e4e4));
    EXPECT_NEAR (paths[0].gradient().point1.x, 0.0f, 0.001f);
    // The slot gradient runs across the bar from 0 to 0.7 of its 18-pixel width, which is 12.6.
    EXPECT_NEAR (paths[0].gradient().point2.x, 12.6f, 0.001f);
    EXPECT_FALSE (paths[0].gradient().isRadial);

    EXPECT_TRUE (rectNear (paths[1].bounds(), slot));
    ASSERT_TRUE (paths[1].isGradient());
    // The second slot layer shades the outer edge from 0.6 to 1.0 of the width (10.8 to 18),
    // fading from transparent to faint black.
    EXPECT_NEAR (paths[1].gradient().point1.x, 10.8f, 0.001f);
    EXPECT_NEAR (paths[1].gradient().point2.x, 18.0f, 0.001f);
    EXPECT_TRUE (colourIs (paths[1].gradient().getColourAtPosition (0.0), 0x00000000));
    EXPECT_TRUE (colourIs (paths[1].gradient().getColourAtPosition (1.0), 0x1a000000));

    EXPECT_TRUE (colourIs (paths[2].colour(), 0xffffffff));
    EXPECT_TRUE (rectNear (paths[2].bounds(), thumb));
    EXPECT_TRUE (shapeIs (paths[2].path, [&] (auto p) { return roundedBoxDistance (thumb, 7.0f, p); }, thumb));

    // Only the right half of the thumb is shaded.
    ASSERT_TRUE (paths[3].isGradient());
    EXPECT_TRUE (rectNear (paths[3].bounds(), thumb));
    // A clip starting at x = 9, half of 18, keeps the thumb shading on the right half.
    EXPECT_NEAR (paths[3].clip.getX(), 9.0f, 0.001f);
    EXPECT_NEAR (paths[3].gradient().point1.x, 10.8f, 0.001f);
    EXPECT_NEAR (paths[3].gradient().point2.x, 18.0f, 0.001f);
    EXPECT_TRUE (colourIs (paths[3].gradient().getColourAtPosition (0.0), 0x0d000000));
    EXPECT_TRUE (colourIs (paths[3].gradient().getColourAtPosition (1.0), 0x00000000));

    EXPECT_TRUE (colourIs (paths[4].colour(), 0x4c000000));
    EXPECT_NEAR (strokeThickness (paths[4], thumb), 0.4f, 0.01f);
    EXPECT_EQ (paths[4].clip.getX(), 0.0f);   // the clip is back after the shading
}

TEST (TemplateLookAndFeelScrollbar, IndentsFollowTheBarThickness)
{
    struct Case { bool vertical; int thickness; float slotIndent, thumbIndent; };
    // At thickness 15 there is no slot inset and the thumb inset is 1. At 16 and 18 the insets are
    // 1 and 2, in both orientations.
    const Case cases[] = { { true, 15, 0, 1 }, { true, 16, 1, 2 }, { true, 18, 1, 2 },
                           { false, 15, 0, 1 }, { false, 16, 1, 2 } };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        juce::ScrollBar bar (c.vertical);
        const float t = (float) c.thickness, si = c.slotIndent, ti = c.thumbIndent;
        // Vertical bars run along y from 10 for 150 pixels and horizontal ones along x in the same
        // way. The thumb always starts at 40 and is 50 long.
        auto rec = c.vertical ? drawBar (laf, bar, { 0, 0, c.thickness, 200 }, 0, 10, c.thickness, 150, true, 40, 50)
                              : drawBar (laf, bar, { 0, 0, 200, c.thickness }, 10, 0, 150, c.thickness, false, 40, 50);

        auto paths = rec.opsOfKind (Kind::fillPath);
        ASSERT_EQ (paths.size(), 5u);

        const auto slot = c.vertical ? juce::Rectangle<float> (si, 10 + si, t - 2 * si, 150 - 2 * si)
                                     : juce::Rectangle<float> (10 + si, si, 150 - 2 * si, t - 2 * si);
        const auto thumb = c.vertical ? juce::Rectangle<float> (ti, 40 + ti, t - 2 * ti, 50 - 2 * ti)
                                      : juce::Rectangle<float> (40 + ti, ti, 50 - 2 * ti, t - 2 * ti);
        const auto what = ::testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.thickness;

        EXPECT_TRUE (rectNear (paths[0].bounds(), slot)) << what;
        EXPECT_TRUE (rectNear (paths[2].bounds(), thumb)) << what;

        // The gradients run across the bar.
        const auto p2 = paths[0].gradient().point2;
        // point2 lies at 0.7 of the thickness on the cross axis and at 0 on the other axis; a
        // 16-wide vertical bar gives (11.2, 0).
        EXPECT_NEAR (c.vertical ? p2.x : p2.y, t * 0.7f, 0.001f) << what;
        EXPECT_EQ (c.vertical ? p2.y : p2.x, 0.0f) << what;

        // The shading is clipped to the lower half of a horizontal bar.
        if (! c.vertical)
        {
            // Integer division sets the clip: thickness 15 clips from y = 7, thickness 16 from y =
            // 8.
            EXPECT_NEAR (paths[3].clip.getY(), (float) (c.thickness / 2), 0.001f) << what;
        }
    }
}

TEST (TemplateLookAndFeelScrollbar, NoThumbDrawsOnlyTheSlot)
{
    TemplateLookAndFeel laf;
    juce::ScrollBar bar (true);
    // A thumb size of 0 must leave only the slot's two layers, with no thumb, shading or outline.
    auto rec = drawBar (laf, bar, { 0, 0, 18, 140 }, 0, 20, 18, 100, true, 20, 0);

    auto paths = rec.opsOfKind (Kind::fillPath);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_TRUE (rectNear (paths[0].bounds(), { 1, 21, 16, 98 }));
    EXPECT_TRUE (rectNear (paths[1].bounds(), { 1, 21, 16, 98 }));
}

TEST (TemplateLookAndFeelScrollbar, ArrowButtons)
{
    // Going by the expected corners, direction 0 points up, 1 right, 2 down and 3 left. Corners
    // are listed tip first. For the 18 by 20 button the up arrow's tip is at 0.2 of the height (y
    // 4), its base at 0.7 (y 14), spanning 0.1 to 0.9 of the width (1.8 to 16.2).
    struct Case { int direction; std::vector<juce::Point<float>> corners; };

    // Buttons 18 wide and 20 high.
    const Case cases[] = {
        { 0, { { 9, 4 },    { 1.8f, 14 }, { 16.2f, 14 } } },
        { 1, { { 14.4f, 10 }, { 5.4f, 2 }, { 5.4f, 18 } } },
        { 2, { { 9, 16 },   { 1.8f, 6 },  { 16.2f, 6 } } },
        { 3, { { 3.6f, 10 }, { 12.6f, 2 }, { 12.6f, 18 } } },
    };

    TemplateLookAndFeel laf;
    juce::ScrollBar bar (true);

    for (auto& c : cases)
    {
        for (bool down : { false, true })
        {
            for (bool over : { false, true })
            {
                auto rec = record ({ 0, 0, 18, 20 }, [&] (juce::Graphics& g)
                                   { laf.drawScrollbarButton (g, bar, 18, 20, c.direction, true, over, down); });

                auto paths = rec.opsOfKind (Kind::fillPath);
                ASSERT_EQ (paths.size(), 2u);
                const auto what = ::testing::Message() << "direction " << c.direction << " down " << down;

                auto corners = pathVertices (paths[0].path);
                ASSERT_EQ (corners.size(), 3u) << what;
                for (size_t i = 0; i < 3; ++i)
                    EXPECT_TRUE (pointNear (corners[i], c.corners[i], 0.001f)) << what << " corner " << i;

                // A pressed arrow fills light grey instead of white; hovering is looped over but
                // is expected to change nothing.
                EXPECT_TRUE (colourIs (paths[0].colour(), down ? 0xffcbcbcb : 0xffffffff)) << what;
                EXPECT_TRUE (colourIs (paths[1].colour(), 0x80000000)) << what;
            }
        }
    }

    // Directions outside 0 to 3 must record no operations at all.
    for (int direction : { -1, 4 })
    {
        auto rec = record ({ 0, 0, 18, 20 }, [&] (juce::Graphics& g)
                           { laf.drawScrollbarButton (g, bar, 18, 20, direction, true, false, false); });
        EXPECT_TRUE (rec.ops.empty()) << direction;
    }
}

TEST (TemplateLookAndFeelScrollbar, MetricsAndNoEffect)
{
    TemplateLookAndFeel laf;
    juce::ScrollBar vertical (true), horizontal (false);
    vertical.setLookAndFeel (&laf);
    horizontal.setLookAndFeel (&laf);
    vertical.setSize (18, 300);
    horizontal.setSize (300, 18);

    EXPECT_EQ (laf.getDefaultScrollbarWidth(), 18);
    EXPECT_EQ (laf.getScrollbarButtonSize (vertical), 20);
    EXPECT_EQ (laf.getScrollbarButtonSize (horizontal), 20);
    // The thumb must never shrink below 36 pixels in either orientation.
    EXPECT_EQ (laf.getMinimumScrollbarThumbSize (vertical), 36);
    EXPECT_EQ (laf.getMinimumScrollbarThumbSize (horizontal), 36);
    EXPECT_EQ (vertical.getComponentEffect(), nullptr);

    // A text editor shows its scrollbars through a viewport like this one.
    juce::Viewport viewport;
    viewport.setLookAndFeel (&laf);
    // The viewport takes its scrollbar thickness from the look, so the editor's bars come out 18
    // wide as well.
    EXPECT_EQ (viewport.getScrollBarThickness(), 18);

    // Detaches the look from each component before the scope ends.
    vertical.setLookAndFeel (nullptr);
    horizontal.setLookAndFeel (nullptr);
    viewport.setLookAndFeel (nullptr);
}
