/*
 * Checks two routines against worked tables. GMapIntp_xf_yf is a piecewise-linear lookup over (x,
 * y) pairs that clamps outside its range. GMapExecute walks a GMapEntry table and picks entries by
 * the low byte of an id and an optional state condition. It writes each entry's mapped value as a
 * float at that entry's byte offset in an output record.
 */
#include "ParameterMaps.h"

#include <gtest/gtest.h>
#include <array>

// Between two pairs the result is linear: steps at -1.5 lies halfway from (-4, 8) to (1, 10),
// giving 9. Below the first x the first y comes out (-10 gives 8), and past the last x the last y
// (1.0e30 gives 30).
TEST (GMapIntp_xf_yf, Vectors)
{
    // A triangle, closed by (0, 0).
    const float triangle[] = { 0, 0, 10, 100, 20, 0, 0, 0 };
    // Rising steps closed by a pair whose x repeats the last x; its y must
    // never come out.
    const float steps[] = { -4, 8, 1, 10, 3, 30, 3, 777 };

    struct Case { const float* table; const char* name; float x; float y; };
    const Case cases[] = {
        { triangle, "triangle", 5, 50 },
        { triangle, "triangle", 15, 50 },
        { triangle, "triangle", -3, 0 },
        { triangle, "triangle", 0, 0 },
        { triangle, "triangle", 10, 100 },
        { triangle, "triangle", 2.5f, 25 },
        { triangle, "triangle", 20, 0 },
        { triangle, "triangle", 25, 0 },
        { steps, "steps", -10, 8 },
        { steps, "steps", -4, 8 },
        { steps, "steps", -1.5f, 9 },
        { steps, "steps", 2, 20 },
        { steps, "steps", 3, 30 },
        { steps, "steps", 5, 30 },
        { steps, "steps", 1.0e30f, 30 },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (GMapIntp_xf_yf (c.table, c.x), c.y) << c.name << " at x = " << c.x;
}

TEST (GMapIntp_xf_yf, TableOfOnePairGivesItsY)
{
    // Whether x is below, on or above 5, the result is the first pair's 7, never the closing 99.
    const float single[] = { 5, 7, 5, 99 };
    for (float x : { -1.0f, 5.0f, 6.0f })
        EXPECT_EQ (GMapIntp_xf_yf (single, x), 7.0f) << "x = " << x;
}

namespace
{
    float times (const float* factor, float value) { return value * factor[0]; }
    float plus (const float* term, float value)    { return value + term[0]; }

    const float two[] = { 2 };
    const float three[] = { 3 };
    const float ramp[] = { 0, 0, 1, 100, 1, 0 };  // 0..1 onto 0..100

    // Condition value that marks an entry as applying whatever the state holds.
    constexpr std::uint8_t always = 0xff;

    // Output record of four floats; state[1] is the only condition used.
    const GMapEntry table[] = {
        // id    offset  condition       map             user
        { 0x2c,  0,      always, 0,      times,          two },
        { 0x2c,  4,      1,      2,      plus,           three },   // only while state[1] is 2
        { 0x2c,  4,      1,      5,      times,          three },   // only while state[1] is 5
        { 0x10,  8,      always, 0,      GMapIntp_xf_yf, ramp },
        { 0x10, 12,      always, 0,      plus,           two },
        { 0x10, 12,      always, 0,      times,          three },   // overwrites the entry before
        { 0xff,  0,      always, 0,      times,          three },   // end of the table
        { 0x2c,  0,      always, 0,      plus,           three },   // beyond the end: never used
    };

    // Prefills the record so a test can tell a slot that no entry wrote.
    constexpr float unset = -1.0f;
    using Record = std::array<float, 4>;
}

// Offsets count bytes, so 4 is the second float. Each entry maps the input value, not the previous
// result: for 0x10 at 0.25, plus two writes 2.25 at offset 12 and times three then overwrites it
// with 0.75.
TEST (GMapExecute, AppliesTheMatchingEntriesInTableOrder)
{
    struct Case { const char* what; int id; float value; int condition; Record expected; };
    const Case cases[] = {
        { "2C, condition 2",          0x2c,  4.0f,  2, { 8, 7, unset, unset } },
        { "2C, condition 5",          0x2c,  4.0f,  5, { 8, 12, unset, unset } },
        { "2C, no condition met",     0x2c,  4.0f,  0, { 8, unset, unset, unset } },
        { "300 is 12C: acts as 2C",   300,   4.0f,  2, { 8, 7, unset, unset } },
        { "-212 ends in 2C",          -212,  4.0f,  2, { 8, 7, unset, unset } },
        { "10, later entry wins",     0x10,  0.25f, 0, { unset, unset, 25, 0.75f } },
        { "FF ends, matches nothing", 0xff,  4.0f,  2, { unset, unset, unset, unset } },
        { "no entry for 11",          0x11,  4.0f,  2, { unset, unset, unset, unset } },
    };

    for (const auto& c : cases)
    {
        Record output { unset, unset, unset, unset };
        // With condition 0 neither conditional 0x2c entry matches, so offset 4 stays unset.
        const int state[] = { 0, c.condition };
        GMapExecute (output.data(), state, table, c.id, c.value);
        EXPECT_EQ (output, c.expected) << c.what;
    }
}
