// The SDK's packing and unpacking: any bytes packed fit exactly the promised
// length, are all 7-bit (so they may travel inside a SysEx message), and
// unpack to exactly the bytes that went in.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "PedalMessages.h"
#include "SysexPacking.h"

namespace
{
    [[noreturn]] void fail (const char* what, int n)
    {
        std::fprintf (stderr, "round trip of %d bytes: %s\n", n, what);
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const int n = (int) size;
    const int packedRoom = PedalMessages::packedLength (n);
    std::unique_ptr<std::uint8_t[]> packed (new std::uint8_t[(std::size_t) packedRoom]);

    if (Drv8x7Pack (packed.get(), data, n) != packedRoom)
        fail ("packed length", n);

    for (int i = 0; i < packedRoom; ++i)
        if ((packed[i] & 0x80) != 0)
            fail ("a packed byte has bit 7 set", n);

    std::unique_ptr<std::uint8_t[]> unpacked (new std::uint8_t[(std::size_t) PedalMessages::unpackedLength (packedRoom)]);

    if (Drv8x7Unpack (unpacked.get(), packed.get(), packedRoom) != n)
        fail ("unpacked length", n);

    if (n > 0 && std::memcmp (unpacked.get(), data, size) != 0)
        fail ("unpacked bytes differ", n);

    return 0;
}
