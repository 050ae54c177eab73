#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The abstract device link: the path to the pedal as the upload protocol sees
// it. It is a component (a child of the main panel that draws nothing) and a
// change broadcaster, and holds no data of its own.
class InterfaceBaseClass : public juce::Component,
                           public juce::ChangeBroadcaster
{
public:
    ~InterfaceBaseClass() override = default;

    // Every device link has to say how it lays itself out, even if it does
    // nothing.
    void resized() override = 0;

    // Receives into a buffer; nothing in the program calls it.
    virtual int Rx (void* buffer, unsigned long length) = 0;

    // Sends one complete System Exclusive message, F0 through F7.
    virtual int Tx (void* data, unsigned long length) = 0;

    virtual bool IsConnected() = 0;

    // A layout height; nothing in the program calls it. It is a different
    // operation from the component's own (const) height.
    virtual int getHeight() = 0;

    // Starts the pedal search for a zero-terminated list of model ids.
    virtual bool findDeviceThread (unsigned char* ids) = 0;
};
