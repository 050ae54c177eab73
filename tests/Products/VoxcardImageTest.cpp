#include "PresetBaseClass.h"
#include "VoxcardImage.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

// The image reader that the product rows are checked with must itself catch
// a malformed image: each damage below is made to a copy of a built-in image.
TEST (VoxcardImageReader, FindsEveryKindOfDamage)
{
    const std::vector<std::uint8_t> good (code, code + 456);
    ASSERT_TRUE (readVoxcardImage (good.data(), good.size()).problems.empty());

    using Damage = std::function<void (std::vector<std::uint8_t>&)>;
    const std::pair<const char*, Damage> damages[] = {
        { "no F0",                [] (auto& b) { b[0] = 0x00; } },
        { "wrong identifier",     [] (auto& b) { b[3] = 0x1e; } },
        { "byte 4 not 00",        [] (auto& b) { b[4] = 0x01; } },
        { "wrong command",        [] (auto& b) { b[6] = 0x03; } },
        { "an F7 inside",         [] (auto& b) { b[100] = 0xf7; } },
        { "an F0 inside",         [] (auto& b) { b[200] = 0xf0; } },
        { "a byte above 7F",      [] (auto& b) { b[300] = 0x85; } },
        { "no F7 at the end",     [] (auto& b) { b.back() = 0x00; } },
        { "cut short",            [] (auto& b) { b.erase (b.begin() + 400, b.end() - 1); } },
        { "a byte too many",      [] (auto& b) { b.insert (b.end() - 1, 0x00); } },
        { "control char in name", [] (auto& b) { b[13] = 0x01; } },
    };

    for (const auto& [what, damage] : damages)
    {
        auto bad = good;
        damage (bad);
        EXPECT_FALSE (readVoxcardImage (bad.data(), bad.size()).problems.empty()) << what;
    }
}
