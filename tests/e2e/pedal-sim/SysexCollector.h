#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PedalSim
{
    using Bytes = std::vector<std::uint8_t>;

    // Puts the bytes that arrive from the sequencer back together into whole
    // System Exclusive messages, F0 to F7. The sequencer may cut one message
    // into several events, so a message is only complete at its F7. Anything
    // that cannot belong to a whole message is reported as an error: a
    // message cut off by a new F0, bytes before any F0, a status byte inside
    // a message, another kind of MIDI message, a message that never ended.
    class SysexCollector
    {
    public:
        using MessageSink = std::function<void (const Bytes&)>;
        using ErrorSink   = std::function<void (const std::string&)>;

        SysexCollector (MessageSink onMessage, ErrorSink onError);

        // The data of one SysEx event, in the order the events arrived.
        void addSysexData (const std::uint8_t* data, std::size_t size);

        // A MIDI message of another kind (a channel message, for example),
        // already turned into its bytes.
        void addOtherMessage (const std::uint8_t* data, std::size_t size);

        // No more data will come: a message still open is reported.
        void finish();

    private:
        void abandonOpenMessage (const std::string& why);

        MessageSink onMessage;
        ErrorSink onError;
        Bytes current;
        bool inMessage = false;
    };

    // "F0 00 20 1F" for the given bytes: upper case, one blank between bytes.
    std::string toHexLine (const std::uint8_t* data, std::size_t size);
    inline std::string toHexLine (const Bytes& b) { return toHexLine (b.data(), b.size()); }
}
