#pragma once

#include <memory>
#include <juce_audio_devices/juce_audio_devices.h>

// The device link reaches the computer's MIDI ports only through this narrow
// interface. Ports are addressed by their position in the lists of the latest
// refresh; names are listed but never compared. An open port is an object the
// caller owns: deleting it closes the port, and once an input's object is
// gone its callback is no longer called.
class MidiPortLayer
{
public:
    class Output
    {
    public:
        virtual ~Output() = default;

        // Sends the message at once and returns when it has been handed on.
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    };

    class Input
    {
    public:
        virtual ~Input() = default;

        // Messages reach the callback only between start and stop.
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    virtual ~MidiPortLayer() = default;

    // Each refresh replaces the list that the matching open call addresses.
    virtual juce::StringArray refreshOutputs() = 0;
    virtual juce::StringArray refreshInputs() = 0;

    // Null when the position lies outside the latest list or the port does
    // not open.
    virtual std::unique_ptr<Output> openOutput (int index) = 0;
    virtual std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) = 0;
};

// The computer's own MIDI ports. Defined by the library the program links:
// the shipped programs link fluxwright_system_midi_ports (JUCE's ports); a
// test build may link a library that defines it otherwise.
std::unique_ptr<MidiPortLayer> createSystemMidiPorts();
