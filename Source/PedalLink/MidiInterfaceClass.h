#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "InterfaceBaseClass.h"
#include "MidiPortLayer.h"

// The MIDI device link. Its "Interface Thread" searches the MIDI ports for the
// pedal: each search turn opens one output and then each input in turn, and
// sends a version request for every known model id. A version reply of a
// known model marks the link connected and carries the pedal's firmware
// number; any other message marks it disconnected. While connected, the
// thread only watches the port counts and drops the connection, without a
// change message, when either changes.
//
// Locks: stateLock guards the connection flags, the firmware number's stores
// and the reset of outputIndex; it is taken by the Interface Thread and the
// MIDI input thread, only for a few stores, never around a port operation.
// outputLock is held for each send through the output and for each
// replacement or closing of it, so that Tx from another thread never sends
// through a port that is going away. The two are never held together.
class MidiInterfaceClass : public InterfaceBaseClass,
                           public juce::MidiInputCallback,
                           public juce::Thread
{
public:
    // Without a port layer, the link uses the computer's own MIDI ports. The
    // default is made where the link is built, so the program (or a test
    // build of it) chooses them by the library it links, whatever order the
    // libraries take on the link line.
    MidiInterfaceClass (bool enableA, bool enableB, std::unique_ptr<MidiPortLayer> ports = createSystemMidiPorts());
    ~MidiInterfaceClass() override;

    void resized() override;
    int Rx (void* buffer, unsigned long length) override;
    int Tx (void* data, unsigned long length) override;
    bool IsConnected() override;
    int getHeight() override;
    bool findDeviceThread (unsigned char* ids) override;

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void run() override;

    std::int32_t getDeviceSwSvnNo() const noexcept;
    int getNumberOfinputsAndOutputs();
    void openOutputDevice (int index);
    void openInputDevice (int index);
    int Drv8x7Unpack (unsigned char* out, unsigned char* in, int length);

    static constexpr int maxKnownIDs = 20;

    // A turn that sends no requests waits on the thread's wait event before
    // the next turn, instead of polling the port lists without pause; a stop
    // request ends the wait at once. Every refresh costs a device enumeration
    // (on Linux, a sequencer client opened and closed) and every turn a
    // wake-up, so the waits set what the thread costs. While searching, ports
    // that appear are probed within about 70 ms, inside the 100 ms in which a
    // device that appears must be noticed, and with no ports the thread wakes
    // about 14 times a second, for a load goal of 0.2 % of a core; scripts/bench
    // measures both against their goals. While connected, a device plugged in
    // or removed is noticed within about 50 ms.
    static constexpr int watchTurnWaitMs = 50;
    static constexpr int idleSearchWaitMs = 70;

    // The pause after the requests to each input that opened, for the pedal
    // to answer.
    static constexpr int answerPauseMs = 100;

private:
    bool searchTurn();
    void watchTurn();
    void sendRequests();
    void closeOutput();
    void closeInput (bool stopFirst);

    // Owns the ports below it, so it is declared first and goes last.
    std::unique_ptr<MidiPortLayer> ports;

    int numOutputs = 0;
    int numInputs = 0;
    int prevNumOutputs = 0;
    int prevNumInputs = 0;
    bool enableB;
    bool enableA;
    juce::StringArray outputNames;
    std::unique_ptr<MidiPortLayer::Output> outputPort;
    juce::StringArray inputNames;
    std::unique_ptr<MidiPortLayer::Input> inputPort;
    unsigned char knownIDs[maxKnownIDs] {};
    std::uint8_t knownIDCount = 0;
    std::atomic<bool> connected { false };
    bool answeredSinceProbe = false;
    int outputIndex = 0;
    int inputIndex = 0;
    juce::CriticalSection stateLock;
    std::atomic<std::int32_t> deviceSwSvnNo { -1 };
    juce::CriticalSection outputLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiInterfaceClass)
};
