#pragma once

#include <cstdint>

// Table-driven parameter mapping: a user-facing parameter value is turned
// into processing values by map functions, chosen by parameter id and
// optionally by the state of another parameter.

// A map function: computes an output value from a parameter value; user is
// the function's own table of floats, handed over unchanged by GMapExecute.
using GMapFunction = float (*) (const float* user, float value);

struct GMapEntry
{
    std::uint8_t id;              // the parameter id this entry reacts to; 0xFF ends the table
    std::uint8_t outputOffset;    // byte offset (a multiple of 4) of the output float
    std::uint8_t conditionIndex;  // index into the state array, or 0xFF for no condition
    std::uint8_t conditionValue;  // the state value the condition requires
    GMapFunction map;
    const float* user;
};

// Maps x by straight lines between the points of table; a map function in
// its own right, with the table as its user pointer. The table holds pairs (x, y) with x strictly increasing, closed by one more
// pair whose x is not greater than the x before it (its y is never used).
// Below the first x the result is the first y; beyond the last increasing x
// it is that pair's y.
float GMapIntp_xf_yf (const float* table, float x);

// Walks table up to the entry whose id is 0xFF. Every entry whose id equals
// the low 8 bits of id, and whose condition index is 0xFF or whose condition
// value equals state[conditionIndex], stores map(user, value) in
// output[outputOffset / 4]; entries apply in table order, so a later one
// overwrites an earlier one with the same offset. Checks nothing: the caller
// provides every state entry and output float that its table names.
void GMapExecute (float* output, const int* state, const GMapEntry* table, int id, float value);
