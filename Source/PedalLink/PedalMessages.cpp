/*
 * Builds and reads the pedal's System Exclusive frames. Short messages are the shared header plus
 * model id, command and end byte. A reply is checked against the header and a list of model ids
 * before its firmware number is unpacked, and the 8-to-7 routines convert data fields.
 */
#include "PedalMessages.h"

namespace PedalMessages
{
    ShortMessage makeShortMessage (std::uint8_t modelId, Command command) noexcept
    {
        ShortMessage m {};
        for (std::size_t i = 0; i < header.size(); ++i)
            m[i] = header[i];

        m[modelIdIndex] = modelId;
        m[commandIndex] = command;
        // Index 7 is dataIndex; a short message carries no data, so the end byte sits where data
        // would start.
        m[7] = sysexEnd;
        return m;
    }

    bool isVersionReply (const std::uint8_t* data, int size,
                         const std::uint8_t* ids, int idCount) noexcept
    {
        // Twelve bytes cover the header, the model id at 5 and the group at 7..11 that
        // readFirmwareNumber reads.
        if (data == nullptr || size < versionReplyMinimum)
            return false;

        for (std::size_t i = 0; i < header.size(); ++i)
            if (data[i] != header[i])
                return false;

        // An idCount of 0 or less accepts nothing.
        for (int i = 0; i < idCount; ++i)
            if (data[modelIdIndex] == ids[i])
                return true;

        return false;
    }

    std::int32_t readFirmwareNumber (const std::uint8_t* reply) noexcept
    {
        // A 5-byte group unpacks to 4 bytes, so only bytes[0..3] are filled; the rest stay zero.
        std::uint8_t bytes[8] {};
        unpack8x7 (bytes, reply + dataIndex, firmwareGroupLength);

        const auto value = (std::uint32_t) bytes[0]
                         | ((std::uint32_t) bytes[1] << 8)
                         | ((std::uint32_t) bytes[2] << 16)
                         | ((std::uint32_t) bytes[3] << 24);
        // For example, unpacked bytes FF FF FF FF give -1, the same value as noFirmwareNumber.
        return (std::int32_t) value;
    }

    int unpack8x7 (std::uint8_t* out, const std::uint8_t* in, int n) noexcept
    {
        int written = 0;
        int pos = 0;

        while (pos < n)
        {
            const std::uint8_t lead = in[pos++];

            // The mask runs from 0x40 down to 0x01, so a lead covers at most seven bytes; pos < n
            // ends a short final group.
            for (std::uint8_t mask = 0x40; mask != 0 && pos < n; mask >>= 1)
            {
                std::uint8_t b = in[pos++];
                if ((lead & mask) != 0)
                    b |= 0x80;
                out[written++] = b;
            }
        }

        return written;
    }

    int pack8x7 (std::uint8_t* out, const std::uint8_t* in, int n) noexcept
    {
        int written = 0;
        int pos = 0;

        while (pos < n)
        {
            // The lead's slot is taken before its data bytes and filled in as they are read; 8
            // input bytes give 10 output bytes.
            std::uint8_t& lead = out[written++];
            lead = 0;

            for (std::uint8_t mask = 0x40; mask != 0 && pos < n; mask >>= 1)
            {
                const std::uint8_t b = in[pos++];
                if ((b & 0x80) != 0)
                    lead |= mask;
                out[written++] = (std::uint8_t) (b & 0x7f);
            }
        }

        return written;
    }
}
