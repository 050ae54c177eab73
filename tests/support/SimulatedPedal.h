#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "MidiPortLayer.h"

// A stand-in for the computer's MIDI ports with a pedal on one output/input
// pair, for tests. Everything is set by plain setters, at any time, from any
// thread, so a factory can build and configure one.
//
// - Ports: setPorts gives the counts the next refresh lists; ports appear
//   and vanish by changing them. A port opens when its position lies within
//   both the latest refresh and the current count (setOutputOpens and
//   setInputOpens can make a port refuse to open).
// - The pedal: on setPedalPorts' output it receives, on its input it sends.
//   By default it answers each version request for an id it serves with a
//   version reply carrying setModel's model id and firmware number; it can
//   instead echo every message it receives, or stay silent.
// - Incoming messages (answers, echoes and sendFromInput's stray messages)
//   are delivered on the pedal's own thread, as a MIDI input thread would, to
//   the callback of the input at that position if it is open and started;
//   otherwise they are lost. Once an input's object is deleted or stopped,
//   its callback is not called again.
// - Everything sent to any output is recorded, message by message.
//
// Open ports refer to the pedal: close them before the pedal goes.
class SimulatedPedal : public MidiPortLayer
{
public:
    enum class Answer { versionReply, echo, silent };

    struct Received
    {
        int output;                 // the port it was sent through
        int openInput;              // the input open and started at that moment, or -1
        std::vector<std::uint8_t> bytes;
        std::chrono::steady_clock::time_point time;
    };

    // Every open call (refused ones too) and every close, in order.
    struct PortEvent
    {
        enum Kind { openOutput, openInput, closeOutput, closeInput };
        Kind kind;
        int index;
        bool opened;                // for the open calls
        std::chrono::steady_clock::time_point time;
    };

    SimulatedPedal();
    ~SimulatedPedal() override;

    void setPorts (int numOutputs, int numInputs);
    void setPedalPorts (int output, int input);        // -1, -1: no pedal
    void setModel (std::uint8_t modelId, std::int32_t firmwareNumber);
    void setServedIds (std::vector<std::uint8_t> ids);  // default: setModel's id
    void setAnswer (Answer answer);

    // How long the pedal takes to answer or echo; 0 by default. A real pedal
    // answers after the last request of a set has gone out.
    void setAnswerDelay (int milliseconds);

    // How long each send of a message longer than a version request takes
    // before it has been received and the send returns; 0 by default. Lets
    // a test act while an upload is in the middle of a send.
    void setSendDelay (int milliseconds);
    void setInputOpens (int index, bool opens);
    void setOutputOpens (int index, bool opens);

    // Called on the opening thread each time an output opens, with its
    // position; the pedal's lock is not held.
    void setOutputOpenHook (std::function<void (int)> hook);

    // Called on the pedal's thread before each incoming message is looked
    // up and delivered, so it can hold the delivery back; no lock of the
    // pedal's is held.
    void setDeliveryHook (std::function<void()> hook);

    // A message from a device on the given input, delivered on the pedal's
    // thread.
    void sendFromInput (int input, std::vector<std::uint8_t> message);

    std::vector<Received> received() const;
    std::size_t receivedCount() const;
    std::vector<PortEvent> portEvents() const;
    std::vector<int> openInputs() const;
    int openOutputCount() const;

    // Messages handed to a callback, counted once the callback has returned.
    std::size_t deliveredCount() const;

    // How many times the input list has been read: the link reads it at the
    // start of each turn.
    int inputRefreshCount() const;

    // Bounded waits: true once the count is reached, false at the time-out.
    bool waitForReceived (std::size_t count, int timeoutMs) const;
    bool waitForDelivered (std::size_t count, int timeoutMs) const;
    bool waitForInputRefreshes (int count, int timeoutMs) const;

    // A port layer that uses this pedal without owning it, for a link that
    // must not outlive a pedal the test keeps.
    std::unique_ptr<MidiPortLayer> borrow();

    juce::StringArray refreshOutputs() override;
    juce::StringArray refreshInputs() override;
    std::unique_ptr<Output> openOutput (int index) override;
    std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) override;

private:
    class SimOutput;
    class SimInput;
    struct Delivery { int input; std::vector<std::uint8_t> bytes; std::chrono::steady_clock::time_point due; };

    void receive (int output, const juce::MidiMessage& message);
    void queueDelivery (int input, std::vector<std::uint8_t> bytes, int delayMs = 0);
    std::vector<std::uint8_t> makeReply() const;
    void deliverLoop();
    void closeOutput (int index);
    void addEvent (PortEvent::Kind kind, int index, bool opened);
    void setStarted (SimInput* input, bool started);
    void closeInput (SimInput* input);

    mutable std::mutex lock;
    mutable std::condition_variable changed;

    int numOutputs = 0, numInputs = 0;
    int refreshedOutputs = 0, refreshedInputs = 0;
    int pedalOutput = -1, pedalInput = -1;
    std::uint8_t modelId = 0;
    std::int32_t firmwareNumber = 0;
    std::vector<std::uint8_t> servedIds;
    bool servedIdsSet = false;
    Answer answer = Answer::versionReply;
    int answerDelayMs = 0;
    int sendDelayMs = 0;
    std::set<int> refusingOutputs, refusingInputs;
    std::function<void (int)> outputOpenHook;
    std::function<void()> deliveryHook;
    int inputRefreshes = 0;

    std::vector<Received> log;
    std::vector<PortEvent> events;
    int openOutputs = 0;
    std::vector<SimInput*> inputs;
    std::size_t delivered = 0;

    // Held while a callback runs, so closing or stopping an input waits for
    // a delivery in progress.
    std::mutex deliveryLock;
    std::deque<Delivery> queue;
    bool quitting = false;
    std::thread deliveryThread;
};
