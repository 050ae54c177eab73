#pragma once

#include <cstdint>
#include <juce_core/juce_core.h>

// What a test build of a program does with its simulated pedal, read from the
// program's own arguments (only the simulated ports read them):
//
//   --pedal-model=ID          the model id the pedal answers with
//                             (default: the build's first known id)
//   --pedal-firmware=N        the firmware number in its replies (default 0)
//   --pedal-appears-ms=T      its ports appear T ms after the device link is
//                             built (default 0: there from the start)
//   --pedal-vanishes-ms=T     its ports vanish T ms after that (default: never)
//   --pedal-plugged-while=PATH  its ports are there only while the file PATH
//                             exists (as well as between the two times above),
//                             so a test plugs the pedal in with touch and
//                             pulls it with rm
//   --pedal-send-delay-ms=T   each send of a message longer than a version
//                             request takes T ms (default 0)
//   --pedal-report=PATH       every message the pedal receives is appended to
//                             PATH as one line of hexadecimal bytes
//
// Arguments it does not know are left alone; a value that is not a number
// leaves that setting at its default.
struct SimulatedPedalScript
{
    int modelId = -1;                  // -1: the build's first known id
    std::int32_t firmwareNumber = 0;
    int appearsMs = 0;
    int vanishesMs = -1;               // -1: never
    int sendDelayMs = 0;
    juce::String reportPath;
    juce::String pluggedWhilePath;

    static SimulatedPedalScript fromArguments (const juce::StringArray& arguments);

    // Whether the pedal's ports are there this long after the link was built
    // (the file that --pedal-plugged-while names is checked apart).
    bool present (std::int64_t elapsedMs) const noexcept;
};

// One message as a report line: upper-case hexadecimal bytes separated by
// blanks, "F0 00 20 1F 00 67 16 F7".
juce::String reportLine (const std::uint8_t* bytes, int size);
