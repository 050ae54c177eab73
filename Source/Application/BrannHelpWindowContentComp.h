#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the help window: a read-only text editor filling the whole
// component, holding the upload procedure and, for a built-in Voxcard with a
// revision, a dimmed line naming that revision.
class BrannHelpWindowContentComp : public juce::Component
{
public:
    explicit BrannHelpWindowContentComp (int revision);
    ~BrannHelpWindowContentComp() override;

    void resized() override;

private:
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    juce::TextEditor* textEditor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrannHelpWindowContentComp)
};
