/*
 * Builds the messages the simulated pedal sends and judges the ones it receives, on the framing
 * from PedalMessages: header, model id, command, packed data, then F7. startMessage and
 * appendPacked lay down the front and the packed payload for makeVersionReply and
 * makeVoxcardMessage, which each then close with F7. checkMessageFromProgram checks length, header
 * and command in that order and returns an empty string only for an acceptable message.
 */
#include "PedalReplies.h"

#include "PedalMessages.h"

#include <algorithm>

namespace PedalSim
{
    namespace
    {
        // Header, model id and command in front; F7 behind.
        constexpr int frameLength = PedalMessages::dataIndex + 1;

        Bytes startMessage (std::uint8_t modelId, PedalMessages::Command command)
        {
            Bytes m (PedalMessages::header.begin(), PedalMessages::header.end());
            m.push_back (modelId);
            m.push_back (command);
            return m;
        }

        // Grows the message first and packs straight into the new tail; at is taken before the
        // resize, so it marks where the payload starts.
        void appendPacked (Bytes& m, const std::uint8_t* data, int size)
        {
            const auto at = m.size();
            m.resize (at + (std::size_t) PedalMessages::packedLength (size));
            PedalMessages::pack8x7 (m.data() + at, data, size);
        }
    }

    Bytes makeVersionReply (std::uint8_t modelId, std::int32_t firmwareNumber)
    {
        // Converting to unsigned keeps the shifts well defined for negative numbers: -1 gives four
        // FF bytes, which pack to 78 7F 7F 7F 7F.
        const auto value = (std::uint32_t) firmwareNumber;
        const std::uint8_t littleEndian[4] { (std::uint8_t) value, (std::uint8_t) (value >> 8),
                                             (std::uint8_t) (value >> 16), (std::uint8_t) (value >> 24) };

        auto m = startMessage (modelId, PedalMessages::versionReply);
        appendPacked (m, littleEndian, 4);
        m.push_back (PedalMessages::sysexEnd);
        return m;
    }

    std::string checkMessageFromProgram (const Bytes& message)
    {
        const auto size = (int) message.size();

        if (size < PedalMessages::shortMessageLength)
            return "too short for a pedal message (" + std::to_string (size) + " bytes)";

        if (! std::equal (PedalMessages::header.begin(), PedalMessages::header.end(), message.begin()))
            return "does not start with the pedal protocol's header";

        const auto command = message[PedalMessages::commandIndex];

        switch (command)
        {
            case PedalMessages::versionRequest:
            case PedalMessages::abToggle:
                if (size != PedalMessages::shortMessageLength)
                    return "a version request or A/B toggle of " + std::to_string (size) + " bytes instead of "
                           + std::to_string (PedalMessages::shortMessageLength);
                return {};

            case PedalMessages::voxcard:
            {
                // A packed group is a lead byte and one to seven data bytes,
                // so a payload can never be one byte past a whole group.
                const int packed = size - frameLength;
                // Example: a 456-byte message has 448 packed bytes, 56 whole groups, and passes;
                // one extra byte before F7 makes 449, and 449 % 8 is 1.
                if (packed < 2 || packed % 8 == 1)
                    return "a Voxcard message whose " + std::to_string (packed)
                           + " payload bytes are not a packed payload";
                return {};
            }

            default:
                return "command " + toHexLine (&command, 1) + " is not one the program sends";
        }
    }

    Bytes makeVoxcardMessage (std::uint8_t modelId, int totalLength)
    {
        const int packed = totalLength - frameLength;
        const int payloadLength = PedalMessages::unpackedLength (packed);

        // A length passes only when its payload packs back to the same size: 17 gives 9 packed
        // bytes, a whole group plus a lone lead byte, so the result is empty; 8 gives 0.
        if (packed < 2 || PedalMessages::packedLength (payloadLength) != packed)
            return {};

        Bytes payload ((std::size_t) payloadLength);
        // i * 37 + 11 wraps in a byte; byte 3 is 122 and byte 4 is 159, so bit 7 is set often.
        for (int i = 0; i < payloadLength; ++i)
            payload[(std::size_t) i] = (std::uint8_t) (i * 37 + 11);

        auto m = startMessage (modelId, PedalMessages::voxcard);
        appendPacked (m, payload.data(), payloadLength);
        m.push_back (PedalMessages::sysexEnd);
        return m;
    }
}
