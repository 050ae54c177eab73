#pragma once

#include "ProtocolBaseClass.h"

// Sends the Voxcard image message by message, each from its F0 through the
// next F7, with one Tx per message and no pause, and sets the progress to the
// share of the image's bytes sent so far. Nothing is awaited from the pedal.
//
// Locks: ProgressValueLock guards progressShared only. The thread takes it
// just to copy or store that value and never holds it while it takes the
// message-manager lock (inside setProgress) or calls Tx. Upload, on the
// message thread, calls setProgress while holding it; there the
// message-manager lock is already the caller's own, so the order is always
// ProgressValueLock first.
class BasicSysexProtocolClass : public ProtocolBaseClass
{
public:
    BasicSysexProtocolClass (InterfaceBaseClass* deviceLink, PresetBaseClass* preset);

    // Stops the thread (up to 2000 ms) before anything it uses goes away.
    ~BasicSysexProtocolClass() override;

    void run() override;

    // Idle: resets the progress to 0 and starts a new upload. Sending or
    // stopping: nothing. Finishing (the last progress stored, the thread not
    // yet ended): resets the progress to 0 and starts nothing.
    void Upload() override;

private:
    double progressShared = 0.0;
    const unsigned char* cursor = nullptr;
    juce::CriticalSection ProgressValueLock;

    JUCE_DECLARE_NON_COPYABLE (BasicSysexProtocolClass)
};
