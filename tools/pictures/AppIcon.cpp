#include "AppIcon.h"

const juce::Array<int>& appIconSizes()
{
    static const juce::Array<int> sizes { 256, 128, 48, 32, 16 };
    return sizes;
}

juce::Image drawAppIcon (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    // Everything is laid out on a 256-unit grid and scaled down.
    const float s = (float) size / 256.0f;
    g.addTransform (juce::AffineTransform::scale (s));

    // The tile.
    const auto tile = juce::Rectangle<float> (8.0f, 8.0f, 240.0f, 240.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a5668), 0.0f, tile.getY(),
                                             juce::Colour (0xff222831), 0.0f, tile.getBottom(), false));
    g.fillRoundedRectangle (tile, 44.0f);

    // The pedal.
    const auto body = juce::Rectangle<float> (52.0f, 36.0f, 152.0f, 188.0f);
    const juce::Colour orange (0xffe07a36);
    g.setGradientFill (juce::ColourGradient (orange.brighter (0.3f), 0.0f, body.getY(),
                                             orange.darker (0.3f), 0.0f, body.getBottom(), false));
    g.fillRoundedRectangle (body, 22.0f);

    // The footswitch, at every size.
    const auto footswitch = juce::Rectangle<float> (104.0f, 150.0f, 48.0f, 48.0f);
    g.setColour (juce::Colour (0xffeef0f3));
    g.fillEllipse (footswitch);

    if (size >= 32)
    {
        // Three knobs in a row and a light name plate across the middle.
        g.setColour (juce::Colour (0xff1f2227));
        for (int i = 0; i < 3; ++i)
            g.fillEllipse (67.0f + 44.0f * (float) i, 58.0f, 34.0f, 34.0f);

        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.fillRoundedRectangle (72.0f, 112.0f, 112.0f, 16.0f, 8.0f);
    }

    if (size >= 48)
    {
        // Knob pointers and the switch's rim.
        g.setColour (juce::Colours::white);
        g.drawLine (84.0f, 75.0f, 76.0f, 64.0f, 5.0f);
        g.drawLine (128.0f, 75.0f, 128.0f, 61.0f, 5.0f);
        g.drawLine (172.0f, 75.0f, 180.0f, 64.0f, 5.0f);
        g.setColour (juce::Colour (0xff6b7078));
        g.drawEllipse (footswitch, 4.0f);
    }

    return image;
}
