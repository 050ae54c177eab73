#pragma once

// The row of the product table that a per-row test binary is built for. Only
// ExpectedRow.cpp is compiled once per row; the test that reads this name is
// compiled once and linked into every row's binary.
extern const char* const expectedProductRow;
