#include "GrandVaultPicture.h"
#include "LumiflexPicture.h"
#include "QuaverlyPicture.h"
#include "RetrovanePicture.h"
#include "SwirlixPicture.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct Picture
    {
        const char* file;
        const char* data;
        int size;
    };

    const Picture pictures[] = {
        { "rv_download_ui.jpg",  RetrovanePicture::rv_download_ui_jpg,   RetrovanePicture::rv_download_ui_jpgSize },
        { "lmx_download_ui.jpg", LumiflexPicture::lmx_download_ui_jpg,   LumiflexPicture::lmx_download_ui_jpgSize },
        { "swx_download_ui.jpg", SwirlixPicture::swx_download_ui_jpg,    SwirlixPicture::swx_download_ui_jpgSize },
        { "qvy_download_ui.jpg", QuaverlyPicture::qvy_download_ui_jpg,   QuaverlyPicture::qvy_download_ui_jpgSize },
        { "gvt_download_ui.jpg", GrandVaultPicture::gvt_download_ui_jpg, GrandVaultPicture::gvt_download_ui_jpgSize },
    };

    // The marker of the JPEG frame header (the SOFn segment that says how the
    // picture is coded), or -1 when the segments do not lead to one.
    int frameMarker (const unsigned char* p, int size)
    {
        if (size < 4 || p[0] != 0xff || p[1] != 0xd8)   // start of image
            return -1;

        for (int i = 2; i + 4 <= size;)
        {
            if (p[i] != 0xff)
                return -1;
            const int marker = p[i + 1];
            const bool isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (isFrame)
                return marker;
            if (marker == 0xda)   // scan data before any frame header
                return -1;
            i += 2 + ((p[i + 2] << 8) | p[i + 3]);
        }
        return -1;
    }
}

TEST (ProductPictures, EachDecodesTo500By200)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.file);
        const auto image = juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 500);
        EXPECT_EQ (image.getHeight(), 200);
    }
}

// Baseline coding (frame marker C0), not progressive (C2) nor any other.
TEST (ProductPictures, EachIsABaselineJpeg)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.file);
        EXPECT_EQ (frameMarker (reinterpret_cast<const unsigned char*> (picture.data), picture.size), 0xc0);
    }
}

// The programs carry exactly the committed files, and every family its own.
TEST (ProductPictures, EmbeddedBytesAreTheCommittedFiles)
{
    const juce::File folder (FLUXWRIGHT_PICTURES_DIR);

    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.file);
        juce::MemoryBlock committed;
        ASSERT_TRUE (folder.getChildFile (picture.file).loadFileAsData (committed));
        EXPECT_EQ (committed, juce::MemoryBlock (picture.data, (size_t) picture.size));

        for (const auto& other : pictures)
        {
            if (&other != &picture)
            {
                EXPECT_NE (juce::MemoryBlock (other.data, (size_t) other.size), committed) << other.file;
            }
        }
    }
}

// The frame check itself, on hand-made segment sequences.
TEST (ProductPictures, FrameMarkerReadsTheSegments)
{
    const unsigned char baseline[] = { 0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0xc2, 0x00, 0xff, 0xc0, 0x00, 0x02 };
    const unsigned char progressive[] = { 0xff, 0xd8, 0xff, 0xdb, 0x00, 0x02, 0xff, 0xc2, 0x00, 0x02 };
    const unsigned char huffmanOnly[] = { 0xff, 0xd8, 0xff, 0xc4, 0x00, 0x02, 0xff, 0xda, 0x00, 0x02 };
    const unsigned char notJpeg[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a };

    EXPECT_EQ (frameMarker (baseline, (int) sizeof (baseline)), 0xc0);   // C2 inside a segment's data is skipped
    EXPECT_EQ (frameMarker (progressive, (int) sizeof (progressive)), 0xc2);
    EXPECT_EQ (frameMarker (huffmanOnly, (int) sizeof (huffmanOnly)), -1);
    EXPECT_EQ (frameMarker (notJpeg, (int) sizeof (notJpeg)), -1);
}
