/*
 * Checks DrvCrc16Calc as CRC-16/MODBUS (start 0xffff, reflected polynomial 0xa001, no final
 * inversion) against known values, negative lengths, a bit-at-a-time reference on random data, and
 * its 16-entry nibble table.
 */
#include "Crc16.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{
    std::uint16_t crcOf (const std::string& s)
    {
        // The characters go in as raw bytes, so the one-NUL string counts as one byte.
        return DrvCrc16Calc (reinterpret_cast<const unsigned char*> (s.data()), (int) s.size());
    }

    // CRC-16/MODBUS one bit at a time, the textbook way, as an independent
    // reference for the table-driven routine.
    std::uint16_t bitwiseModbus (const std::vector<unsigned char>& data)
    {
        std::uint16_t crc = 0xffff;
        for (auto b : data)
        {
            crc ^= b;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) != 0 ? (std::uint16_t) ((crc >> 1) ^ 0xa001) : (std::uint16_t) (crc >> 1);
        }
        return crc;
    }
}

TEST (DrvCrc16Calc, Vectors)
{
    struct Case { std::string data; std::uint16_t crc; };
    const Case cases[] = {
        { "123456789", 0x4b37 },
        { "abc",       0x5749 },
        { "",          0xffff },
        { std::string (1, '\0'), 0x40bf },
    };

    for (const auto& c : cases)
        EXPECT_EQ (crcOf (c.data), c.crc) << '"' << c.data << '"';
}

TEST (DrvCrc16Calc, NegativeLengthReadsNothing)
{
    const unsigned char data[] = { 0x31, 0x32, 0x33 };
    // A negative length processes no bytes, so the result is the starting value 0xffff, as for the
    // empty string.
    EXPECT_EQ (DrvCrc16Calc (data, -1), 0xffff);
    EXPECT_EQ (DrvCrc16Calc (data, -1000), 0xffff);
}

TEST (DrvCrc16Calc, AgreesWithTheBitwiseCrcOnRandomData)
{
    // A fixed seed tests the same data on every run.
    std::mt19937 random (1613);
    std::uniform_int_distribution<int> byte (0, 255);

    for (int n = 1; n <= 64; ++n)
    {
        std::vector<unsigned char> data;
        for (int i = 0; i < n; ++i)
            data.push_back ((unsigned char) byte (random));

        EXPECT_EQ (DrvCrc16Calc (data.data(), n), bitwiseModbus (data)) << n << " bytes";
    }
}

TEST (nsCRC16NibbleTable, EachEntryIsItsIndexAfterFourReflectedSteps)
{
    // Entry 1 traced: 0x0001, 0xa001, 0xf001, 0xd801, 0xcc01, each odd value shifted right and
    // then xored with 0xa001.
    for (std::uint32_t i = 0; i < 16; ++i)
    {
        std::uint32_t expected = i;
        for (int step = 0; step < 4; ++step)
            expected = (expected & 1) != 0 ? (expected >> 1) ^ 0xa001 : expected >> 1;

        EXPECT_EQ (nsCRC16NibbleTable[i], expected) << "entry " << i;
    }

    EXPECT_EQ (nsCRC16NibbleTable[0], 0x0000u);
    EXPECT_EQ (nsCRC16NibbleTable[1], 0xcc01u);
    EXPECT_EQ (nsCRC16NibbleTable[15], 0x4400u);
}
