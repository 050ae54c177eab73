// Draws the product pictures and the program's icon that the repository
// carries under Resources/.
//
//   fluxwright_picture_generator write <Resources folder>
//   fluxwright_picture_generator check <Resources folder>
//
// "write" (re)writes the files; "check" draws them again and fails unless
// every file in the folder is byte for byte what it would write. The output
// depends only on this program, JUCE's renderer, libjpeg, libpng and the
// DejaVu Sans font, so it is the same on every run.
#include "AppIcon.h"
#include "IconFile.h"
#include "PedalPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>

namespace
{
    juce::MemoryBlock encode (juce::ImageFileFormat& format, const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        if (! format.writeImageToStream (image, out))
            return {};
        return out.getMemoryBlock();
    }

    // Every file, by its path relative to the Resources folder.
    std::map<juce::String, juce::MemoryBlock> drawEverything()
    {
        std::map<juce::String, juce::MemoryBlock> files;

        juce::JPEGImageFormat jpeg;
        jpeg.setQuality (0.92f);
        for (const auto& family : pedalFamilies())
            files["Pictures/" + juce::String (family.fileName)] = encode (jpeg, drawPedalPicture (family));

        juce::PNGImageFormat png;
        juce::Array<juce::MemoryBlock> frames;
        for (int size : appIconSizes())
        {
            frames.add (encode (png, drawAppIcon (size)));
            files["Icon/Fluxwright_" + juce::String (size) + ".png"] = frames.getLast();
        }
        files["Icon/Fluxwright.ico"] = makeIconFile (appIconSizes(), frames);

        return files;
    }
}

int main (int argc, char** argv)
{
    if (argc != 3 || (juce::String (argv[1]) != "write" && juce::String (argv[1]) != "check"))
    {
        std::cerr << "usage: " << argv[0] << " write|check <Resources folder>\n";
        return 2;
    }

    // JUCE's font and glyph caches are released when this goes out of scope.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const bool write = juce::String (argv[1]) == "write";
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
    int failures = 0;

    for (const auto& [path, bytes] : drawEverything())
    {
        const auto file = folder.getChildFile (path);

        if (bytes.isEmpty())
        {
            std::cerr << "could not encode " << path << "\n";
            ++failures;
        }
        else if (write)
        {
            if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (bytes.getData(), bytes.getSize()))
            {
                std::cerr << "could not write " << file.getFullPathName() << "\n";
                ++failures;
            }
            else
            {
                std::cout << path << ": " << bytes.getSize() << " bytes\n";
            }
        }
        else
        {
            juce::MemoryBlock committed;
            if (! file.loadFileAsData (committed) || committed != bytes)
            {
                std::cerr << path << " differs from what the generator draws (" << committed.getSize()
                          << " bytes on disk, " << bytes.getSize() << " drawn)\n";
                ++failures;
            }
        }
    }

    return failures == 0 ? 0 : 1;
}
