#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a built-in Voxcard image back into its parts and lists everything in
// it that breaks the image layout: one whole message F0 00 20 1F 00 <id> 02
// <8-to-7 packed payload> F7, the payload being the revision (32-bit
// big-endian), the 20-byte stored name and whole 32-bit setting words.
struct VoxcardImage
{
    int modelId = -1;
    std::int32_t revision = 0;
    std::string storedName;
    int settingWords = 0;
    std::vector<std::string> problems;
};

VoxcardImage readVoxcardImage (const std::uint8_t* image, std::size_t length);
