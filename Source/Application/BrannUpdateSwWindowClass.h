#pragma once

#include "HelpWindowbaseClass.h"

// The firmware-update window: tells the user that the pedal's firmware must
// be updated before a Voxcard can be uploaded.
class BrannUpdateSwWindowClass : public HelpWindowbaseClass
{
public:
    BrannUpdateSwWindowClass();
    ~BrannUpdateSwWindowClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrannUpdateSwWindowClass)
};
