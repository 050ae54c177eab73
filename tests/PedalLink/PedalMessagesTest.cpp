/*
 * Pins down PedalMessages' 8-to-7 bit SysEx packing, its two length formulas, the short request
 * and A/B toggle messages, and the version-reply check and firmware-number reading. The pack and
 * unpack helpers run each routine into an oversized buffer and trim it to the count the routine
 * returns, so the vector tests compare exact outputs, and unpack also checks that nothing was
 * written past that count. The round-trip test sends random data of every length from 0 to 50
 * through pack and then unpack.
 */
#include "PedalMessages.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
namespace pm = PedalMessages;

static Bytes unpack (const Bytes& in)
{
    // Eight spare bytes filled with 0xee past the input size let the loop below catch any write
    // beyond the reported count; the unpacked count is never more than the input size.
    Bytes out (in.size() + 8, 0xee);
    const int n = pm::unpack8x7 (out.data(), in.data(), (int) in.size());
    // Nothing may be written past the count the routine reports.
    for (std::size_t i = (std::size_t) n; i < out.size(); ++i)
        EXPECT_EQ (out[i], 0xee) << "byte " << i << " written beyond the count";
    out.resize ((std::size_t) n);
    return out;
}

static Bytes pack (const Bytes& in)
{
    // Packing adds one lead byte per seven data bytes, so twice the input plus eight is always
    // room enough before the result is cut to the returned count.
    Bytes out (in.size() * 2 + 8, 0xee);
    out.resize ((std::size_t) pm::pack8x7 (out.data(), in.data(), (int) in.size()));
    return out;
}

static Bytes counting (int n)
{
    Bytes b;
    // Fills 1, 2, ..., n so that only the length, not the contents, matters to the count tests.
    for (int i = 0; i < n; ++i)
        b.push_back ((std::uint8_t) (i + 1));
    return b;
}

TEST (Unpack8x7, Vectors)
{
    struct Case { const char* what; Bytes in; Bytes out; };
    // Each group is a lead byte then up to seven data bytes: lead bit 6 becomes bit 7 of the first
    // data byte and lead bit 0 that of the seventh, while lead bit 7 is dropped. In the first case
    // 0x40 sets bit 7 of 0x50, giving 0xd0, and 0xd0 0x07 read little-endian is 2000.
    const Case cases[] = {
        { "firmware 2000",              { 0x40, 0x50, 0x07, 0x00, 0x00 }, { 0xd0, 0x07, 0x00, 0x00 } },
        { "nothing",                    {}, {} },
        { "a lone lead byte",           { 0x7f }, {} },
        { "data keeps its own bit 7",   { 0x00, 0x85 }, { 0x85 } },
        { "every lead bit",             { 0x7f, 0, 0, 0, 0, 0, 0, 0 }, { 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80 } },
        { "lead bit 7 carries nothing", { 0x80, 0x01 }, { 0x01 } },
        { "two groups",                 { 0x41, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 },
                                        { 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x87, 0x08 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (unpack (c.in), c.out) << c.what;
}

TEST (Unpack8x7, CountsIsNMinusCeilNOver8)
{
    // A lead byte alone yields nothing, so 9 packed bytes give 9 - 2 = 7 and 10 give 10 - 2 = 8.
    const std::pair<int, int> counts[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 5, 4 }, { 8, 7 }, { 9, 7 }, { 10, 8 }, { 16, 14 }, { 17, 14 } };

    for (auto [n, expected] : counts)
    {
        EXPECT_EQ ((int) unpack (counting (n)).size(), expected) << n << " packed bytes";
        EXPECT_EQ (pm::unpackedLength (n), expected) << n << " packed bytes";
    }
}

TEST (Pack8x7, Vectors)
{
    EXPECT_EQ (pack ({ 0x81, 0x02, 0x03, 0x04, 0x05, 0x06, 0x87, 0x08 }),
               (Bytes { 0x41, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x08 }));
    EXPECT_EQ (pack ({ 0x80 }), (Bytes { 0x40, 0x00 }));
    EXPECT_EQ (pack ({}), Bytes {});

    // One lead byte is added per started group of seven: 8 bytes need two groups, giving 10, and
    // 388 bytes need 56, giving 444.
    const std::pair<int, int> counts[] = { { 7, 8 }, { 8, 10 }, { 14, 16 }, { 392, 448 }, { 388, 444 }, { 472, 540 } };
    for (auto [n, expected] : counts)
    {
        EXPECT_EQ ((int) pack (counting (n)).size(), expected) << n << " bytes";
        EXPECT_EQ (pm::packedLength (n), expected) << n << " bytes";
    }
}

TEST (Pack8x7, UnpackRestoresEveryLength)
{
    // A fixed seed keeps the random data, and so any failure, the same on every run.
    std::mt19937 random (20261213);

    for (int n = 0; n <= 50; ++n)
    {
        Bytes data;
        for (int i = 0; i < n; ++i)
            data.push_back ((std::uint8_t) random());

        const auto packed = pack (data);
        // The lead byte carries the high bits, so no packed byte may reach 0x80.
        for (auto b : packed)
            ASSERT_LT (b, 0x80) << "packed data must be valid SysEx data, length " << n;

        EXPECT_EQ (unpack (packed), data) << "length " << n;
    }
}

TEST (ShortMessages, RequestAndToggleBytes)
{
    struct Case { std::uint8_t id; pm::ShortMessage request; pm::ShortMessage toggle; };
    // Request and toggle differ only in byte 6; byte 5 is the model id, so 103 appears as 0x67.
    const Case cases[] = {
        { 103, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x03, 0xf7 }, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0xf7 } },
        { 104, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x68, 0x03, 0xf7 }, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x68, 0x16, 0xf7 } },
        { 105, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x69, 0x03, 0xf7 }, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x69, 0x16, 0xf7 } },
        { 106, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6a, 0x03, 0xf7 }, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6a, 0x16, 0xf7 } },
        { 107, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6b, 0x03, 0xf7 }, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6b, 0x16, 0xf7 } },
        { 114, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x72, 0x03, 0xf7 }, { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x72, 0x16, 0xf7 } },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (pm::makeVersionRequest (c.id), c.request) << int (c.id);
        EXPECT_EQ (pm::makeAbToggle (c.id), c.toggle) << int (c.id);
    }
}

