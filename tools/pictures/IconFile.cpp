#include "IconFile.h"

juce::MemoryBlock makeIconFile (const juce::Array<int>& sizes, const juce::Array<juce::MemoryBlock>& pngFrames)
{
    jassert (sizes.size() == pngFrames.size());

    juce::MemoryOutputStream out;
    const int headerSize = 6;
    const int entrySize = 16;

    // The directory: reserved, type 1 (icon), number of frames.
    out.writeShort (0);
    out.writeShort (1);
    out.writeShort ((short) sizes.size());

    // One entry per frame. A size of 256 is written as 0, as the format asks.
    int offset = headerSize + entrySize * sizes.size();
    for (int i = 0; i < sizes.size(); ++i)
    {
        const auto side = (char) (sizes[i] >= 256 ? 0 : sizes[i]);
        out.writeByte (side);                  // width
        out.writeByte (side);                  // height
        out.writeByte (0);                     // no palette
        out.writeByte (0);                     // reserved
        out.writeShort (1);                    // colour planes
        out.writeShort (32);                   // bits per pixel
        out.writeInt ((int) pngFrames[i].getSize());
        out.writeInt (offset);
        offset += (int) pngFrames[i].getSize();
    }

    for (const auto& frame : pngFrames)
        out.write (frame.getData(), frame.getSize());

    return out.getMemoryBlock();
}
