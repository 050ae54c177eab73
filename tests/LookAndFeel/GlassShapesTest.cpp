/*
 * Tests the glass drawing helpers: createRoundedPath, which builds a box outline with a separate
 * curve flag for each corner, and the look-and-feel's static drawGlassLozenge and drawGlassSphere.
 * Path tests inspect the path's elements and compare the path with a rounded-box distance
 * function. Lozenge and sphere tests record the drawing and check each fill's shape, gradient
 * stops, colours and clip in drawing order. Each drawing helper is also checked at the sizes below
 * which it draws nothing.
 */
#include "DrawingChecks.h"
#include "GlassShapes.h"

using namespace fluxwright::testing;

TEST (CreateRoundedPath, SquareCornersGiveFourLines)
{
    juce::Path path;
    // The arguments are x, y, width, height, corner size and four corner flags. With every flag
    // off, the corner size of 6 has no effect.
    createRoundedPath (path, 3, 4, 50, 20, 6, false, false, false, false);

    EXPECT_EQ (countElements (path, juce::Path::Iterator::startNewSubPath), 1);
    EXPECT_EQ (countElements (path, juce::Path::Iterator::lineTo), 3);
    EXPECT_EQ (countElements (path, juce::Path::Iterator::closePath), 1);
    EXPECT_EQ (countElements (path, juce::Path::Iterator::cubicTo) + countElements (path, juce::Path::Iterator::quadraticTo), 0);

    // The corners run clockwise from the start point, reaching x + w = 53 and y + h = 24.
    const std::vector<juce::Point<float>> corners { { 3, 4 }, { 53, 4 }, { 53, 24 }, { 3, 24 } };
    EXPECT_EQ (pathVertices (path), corners);
}

TEST (CreateRoundedPath, EachFlagCurvesItsOwnCorner)
{
    struct Case { float x, y, w, h, cs; bool tl, tr, bl, br; };

    // Flags in the order top-left, top-right, bottom-left, bottom-right.
    const Case cases[] = {
        { 0, 0, 100, 18, 9, true, true, true, true },       // a capsule
        { 5, 5, 20, 20, 10, true, true, true, true },       // a circle
        { 2, 3, 60, 30, 8, true, false, false, false },
        { 2, 3, 60, 30, 8, false, true, false, false },
        { 2, 3, 60, 30, 8, false, false, true, false },
        { 2, 3, 60, 30, 8, false, false, false, true },
        { 2, 3, 60, 30, 8, false, true, true, false },
    };

    for (auto& c : cases)
    {
        juce::Path path;
        // In the case table, corner size 9 on a height of 18 gives a capsule with half-circle
        // ends, and 10 on a 20 by 20 box gives a circle.
        createRoundedPath (path, c.x, c.y, c.w, c.h, c.cs, c.tl, c.tr, c.bl, c.br);

        const juce::Rectangle<float> box (c.x, c.y, c.w, c.h);
        // Gives a corner's expected radius: the case's corner size when that corner's flag is set,
        // otherwise 0 for a square corner.
        auto r = [&] (bool curved) { return curved ? c.cs : 0.0f; };

        EXPECT_EQ (countElements (path, juce::Path::Iterator::startNewSubPath), 1);
        // Curving the corners must not move the outline's bounds off the box.
        EXPECT_TRUE (rectNear (path.getBounds(), box));
        EXPECT_TRUE (shapeIs (path, [&] (auto p) { return roundedBoxDistance (box, r (c.tl), r (c.tr), r (c.bl), r (c.br), p); },
                              box))
            << c.w << "x" << c.h << " flags " << c.tl << c.tr << c.bl << c.br;
    }
}

//==============================================================================
namespace
{
    // The flat-side flags run left, right, top, bottom, unlike createRoundedPath's per-corner
    // order.
    RecordingContext drawLozenge (juce::Rectangle<float> r, juce::Colour colour, float thickness,
                                  bool left, bool right, bool top, bool bottom)
    {
        // The recorded area spans x from -10 to 290 and y from -10 to 90, which is larger than any
        // lozenge drawn here.
        return record ({ -10, -10, 300, 100 }, [&] (juce::Graphics& g)
                       { TemplateLookAndFeel::drawGlassLozenge (g, r.getX(), r.getY(), r.getWidth(), r.getHeight(),
                                                                colour, thickness, left, right, top, bottom); });
    }

