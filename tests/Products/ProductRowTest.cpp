/*
 * Checks that the preset this binary is built with, chosen by expectedProductRow, agrees with its
 * table row: product and Voxcard names, revision, image length, model ids and the layout read from
 * the image itself. A bare PresetBaseClass is checked to carry no image.
 */
#include "ExpectedRow.h"
#include "PresetBaseClass.h"
#include "VoxcardImage.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
    // row is the name matched against expectedProductRow; knownIds is the list KnownIDs must hold
    // before its terminating 0, its first entry being the model id.
    struct Row
    {
        const char* row;
        const char* product;
        const char* voxcard;
        int revision;
        std::uint32_t length;
        std::vector<int> knownIds;
        int settingWords;
    };

    // The product table.
    const Row table[] = {
        { "Retrovane",  "Retrovane Delay",  "Kelstad KBexDelay",    1861, 456, { 103, 111, 113 }, 92 },
        { "Lumiflex",   "Lumiflex Chorus",  "Kelstad KRioChorus",   1280, 452, { 104, 114 },      91 },
        { "GrandVault", "Grand Vault",      "Kelstad KBexReverb",   1410, 452, { 107, 110, 112 }, 91 },
        { "Quaverly",   "Quaverly vibrato", "Kelstad KJoryVibrato", 1301, 548, { 106 },           112 },
        { "Swirlix",    "Swirlix Flanger",  "Kelstad KRioFlanger",  1280, 548, { 105 },           112 },
    };

    // Aborts the whole run when no row has the expected name, since every test here needs one.
    const Row& expectedRow()
    {
        for (const auto& r : table)
            if (juce::String (r.row) == expectedProductRow)
                return r;
        std::abort();
    }
}

TEST (ProductRow, DefinitionMatchesItsRow)
{
    const auto& row = expectedRow();
    std::unique_ptr<PresetBaseClass> preset (createBuildPreset());

    EXPECT_EQ (preset->getProduct(), juce::String (row.product));
    EXPECT_EQ (preset->getPresetName(), juce::String (row.voxcard));
    EXPECT_EQ (preset->getRevision(), row.revision);
    EXPECT_EQ (preset->getSize(), row.length);
    // getCodePtr must point at the image array itself, not at a copy of it.
    EXPECT_EQ (preset->getCodePtr(), code);
    EXPECT_EQ (preset->getProductSysexModelID(), row.knownIds.front());
    // The model id must also be byte 5 of the image.
    EXPECT_EQ (preset->getProductSysexModelID(), code[5]);
}

TEST (ProductRow, KnownIdsAreTheRowsZeroTerminatedList)
{
    const auto& row = expectedRow();

    std::vector<int> ids;
    // KnownIDs ends at its first 0, which is not part of the list.
    for (int i = 0; KnownIDs[i] != 0; ++i)
        ids.push_back (KnownIDs[i]);

    EXPECT_EQ (ids, row.knownIds);
}

TEST (ProductRow, ImageIsOneWholeVoxcardOfTheRow)
{
    const auto& row = expectedRow();
    std::unique_ptr<PresetBaseClass> preset (createBuildPreset());
    const auto image = readVoxcardImage (preset->getCodePtr(), preset->getSize());

    EXPECT_TRUE (image.problems.empty()) << ::testing::PrintToString (image.problems);
    EXPECT_EQ (image.modelId, row.knownIds.front());
    EXPECT_EQ (image.revision, row.revision);
    EXPECT_EQ (image.settingWords, row.settingWords);

    // The stored name is the Voxcard name with '_' for each blank, running on to 20 bytes.
    const auto storedPrefix = juce::String (row.voxcard).replaceCharacter (' ', '_');
    // Exactly 20 bytes, whatever the length of the Voxcard name.
    EXPECT_EQ (image.storedName.size(), 20u);
    EXPECT_TRUE (juce::String (image.storedName).startsWith (storedPrefix)) << image.storedName;
}

TEST (PresetBase, AloneHasNoImage)
{
    // Made from names and a revision alone, it has a null code pointer and size 0.
    PresetBaseClass bare ("Some Product", "Some Voxcard", 7);

    EXPECT_EQ (bare.getCodePtr(), nullptr);
    EXPECT_EQ (bare.getSize(), 0u);
    EXPECT_EQ (bare.getProduct(), "Some Product");
    EXPECT_EQ (bare.getPresetName(), "Some Voxcard");
    EXPECT_EQ (bare.getRevision(), 7);
}
