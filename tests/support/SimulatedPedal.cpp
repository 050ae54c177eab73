/*
 * SimulatedPedal plays the part of a MIDI port layer with a pedal attached. It names a set number
 * of output and input ports and hands out SimOutput and SimInput objects that call back into it.
 * It logs every message sent on an output, and when that output is the pedal's it queues an echo
 * or a version reply for the pedal's input. A background thread hands each queued message, once
 * due, to the callback of a started input. `lock` guards all state and `changed` wakes both that
 * thread and the tests' waits; `deliveryLock`, always taken before `lock`, keeps input start, stop
 * and close from overlapping a callback.
 */
#include "SimulatedPedal.h"

#include <algorithm>

#include "PedalMessages.h"

// Each port holds a reference to the pedal and reports back to it on destruction, so the pedal
// must outlive every port it hands out.
class SimulatedPedal::SimOutput final : public MidiPortLayer::Output
{
public:
    SimOutput (SimulatedPedal& p, int i) : pedal (p), index (i) {}
    ~SimOutput() override                                         { pedal.closeOutput (index); }

    // The message goes straight into receive on the sender's thread, so a send delay blocks the
    // sender.
    void sendMessageNow (const juce::MidiMessage& message) override { pedal.receive (index, message); }

private:
    SimulatedPedal& pedal;
    const int index;
};

// Only started inputs are given deliveries, and only they are named in the log as the input that
// was open.
class SimulatedPedal::SimInput final : public MidiPortLayer::Input
{
public:
    SimInput (SimulatedPedal& p, int i, juce::MidiInputCallback* cb) : pedal (p), index (i), callback (cb) {}
    ~SimInput() override      { pedal.closeInput (this); }

    void start() override     { pedal.setStarted (this, true); }
    void stop() override      { pedal.setStarted (this, false); }

    SimulatedPedal& pedal;
    const int index;
    juce::MidiInputCallback* const callback;
    bool started = false;      // guarded by the pedal's lock
};

namespace
{
    // Forwards every call to the pedal without owning it. Code that takes ownership of a port
    // layer can then be given one while the test keeps the pedal.
    class BorrowedPorts final : public MidiPortLayer
    {
    public:
        explicit BorrowedPorts (MidiPortLayer& p) : ports (p) {}

        juce::StringArray refreshOutputs() override           { return ports.refreshOutputs(); }
        juce::StringArray refreshInputs() override            { return ports.refreshInputs(); }
        std::unique_ptr<Output> openOutput (int index) override { return ports.openOutput (index); }
        std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) override
        {
            return ports.openInput (index, callback);
        }

    private:
        MidiPortLayer& ports;
    };

    // Count 2 with kind "Simulated in" gives "Simulated in 0" and "Simulated in 1". A position in
    // this list is the index that the open calls take.
    juce::StringArray portNames (const char* kind, int count)
    {
        juce::StringArray names;
        for (int i = 0; i < count; ++i)
            names.add (juce::String (kind) + " " + juce::String (i));
        return names;
    }
}

// The delivery thread starts at once and idles until something is queued.
SimulatedPedal::SimulatedPedal()
    : deliveryThread ([this] { deliverLoop(); })
{
}

SimulatedPedal::~SimulatedPedal()
{
    {
        std::lock_guard<std::mutex> l (lock);
        // quitting is set under the lock so the delivery thread can't miss it between its check
        // and its wait. Deliveries still queued are dropped.
        quitting = true;
    }
    changed.notify_all();
    deliveryThread.join();
}

// Raising a count takes effect only after the next refresh, while lowering it takes effect at
// once, because opens check against the smaller of the refreshed and current counts.
void SimulatedPedal::setPorts (int outputs, int inputs_)
{
    std::lock_guard<std::mutex> l (lock);
    numOutputs = outputs;
    numInputs = inputs_;
}

// The pedal answers only messages sent on `output`, and puts its answers on `input`.
void SimulatedPedal::setPedalPorts (int output, int input)
{
    std::lock_guard<std::mutex> l (lock);
    pedalOutput = output;
    pedalInput = input;
}

void SimulatedPedal::setModel (std::uint8_t id, std::int32_t firmware)
{
    std::lock_guard<std::mutex> l (lock);
    modelId = id;
    firmwareNumber = firmware;
}

