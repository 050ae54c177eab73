/*
 * Reassembles System Exclusive messages from chunks in any split: bytes pass through a two-state
 * machine, inside a message or not, whose buffer current survives between calls. Each F0…F7 span
 * goes whole to onMessage, while interruptions and stray bytes go to onError. addOtherMessage and
 * finish first close any message still open.
 */
#include "SysexCollector.h"

#include <cstdio>

namespace PedalSim
{
    namespace
    {
        constexpr std::uint8_t startByte = 0xf0;
        constexpr std::uint8_t endByte   = 0xf7;

        std::string hexByte (std::uint8_t b)
        {
            // Two hex digits plus the terminating zero.
            char text[4];
            std::snprintf (text, sizeof text, "%02X", b);
            return text;
        }
    }

    // {0xF0, 0x7E} gives "F0 7E"; an empty input gives "".
    std::string toHexLine (const std::uint8_t* data, std::size_t size)
    {
        std::string line;
        line.reserve (size * 3);

        for (std::size_t i = 0; i < size; ++i)
        {
            if (i > 0)
                line += ' ';
            line += hexByte (data[i]);
        }

        return line;
    }

    SysexCollector::SysexCollector (MessageSink messageSink, ErrorSink errorSink)
        : onMessage (std::move (messageSink)), onError (std::move (errorSink))
    {
    }

    void SysexCollector::abandonOpenMessage (const std::string& why)
    {
        onError (why + " after " + std::to_string (current.size()) + " bytes of an unfinished message: "
                 + toHexLine (current));
        current.clear();
        inMessage = false;
    }

    void SysexCollector::addSysexData (const std::uint8_t* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
        {
            const auto b = data[i];

            // A second F0 discards the open message with a report and starts afresh.
            if (b == startByte)
            {
                if (inMessage)
                    abandonOpenMessage ("a new F0 arrived");

                current.assign (1, b);
                inMessage = true;
            }
            else if (! inMessage)
            {
                // Each such byte is reported separately.
                onError ("byte " + hexByte (b) + " arrived outside any message");
            }
            else if (b == endByte)
            {
                current.push_back (b);
                inMessage = false;
                // The sink receives a reference to current, which is cleared right after, so it
                // must copy anything it keeps.
                onMessage (current);
                current.clear();
            }
            else if (b >= 0x80)
            {
                // The status byte itself is dropped, and the message is closed: F0 01 90 02
                // reports 90, then 02 as outside any message.
                abandonOpenMessage ("status byte " + hexByte (b) + " arrived inside the message");
            }
            else
            {
                current.push_back (b);
            }
        }
    }

    void SysexCollector::addOtherMessage (const std::uint8_t* data, std::size_t size)
    {
        if (inMessage)
            abandonOpenMessage ("a message of another kind arrived");

        onError ("not a System Exclusive message: " + toHexLine (data, size));
    }

    void SysexCollector::finish()
    {
        if (inMessage)
            abandonOpenMessage ("nothing more arrived");
    }
}