    // The radial gradient fills are the end shadings, returned in the order they were drawn.
    std::vector<RecordedOp> radialFills (const RecordingContext& rec)
    {
        std::vector<RecordedOp> result;

        for (auto& op : rec.opsOfKind (Kind::fillPath))
            if (op.isGradient() && op.gradient().isRadial)
                result.push_back (op);

        return result;
    }
}

TEST (GlassLozenge, CapsuleHundredByEighteen)
{
    const juce::Colour colour (0xff4080c0);
    const juce::Rectangle<float> box (0, 0, 100, 18);
    auto rec = drawLozenge (box, colour, 1.0f, false, false, false, false);

    auto paths = rec.opsOfKind (Kind::fillPath);
    ASSERT_EQ (paths.size(), 5u);   // body, two ends, highlight, outline

    EXPECT_TRUE (shapeIs (paths[0].path, [&] (auto p) { return roundedBoxDistance (box, 9.0f, p); }, box));
    ASSERT_TRUE (paths[0].isGradient());
    const auto& body = paths[0].gradient();
    // The body shades vertically from y 0 to 18: darker colour at the very edges, thinned colour
    // just inside them, and full colour at 0.4.
    ASSERT_EQ (body.getNumColours(), 5);
    const double bodyStops[] = { 0.0, 0.03, 0.4, 0.97, 1.0 };
    const juce::Colour bodyColours[] = { colour.darker (0.2f), colour.withMultipliedAlpha (0.3f), colour,
                                         colour.withMultipliedAlpha (0.3f), colour.darker (0.2f) };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_NEAR (body.getColourPosition (i), bodyStops[i], 1e-6);
        EXPECT_EQ (body.getColour (i), bodyColours[i]) << i;
    }
    EXPECT_NEAR (body.point1.y, 0.0f, 1e-4f);
    EXPECT_NEAR (body.point2.y, 18.0f, 1e-4f);

    // Both ends shaded with a radius of 13.5 and stops at 2/3 and 5/6.
    auto ends = radialFills (rec);
    ASSERT_EQ (ends.size(), 2u);
    // The left end comes first, then the right. Their centres sit 13.5 in from each end (100 −
    // 13.5 = 86.5), and their rims lie on the outer edges at mid-height.
    const juce::Point<float> centres[] = { { 13.5f, 9 }, { 86.5f, 9 } };
    const juce::Point<float> rims[] = { { 0, 9 }, { 100, 9 } };
    // Each end's shading is clipped to a strip at its own end, covering the full height of 18.
    const float clipX[] = { 0.0f, 87.0f };
    const float clipW[] = { 13.0f, 15.0f };

    for (size_t i = 0; i < 2; ++i)
    {
        const auto& g = ends[i].gradient();
        EXPECT_TRUE (pointNear (g.point1, centres[i], 1e-4f));
        EXPECT_TRUE (pointNear (g.point2, rims[i], 1e-4f));
        ASSERT_EQ (g.getNumColours(), 4);
        EXPECT_NEAR (g.getColourPosition (1), 2.0 / 3.0, 1e-6);
        EXPECT_NEAR (g.getColourPosition (2), 5.0 / 6.0, 1e-6);
        // The shading is transparent out to two thirds of the radius, then darkens toward the rim.
        EXPECT_TRUE (g.getColour (0).isTransparent());
        EXPECT_TRUE (g.getColour (1).isTransparent());
        EXPECT_EQ (g.getColour (2), colour.darker (0.2f).withMultipliedAlpha (0.3f));
        EXPECT_EQ (g.getColour (3), colour.darker (0.2f));
        EXPECT_NEAR (ends[i].clip.getX(), clipX[i], 1e-4f);
        EXPECT_NEAR (ends[i].clip.getWidth(), clipW[i], 1e-4f);
        EXPECT_NEAR (ends[i].clip.getHeight(), 18.0f, 1e-4f);
    }

    // The highlight: inset by 0.4 of the corner size on both sides.
    const juce::Rectangle<float> highlight (3.6f, 0.9f, 92.8f, 7.2f);
    // With insets of 0.4 × 9 = 3.6, the highlight is 100 − 7.2 = 92.8 wide, and it is 7.2 tall,
    // which is 0.4 of the height.
    EXPECT_TRUE (rectNear (paths[3].bounds(), highlight));
    EXPECT_TRUE (shapeIs (paths[3].path, [&] (auto p) { return roundedBoxDistance (highlight, 3.6f, p); }, highlight));
    // The highlight's gradient runs from 6% to 40% of the height, going from a much brighter
    // colour to transparent.
    EXPECT_NEAR (paths[3].gradient().point1.y, 18 * 0.06f, 1e-4f);
    EXPECT_NEAR (paths[3].gradient().point2.y, 18 * 0.4f, 1e-4f);
    EXPECT_EQ (paths[3].gradient().getColour (0), colour.brighter (10.0f));
    EXPECT_TRUE (paths[3].gradient().getColour (1).isTransparent());

    // The last path is the outline, stroked with the thickness passed in, 1.0.
    EXPECT_EQ (paths[4].colour(), colour.darker (0.4f).withMultipliedAlpha (1.5f));
    EXPECT_NEAR (strokeThickness (paths[4], box), 1.0f, 0.01f);
}

