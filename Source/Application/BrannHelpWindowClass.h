#pragma once

#include "HelpWindowbaseClass.h"

// The help window: the upload procedure and the built-in Voxcard's revision.
class BrannHelpWindowClass : public HelpWindowbaseClass
{
public:
    explicit BrannHelpWindowClass (int revision);
    ~BrannHelpWindowClass() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrannHelpWindowClass)
};
