#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// One pedal family as the main window shows it.
struct PedalFamily
{
    const char* fileName;     // the picture's file, as embedded in the programs
    const char* name;         // the family's name, printed on the pedal
    const char* effect;       // the kind of effect, printed under the name
    juce::uint32 colour;      // the colour of the pedal's housing
    int knobs;                // knobs along the top of the pedal
    enum class Motif { echoes, twoWaves, swirl, wave, arcs } motif;
};

// The five families, in the order of the product table's model ids.
const std::vector<PedalFamily>& pedalFamilies();

// The picture behind the main window's controls: 500 by 200 pixels. The
// label, progress bar and buttons lie on the top band and the left part, so
// those stay light and plain; the pedal sits in the right part.
juce::Image drawPedalPicture (const PedalFamily& family);