TEST (VersionReply, TestAndFirmwareNumber)
{
    const std::uint8_t delayIds[] = { 103, 111, 113 };
    // Header, model id in byte 5, a command in byte 6, a five-byte packed group and F7; this group
    // unpacks to 0xd2 0x04 0x00 0x00, which is 1234.
    const Bytes reply1234 { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x04, 0x40, 0x52, 0x04, 0x00, 0x00, 0xf7 };

    // with copies the reply and changes one byte; cut keeps only its first n bytes.
    auto with = [&] (int index, std::uint8_t value) { auto b = reply1234; b[(std::size_t) index] = value; return b; };
    auto cut  = [&] (std::size_t n) { return Bytes (reply1234.begin(), reply1234.begin() + (long) n); };

    struct Case { const char* what; Bytes message; int idCount; bool passes; };
    // Together these show the check reads bytes 0, 2, 4 and 5, searches only the first idCount
    // ids, needs at least 12 bytes, and ignores bytes 6 and 12.
    const Case cases[] = {
        { "reply from 103",                 reply1234,         3, true },
        { "reply from 113, last of list",   with (5, 0x71),    3, true },
        { "model id not in the list",       with (5, 0x68),    3, false },
        { "id beyond the counted entries",  with (5, 0x71),    2, false },
        { "empty id list",                  reply1234,         0, false },
        { "command byte not examined",      with (6, 0x16),    3, true },
        { "12 bytes are enough",            cut (12),          3, true },
        { "11 bytes are not",               cut (11),          3, false },
        { "bytes after 11 not examined",    with (12, 0x33),   3, true },
        { "byte 4 must be 00",              with (4, 0x01),    3, false },
        { "identifier byte 2",              with (2, 0x21),    3, false },
        { "no F0",                          with (0, 0xf1),    3, false },
        { "echo of a request",              { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x03, 0xf7 }, 3, false },
        { "a note on",                      { 0x90, 0x3c, 0x64 }, 3, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pm::isVersionReply (c.message.data(), (int) c.message.size(), delayIds, c.idCount), c.passes) << c.what;

    // A null message is rejected even with a length that would otherwise pass.
    EXPECT_FALSE (pm::isVersionReply (nullptr, 13, delayIds, 3));
}

TEST (VersionReply, FirmwareNumbers)
{
    struct Case { Bytes group; std::int32_t number; };
    // The unpacked group is a signed little-endian 32-bit number: lead 0x78 sets bit 7 of data
    // bytes two to five, making all four 0xff, which is -1, while lead 0x08 sets only that of the
    // fifth, giving 0x80000000.
    const Case cases[] = {
        { { 0x40, 0x50, 0x07, 0x00, 0x00 }, 2000 },
        { { 0x40, 0x52, 0x04, 0x00, 0x00 }, 1234 },
        { { 0x00, 0x7a, 0x09, 0x00, 0x00 }, 2426 },
        { { 0x00, 0x7b, 0x04, 0x00, 0x00 }, 1147 },
        { { 0x40, 0x7b, 0x04, 0x00, 0x00 }, 1275 },
        { { 0x00, 0x00, 0x00, 0x00, 0x00 }, 0 },
        { { 0x78, 0x7f, 0x7f, 0x7f, 0x7f }, -1 },
        { { 0x08, 0x00, 0x00, 0x00, 0x00 }, std::numeric_limits<std::int32_t>::min() },
    };

    for (const auto& c : cases)
    {
        Bytes reply { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x68, 0x04 };
        reply.insert (reply.end(), c.group.begin(), c.group.end());
        reply.push_back (0xf7);
        EXPECT_EQ (pm::readFirmwareNumber (reply.data()), c.number);
    }
}
