/*
 * Draws a scrollbar as a rounded slot with a thumb inside it, both shaded across the bar, and
 * draws the end buttons as filled triangles. drawScrollbar picks the orientation once and builds
 * the same shapes along either axis, reusing one gradient's end points for the slot and the thumb
 * so that their shading lines up. It ignores the two mouse flags it receives, so the bar does not
 * change under the mouse.
 */
#include "TemplateLookAndFeel.h"

void TemplateLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                         bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                         bool, bool)
{
    g.fillAll (findColour (juce::ScrollBar::backgroundColourId));

    const auto thumbColour = findColour (juce::ScrollBar::thumbColourId);
    const float fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    // Thin bars lose the indent so that the slot keeps some width.
    const float slotIndent = juce::jmin (width, height) > 15 ? 1.0f : 0.0f;
    // The thumb sits one pixel inside the slot.
    const float thumbIndent = slotIndent + 1.0f;

    juce::Path slot, thumb;

    if (isScrollbarVertical)
    {
        // A corner size of half the slot's thickness makes each end a full semicircle.
        slot.addRoundedRectangle (fx + slotIndent, fy + slotIndent,
                                  fw - slotIndent * 2.0f, fh - slotIndent * 2.0f,
                                  (fw - slotIndent * 2.0f) * 0.5f);

        // A thumb size of zero or less leaves the thumb path empty, so the thumb fills below draw
        // nothing.
        if (thumbSize > 0)
            thumb.addRoundedRectangle (fx + thumbIndent, (float) thumbStartPosition + thumbIndent,
                                       fw - thumbIndent * 2.0f, (float) thumbSize - thumbIndent * 2.0f,
                                       (fw - thumbIndent * 2.0f) * 0.5f);
    }
    else
    {
        slot.addRoundedRectangle (fx + slotIndent, fy + slotIndent,
                                  fw - slotIndent * 2.0f, fh - slotIndent * 2.0f,
                                  (fh - slotIndent * 2.0f) * 0.5f);

        if (thumbSize > 0)
            thumb.addRoundedRectangle ((float) thumbStartPosition + thumbIndent, fy + thumbIndent,
                                       (float) thumbSize - thumbIndent * 2.0f, fh - thumbIndent * 2.0f,
                                       (fh - thumbIndent * 2.0f) * 0.5f);
    }

    // Gradients run across the bar: along x for a vertical bar, along y for
    // a horizontal one.
    auto across = [&] (float proportion) -> juce::Point<float>
    {
        return isScrollbarVertical ? juce::Point<float> (fx + fw * proportion, 0.0f)
                                   : juce::Point<float> (0.0f, fy + fh * proportion);
    };

    // The slot darkens from 27 % black over the thumb colour at the near edge to 10 % at 70 % of
    // the way across; a second fill then shades the far edge from 60 % to the full width.
    g.setGradientFill (juce::ColourGradient (thumbColour.overlaidWith (juce::Colours::black.withAlpha (0.27f)), across (0.0f),
                                             thumbColour.overlaidWith (juce::Colours::black.withAlpha (0.1f)), across (0.7f),
                                             false));
    g.fillPath (slot);

    const juce::ColourGradient farEdgeShade (juce::Colours::black.withAlpha (0.0f), across (0.6f),
                                             juce::Colours::black.withAlpha (0.1f), across (1.0f), false);
    g.setGradientFill (farEdgeShade);
    g.fillPath (slot);

    g.setColour (thumbColour);
    g.fillPath (thumb);

    // Only the right half (vertical) or lower half (horizontal) of the thumb
    // is shaded, which gives it a rounded look.
    {
        juce::Graphics::ScopedSaveState state (g);

        // The clip starts halfway across and keeps the full width, reaching past the bar;
        // reduceClipRegion intersects it with the current clip, so nothing beyond the bar is
        // drawn.
        if (isScrollbarVertical)
            g.reduceClipRegion (x + width / 2, y, width, height);
        else
            g.reduceClipRegion (x, y + height / 2, width, height);

        // Reusing farEdgeShade's points lays the thumb's shading over the same span as the slot's:
        // 5 % black at 60 % of the way across, fading out at the far edge.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.05f), farEdgeShade.point1,
                                                 juce::Colours::black.withAlpha (0.0f), farEdgeShade.point2, false));
        g.fillPath (thumb);
    }

    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.strokePath (thumb, juce::PathStrokeType (0.4f));
}

void TemplateLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar&, int width, int height,
                                               int buttonDirection, bool, bool, bool isButtonDown)
{
    const float w = (float) width, h = (float) height;
    juce::Path arrow;

    switch (buttonDirection)
    {
        // Directions 0 to 3 are up, right, down and left, as each triangle's apex shows; any other
        // value draws nothing.
        case 0:  arrow.addTriangle (w * 0.5f, h * 0.2f, w * 0.1f, h * 0.7f, w * 0.9f, h * 0.7f); break;
        case 1:  arrow.addTriangle (w * 0.8f, h * 0.5f, w * 0.3f, h * 0.1f, w * 0.3f, h * 0.9f); break;
        case 2:  arrow.addTriangle (w * 0.5f, h * 0.8f, w * 0.1f, h * 0.3f, w * 0.9f, h * 0.3f); break;
        case 3:  arrow.addTriangle (w * 0.2f, h * 0.5f, w * 0.7f, h * 0.1f, w * 0.7f, h * 0.9f); break;
        default: return;
    }

    const auto thumbColour = findColour (juce::ScrollBar::thumbColourId);
    // Only a press changes the arrow's colour.
    g.setColour (isButtonDown ? thumbColour.contrasting (0.2f) : thumbColour);
    g.fillPath (arrow);

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.strokePath (arrow, juce::PathStrokeType (0.5f));
}

juce::ImageEffectFilter* TemplateLookAndFeel::getScrollbarEffect()
{
    // Returning nullptr applies no image effect to the scrollbar.
    return nullptr;
}
