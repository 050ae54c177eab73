#pragma once

#include "SysexCollector.h"

#include <cstdint>
#include <string>

namespace PedalSim
{
    // The pedal's own side of the protocol, built from the message layout in
    // PedalMessages.h: the version reply it sends, and its judgement of each
    // whole message that the program sends it.

    // The 13-byte version reply of the pedal with the given model id,
    // carrying the firmware number packed, least significant byte first.
    Bytes makeVersionReply (std::uint8_t modelId, std::int32_t firmwareNumber);

    // Empty when the message is one the program may send the pedal: the
    // common header, then a version request or an A/B toggle of exactly
    // 8 bytes, or a Voxcard message whose packed payload has a possible
    // length. Otherwise a sentence that says what is wrong.
    std::string checkMessageFromProgram (const Bytes& message);

    // A synthetic Voxcard message of exactly totalLength bytes for the given
    // model id, its payload a fixed pattern with bit 7 set in many bytes so
    // that the packing shows. Empty when no payload packs to that length.
    Bytes makeVoxcardMessage (std::uint8_t modelId, int totalLength);
}
