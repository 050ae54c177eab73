#pragma once

#include <juce_core/juce_core.h>

// Builds a Windows icon file (.ico) holding one PNG-compressed frame per
// size. Each frame is the PNG file of an image of that size, square, in
// 32-bit colour; they are stored in the order given.
juce::MemoryBlock makeIconFile (const juce::Array<int>& sizes, const juce::Array<juce::MemoryBlock>& pngFrames);
