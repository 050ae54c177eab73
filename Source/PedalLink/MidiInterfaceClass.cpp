#include "MidiInterfaceClass.h"

#include <cstring>

#include "PedalMessages.h"

MidiInterfaceClass::MidiInterfaceClass (bool enableA_, bool enableB_, std::unique_ptr<MidiPortLayer> ports_)
    : juce::Thread ("Interface Thread"),
      ports (std::move (ports_)),
      enableB (enableB_),
      enableA (enableA_)
{
}

MidiInterfaceClass::~MidiInterfaceClass()
{
    while (isThreadRunning())
        stopThread (2000);

    // The thread closes both ports on its way out. If it had to be ended by
    // force it never got there, and an input left open would go on calling
    // back into a link whose members are about to go.
    closeInput (true);
    closeOutput();
}

void MidiInterfaceClass::resized()
{
}

int MidiInterfaceClass::Rx (void*, unsigned long)
{
    return 1;
}

int MidiInterfaceClass::Tx (void* data, unsigned long length)
{
    const juce::ScopedLock sl (outputLock);

    if (outputPort != nullptr)
        outputPort->sendMessageNow (juce::MidiMessage (data, (int) length, 0));

    return 0;
}

bool MidiInterfaceClass::IsConnected()
{
    return connected.load();
}

int MidiInterfaceClass::getHeight()
{
    return (enableA && enableB) ? 100 : 50;
}

bool MidiInterfaceClass::findDeviceThread (unsigned char* ids)
{
    if (! enableA || ! enableB || isThreadRunning())
        return false;

    knownIDCount = 0;

    while (knownIDCount < maxKnownIDs && ids[knownIDCount] != 0)
    {
        knownIDs[knownIDCount] = ids[knownIDCount];
        ++knownIDCount;
    }

    startThread (juce::Thread::Priority::background);
    return true;
}

std::int32_t MidiInterfaceClass::getDeviceSwSvnNo() const noexcept
{
    return deviceSwSvnNo.load();
}

int MidiInterfaceClass::getNumberOfinputsAndOutputs()
{
    prevNumOutputs = numOutputs;
    prevNumInputs = numInputs;

    // A link given no port layer at all simply finds no ports.
    outputNames = ports != nullptr ? ports->refreshOutputs() : juce::StringArray();
    numOutputs = outputNames.size();

    inputNames = ports != nullptr ? ports->refreshInputs() : juce::StringArray();
    numInputs = inputNames.size();

    return numInputs;
}

void MidiInterfaceClass::openOutputDevice (int index)
{
    closeOutput();

    // Opened outside the lock: a send from another thread meanwhile finds no
    // output and sends nothing, as it would a moment earlier.
    auto opened = ports->openOutput (index);

    const juce::ScopedLock sl (outputLock);
    outputPort = std::move (opened);
}

void MidiInterfaceClass::openInputDevice (int index)
{
    closeInput (false);

    if (index < 0 || index >= inputNames.size())
        return;

    inputPort = ports->openInput (index, this);

    if (inputPort != nullptr)
        inputPort->start();
}

int MidiInterfaceClass::Drv8x7Unpack (unsigned char* out, unsigned char* in, int length)
{
    return PedalMessages::unpack8x7 (out, in, length);
}

void MidiInterfaceClass::closeOutput()
{
    std::unique_ptr<MidiPortLayer::Output> closing;

    {
        // Waits for a send in progress on another thread to finish.
        const juce::ScopedLock sl (outputLock);
        closing = std::move (outputPort);
    }
}

void MidiInterfaceClass::closeInput (bool stopFirst)
{
    if (inputPort == nullptr)
        return;

    if (stopFirst)
        inputPort->stop();

    inputPort.reset();
}

