#pragma once

// 8-bit data inside System Exclusive messages travels in groups of a lead
// byte followed by up to seven bytes with bit 7 cleared; bit 6 of the lead
// byte carries bit 7 of the group's first byte, bit 0 that of the seventh.
// Both routines keep no state; counts are never negative (not checked).

// Packs length bytes from source into destination and returns the number of
// bytes written, length + ceil(length / 7). The caller provides that room.
int Drv8x7Pack (unsigned char* destination, const unsigned char* source, int length);

// Unpacks count packed bytes from source into destination and returns the
// number of bytes written, count - ceil(count / 8). A data byte is OR-ed with
// its lead bit, so one that arrives with bit 7 set keeps it; a lead byte with
// nothing after it yields nothing. The caller provides the room.
int Drv8x7Unpack (unsigned char* destination, const unsigned char* source, int count);
