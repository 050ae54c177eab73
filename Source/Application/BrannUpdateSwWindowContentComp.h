#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the firmware-update window: a read-only text editor filling
// the whole component, telling the user to update the pedal's firmware.
class BrannUpdateSwWindowContentComp : public juce::Component
{
public:
    BrannUpdateSwWindowContentComp();
    ~BrannUpdateSwWindowContentComp() override;

    void resized() override;

private:
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    juce::TextEditor* textEditor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrannUpdateSwWindowContentComp)
};
