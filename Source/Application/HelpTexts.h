#pragma once

#include <juce_core/juce_core.h>

// The maker's web address, shown on the last line of the firmware-update
// text. A host under the reserved .example domain, so it can never point at
// somebody else's site.
inline constexpr char makerWebAddress[] = "www.korvane.example";

// The text of the help window: the upload procedure, ending in two line
// breaks so that a revision line can follow after one empty line.
extern const juce::String Branninstructions;

// The text of the firmware-update window: eight lines, each ending in a line
// break, padded with blanks so that they sit centred in the 380-pixel window.
extern const juce::String BrannUpdateSwInstructions;

// The line that the help window appends, followed by the Voxcard's revision,
// when the built-in Voxcard has one.
extern const char* const revisionLinePrefix;
