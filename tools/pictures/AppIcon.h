#pragma once

#include <juce_graphics/juce_graphics.h>

// The sizes of the program's icon group, largest first.
const juce::Array<int>& appIconSizes();

// The program's icon at one size: a pedal on a rounded tile, drawn with
// fewer details as it gets smaller.
juce::Image drawAppIcon (int size);
