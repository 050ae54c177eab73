/*
 * Checks what the main panel takes from the build's product row: the model id and label text, the
 * picture painted centred (or nothing when the row has none), the firmware gate that raises the
 * update window, and the bytes of the A/B toggle message whichever id the pedal answers with.
 * thisRow picks the row whose name equals expectedProductRow. Each test then builds a PanelHarness
 * from a pedal id and a firmware number, and inspects either the panel or the messages the
 * simulated pedal received.
 */
#include <gtest/gtest.h>

#include "ExpectedRow.h"
#include "PanelTestSupport.h"

// What the main panel takes from the build's row of the product table: the
// label, the picture, the firmware gate and the model id in the A/B toggle
// message. Every row's binary links this file; each checks its own row.
namespace
{
    // One firmware number the simulated pedal reports, and whether the panel must then ask for an
    // update.
    struct FirmwareCase
    {
        std::int32_t firmware;
        bool updateRequired;
    };

    struct Row
    {
        const char* row;
        int modelId;
        std::vector<std::uint8_t> answeringIds;      // the build's known ids
        const char* label;
        const char* pictureFile;                    // nullptr: no picture
        std::vector<FirmwareCase> gate;
        std::vector<std::uint8_t> abToggle;
    };

    // The int32 minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int before it is negated.
    const Row table[] = {
        { "Retrovane", 103, { 103, 111, 113 },
          "This application will upload the Kelstad KBexDelay Voxcard to your Retrovane Delay pedal.",
          "rv_download_ui.jpg", { { -1, true }, { -2147483647 - 1, true }, { 0, false }, { 1274, false } },
          { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x67, 0x16, 0xf7 } },
        { "Lumiflex", 104, { 104, 114 },
          "This application will upload the Kelstad KRioChorus Voxcard to your Lumiflex Chorus pedal.",
          "lmx_download_ui.jpg", { { -1, true }, { 0, true }, { 1274, true }, { 1275, false }, { 2000000, false } },
          { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x68, 0x16, 0xf7 } },
        { "GrandVault", 107, { 107, 110, 112 },
          "This application will upload the Kelstad KBexReverb Voxcard to your Grand Vault pedal.",
          "gvt_download_ui.jpg", { { -1, true }, { 0, false } },
          { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6b, 0x16, 0xf7 } },
        { "Quaverly", 106, { 106 },
          "This application will upload the Kelstad KJoryVibrato Voxcard to your Quaverly vibrato pedal.",
          "qvy_download_ui.jpg", { { 1274, true }, { 1275, false } },
          { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6a, 0x16, 0xf7 } },
        { "Swirlix", 105, { 105 },
          "This application will upload the Kelstad KRioFlanger Voxcard to your Swirlix Flanger pedal.",
          "swx_download_ui.jpg", { { 1274, true }, { 1275, false } },
          { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x69, 0x16, 0xf7 } },
        { "Fixture108", 108, { 108 },
          "This application will upload the Fixture Card Voxcard to your Fixture Pedal pedal.",
          nullptr, { { -1, false }, { -2147483647 - 1, false }, { 0, false } },
          { 0xf0, 0x00, 0x20, 0x1f, 0x00, 0x6c, 0x16, 0xf7 } },
    };

    const Row& thisRow()
    {
        for (const auto& r : table)
            if (juce::String (r.row) == expectedProductRow)
                return r;
        // With no matching row there is nothing valid to return, so the whole test binary stops.
        std::abort();
    }

    // Everything the panel itself paints (its children not included), on a
    // transparent image of its size.
    juce::Image paintedBy (ContentComp& panel)
    {
        // The last argument clears the image, so any nonzero pixel afterwards was painted by the
        // panel.
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        // Calling paint directly leaves the child components undrawn.
        panel.paint (g);
        return image;
    }

    bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() != 0)
                    return false;
        return true;
    }
}

TEST (ContentCompRow, ThePanelIsBuiltFromThisRow)
{
    const auto& row = thisRow();
    // Takes the first answering id, which in every row is the model id itself; firmware 0 suffices
    // because this test does not touch the gate.
    PanelHarness h (row.answeringIds.front(), 0);

    EXPECT_EQ (h.panel->getPreset()->getProductSysexModelID(), row.modelId);
    EXPECT_EQ (h.panel->label->getText(), juce::String (row.label));
    EXPECT_EQ (h.panel->label->getName(), juce::String());
    EXPECT_FALSE (h.panel->label->isEditableOnSingleClick() || h.panel->label->isEditableOnDoubleClick());
}