// Once set, a version request is answered for any id in the list instead of only the model id. The
// reply still carries the model id, and an empty list means no request is answered.
void SimulatedPedal::setServedIds (std::vector<std::uint8_t> ids)
{
    std::lock_guard<std::mutex> l (lock);
    servedIds = std::move (ids);
    servedIdsSet = true;
}

void SimulatedPedal::setAnswer (Answer a)
{
    std::lock_guard<std::mutex> l (lock);
    answer = a;
}

// Delays answers and echoes, counted from the moment the message is received.
void SimulatedPedal::setAnswerDelay (int milliseconds)
{
    std::lock_guard<std::mutex> l (lock);
    answerDelayMs = milliseconds;
}

// Applies only to messages longer than a short message, and holds up the sending thread.
void SimulatedPedal::setSendDelay (int milliseconds)
{
    std::lock_guard<std::mutex> l (lock);
    sendDelayMs = milliseconds;
}

// Affects only later opens; a port already open stays open.
void SimulatedPedal::setInputOpens (int index, bool opens)
{
    std::lock_guard<std::mutex> l (lock);
    if (opens)
        refusingInputs.erase (index);
    else
        refusingInputs.insert (index);
}

void SimulatedPedal::setOutputOpens (int index, bool opens)
{
    std::lock_guard<std::mutex> l (lock);
    if (opens)
        refusingOutputs.erase (index);
    else
        refusingOutputs.insert (index);
}

// The hook runs on the opening thread after the port is built and outside the lock, so it may call
// into the pedal.
void SimulatedPedal::setOutputOpenHook (std::function<void (int)> hook)
{
    std::lock_guard<std::mutex> l (lock);
    outputOpenHook = std::move (hook);
}

// The hook runs on the delivery thread just after a message leaves the queue, before the input is
// looked up.
void SimulatedPedal::setDeliveryHook (std::function<void()> hook)
{
    std::lock_guard<std::mutex> l (lock);
    deliveryHook = std::move (hook);
}

// Queued like an answer. It reaches input `input` only if that input is open and started when the
// message comes due; otherwise it is dropped and not counted as delivered.
void SimulatedPedal::sendFromInput (int input, std::vector<std::uint8_t> message)
{
    std::lock_guard<std::mutex> l (lock);
    queueDelivery (input, std::move (message));
}

std::vector<SimulatedPedal::Received> SimulatedPedal::received() const
{
    std::lock_guard<std::mutex> l (lock);
    return log;
}

std::size_t SimulatedPedal::receivedCount() const
{
    std::lock_guard<std::mutex> l (lock);
    return log.size();
}

std::vector<SimulatedPedal::PortEvent> SimulatedPedal::portEvents() const
{
    std::lock_guard<std::mutex> l (lock);
    return events;
}

void SimulatedPedal::addEvent (PortEvent::Kind kind, int index, bool opened)
{
    events.push_back ({ kind, index, opened, std::chrono::steady_clock::now() });
}

// Lists every open input, started or not, in opening order; an index opened twice appears twice.
std::vector<int> SimulatedPedal::openInputs() const
{
    std::lock_guard<std::mutex> l (lock);
    std::vector<int> indices;
    for (auto* in : inputs)
        indices.push_back (in->index);
    return indices;
}

int SimulatedPedal::openOutputCount() const
{
    std::lock_guard<std::mutex> l (lock);
    return openOutputs;
}

// Counts only messages handed to a callback, not ones dropped because no matching input was
// started.
std::size_t SimulatedPedal::deliveredCount() const
{
    std::lock_guard<std::mutex> l (lock);
    return delivered;
}

// Returns false if the time runs out first; refreshInputs is what wakes it.
bool SimulatedPedal::waitForInputRefreshes (int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> l (lock);
    return changed.wait_for (l, std::chrono::milliseconds (timeoutMs), [&] { return inputRefreshes >= count; });
}

int SimulatedPedal::inputRefreshCount() const
{
    std::lock_guard<std::mutex> l (lock);
    return inputRefreshes;
}

bool SimulatedPedal::waitForReceived (std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> l (lock);
    return changed.wait_for (l, std::chrono::milliseconds (timeoutMs), [&] { return log.size() >= count; });
}

