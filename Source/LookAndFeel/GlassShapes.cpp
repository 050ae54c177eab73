/*
 * Builds outlines and draws the glass shapes that the other drawing files reuse. createRoundedPath
 * gives every shape its outline, with each corner either an arc or square. drawGlassLozenge fills
 * that outline in layers: a vertical body gradient, radial shading on the rounded ends and a
 * bright upper band, each painting over the one before, and strokes the outline last.
 * drawGlassSphere layers a circle the same way. createBaseColour draws nothing; it only computes a
 * colour that callers then pass into these drawers.
 */
#include "GlassShapes.h"
#include "TemplateLookAndFeel.h"

void createRoundedPath (juce::Path& path, float x, float y, float width, float height, float cornerSize,
                        bool curveTopLeft, bool curveTopRight, bool curveBottomLeft, bool curveBottomRight)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    const float cs = cornerSize;
    // d is the side of each arc's bounding square, so an arc in a corner meets the two straight
    // edges cs away from that corner.
    const float d = cornerSize * 2.0f;

    // The corners are visited clockwise from the top left; each arc goes on
    // with the current sub-path.
    if (curveTopLeft)
    {
        path.startNewSubPath (x, y + cs);
        // JUCE measures angles clockwise from twelve o'clock, so 1.5π to 2π runs from the left
        // edge's point (x, y + cs) up to the top edge's point (x + cs, y), continuing the sub-path
        // just started.
        path.addArc (x, y, d, d, pi * 1.5f, pi * 2.0f);
    }
    else
    {
        path.startNewSubPath (x, y);
    }

    if (curveTopRight)
    {
        path.lineTo (x + width - cs, y);
        path.addArc (x + width - d, y, d, d, 0.0f, pi * 0.5f);
    }
    else
    {
        path.lineTo (x + width, y);
    }

    if (curveBottomRight)
    {
        path.lineTo (x + width, y + height - cs);
        path.addArc (x + width - d, y + height - d, d, d, pi * 0.5f, pi);
    }
    else
    {
        path.lineTo (x + width, y + height);
    }

    if (curveBottomLeft)
    {
        path.lineTo (x + cs, y + height);
        path.addArc (x, y + height - d, d, d, pi, pi * 1.5f);
    }
    else
    {
        path.lineTo (x, y + height);
    }

    // Closing joins the last point back to the start, which draws the left edge whether the
    // top-left corner is curved or square.
    path.closeSubPath();
}

juce::Colour createBaseColour (juce::Colour colour, bool hasFocus, bool isMouseOver, bool isButtonDown)
{
    const auto baseColour = colour.withMultipliedSaturation (hasFocus ? 1.3f : 0.9f);

    if (isButtonDown)
        return baseColour.contrasting (0.2f);

    if (isMouseOver)
        return baseColour.contrasting (0.1f);

    return baseColour;
}

