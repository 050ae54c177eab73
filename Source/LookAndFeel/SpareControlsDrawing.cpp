// Tick boxes, combo boxes, linear sliders, menu bars and corner resizers.
// No window of the program shows one, but wherever one is shown with this
// look it is drawn in the same glass style.
#include "TemplateLookAndFeel.h"
#include "GlassShapes.h"

void TemplateLookAndFeel::drawShinyButtonShape (juce::Graphics& g, float x, float y, float w, float h,
                                                float maxCornerSize, const juce::Colour& colour, float strokeWidth,
                                                bool flatOnLeft, bool flatOnRight, bool flatOnTop, bool flatOnBottom)
{
    // A shape no more than 1.1 stroke widths across in either direction is not drawn.
    if (w <= strokeWidth * 1.1f || h <= strokeWidth * 1.1f)
        return;

    // Clamping to half the shorter side keeps the arcs from overlapping however large
    // maxCornerSize is; 0 gives square corners.
    const float cs = juce::jmin (maxCornerSize, w * 0.5f, h * 0.5f);

    juce::Path outline;
    createRoundedPath (outline, x, y, w, h, cs,
                       ! (flatOnLeft || flatOnTop), ! (flatOnRight || flatOnTop),
                       ! (flatOnLeft || flatOnBottom), ! (flatOnRight || flatOnBottom));

    // The stops at 0.5 and 0.51 make a near-hard step at mid-height: the upper half brightens
    // towards a 20 % white tint, and the lower half starts at a 7 % blue tint and eases to 3 % at
    // the bottom.
    juce::ColourGradient shine (colour.overlaidWith (juce::Colours::white.withAlpha (0.0f)), 0.0f, y,
                                colour.overlaidWith (juce::Colours::blue.withAlpha (0.03f)), 0.0f, y + h, false);
    shine.addColour (0.5, colour.overlaidWith (juce::Colours::white.withAlpha (0.2f)));
    shine.addColour (0.51, colour.overlaidWith (juce::Colours::blue.withAlpha (0.07f)));
    g.setGradientFill (shine);
    g.fillPath (outline);

    g.setColour (juce::Colours::pink.withAlpha (0.5f));
    g.strokePath (outline, juce::PathStrokeType (strokeWidth));
}

void TemplateLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h,
                                       bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown)
{
    // The sphere is 70 % of the width, centred vertically in the given height.
    const float diameter = w * 0.7f;
    const float outlineThickness = isEnabled ? ((isButtonDown || isMouseOverButton) ? 1.1f : 0.5f) : 0.3f;
    const auto colour = isEnabled ? accentColour : accentColour.withMultipliedAlpha (0.5f);

    // Focus is always passed as true, so createBaseColour raises the saturation by 1.3 whatever
    // the button's focus.
    drawGlassSphere (g, x, y + (h - diameter) * 0.5f, diameter,
                     createBaseColour (colour, true, isMouseOverButton, isButtonDown), outlineThickness);

    if (ticked)
    {
        juce::Path tick;
        // The tick is laid out in a 9 × 9 unit box, scaled to w × h and moved to (x, y); in an 18
        // × 18 box its points land at (3, 6), (6, 12) and (12, 0) from x, y.
        tick.startNewSubPath (1.5f, 3.0f);
        tick.lineTo (3.0f, 6.0f);
        tick.lineTo (6.0f, 0.0f);

        g.setColour (isEnabled ? juce::Colours::black : juce::Colours::grey);
        g.strokePath (tick, juce::PathStrokeType (2.5f),
                      juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y));
    }
}

void TemplateLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int width, int height, bool,
                                                 juce::MenuBarComponent& menuBar)
{
    // With no focus or mouse state this is the menu background with its saturation cut to 90 %.
    const auto baseColour = createBaseColour (findColour (juce::PopupMenu::backgroundColourId), false, false, false);

    // The shape overhangs both sides so that its side outlines are not seen.
    if (menuBar.isEnabled())
        drawShinyButtonShape (g, -4.0f, 0.0f, (float) width + 8.0f, (float) height, 0.0f, baseColour, 0.4f,
                              true, true, true, true);
    else
        g.fillAll (baseColour);
}

void TemplateLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                        int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    g.fillAll (findColour (juce::ComboBox::backgroundColourId));

    // Focus makes the outline thicker; its colour stays.
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, (box.isEnabled() && box.hasKeyboardFocus (false)) ? 2 : 1);

    // The lozenge's outline thickness (1.2 pressed, 0.5 otherwise, 0.3 disabled) is also its inset
    // from the button area on every side.
    const float t = box.isEnabled() ? (isButtonDown ? 1.2f : 0.5f) : 0.3f;
    const float bx = (float) buttonX, by = (float) buttonY, bw = (float) buttonW, bh = (float) buttonH;

    // A combo box's own button colour counts only when set on the box
    // itself; until then it is transparent and the lozenge leaves no mark.
    const auto ownColour = box.isColourSpecified (juce::ComboBox::buttonColourId)
                               ? box.findColour (juce::ComboBox::buttonColourId)
                               : juce::Colours::transparentBlack;

    // With all four sides flat the lozenge is a rectangle and gets no rounded-end shading.
    drawGlassLozenge (g, bx + t, by + t, bw - 2.0f * t, bh - 2.0f * t, ownColour, t, true, true, true, true);

    if (box.isEnabled())
    {
        juce::Path arrows;
        // One triangle points up in the top half and one points down in the bottom half, with a
        // gap between 0.45 and 0.55 of the button's height.
        arrows.addTriangle (bx + bw * 0.5f, by + bh * 0.25f,
                            bx + bw * 0.7f, by + bh * 0.45f,
                            bx + bw * 0.3f, by + bh * 0.45f);
        arrows.addTriangle (bx + bw * 0.5f, by + bh * 0.75f,
                            bx + bw * 0.7f, by + bh * 0.55f,
                            bx + bw * 0.3f, by + bh * 0.55f);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (arrows);
    }
}