void MidiInterfaceClass::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const bool passes = PedalMessages::isVersionReply (data, message.getRawDataSize(), knownIDs, knownIDCount);

    std::int32_t firmwareNumber = PedalMessages::noFirmwareNumber;

    if (passes)
    {
        unsigned char ucsPackBuf[10] {};
        unsigned char ucsUnpackBuf[10] {};
        std::memcpy (ucsPackBuf, data + PedalMessages::dataIndex, PedalMessages::firmwareGroupLength);
        Drv8x7Unpack (ucsUnpackBuf, ucsPackBuf, PedalMessages::firmwareGroupLength);

        // Little-endian: the first unpacked byte is the lowest.
        firmwareNumber = (std::int32_t) ((std::uint32_t) ucsUnpackBuf[0]
                                         | ((std::uint32_t) ucsUnpackBuf[1] << 8)
                                         | ((std::uint32_t) ucsUnpackBuf[2] << 16)
                                         | ((std::uint32_t) ucsUnpackBuf[3] << 24));
    }

    bool broadcast = true;

    {
        const juce::ScopedLock sl (stateLock);

        if (passes)
        {
            // The number goes in before the flag, so whoever sees the link
            // connected also sees the number of the reply that connected it.
            deviceSwSvnNo.store (firmwareNumber);
            broadcast = ! connected.load() || ! answeredSinceProbe;
            answeredSinceProbe = true;
            connected.store (true);
        }
        else
        {
            deviceSwSvnNo.store (PedalMessages::noFirmwareNumber);
            connected.store (false);
        }
    }

    if (broadcast)
        sendChangeMessage();
}

void MidiInterfaceClass::run()
{
    while (! threadShouldExit())
    {
        if (connected.load())
        {
            watchTurn();
            wait (watchTurnWaitMs);
        }
        else if (! searchTurn())
        {
            // Nothing was probed, so nothing paused this turn.
            wait (idleSearchWaitMs);
        }
    }

    closeInput (true);
    closeOutput();
}

// Returns whether the turn paused for an answer, that is whether any input
// opened.
bool MidiInterfaceClass::searchTurn()
{
    getNumberOfinputsAndOutputs();
    bool paused = false;

    if (numOutputs != 0 && numInputs != 0)
    {
        openOutputDevice (outputIndex);

        // Only this thread replaces the output, so it may look without the lock.
        if (outputPort != nullptr)
        {
            // The pass runs to the last input: a reply during it does not end
            // it. Only a stop request does, between two inputs, so that the
            // thread ends within one port operation of the request however
            // many ports there are to probe.
            for (int i = 0; i < numInputs && ! threadShouldExit(); ++i)
            {
                inputIndex = i;
                openInputDevice (i);

                if (inputPort == nullptr)
                    continue;

                sendRequests();

                {
                    const juce::ScopedLock sl (stateLock);
                    answeredSinceProbe = false;
                }

                // The thread's own wait event, not a sleep: a stop request
                // ends the pause at once.
                wait (answerPauseMs);
                paused = true;
            }
        }
    }

    ++outputIndex;

    // While connected the index stays past the pedal's output, so a search
    // after a disconnecting message goes on from the next output.
    if (outputIndex >= numOutputs && ! connected.load())
        outputIndex = 0;

    return paused;
}

void MidiInterfaceClass::sendRequests()
{
    for (int i = 0; i < knownIDCount; ++i)
    {
        auto request = PedalMessages::makeVersionRequest (knownIDs[i]);
        Tx (request.data(), request.size());
    }
}

void MidiInterfaceClass::watchTurn()
{
    getNumberOfinputsAndOutputs();

    if (numOutputs == prevNumOutputs && numInputs == prevNumInputs)
        return;

    // A device came or went: the pedal may be gone or have moved, so search
    // again from the first output. The listener is not told; it learns of
    // the drop through IsConnected.
    {
        const juce::ScopedLock sl (stateLock);
        connected.store (false);
        outputIndex = 0;
    }

    closeInput (false);
    closeOutput();
}