bool SimulatedPedal::waitForDelivered (std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> l (lock);
    return changed.wait_for (l, std::chrono::milliseconds (timeoutMs), [&] { return delivered >= count; });
}

std::unique_ptr<MidiPortLayer> SimulatedPedal::borrow()
{
    return std::make_unique<BorrowedPorts> (*this);
}

juce::StringArray SimulatedPedal::refreshOutputs()
{
    std::lock_guard<std::mutex> l (lock);
    refreshedOutputs = numOutputs;
    return portNames ("Simulated out", numOutputs);
}

// Only input refreshes are counted, for waitForInputRefreshes.
juce::StringArray SimulatedPedal::refreshInputs()
{
    std::lock_guard<std::mutex> l (lock);
    refreshedInputs = numInputs;
    ++inputRefreshes;
    changed.notify_all();
    return portNames ("Simulated in", numInputs);
}

std::unique_ptr<MidiPortLayer::Output> SimulatedPedal::openOutput (int index)
{
    std::function<void (int)> hook;
    bool opened = false;

    {
        std::lock_guard<std::mutex> l (lock);
        // An index must be below both the count at the last refresh and the current count. Failed
        // opens are still logged, with opened false.
        opened = index >= 0 && index < std::min (refreshedOutputs, numOutputs)
                  && refusingOutputs.count (index) == 0;
        addEvent (PortEvent::openOutput, index, opened);

        if (! opened)
            return {};

        ++openOutputs;
        // The hook is copied under the lock and called after the lock is released, once the port
        // exists.
        hook = outputOpenHook;
    }

    auto port = std::make_unique<SimOutput> (*this, index);

    if (hook)
        hook (index);

    return port;
}

std::unique_ptr<MidiPortLayer::Input> SimulatedPedal::openInput (int index, juce::MidiInputCallback* callback)
{
    std::lock_guard<std::mutex> l (lock);
    const bool opened = index >= 0 && index < std::min (refreshedInputs, numInputs)
                         && refusingInputs.count (index) == 0;
    addEvent (PortEvent::openInput, index, opened);

    if (! opened)
        return {};

    auto port = std::make_unique<SimInput> (*this, index, callback);
    // Registers the raw pointer, which SimInput's destructor removes again. The input gets nothing
    // until start().
    inputs.push_back (port.get());
    return port;
}

void SimulatedPedal::closeOutput (int index)
{
    std::lock_guard<std::mutex> l (lock);
    --openOutputs;
    addEvent (PortEvent::closeOutput, index, false);
}

void SimulatedPedal::setStarted (SimInput* input, bool started)
{
    // Taking deliveryLock first makes stop or close wait for a callback in progress, so once they
    // return that input gets no further callback. For the same reason neither may be called from
    // inside a delivery callback, which runs with deliveryLock held.
    std::lock_guard<std::mutex> d (deliveryLock);
    std::lock_guard<std::mutex> l (lock);
    input->started = started;
}

void SimulatedPedal::closeInput (SimInput* input)
{
    std::lock_guard<std::mutex> d (deliveryLock);
    std::lock_guard<std::mutex> l (lock);
    inputs.erase (std::remove (inputs.begin(), inputs.end(), input), inputs.end());
    addEvent (PortEvent::closeInput, input->index, false);
}

