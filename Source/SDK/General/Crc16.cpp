/*
 * Computes the CRC with a sixteen-entry table, two table steps per byte. Each step shifts four
 * bits out of the register and folds in the table entry.
 */
#include "Crc16.h"

const std::uint32_t nsCRC16NibbleTable[16] = {
    0x0000, 0xcc01, 0xd801, 0x1400, 0xf001, 0x3c00, 0x2800, 0xe401,
    0xa001, 0x6c00, 0x7800, 0xb401, 0x5000, 0x9c01, 0x8801, 0x4400
};

std::uint16_t DrvCrc16Calc (const unsigned char* data, int length)
{
    std::uint32_t crc = 0xffff;

    for (int i = 0; i < length; ++i)
    {
        const std::uint32_t b = data[i];
        crc = (crc >> 4) ^ nsCRC16NibbleTable[(crc ^ b) & 0x0f];
        // This step sees the register already shifted by the first, so the high nibble is combined
        // in order.
        crc = (crc >> 4) ^ nsCRC16NibbleTable[(crc ^ (b >> 4)) & 0x0f];
    }

    return (std::uint16_t) (crc & 0xffff);
}
