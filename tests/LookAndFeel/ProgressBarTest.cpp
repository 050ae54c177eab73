#include "DrawingChecks.h"

using namespace fluxwright::testing;

namespace
{
    // Draws a bar as the progress-bar component does: at the origin, with
    // its size, the shown value and the text.
    RecordingContext drawBar (TemplateLookAndFeel& laf, int w, int h, double progress, const juce::String& text)
    {
        double value = progress;
        juce::ProgressBar bar (value);
        bar.setSize (w, h);
        return record ({ 0, 0, w, h }, [&] (juce::Graphics& g) { laf.drawProgressBar (g, bar, w, h, progress, text); });
    }
}

TEST (TemplateLookAndFeelProgressBar, FourLayersAtEveryValue)
{
    struct Case { double progress; float lozengeWidth; };   // 0 means no lozenge

    // A bar 102 by 20; values outside 0..1 draw as their nearer end.
    const Case cases[] = { { 0.0, 0 }, { 0.5, 50 }, { 1.0, 100 }, { -0.4, 0 }, { 1.7, 100 }, { 0.25, 25 } };

    TemplateLookAndFeel laf;

    for (auto& c : cases)
    {
        auto rec = drawBar (laf, 102, 20, c.progress, "50%");
        const auto what = ::testing::Message() << "progress " << c.progress;
        auto shapes = rec.shapes();
        ASSERT_GE (shapes.size(), 2u) << what;

        // 1: the background over the whole bar.
        EXPECT_EQ (shapes[0].kind, Kind::fillRect) << what;
        EXPECT_TRUE (rectNear (shapes[0].bounds(), { 0, 0, 102, 20 })) << what;
        EXPECT_TRUE (colourIs (shapes[0].colour(), 0xffedeef3)) << what;

        // 2: the frame, one pixel thick.
        EXPECT_EQ (shapes[1].kind, Kind::fillRectList) << what;
        EXPECT_TRUE (rectNear (shapes[1].bounds(), { 0, 0, 102, 20 })) << what;
        EXPECT_TRUE (rectNear (shapes[1].rects.getRectangle (0), { 0, 0, 102, 1 })) << what;
        EXPECT_EQ (shapes[1].colour(), juce::Colour (0xffedeef3).contrasting (0.2f)) << what;

        // 3: the lozenge, flat on all sides: body, highlight and outline.
        auto lozenge = std::vector<RecordedOp> (shapes.begin() + 2, shapes.end());

        if (c.lozengeWidth == 0)
        {
            EXPECT_TRUE (lozenge.empty()) << what;
        }
        else
        {
            ASSERT_EQ (lozenge.size(), 3u) << what;
            const juce::Rectangle<float> box (1, 1, c.lozengeWidth, 18);
            EXPECT_TRUE (rectNear (lozenge[0].bounds(), box)) << what;
            EXPECT_TRUE (shapeIs (lozenge[0].path, [&] (auto p) { return roundedBoxDistance (box, 0.0f, p); }, box)) << what;
            EXPECT_EQ (lozenge[0].gradient().getColour (2), juce::Colours::lightgrey) << what;
            EXPECT_TRUE (rectNear (lozenge[1].bounds(), { 1, 1 + 0.1f * juce::jmin (c.lozengeWidth, 18.0f) * 0.5f,
                                                          c.lozengeWidth, 7.2f })) << what;
            EXPECT_NEAR (strokeThickness (lozenge[2], box), 0.5f, 0.01f) << what;
        }

        // No busy stripes: nothing is filled with a tiled image.
        for (auto& op : rec.ops)
            EXPECT_FALSE (op.fill.isTiledImage()) << what;

        // 4: the text, centred, 0.6 of the bar's height, plain.
        auto glyphs = rec.opsOfKind (Kind::drawGlyph);
        ASSERT_EQ (glyphs.size(), 3u) << what;
        EXPECT_NEAR (glyphs[0].font.getHeight(), 12.0f, 0.001f);
        EXPECT_FALSE (glyphs[0].font.isBold());
        EXPECT_EQ (glyphs[0].colour(), juce::Colour::contrasting (juce::Colours::lightgrey, juce::Colour (0xffedeef3)));
        EXPECT_EQ (rec.ops.back().kind, Kind::drawGlyph) << "the text is drawn last";
    }
}

TEST (TemplateLookAndFeelProgressBar, TheHalfWayExampleHasCornerSizeNineAndItsHighlight)
{
    TemplateLookAndFeel laf;
    auto rec = drawBar (laf, 102, 20, 0.5, {});
    auto shapes = rec.shapes();
    ASSERT_EQ (shapes.size(), 5u);
    EXPECT_TRUE (rectNear (shapes[2].bounds(), { 1, 1, 50, 18 }));
    EXPECT_TRUE (rectNear (shapes[3].bounds(), { 1, 1.9f, 50, 7.2f }));
    EXPECT_EQ (rec.glyphCount(), 0);
}

TEST (TemplateLookAndFeelProgressBar, TinyBarsGetOnlyTheirFrame)
{
    TemplateLookAndFeel laf;

    for (auto [w, h] : { std::pair { 2, 20 }, { 1, 20 }, { 102, 2 }, { 102, 1 } })
    {
        auto rec = drawBar (laf, w, h, 0.8, {});
        EXPECT_EQ (rec.shapes().size(), 2u) << w << "x" << h;
    }
}

// Rendered: a full bar is one even glass bar; the base look would draw
// moving diagonal stripes here instead.
TEST (TemplateLookAndFeelProgressBar, FullBarHasNoStripesWhenRendered)
{
    TemplateLookAndFeel laf;
    double value = 1.0;
    juce::ProgressBar bar (value);
    bar.setSize (102, 20);

    juce::Image image (juce::Image::ARGB, 102, 20, true);
    {
        juce::Graphics g (image);
        laf.drawProgressBar (g, bar, 102, 20, 1.0, {});
    }

    for (int y = 1; y < 19; ++y)
        for (int x = 3; x < 99; x += 8)
            EXPECT_EQ (image.getPixelAt (x, y), image.getPixelAt (50, y)) << x << "," << y;

    // The inside is the glass bar, not the plain background.
    EXPECT_NE (image.getPixelAt (50, 2), juce::Colour (0xffedeef3));
}
