/*
 * Checks Drv8x7Pack and Drv8x7Unpack, which turn 8-bit data into bytes below 0x80 and back. Each
 * group of up to seven data bytes is preceded by one lead byte holding their top bits. A shared
 * runner catches writes past the count each routine returns, and a seeded round trip covers
 * lengths 0 to 50.
 */
#include "SysexPacking.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace
{
    constexpr unsigned char untouched = 0xee;

    // Runs one of the routines into a buffer with room to spare and checks
    // that nothing is written past the count it reports.
    template <typename Routine>
    Bytes run (Routine routine, const Bytes& in)
    {
        // Twice the input plus 8 exceeds any packed length, n + ceil(n / 7), so an overrun lands
        // on the filler inside the vector.
        Bytes out (in.size() * 2 + 8, untouched);
        const int n = routine (out.data(), in.data(), (int) in.size());
        EXPECT_GE (n, 0);
        for (std::size_t i = (std::size_t) n; i < out.size(); ++i)
            EXPECT_EQ (out[i], untouched) << "byte " << i << " written beyond the count " << n;
        out.resize ((std::size_t) n);
        return out;
    }

    Bytes pack (const Bytes& in)   { return run (Drv8x7Pack, in); }
    Bytes unpack (const Bytes& in) { return run (Drv8x7Unpack, in); }

    Bytes counting (int n)
    {
        Bytes b;
        for (int i = 0; i < n; ++i)
            b.push_back ((unsigned char) (i + 1));
        return b;
    }
}

// The first data byte's top bit goes to lead bit 6, the next to bit 5 and so on: top bits in bytes
// 1, 3 and 5 give 0x2a. A short last group still gets its own lead byte, so 0x90 as ninth byte
// becomes lead 0x20 and data 0x10.
TEST (Drv8x7Pack, Vectors)
{
    struct Case { const char* what; Bytes in; Bytes out; };
    const Case cases[] = {
        { "nothing",            {}, {} },
        { "one top bit",        { 0x80 }, { 0x40, 0x00 } },
        { "one full group",     { 0x01, 0x82, 0x03, 0x84, 0x05, 0x86, 0x07 },
                                { 0x2a, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 } },
        { "every top bit",      { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff },
                                { 0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f } },
        { "two groups",         { 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x87, 0x08 },
                                { 0x41, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 } },
        { "second group's bit", { 0, 0, 0, 0, 0, 0, 0, 0x00, 0x90 },
                                { 0x00, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x00, 0x10 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pack (c.in), c.out) << c.what;
}

// A lead byte with nothing after it yields nothing, and a data byte keeps its own bit 7.
TEST (Drv8x7Unpack, Vectors)
{
    struct Case { const char* what; Bytes in; Bytes out; };
    const Case cases[] = {
        { "firmware 2000",             { 0x40, 0x50, 0x07, 0x00, 0x00 }, { 0xd0, 0x07, 0x00, 0x00 } },
        { "nothing",                   {}, {} },
        { "a lone lead byte",          { 0x7f }, {} },
        { "data keeps its own bit 7",  { 0x00, 0x85 }, { 0x85 } },
        { "two groups",                { 0x41, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 },
                                       { 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x87, 0x08 } },
        { "trailing lead byte",        { 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x40 },
                                       { 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (unpack (c.in), c.out) << c.what;
}

// Packing 8 bytes gives one full group of seven plus a group of one, so 8 + 2 = 10 bytes are
// written. Unpacking 9 bytes gives one lead, seven data and a trailing lead, so 7 bytes come out.
TEST (Drv8x7, Counts)
{
    // { bytes in, bytes written }
    const std::pair<int, int> packCounts[] = { { 0, 0 }, { 1, 2 }, { 6, 7 }, { 7, 8 }, { 8, 10 }, { 14, 16 }, { 15, 18 }, { 392, 448 } };
    for (auto [n, expected] : packCounts)
        EXPECT_EQ ((int) pack (counting (n)).size(), expected) << "packing " << n << " bytes";

    const std::pair<int, int> unpackCounts[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 5, 4 }, { 8, 7 }, { 9, 7 }, { 10, 8 }, { 448, 392 } };
    for (auto [n, expected] : unpackCounts)
        EXPECT_EQ ((int) unpack (counting (n)).size(), expected) << "unpacking " << n << " bytes";
}

TEST (Drv8x7, UnpackRestoresWhatPackWroteForEveryLengthUpTo50)
{
    // A fixed seed gives the same data on every run, so a failure can be repeated.
    std::mt19937 random (20261213);
    std::uniform_int_distribution<int> byte (0, 255);

    for (int n = 0; n <= 50; ++n)
    {
        Bytes data;
        for (int i = 0; i < n; ++i)
            data.push_back ((unsigned char) byte (random));

        const Bytes packed = pack (data);
        // SysEx data bytes must stay below 0x80.
        for (auto b : packed)
            ASSERT_LT (b, 0x80) << "packed " << n << " bytes";

        EXPECT_EQ (unpack (packed), data) << n << " bytes";
    }
}