void TemplateLookAndFeel::drawGlassLozenge (juce::Graphics& g, float x, float y, float width, float height,
                                            const juce::Colour& colour, float outlineThickness,
                                            bool flatOnLeft, bool flatOnRight, bool flatOnTop, bool flatOnBottom)
{
    if (width <= outlineThickness || height <= outlineThickness)
        return;

    const int ix = (int) x, iy = (int) y, iw = (int) width, ih = (int) height;
    // cs is half the shorter side, the largest corner that fits, so the short sides become full
    // semicircles.
    const float cs = juce::jmin (width * 0.5f, height * 0.5f);
    // For a 100 × 20 lozenge, cs is 10 and endRadius is 15 + 0 = 15; for 30 × 40, cs is 15 and
    // endRadius is 30 + 10 = 40. ie truncates it to whole pixels for the clip strips below.
    const float endRadius = height * 0.75f + (height - cs * 2.0f);
    const int ie = (int) endRadius;

    // A corner is curved only when neither side that meets there is flat.
    const bool curveTopLeft = ! (flatOnLeft || flatOnTop);
    const bool curveTopRight = ! (flatOnRight || flatOnTop);
    const bool curveBottomLeft = ! (flatOnLeft || flatOnBottom);
    const bool curveBottomRight = ! (flatOnRight || flatOnBottom);

    juce::Path outline;
    createRoundedPath (outline, x, y, width, height, cs,
                       curveTopLeft, curveTopRight, curveBottomLeft, curveBottomRight);

    // The body: dark at both edges, translucent just inside them and in full
    // colour at 40 % of the height.
    {
        juce::ColourGradient body (colour.darker (0.2f), 0.0f, y, colour.darker (0.2f), 0.0f, y + height, false);
        body.addColour (0.03, colour.withMultipliedAlpha (0.3f));
        body.addColour (0.4, colour);
        body.addColour (0.97, colour.withMultipliedAlpha (0.3f));
        g.setGradientFill (body);
        g.fillPath (outline);
    }

    // The rounded ends are shaded towards their rims; a flat top or bottom
    // has no rounded end to shade.
    auto endShading = [&] (float centreX, float edgeX)
    {
        // The shading is radial, clear at a centre endRadius in from the rim and darkened at the
        // rim. With cs 10 and endRadius 15, the stops fall at 1 − 5/15 ≈ 0.67 (still clear) and 1
        // − 2.5/15 ≈ 0.83 (a 30 % dark tint), so only the outer third darkens.
        juce::ColourGradient shade (juce::Colours::transparentBlack, centreX, y + height * 0.5f,
                                    colour.darker (0.2f), edgeX, y + height * 0.5f, true);
        shade.addColour (1.0 - (cs * 0.5f) / endRadius, juce::Colours::transparentBlack);
        shade.addColour (1.0 - (cs * 0.25f) / endRadius, colour.darker (0.2f).withMultipliedAlpha (0.3f));
        return shade;
    };

    if (! (flatOnLeft || flatOnTop || flatOnBottom))
    {
        juce::Graphics::ScopedSaveState state (g);
        // The clip keeps the radial fill to a strip ie pixels wide at the left end, so the middle
        // of the body is not darkened.
        g.reduceClipRegion (ix, iy, ie, ih);
        g.setGradientFill (endShading (x + endRadius, x));
        g.fillPath (outline);
    }

    if (! (flatOnRight || flatOnTop || flatOnBottom))
    {
        juce::Graphics::ScopedSaveState state (g);
        // The right strip starts ie pixels in from the right edge and is two pixels wider than the
        // left one.
        g.reduceClipRegion (ix + iw - ie, iy, ie + 2, ih);
        g.setGradientFill (endShading (x + width - endRadius, x + width));
        g.fillPath (outline);
    }

    // The bright band over the upper part.
    {
        // A flat side lets the band run to the edge; a rounded side pulls it in by 40 % of the
        // corner size so it stays inside the curve.
        const float leftInset = flatOnLeft ? 0.0f : cs * 0.4f;
        const float rightInset = flatOnRight ? 0.0f : cs * 0.4f;

        juce::Path highlight;
        createRoundedPath (highlight, x + leftInset, y + cs * 0.1f, width - (leftInset + rightInset), height * 0.4f,
                           cs * 0.4f, curveTopLeft, curveTopRight, curveBottomLeft, curveBottomRight);

        // brighter (10.0f) pushes the colour close to white at 6 % of the height, fading to clear
        // at 40 %, where the body reaches full colour.
        g.setGradientFill (juce::ColourGradient (colour.brighter (10.0f), 0.0f, y + height * 0.06f,
                                                 juce::Colours::transparentWhite, 0.0f, y + height * 0.4f, false));
        g.fillPath (highlight);
    }

    // The outline is stroked last so that it lies over every fill.
    g.setColour (colour.darker (0.4f).withMultipliedAlpha (1.5f));
    g.strokePath (outline, juce::PathStrokeType (outlineThickness));
}

void TemplateLookAndFeel::drawGlassSphere (juce::Graphics& g, float x, float y, float diameter,
                                           const juce::Colour& colour, float outlineThickness)
{
    // A diameter no larger than the outline leaves no interior, so nothing is drawn.
    if (diameter <= outlineThickness)
        return;

    const float d = diameter;
    const float t = outlineThickness;

    {
        const auto pale = juce::Colours::white.overlaidWith (colour.withMultipliedAlpha (0.3f));
        juce::ColourGradient body (pale, 0.0f, y, pale, 0.0f, y + d, false);
        // The body is pale at top and bottom and strongest at 40 % of the height; overlaying each
        // colour on opaque white makes every stop opaque.
        body.addColour (0.4, juce::Colours::white.overlaidWith (colour));
        g.setGradientFill (body);
        g.fillEllipse (x, y, d, d);
    }

    g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, y + d * 0.06f,
                                             juce::Colours::transparentWhite, 0.0f, y + d * 0.3f, false));
    // The highlight is an ellipse 60 % wide and 40 % tall, inset 20 % from the sides, fading from
    // white at 6 % to clear at 30 % of the diameter.
    g.fillEllipse (x + d * 0.2f, y + d * 0.05f, d * 0.6f, d * 0.4f);

    // The rim darkens with the outline thickness; alphas that would pass
    // beyond opaque stay opaque.
    {
        // The rim gradient is radial from the centre to the left edge, so its radius is d / 2.
        // With t = 1 and an opaque colour the edge is black at alpha 0.5, the 0.8 stop has alpha
        // 0.1 and everything inside 0.7 of the radius stays clear.
        juce::ColourGradient rim (juce::Colours::transparentBlack, x + d * 0.5f, y + d * 0.5f,
                                  juce::Colours::black.withAlpha (juce::jmin (1.0f, 0.5f * t * colour.getFloatAlpha())),
                                  x, y + d * 0.5f, true);
        rim.addColour (0.7, juce::Colours::transparentBlack);
        rim.addColour (0.8, juce::Colours::black.withAlpha (juce::jmin (1.0f, 0.1f * t)));
        g.setGradientFill (rim);
        g.fillEllipse (x, y, d, d);
    }

    // The outline's alpha follows the colour's own alpha, so a faded sphere gets a faded edge.
    g.setColour (juce::Colours::black.withAlpha (0.5f * colour.getFloatAlpha()));
    g.drawEllipse (x, y, d, d, t);
}
