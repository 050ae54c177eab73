// Unpacks any bytes with both 8-to-7 unpacking routines, the pedal
// protocol's and the SDK's, each into a buffer of exactly the length the
// routine promises (so any write past it is caught), and checks every byte
// against the scheme: within a group, data byte j (1..7) gains bit 7 from
// lead bit 7 - j and keeps its own bits.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "PedalMessages.h"
#include "SysexPacking.h"

namespace
{
    void check (const char* routine, const std::uint8_t* in, int n, const std::uint8_t* out, int written)
    {
        if (written != PedalMessages::unpackedLength (n))
        {
            std::fprintf (stderr, "%s wrote %d bytes from %d\n", routine, written, n);
            std::abort();
        }

        int o = 0;
        for (int group = 0; group < n; group += 8)
        {
            const std::uint8_t lead = in[group];
            for (int j = 1; j <= 7 && group + j < n; ++j, ++o)
            {
                const auto expected = (std::uint8_t) (in[group + j] | ((lead << j) & 0x80));
                if (out[o] != expected)
                {
                    std::fprintf (stderr, "%s: byte %d is %02x, not %02x\n", routine, o, out[o], expected);
                    std::abort();
                }
            }
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const int n = (int) size;
    const auto room = (std::size_t) PedalMessages::unpackedLength (n);

    {
        std::unique_ptr<std::uint8_t[]> out (new std::uint8_t[room]);
        check ("unpack8x7", data, n, out.get(), PedalMessages::unpack8x7 (out.get(), data, n));
    }
    {
        std::unique_ptr<std::uint8_t[]> out (new std::uint8_t[room]);
        check ("Drv8x7Unpack", data, n, out.get(), Drv8x7Unpack (out.get(), data, n));
    }

    return 0;
}
