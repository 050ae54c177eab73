#pragma once

#include "InterfaceBaseClass.h"
#include "PresetBaseClass.h"
#include "ProgressClass.h"

// The upload protocol: sends the build's Voxcard through the device link on
// the "Protocol Thread" and reports how far it has got. It uses the link and
// the product definition without owning them; both must outlive it.
class ProtocolBaseClass : public juce::Thread,
                          public ProgressClass
{
public:
    // The progress value of a finished upload.
    static constexpr double Done = 1.0;

    ProtocolBaseClass (InterfaceBaseClass* deviceLink, PresetBaseClass* preset);
    ~ProtocolBaseClass() override = default;

    void run() override = 0;

    // Starts an upload when none is running.
    virtual void Upload() = 0;

protected:
    InterfaceBaseClass* deviceLink;
    PresetBaseClass* preset;
};
