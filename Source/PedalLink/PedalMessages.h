#pragma once

#include <array>
#include <cstdint>

// Everything the program and the pedal say to each other is one System
// Exclusive message in a common frame:
//   F0 00 20 1F 00 <model id> <command> <data...> F7
// This header is the one place where those bytes are spelled out; the device
// link, the upload protocol and the main panel build and read messages only
// through it.
namespace PedalMessages
{
    constexpr std::uint8_t sysexStart = 0xf0;
    constexpr std::uint8_t sysexEnd   = 0xf7;

    // F0 followed by the fixed identifier bytes and the always-zero byte 4.
    constexpr std::array<std::uint8_t, 5> header { 0xf0, 0x00, 0x20, 0x1f, 0x00 };

    constexpr int modelIdIndex = 5;
    constexpr int commandIndex = 6;
    constexpr int dataIndex    = 7;

    enum Command : std::uint8_t
    {
        voxcard        = 0x02,
        versionRequest = 0x03,
        versionReply   = 0x04,
        abToggle       = 0x16
    };

    // A message without data: the version request and the A/B toggle.
    constexpr int shortMessageLength = 8;
    using ShortMessage = std::array<std::uint8_t, shortMessageLength>;

    // A version reply is 13 bytes; the receiver only needs the first 12 to
    // read the firmware number (bytes 7..11 hold one packed group).
    constexpr int versionReplyLength     = 13;
    constexpr int versionReplyMinimum    = 12;
    constexpr int firmwareGroupLength    = 5;

    // Firmware number meaning "no number known".
    constexpr std::int32_t noFirmwareNumber = -1;

    // Builds F0 00 20 1F 00 <modelId> <command> F7.
    ShortMessage makeShortMessage (std::uint8_t modelId, Command command) noexcept;

    inline ShortMessage makeVersionRequest (std::uint8_t modelId) noexcept { return makeShortMessage (modelId, versionRequest); }
    inline ShortMessage makeAbToggle (std::uint8_t modelId) noexcept       { return makeShortMessage (modelId, abToggle); }

    // The receiver's test for a version reply: at least 12 bytes, the common
    // header, and a model id among the first idCount entries of ids. The
    // command byte is deliberately not examined: pedals in the field answer
    // with varying command bytes, and the program has always accepted them.
    bool isVersionReply (const std::uint8_t* data, int size,
                         const std::uint8_t* ids, int idCount) noexcept;

    // Reads the firmware number from a message that passed isVersionReply:
    // bytes 7..11 unpack to four bytes, read as a little-endian signed number.
    std::int32_t readFirmwareNumber (const std::uint8_t* reply) noexcept;

    // The 8-to-7 scheme. Data travels in groups of a lead byte followed by up
    // to seven bytes with bit 7 cleared; lead bit 6 carries the top bit of
    // the group's first byte, bit 0 that of the seventh.
    //
    // unpack8x7 writes n - ceil(n/8) bytes. A data byte is OR-ed with its
    // lead bit, so a data byte that arrives with bit 7 set keeps it; a lead
    // byte with nothing after it yields nothing.
    int unpack8x7 (std::uint8_t* out, const std::uint8_t* in, int n) noexcept;

    // pack8x7 writes n + ceil(n/7) bytes.
    int pack8x7 (std::uint8_t* out, const std::uint8_t* in, int n) noexcept;

    constexpr int packedLength (int n) noexcept   { return n + (n + 6) / 7; }
    constexpr int unpackedLength (int n) noexcept { return n - (n + 7) / 8; }
}