juce::Font TemplateLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The font is 85 % of the box height, capped at 15: a 20-pixel box gets 15 and a 14-pixel box
    // 11.9.
    return juce::Font (juce::jmin (15.0f, (float) box.getHeight() * 0.85f), juce::Font::plain);
}

int TemplateLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // Integer halves of the slider's sides cap the radius so the knob fits: a 200 × 10 slider gets
    // 5 and any larger slider 7.
    return juce::jmin (7, slider.getHeight() / 2, slider.getWidth() / 2);
}

void TemplateLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                            float sliderPos, float, float,
                                            juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const bool enabled = slider.isEnabled();
    const bool isMouseOver = enabled && slider.isMouseOverOrDragging();
    const float fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    if (style == juce::Slider::LinearBar)
    {
        g.fillAll (findColour (juce::Slider::backgroundColourId).withAlpha (enabled ? 0.5f : 0.15f));

        const auto colour = enabled ? accentColour : accentColour.withMultipliedSaturation (0.5f);
        const auto baseColour = createBaseColour (colour, false, isMouseOver,
                                                  isMouseOver || slider.isMouseButtonDown());

        // The square-cornered bar runs from x to sliderPos, so its width shows the value.
        drawShinyButtonShape (g, fx, fy, sliderPos - fx, fh, 0.0f, baseColour, enabled ? 0.9f : 0.3f,
                              true, true, true, true);
        return;
    }

    // The track is as thick as the thumb radius and centred across the slider.
    const float radius = (float) getSliderThumbRadius (slider);
    const auto trackColour = juce::Colours::white.withAlpha (0.5f);
    const auto gradCol1 = trackColour.overlaidWith (juce::Colours::black.withAlpha (enabled ? 0.25f : 0.13f));
    const auto gradCol2 = trackColour.overlaidWith (juce::Colours::black.withAlpha (0.08f));

    // The horizontal style lies along x; every other style stands upright.
    const bool horizontal = style == juce::Slider::LinearHorizontal;
    juce::Path indent;

    if (horizontal)
    {
        const float iy = fy + fh * 0.5f - radius * 0.5f;
        indent.addRoundedRectangle (fx, iy, fw, radius, 5.0f);
        g.setGradientFill (juce::ColourGradient (gradCol1, 0.0f, iy, gradCol2, 0.0f, iy + radius, false));
    }
    else
    {
        const float ix = fx + fw * 0.5f - radius * 0.5f;
        indent.addRoundedRectangle (ix, fy, radius, fh, 5.0f);
        // For an upright slider the gradient runs along x, darker on the track's left side.
        g.setGradientFill (juce::ColourGradient (gradCol1, ix, 0.0f, gradCol2, ix + radius, 0.0f, false));
    }

    g.fillPath (indent);
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.strokePath (indent, juce::PathStrokeType (0.5f));

    // Focus and press count only while enabled; createBaseColour then shades the knob by the mouse
    // state.
    const auto knobColour = createBaseColour (accentColour, slider.hasKeyboardFocus (false) && enabled,
                                              isMouseOver, slider.isMouseButtonDown() && enabled);
    const float outlineThickness = enabled ? 0.8f : 0.3f;

    // The knob is centred on sliderPos along the track and on the track's centre line across it.
    if (horizontal)
        drawGlassSphere (g, sliderPos - radius, fy + fh * 0.5f - radius, radius * 2.0f, knobColour, outlineThickness);
    else
        drawGlassSphere (g, fx + fw * 0.5f - radius, sliderPos - radius, radius * 2.0f, knobColour, outlineThickness);
}

juce::Button* TemplateLookAndFeel::createSliderButton (juce::Slider&, bool isIncrement)
{
    // The button is allocated with new and handed to the slider that asked for it; its label is +
    // or − and its tooltip is empty.
    return new juce::TextButton (isIncrement ? "+" : "-", juce::String());
}

juce::ImageEffectFilter* TemplateLookAndFeel::getSliderEffect (juce::Slider&)
{
    // Returning nullptr applies no image effect to the slider.
    return nullptr;
}

void TemplateLookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const float fw = (float) w, fh = (float) h;
    // Line thickness is 7.5 % of the shorter side: 1.5 for a 20 × 20 resizer.
    const float t = (float) juce::jmin (w, h) * 0.075f;

    // Four pairs of diagonal lines, each reaching one pixel past the right
    // and bottom edges.
    for (float i = 0.0f; i < 1.0f; i += 0.3f)
    {
        // i takes 0, 0.3, 0.6 and 0.9, and each light line runs from the bottom edge at w · i to
        // the right edge at h · i, so the lines shorten towards the corner; at 20 × 20 the first
        // goes from (0, 21) to (21, 0).
        g.setColour (juce::Colours::lightgrey);
        g.drawLine (fw * i, fh + 1.0f, fw + 1.0f, fh * i, t);

        g.setColour (juce::Colours::darkgrey);
        // The dark line is shifted t right at the bottom and t down at the right, which puts it
        // beside its light partner on the side nearer the corner.
        g.drawLine (fw * i + t, fh + 1.0f, fw + 1.0f, fh * i + t, t);
    }
}
