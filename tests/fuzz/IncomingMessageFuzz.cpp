// Feeds one incoming MIDI message, built from the fuzzer's bytes in any of
// the forms JUCE delivers (a SysEx message of any length, a version-reply
// frame with any model id and payload, a short message), to the device
// link's input callback, then checks the link's state: a message that passes
// the version-reply test leaves the link connected with exactly the firmware
// number the reply carries; any other leaves it disconnected with none.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <juce_events/juce_events.h>

#include "MidiInterfaceClass.h"
#include "PedalMessages.h"
#include "SimulatedPedal.h"

namespace
{
    // The five models of the product table.
    unsigned char knownIds[] { 103, 104, 105, 106, 107, 0 };
    constexpr int knownIdCount = 5;

    SimulatedPedal* noPorts = nullptr;
    MidiInterfaceClass* deviceLink = nullptr;

    [[noreturn]] void fail (const char* what, const juce::MidiMessage& m)
    {
        std::fprintf (stderr, "link state check failed: %s (message of %d bytes, connected %d, firmware %d)\n",
                      what, m.getRawDataSize(), (int) deviceLink->IsConnected(), (int) deviceLink->getDeviceSwSvnNo());
        std::abort();
    }

    juce::MidiMessage messageFrom (const std::uint8_t* data, std::size_t size)
    {
        const std::uint8_t form = size > 0 ? data[0] % 3 : 0;
        const std::uint8_t* rest = size > 1 ? data + 1 : nullptr;
        const std::size_t restSize = size > 1 ? size - 1 : 0;
        std::vector<std::uint8_t> bytes;

        switch (form)
        {
            case 0:     // any SysEx message: F0, whatever, F7
                bytes.push_back (PedalMessages::sysexStart);
                bytes.insert (bytes.end(), rest, rest + restSize);
                bytes.push_back (PedalMessages::sysexEnd);
                break;

            case 1:     // the version-reply frame: header, a model id, then whatever
            {
                bytes.assign (PedalMessages::header.begin(), PedalMessages::header.end());
                const std::uint8_t pick = restSize > 0 ? rest[0] : 0;
                // Half of the ids are known ones, so the passing path is
                // reached as often as the failing one.
                bytes.push_back ((pick & 0x80) != 0 ? knownIds[pick % knownIdCount] : pick);
                if (restSize > 1)
                    bytes.insert (bytes.end(), rest + 1, rest + restSize);
                bytes.push_back (PedalMessages::sysexEnd);
                break;
            }

            default:    // a short message: a status byte and its data bytes
            {
                std::uint8_t status = (std::uint8_t) ((restSize > 0 ? rest[0] : 0) | 0x80);
                if (status == PedalMessages::sysexStart || status == PedalMessages::sysexEnd)
                    status = 0xf8;
                const int length = juce::MidiMessage::getMessageLengthFromFirstByte (status);
                bytes.push_back (status);
                for (int i = 1; i < length; ++i)
                    bytes.push_back ((std::size_t) i < restSize ? (std::uint8_t) (rest[i] & 0x7f) : 0);
                break;
            }
        }

        return juce::MidiMessage (bytes.data(), (int) bytes.size());
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juce::MessageManager::getInstance();

    // Kept for the whole run: the link borrows the port layer. With no ports
    // the link's search finds nothing; the search is stopped once the model
    // ids are in, so only the fuzzed messages change the link's state.
    noPorts = new SimulatedPedal();
    deviceLink = new MidiInterfaceClass (true, true, noPorts->borrow());
    deviceLink->findDeviceThread (knownIds);
    deviceLink->stopThread (2000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto message = messageFrom (data, size);
    const auto* raw = message.getRawData();
    const int length = message.getRawDataSize();

    deviceLink->handleIncomingMidiMessage (nullptr, message);

    const bool passes = PedalMessages::isVersionReply (raw, length, knownIds, knownIdCount);

    // The reply test itself, read from the frame's bytes directly.
    bool frameMatches = length >= PedalMessages::versionReplyMinimum;
    for (std::size_t i = 0; frameMatches && i < PedalMessages::header.size(); ++i)
        frameMatches = raw[i] == PedalMessages::header[i];
    bool idKnown = false;
    for (int i = 0; frameMatches && i < knownIdCount; ++i)
        idKnown = idKnown || raw[PedalMessages::modelIdIndex] == knownIds[i];
    if (passes != (frameMatches && idKnown))
        fail ("the version-reply test disagrees with the frame", message);

    if (passes)
    {
        if (! deviceLink->IsConnected())
            fail ("a passing reply left the link disconnected", message);
        if (deviceLink->getDeviceSwSvnNo() != PedalMessages::readFirmwareNumber (raw))
            fail ("the firmware number is not the reply's", message);
    }
    else
    {
        if (deviceLink->IsConnected())
            fail ("a failing message left the link connected", message);
        if (deviceLink->getDeviceSwSvnNo() != PedalMessages::noFirmwareNumber)
            fail ("a failing message left a firmware number", message);
    }

    return 0;
}