TEST (GlassLozenge, FlatSidesDecideCornersEndShadingAndHighlight)
{
    // leftShaded and rightShaded say which end shadings are expected; highlightX and
    // highlightRight are the highlight's expected left and right edges.
    struct Case { bool left, right, top, bottom; bool leftShaded, rightShaded; float highlightX, highlightRight; };

    // A 100 by 18 lozenge at x = 10: corner size 9, highlight insets 3.6.
    const Case cases[] = {
        { false, false, false, false, true,  true,  13.6f, 106.4f },
        { true,  false, false, false, false, true,  10.0f, 106.4f },
        { false, true,  false, false, true,  false, 13.6f, 110.0f },
        { false, false, true,  false, false, false, 13.6f, 106.4f },
        { false, false, false, true,  false, false, 13.6f, 106.4f },
        { true,  true,  true,  true,  false, false, 10.0f, 110.0f },
    };

    const juce::Colour colour (0xffd3d3d3);

    for (auto& c : cases)
    {
        const juce::Rectangle<float> box (10, 0, 100, 18);
        auto rec = drawLozenge (box, colour, 0.5f, c.left, c.right, c.top, c.bottom);
        const auto what = ::testing::Message() << "flat " << c.left << c.right << c.top << c.bottom;

        auto ends = radialFills (rec);
        // A flat top or bottom removes both end shadings, while a flat side removes only the
        // shading at its own end.
        ASSERT_EQ (ends.size(), (size_t) ((c.leftShaded ? 1 : 0) + (c.rightShaded ? 1 : 0))) << what;
        if (c.leftShaded)
        {
            // ends[0] is the left shading when there is one and ends.back() is the right one. With
            // a single shading both point to it, and only the end whose flag is set is checked.
            EXPECT_NEAR (ends[0].gradient().point2.x, 10.0f, 1e-4f) << what;
        }
        if (c.rightShaded)
        {
            EXPECT_NEAR (ends.back().gradient().point2.x, 110.0f, 1e-4f) << what;
        }

        auto paths = rec.opsOfKind (Kind::fillPath);
        // The highlight is the second-to-last fill, because the outline is drawn last.
        const auto& highlight = paths[paths.size() - 2];
        // A flat side also drops the highlight's inset on that side, so a flat left moves the
        // highlight's left edge from 13.6 to the box's 10.
        EXPECT_NEAR (highlight.bounds().getX(), c.highlightX, 1e-3f) << what;
        EXPECT_NEAR (highlight.bounds().getRight(), c.highlightRight, 1e-3f) << what;

        const float r = 9.0f;
        // A corner stays curved only when neither side it joins is flat.
        const bool tl = ! (c.left || c.top), tr = ! (c.right || c.top), bl = ! (c.left || c.bottom), br = ! (c.right || c.bottom);
        EXPECT_TRUE (shapeIs (paths[0].path,
                              [&] (auto p) { return roundedBoxDistance (box, tl ? r : 0, tr ? r : 0, bl ? r : 0, br ? r : 0, p); },
                              box)) << what;
    }
}

TEST (GlassLozenge, NothingWhenNotLargerThanTheOutline)
{
    struct Case { float w, h, t; bool drawn; };
    // A lozenge is drawn only when its width and height both exceed the outline thickness: 0.5
    // against 0.5 draws nothing, while 0.6 draws.
    const Case cases[] = { { 0, 18, 0.5f, false }, { 0.5f, 18, 0.5f, false }, { 50, 0.5f, 0.5f, false },
                           { 0.6f, 18, 0.5f, true }, { 50, 0.6f, 0.5f, true } };

    for (auto& c : cases)
    {
        auto rec = drawLozenge ({ 1, 1, c.w, c.h }, juce::Colours::lightgrey, c.t, true, true, true, true);
        EXPECT_EQ (! rec.ops.empty(), c.drawn) << c.w << "x" << c.h << " outline " << c.t;
    }
}