TEST (ContentCompRow, PaintsItsPictureCentredOrNothing)
{
    const auto& row = thisRow();
    PanelHarness h (row.answeringIds.front(), 0);

    if (row.pictureFile == nullptr)
    {
        EXPECT_TRUE (isBlank (paintedBy (*h.panel)));
        return;
    }

    // Loads the reference picture from the directory that the build defines.
    const auto expected = juce::ImageFileFormat::loadFrom (juce::File (FLUXWRIGHT_PICTURES_DIR).getChildFile (row.pictureFile));
    ASSERT_TRUE (expected.isValid());
    // The offsets below assume a 500 x 200 picture, so the test stops if the file has another
    // size.
    ASSERT_EQ (expected.getWidth(), 500);
    ASSERT_EQ (expected.getHeight(), 200);

    // Even and odd sizes: each half is truncated before the subtraction.
    struct Case { int w, h, left, top; };
    // For 491 x 195, left = 491/2 - 250 = 245 - 250 = -5 and top = 97 - 100 = -3; halving the
    // difference instead would give (-9)/2 = -4.
    for (auto c : { Case { 492, 196, -4, -2 }, Case { 491, 195, -5, -3 }, Case { 520, 210, 10, 5 } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        h.panel->setSize (c.w, c.h);
        const auto painted = paintedBy (*h.panel);

        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
            {
                // Maps each panel pixel back into the picture; pixels outside it must stay
                // transparent (0).
                const int px = x - c.left, py = y - c.top;
                const bool inside = px >= 0 && px < 500 && py >= 0 && py < 200;
                const auto want = inside ? expected.getPixelAt (px, py).getARGB() : 0u;
                // Counts mismatches instead of failing per pixel, so one expectation reports on
                // the whole image.
                wrong += painted.getPixelAt (x, y).getARGB() != want ? 1 : 0;
            }
        EXPECT_EQ (wrong, 0);
    }
}

TEST (ContentCompRow, FirmwareGate)
{
    const auto& row = thisRow();
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // An empty gate list would let the loop below pass without checking anything.
    ASSERT_FALSE (row.gate.empty());

    for (const auto& c : row.gate)
    {
        SCOPED_TRACE ("firmware " + juce::String (c.firmware));
        PanelHarness h (row.answeringIds.front(), c.firmware);
        // Moves the window off its centred place first, so the bounds check below shows that the
        // gate re-centres it at 380 x 180.
        h.panel->updateWindow->setBounds (0, 0, 100, 100);
        ASSERT_TRUE (h.linkUp());
        // Confirms the link read the firmware number that the harness gave the simulated pedal.
        EXPECT_EQ (h.panel->deviceLink->getDeviceSwSvnNo(), c.firmware);

        EXPECT_EQ (h.panel->updateWindow->isVisible(), c.updateRequired);
        EXPECT_EQ (uploadLookOf (*h.panel), c.updateRequired ? UploadLook::notConnected : UploadLook::ready);
        if (c.updateRequired)
        {
            EXPECT_EQ (h.panel->updateWindow->getBounds(), screen.withSizeKeepingCentre (380, 180));
        }

        // Seeded with a value that no gate case uses, so the check after the call shows that
        // RequireSwUpdate wrote the linked firmware into its argument.
        int firmware = 12345;
        EXPECT_EQ (h.panel->RequireSwUpdate (firmware), c.updateRequired);
        EXPECT_EQ (firmware, c.firmware);
    }
}

TEST (ContentCompRow, AbToggleCarriesTheBuildsOwnIdWhicheverIdThePedalAnswered)
{
    const auto& row = thisRow();

    // Every id the build knows must produce the same toggle bytes, those of the row.
    for (auto id : row.answeringIds)
    {
        SCOPED_TRACE ("pedal answering as " + juce::String (id));
        // Firmware 2000 is above each row's highest firmware that the gate table marks as needing
        // an update.
        PanelHarness h (id, 2000);
        ASSERT_TRUE (h.linkUp());
        h.click (*h.panel->abButton);

        std::vector<std::vector<std::uint8_t>> toggles;
        // Keeps only messages that have the toggle's length and the byte at index 6 that every
        // row's abToggle shares.
        for (const auto& m : h.received())
            if (m.size() == 8 && m[6] == 0x16)
                toggles.push_back (m);

        // One click must send exactly one toggle.
        ASSERT_EQ (toggles.size(), 1u);
        EXPECT_EQ (toggles.front(), row.abToggle);
    }
}
