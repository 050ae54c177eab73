/*
 * Turns parameter values into processing values: GMapExecute walks an entry table and stores each
 * matching entry's map result, and GMapIntp_xf_yf interpolates linearly between table points, fit
 * to serve as such a map.
 */
#include "ParameterMaps.h"

namespace
{
    constexpr std::uint8_t endOfTable = 0xff;
    constexpr std::uint8_t noCondition = 0xff;
}

float GMapIntp_xf_yf (const float* table, float x)
{
    const float* current = table;
    const float* next = table + 2;

    // The closing pair stops the walk because its x does not increase.
    while (x > next[0] && next[0] > current[0])
    {
        current = next;
        next += 2;
    }

    if (x <= current[0] || next[0] <= current[0])
        return current[1];

    // Example: with pairs (0,0),(10,100) and x=4, the result is 0 + 100*4/10 = 40.
    return current[1] + (next[1] - current[1]) * (x - current[0]) / (next[0] - current[0]);
}

void GMapExecute (float* output, const int* state, const GMapEntry* table, int id, float value)
{
    const auto wanted = (std::uint8_t) (id & 0xff);

    for (const GMapEntry* e = table; e->id != endOfTable; ++e)
    {
        if (e->id != wanted)
            continue;

        if (e->conditionIndex != noCondition && state[e->conditionIndex] != (int) e->conditionValue)
            continue;

        // A byte offset of 8 selects output[2].
        output[e->outputOffset / 4] = e->map (e->user, value);
    }
}
