#include "SysexPacking.h"

#include "PedalMessages.h"

// The scheme is the pedal protocol's; it is implemented once, there.

int Drv8x7Pack (unsigned char* destination, const unsigned char* source, int length)
{
    return PedalMessages::pack8x7 (destination, source, length);
}

int Drv8x7Unpack (unsigned char* destination, const unsigned char* source, int count)
{
    return PedalMessages::unpack8x7 (destination, source, count);
}
