/*
 * Defines the row name from a macro set once for each per-row build.
 */
#include "ExpectedRow.h"

const char* const expectedProductRow = FLUXWRIGHT_EXPECTED_ROW;
