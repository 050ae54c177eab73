#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shape and colour helpers shared by the look-and-feel's drawing files.

// Appends one closed rectangle outline to the path; each corner is either a
// quarter-circle arc of the given size or a square corner. The flags are in
// the order top-left, top-right, bottom-left, bottom-right.
void createRoundedPath (juce::Path& path, float x, float y, float width, float height, float cornerSize,
                        bool curveTopLeft, bool curveTopRight, bool curveBottomLeft, bool curveBottomRight);

// The colour of a glass control for its focus and mouse state: saturation
// raised with focus and lowered without, then made to contrast a little
// under the mouse and more while pressed.
juce::Colour createBaseColour (juce::Colour colour, bool hasFocus, bool isMouseOver, bool isButtonDown);
