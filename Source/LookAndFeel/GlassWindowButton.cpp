/*
 * Paints the title-bar button in three layers: a grey disc sized to the button's shorter side, a
 * glass sphere from TemplateLookAndFeel::drawGlassSphere two pixels inside it, and the shape the
 * toggle state picks, scaled into the sphere's centre.
 */
#include "GlassWindowButton.h"
#include "TemplateLookAndFeel.h"

GlassWindowButton::GlassWindowButton (const juce::String& name, const juce::Colour& colourToUse,
                                      const juce::Path& normal, const juce::Path& toggled)
    : juce::Button (name),
      colour (colourToUse),
      normalShape (normal),
      toggledShape (toggled)
{
}

GlassWindowButton::~GlassWindowButton() = default;

void GlassWindowButton::paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    // Opacity is 0.55 idle, 0.8 under the mouse and 1 pressed, halved when disabled; every layer
    // uses it.
    float alpha = isMouseOverButton ? (isButtonDown ? 1.0f : 0.8f) : 0.55f;

    if (! isEnabled())
        alpha *= 0.5f;

    const float w = (float) getWidth();
    const float h = (float) getHeight();

    float x = 0.0f, y = 0.0f, diameter;

    // The disc is centred in a square of the shorter side and shrunk to 90 %: a 30 × 20 button
    // gives diameter 18 at x = 6, y = 1, and the sphere then gets 14 at x = 8, y = 3.
    if (w < h)
    {
        diameter = w;
        y = (h - w) * 0.5f;
    }
    else
    {
        diameter = h;
        x = (w - h) * 0.5f;
    }

    x += diameter * 0.05f;
    y += diameter * 0.05f;
    diameter *= 0.9f;

    g.setGradientFill (juce::ColourGradient (juce::Colour::greyLevel (0.9f).withAlpha (alpha), 0.0f, y + diameter,
                                             juce::Colour::greyLevel (0.6f).withAlpha (alpha), 0.0f, y, false));
    g.fillEllipse (x, y, diameter, diameter);

    x += 2.0f;
    y += 2.0f;
    diameter -= 4.0f;

    TemplateLookAndFeel::drawGlassSphere (g, x, y, diameter, colour.withAlpha (alpha), 1.0f);

    const auto& symbol = getToggleState() ? toggledShape : normalShape;
    g.setColour (juce::Colours::black.withAlpha (alpha * 0.6f));
    g.fillPath (symbol, symbol.getTransformToScaleToFit (x + diameter * 0.3f, y + diameter * 0.3f,
                                                         diameter * 0.4f, diameter * 0.4f, true));
}
