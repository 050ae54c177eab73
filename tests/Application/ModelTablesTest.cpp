/*
 * Checks productPictureFor and firmwareMinimumFor against expected tables for every id from -1 to
 * 256. It also checks that loadProductPicture rejects bytes that do not decode and turns a real
 * picture into a 500 by 200 image. Each expected table maps lists of ids to one result. find
 * returns the row holding an id, or null, and a null row means the function must give no picture
 * or a minimum that does not apply.
 */
#include <gtest/gtest.h>

#include "GrandVaultPicture.h"
#include "LumiflexPicture.h"
#include "ModelTables.h"
#include "QuaverlyPicture.h"
#include "RetrovanePicture.h"
#include "SwirlixPicture.h"

// The picture and firmware-minimum tables, over every model id a byte holds.
namespace
{
    // The ids that share one embedded picture, with the pointer and size the function must return
    // for each of them.
    struct Family { std::vector<int> ids; const void* data; int size; };

    const Family pictures[] = {
        { { 103, 111, 113 }, RetrovanePicture::rv_download_ui_jpg,   RetrovanePicture::rv_download_ui_jpgSize },
        { { 104, 114 },      LumiflexPicture::lmx_download_ui_jpg,   LumiflexPicture::lmx_download_ui_jpgSize },
        { { 105 },           SwirlixPicture::swx_download_ui_jpg,    SwirlixPicture::swx_download_ui_jpgSize },
        { { 106 },           QuaverlyPicture::qvy_download_ui_jpg,   QuaverlyPicture::qvy_download_ui_jpgSize },
        { { 107, 110, 112 }, GrandVaultPicture::gvt_download_ui_jpg, GrandVaultPicture::gvt_download_ui_jpgSize },
    };

    struct Minimum { std::vector<int> ids; int lowest; };

    // A lowest of 0 still counts as applying; only ids absent from both rows must give applies
    // false.
    const Minimum minimums[] = {
        { { 104, 105, 106, 114 },           1275 },
        { { 103, 107, 110, 111, 112, 113 }, 0 },
    };

    // Returns a pointer to the table's own row type through decltype (&table[0]), so one search
    // serves both tables. The first row holding the id wins.
    template <typename Table>
    auto find (const Table& table, int id) -> decltype (&table[0])
    {
        for (const auto& e : table)
            for (int i : e.ids)
                if (i == id)
                    return &e;
        return nullptr;
    }
}

TEST (ModelTables, PictureByModelId)
{
    // The range holds every byte value plus one value past each end, so ids a byte cannot hold are
    // checked to give nothing too.
    for (int id = -1; id <= 256; ++id)
    {
        SCOPED_TRACE (id);
        const auto got = productPictureFor (id);
        if (const auto* family = find (pictures, id))
        {
            // The pointers are compared, so the function must hand out the embedded array itself,
            // not bytes equal to it.
            EXPECT_EQ (got.data, family->data);
            EXPECT_EQ (got.size, family->size);
        }
        else
        {
            EXPECT_EQ (got.data, nullptr);
            EXPECT_EQ (got.size, 0);
        }
    }
}

TEST (ModelTables, FirmwareMinimumByModelId)
{
    for (int id = -1; id <= 256; ++id)
    {
        SCOPED_TRACE (id);
        const auto got = firmwareMinimumFor (id);
        if (const auto* m = find (minimums, id))
        {
            EXPECT_TRUE (got.applies);
            EXPECT_EQ (got.lowest, m->lowest);
        }
        else
        {
            EXPECT_FALSE (got.applies);
        }
    }
}

TEST (ModelTables, PictureThatDoesNotDecodeGivesNoImage)
{
    const auto& real = pictures[0];
    const std::vector<unsigned char> garbage (2000, 0x5a);

    struct Case { const char* what; const void* data; int size; };
    // The failures are no data at all, 2000 bytes of one repeated value, and the first 4 bytes of
    // a real JPEG, whose start looks valid but whose picture is cut off.
    for (auto c : { Case { "no data", nullptr, 0 },
                    Case { "garbage", garbage.data(), (int) garbage.size() },
                    Case { "the start of a JPEG only", real.data, 4 } })
    {
        SCOPED_TRACE (c.what);
        EXPECT_FALSE (loadProductPicture ({ c.data, c.size }).isValid());
    }

    // The whole of the same picture must decode where its first 4 bytes did not.
    const auto decoded = loadProductPicture ({ real.data, real.size });
    EXPECT_EQ (decoded.getWidth(), 500);
    EXPECT_EQ (decoded.getHeight(), 200);
}