//==============================================================================
TEST (GlassSphere, DiscHighlightRimAndOutline)
{
    // The outline thickness and colour alpha passed in, and the expected alphas of the rim's outer
    // colour, its second stop and the outline.
    struct Case { float thickness; float colourAlpha; juce::uint8 rimAlpha, stopAlpha, outlineAlpha; };

    // The rim grows darker with the outline thickness, never past opaque.
    const Case cases[] = {
        { 0.3f, 1.0f, 38, 8, 128 },
        { 1.1f, 1.0f, 140, 28, 128 },
        { 1.0f, 0.5f, 64, 26, 64 },
        { 3.0f, 1.0f, 255, 76, 128 },
        { 12.0f, 1.0f, 255, 255, 128 },
    };

    for (auto& c : cases)
    {
        // Halving the colour's alpha halves the outline's alpha from 128 to 64 and also lowers the
        // rim's alphas.
        const auto colour = juce::Colour (0xff9299a5).withAlpha (c.colourAlpha);
        auto rec = record ({ 0, 0, 60, 60 }, [&] (juce::Graphics& g)
                           { TemplateLookAndFeel::drawGlassSphere (g, 10, 20, 20, colour, c.thickness); });
        const auto what = ::testing::Message() << "thickness " << c.thickness << " alpha " << c.colourAlpha;

        auto paths = rec.opsOfKind (Kind::fillPath);
        ASSERT_EQ (paths.size(), 4u) << what;

        // x 10, y 20 and diameter 20 put the centre at (20, 30) with a radius of 10.
        const juce::Point<float> centre (20, 30);
        EXPECT_TRUE (shapeIs (paths[0].path, [&] (auto p) { return circleDistance (centre, 10, p); }, { 10, 20, 20, 20 })) << what;
        const auto& body = paths[0].gradient();
        // The body colours are laid over white, so even a half-transparent colour gives an opaque
        // body.
        EXPECT_EQ (body.getColour (0), juce::Colours::white.overlaidWith (colour.withMultipliedAlpha (0.3f)));
        EXPECT_EQ (body.getColour (1), juce::Colours::white.overlaidWith (colour));
        EXPECT_NEAR (body.getColourPosition (1), 0.4, 1e-6);

        EXPECT_TRUE (rectNear (paths[1].bounds(), { 14, 21, 12, 8 })) << what;
        EXPECT_NEAR (paths[1].gradient().point1.y, 21.2f, 1e-4f);
        EXPECT_NEAR (paths[1].gradient().point2.y, 26.0f, 1e-4f);

        const auto& rim = paths[2].gradient();
        EXPECT_TRUE (rim.isRadial);
        EXPECT_TRUE (pointNear (rim.point1, centre));
        // The rim gradient reaches from the centre to the disc's leftmost point, one radius away.
        EXPECT_TRUE (pointNear (rim.point2, { 10, 30 }));
        ASSERT_EQ (rim.getNumColours(), 4);
        EXPECT_NEAR (rim.getColourPosition (1), 0.7, 1e-6);
        EXPECT_NEAR (rim.getColourPosition (2), 0.8, 1e-6);
        EXPECT_EQ (rim.getColour (3).getAlpha(), c.rimAlpha) << what;
        EXPECT_EQ (rim.getColour (2).getAlpha(), c.stopAlpha) << what;

        EXPECT_EQ (paths[3].colour().getAlpha(), c.outlineAlpha) << what;
        // The outline's bounds are the diameter widened by the thickness, half on each side.
        EXPECT_NEAR (paths[3].bounds().getWidth(), 20 + c.thickness, 0.01f) << what;
    }
}

TEST (GlassSphere, NothingWhenTheDiameterIsNotLargerThanTheOutline)
{
    // A sphere is drawn only when its diameter is larger than the outline thickness; equal sizes
    // draw nothing.
    for (auto [d, t, drawn] : { std::tuple { 1.0f, 1.0f, false }, { 0.5f, 1.0f, false }, { 1.1f, 1.0f, true } })
    {
        // d and t are copied into the lambda under their own names, because structured bindings
        // cannot be captured directly before C++20.
        auto rec = record ({ 0, 0, 10, 10 }, [&, d = d, t = t] (juce::Graphics& g)
                           { TemplateLookAndFeel::drawGlassSphere (g, 1, 1, d, juce::Colours::red, t); });
        EXPECT_EQ (! rec.ops.empty(), drawn) << d << " " << t;
    }
}
