/*
 * Checks a Voxcard image against its layout and fills a VoxcardImage with the model id, revision,
 * stored name and setting count. Every check after the length check runs even when an earlier one
 * fails, so problems lists everything found. Each bad header byte and each unprintable name
 * character adds its own entry.
 */
#include "VoxcardImage.h"
#include "PedalMessages.h"

namespace pm = PedalMessages;

VoxcardImage readVoxcardImage (const std::uint8_t* image, std::size_t length)
{
    VoxcardImage v;
    auto problem = [&v] (std::string s) { v.problems.push_back (std::move (s)); };

    if (length < 8)
    {
        problem ("shorter than an empty message");
        return v;
    }

    for (std::size_t i = 0; i < pm::header.size(); ++i)
        if (image[i] != pm::header[i])
            problem ("header byte " + std::to_string (i));

    if (image[pm::commandIndex] != pm::voxcard)
        problem ("command byte is not 02");

    if (image[length - 1] != pm::sysexEnd)
        problem ("last byte is not F7");

    // The first and last bytes are the framing; every byte between them must be a 7-bit data byte.
    for (std::size_t i = 1; i + 1 < length; ++i)
        if (image[i] >= 0x80)
            problem ("byte " + std::to_string (i) + " is not a data byte");

    v.modelId = image[pm::modelIdIndex];

    const int packed = (int) length - 8;
    std::vector<std::uint8_t> payload ((std::size_t) packed + 8);
    // The buffer has room to spare and is then cut to the count unpack8x7 returns. Re-packing that
    // count must give back packed, or the packed length does not fit.
    payload.resize ((std::size_t) pm::unpack8x7 (payload.data(), image + pm::dataIndex, packed));

    if (pm::packedLength ((int) payload.size()) != packed)
        problem ("packed length does not fit the 8-to-7 scheme");

    if (payload.size() < 24)
    {
        problem ("payload too short for revision and name");
        return v;
    }

    // Big-endian: payload bytes 00 00 01 02 give 258.
    v.revision = (std::int32_t) (((std::uint32_t) payload[0] << 24) | ((std::uint32_t) payload[1] << 16)
                                 | ((std::uint32_t) payload[2] << 8) | payload[3]);
    v.storedName.assign (payload.begin() + 4, payload.begin() + 24);

    for (char c : v.storedName)
        if (c < 0x20 || c > 0x7e)
            problem ("stored name is not printable ASCII");

    if ((payload.size() - 24) % 4 != 0)
        problem ("settings are not whole 32-bit words");

    // A 34-byte payload leaves 10 setting bytes, which adds a problem and gives 2 whole words.
    v.settingWords = (int) (payload.size() - 24) / 4;
    return v;
}
