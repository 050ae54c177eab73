#pragma once

#include <cstdint>

// The nibble table of CRC-16/MODBUS: entry i is i after four steps of a
// right shift by one bit, each followed by an XOR with 0xA001 (0x8005
// reflected) when the bit shifted out was 1.
extern const std::uint32_t nsCRC16NibbleTable[16];

// The CRC-16/MODBUS of length bytes (polynomial 0x8005 reflected, initial
// value 0xFFFF, no final XOR), four bits at a time, low nibble of each byte
// first. A length of 0 or less gives 0xFFFF. Keeps no state between calls.
std::uint16_t DrvCrc16Calc (const unsigned char* data, int length);
