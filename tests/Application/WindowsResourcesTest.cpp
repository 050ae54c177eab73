/*
 * Checks the Windows resource files under FLUXWRIGHT_RESOURCES_DIR: the icon file's header and
 * directory against the separate PNG files, the execution level the manifest requests, and that
 * the resource script's ICON and RT_MANIFEST lines name files that exist. load is used without
 * checking its result, so a file that cannot be read shows up as a failed size or comparison.
 * readLittle reads the icon's little-endian fields.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    const juce::File resources (FLUXWRIGHT_RESOURCES_DIR);

    juce::MemoryBlock load (const juce::String& path)
    {
        juce::MemoryBlock data;
        resources.getChildFile (path).loadFileAsData (data);
        return data;
    }

    // Works down from the last byte, shifting each one in below the earlier ones, so bytes 05 00
    // read as 5. It does no bounds check; each caller asserts the size first.
    int readLittle (const juce::MemoryBlock& data, size_t at, int bytes)
    {
        int value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | (juce::uint8) data[at + (size_t) i];
        return value;
    }
}

// The icon group: five frames, largest first, each a square PNG of its size
// that is also committed on its own.
TEST (WindowsResources, IconFileHoldsTheFiveSizes)
{
    const auto ico = load ("Icon/Fluxwright.ico");
    // The 6-byte header holds the reserved field, the type and the frame count.
    ASSERT_GE (ico.getSize(), (size_t) 6);
    EXPECT_EQ (readLittle (ico, 0, 2), 0);   // reserved
    EXPECT_EQ (readLittle (ico, 2, 2), 1);   // an icon, not a cursor

    const int sizes[] = { 256, 128, 48, 32, 16 };
    ASSERT_EQ (readLittle (ico, 4, 2), 5);
    // Each directory entry takes 16 bytes after the header, so five frames need at least 86 bytes.
    ASSERT_GE (ico.getSize(), (size_t) (6 + 16 * 5));

    for (int i = 0; i < 5; ++i)
    {
        const int size = sizes[i];
        SCOPED_TRACE (size);
        const size_t entry = 6 + 16 * (size_t) i;
        EXPECT_EQ (readLittle (ico, entry, 1), size % 256);       // 256 is written as 0
        // Height is the byte after width and also stores 256 as 0.
        EXPECT_EQ (readLittle (ico, entry + 1, 1), size % 256);
        EXPECT_EQ (readLittle (ico, entry + 4, 2), 1);             // planes
        EXPECT_EQ (readLittle (ico, entry + 6, 2), 32);            // bits per pixel

        // Bytes 8 and 12 of an entry give the frame's length and its offset in the file. They are
        // checked to fit before the frame is copied out.
        const auto length = (size_t) readLittle (ico, entry + 8, 4);
        const auto offset = (size_t) readLittle (ico, entry + 12, 4);
        ASSERT_LE (offset + length, ico.getSize());

        const juce::MemoryBlock frame (static_cast<const char*> (ico.getData()) + offset, length);
        // The embedded frame must match the separate PNG byte for byte, e.g. Fluxwright_48.png for
        // the 48 entry.
        EXPECT_EQ (frame, load ("Icon/Fluxwright_" + juce::String (size) + ".png"));

        const auto image = juce::ImageFileFormat::loadFrom (frame.getData(), frame.getSize());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), size);
        EXPECT_EQ (image.getHeight(), size);
        EXPECT_TRUE (image.hasAlphaChannel());
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);   // the tile's rounded corner
    }
}

// The manifest lets the program run with the rights of whoever starts it.
TEST (WindowsResources, ManifestRunsAsTheInvokingUser)
{
    const auto xml = juce::parseXML (resources.getChildFile ("Windows/Fluxwright.manifest"));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("assembly"));

    // Walks trustInfo, security, requestedPrivileges and requestedExecutionLevel in turn. A
    // missing step turns into null and stays null, so the one assertion below catches a gap at any
    // depth.
    auto* level = xml->getChildByName ("trustInfo");
    for (auto* name : { "security", "requestedPrivileges", "requestedExecutionLevel" })
        level = level != nullptr ? level->getChildByName (name) : nullptr;

    ASSERT_NE (level, nullptr);
    EXPECT_EQ (level->getStringAttribute ("level"), "asInvoker");
    EXPECT_EQ (level->getStringAttribute ("uiAccess"), "false");
}

// The resource script names the icon and the manifest by paths that exist.
TEST (WindowsResources, ResourceScriptReferencesExistingFiles)
{
    const auto rc = resources.getChildFile ("Windows/Fluxwright.rc");
    juce::StringArray lines;
    rc.readLines (lines);

    juce::StringArray kinds;
    for (const auto& line : lines)
    {
        // Splits on whitespace and keeps a quoted path as one token. Only lines of exactly three
        // tokens with ICON or RT_MANIFEST in the middle are taken.
        const auto tokens = juce::StringArray::fromTokens (line, true);
        if (tokens.size() == 3 && (tokens[1] == "ICON" || tokens[1] == "RT_MANIFEST"))
        {
            kinds.add (tokens[1]);
            const auto path = tokens[2].unquoted();
            // The path is resolved from the folder holding the script.
            EXPECT_TRUE (rc.getParentDirectory().getChildFile (path).existsAsFile()) << path;
        }
    }

    // Exactly one icon line and one manifest line, in that order.
    EXPECT_EQ (kinds, juce::StringArray ({ "ICON", "RT_MANIFEST" }));
}
