#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A title-bar button: a grey disc carrying a glass sphere in the button's
// colour, with a dark symbol on it. The symbol changes with the toggle
// state, which the window sets on its maximise button while it is full
// screen. The shapes may be in any units; they are scaled to fit.
class GlassWindowButton : public juce::Button
{
public:
    GlassWindowButton (const juce::String& name, const juce::Colour& colour,
                       const juce::Path& normalShape, const juce::Path& toggledShape);
    ~GlassWindowButton() override;

    void paintButton (juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

private:
    juce::Colour colour;
    juce::Path normalShape;
    juce::Path toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlassWindowButton)
};