void SimulatedPedal::receive (int output, const juce::MidiMessage& message)
{
    // The bytes are copied before any waiting, so the caller's message need not outlive the call.
    const auto* raw = message.getRawData();
    std::vector<std::uint8_t> bytes (raw, raw + message.getRawDataSize());

    int delayMs = 0;
    {
        std::lock_guard<std::mutex> l (lock);
        if ((int) bytes.size() > PedalMessages::shortMessageLength)
            delayMs = sendDelayMs;
    }

    // The sending thread waits without the pedal's lock, as it would in a
    // slow driver.
    if (delayMs > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (delayMs));

    std::lock_guard<std::mutex> l (lock);

    // With several started inputs, the last one in the list is logged; -1 means none was started.
    int openInput = -1;
    for (auto* in : inputs)
        if (in->started)
            openInput = in->index;

    log.push_back ({ output, openInput, bytes, std::chrono::steady_clock::now() });
    changed.notify_all();

    // Messages on other outputs are logged but never answered.
    if (output != pedalOutput)
        return;

    if (answer == Answer::echo)
    {
        // In echo mode every message on the pedal output comes back, requests included.
        queueDelivery (pedalInput, bytes, answerDelayMs);
        return;
    }

    // A version request is exactly short-message length, begins with the header and carries the
    // version command.
    const bool isRequest = bytes.size() == PedalMessages::shortMessageLength
                            && std::equal (PedalMessages::header.begin(), PedalMessages::header.end(), bytes.begin())
                            && bytes[PedalMessages::commandIndex] == PedalMessages::versionRequest;

    if (answer != Answer::versionReply || ! isRequest)
        return;

    const auto asked = bytes[PedalMessages::modelIdIndex];
    const bool served = servedIdsSet ? std::find (servedIds.begin(), servedIds.end(), asked) != servedIds.end()
                                     : asked == modelId;
    if (served)
        queueDelivery (pedalInput, makeReply(), answerDelayMs);
}

std::vector<std::uint8_t> SimulatedPedal::makeReply() const
{
    // The firmware number is split into four bytes, low byte first, and then packed into 7-bit
    // groups. 0x01020304 becomes 04 03 02 01 before packing, and a negative number is taken as its
    // two's-complement bytes.
    const auto n = (std::uint32_t) firmwareNumber;
    const std::uint8_t number[4] { (std::uint8_t) n, (std::uint8_t) (n >> 8),
                                   (std::uint8_t) (n >> 16), (std::uint8_t) (n >> 24) };

    std::vector<std::uint8_t> reply (PedalMessages::header.begin(), PedalMessages::header.end());
    reply.push_back (modelId);
    reply.push_back (PedalMessages::versionReply);
    reply.resize (reply.size() + PedalMessages::firmwareGroupLength);
    PedalMessages::pack8x7 (reply.data() + PedalMessages::dataIndex, number, 4);
    reply.push_back (PedalMessages::sysexEnd);
    return reply;
}

void SimulatedPedal::queueDelivery (int input, std::vector<std::uint8_t> bytes, int delayMs)
{
    // Due times are fixed here, but the queue is served in order, so an entry with a short delay
    // still waits behind an earlier one with a longer delay.
    queue.push_back ({ input, std::move (bytes), std::chrono::steady_clock::now() + std::chrono::milliseconds (delayMs) });
    changed.notify_all();
}

void SimulatedPedal::deliverLoop()
{
    for (;;)
    {
        Delivery next;

        {
            std::unique_lock<std::mutex> l (lock);
            // Waits first for work, then until the front entry is due; new entries don't cut the
            // second wait short, only quitting does.
            changed.wait (l, [this] { return quitting || ! queue.empty(); });

            if (! quitting)
                changed.wait_until (l, queue.front().due, [this] { return quitting; });

            if (quitting)
                return;

            next = std::move (queue.front());
            queue.pop_front();
        }

        std::function<void()> hook;

        {
            std::lock_guard<std::mutex> l (lock);
            // Copied under the lock, so a test can replace the hook while deliveries run.
            hook = deliveryHook;
        }

        // Before the delivery lock, so inputs may close meanwhile.
        if (hook)
            hook();

        // Held through the callback, so no input can start, stop or close while a message is being
        // handed over.
        std::lock_guard<std::mutex> d (deliveryLock);
        juce::MidiInputCallback* callback = nullptr;

        {
            std::lock_guard<std::mutex> l (lock);
            // The input is looked up afresh, since it may have stopped or closed while the message
            // waited; the last started match wins.
            for (auto* in : inputs)
                if (in->index == next.input && in->started)
                    callback = in->callback;
        }

        if (callback == nullptr)
            continue;

        // The callback gets a null source and runs holding deliveryLock but not lock, so it may
        // send on an output and have receive run on this thread.
        callback->handleIncomingMidiMessage (nullptr, juce::MidiMessage (next.bytes.data(), (int) next.bytes.size()));

        std::lock_guard<std::mutex> l (lock);
        // Counted after the callback returns, so a successful waitForDelivered means that many
        // callbacks have finished.
        ++delivered;
        changed.notify_all();
    }
}
