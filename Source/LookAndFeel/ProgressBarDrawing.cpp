#include "TemplateLookAndFeel.h"

#include <cmath>

// The bar is drawn in four layers: the background, a frame, a glass bar as
// wide as the progress and the percentage text. Unlike the base look there
// is no busy animation at exactly 1.0: a full bar simply fills the frame,
// and values outside 0..1 draw as their nearer end.
void TemplateLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar&, int width, int height,
                                           double progress, const juce::String& textToShow)
{
    const auto background = findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = findColour (juce::ProgressBar::foregroundColourId);

    g.fillAll (background);

    g.setColour (background.contrasting (0.2f));
    g.drawRect (0, 0, width, height, 1);

    const double innerWidth = juce::jmax (0.0, width - 2.0);
    const double shown = std::isnan (progress) ? 0.0 : progress;
    const double barWidth = juce::jlimit (0.0, innerWidth, innerWidth * shown);

    drawGlassLozenge (g, 1.0f, 1.0f, (float) barWidth, (float) (height - 2), foreground, 0.5f,
                      true, true, true, true);

    if (textToShow.isNotEmpty())
    {
        g.setColour (juce::Colour::contrasting (foreground, background));
        g.setFont (juce::Font ((float) height * 0.6f, juce::Font::plain));
        g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
}
