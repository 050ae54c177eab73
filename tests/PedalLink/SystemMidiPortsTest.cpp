#include <gtest/gtest.h>

#include <memory>

#include "LinkTestSupport.h"
#include "MidiInterfaceClass.h"
#include "MidiPortLayer.h"

// The computer's own MIDI ports, on a machine that may have none at all (no
// sequencer): enumerating them prints nothing, positions past the lists open
// nothing, and a link left to these ports searches quietly and sends nothing.
TEST (SystemMidiPorts, EnumeratingPrintsNothingAndPositionsPastTheListsOpenNothing)
{
    testing::internal::CaptureStderr();

    auto ports = createSystemMidiPorts();
    ASSERT_NE (ports, nullptr);

    int outputs = 0, inputs = 0;
    for (int i = 0; i < 20; ++i)
    {
        outputs = ports->refreshOutputs().size();
        inputs = ports->refreshInputs().size();
    }

    EXPECT_EQ (ports->openOutput (outputs), nullptr);
    EXPECT_EQ (ports->openOutput (-1), nullptr);
    EXPECT_EQ (ports->openInput (inputs, nullptr), nullptr);
    EXPECT_EQ (ports->openInput (-1, nullptr), nullptr);

    const auto printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ (printed, "");
}

TEST (SystemMidiPorts, LinkWithoutAPortLayerUsesThemAndStaysQuietWithoutPorts)
{
    testing::internal::CaptureStderr();

    {
        auto ports = createSystemMidiPorts();
        const bool noPorts = ports->refreshOutputs().isEmpty() || ports->refreshInputs().isEmpty();

        MidiInterfaceClass link (true, true);
        unsigned char ids[] { 103, 111, 113, 0 };
        ASSERT_TRUE (link.findDeviceThread (ids));
        pumpFor (200);

        // Without a port pair there is nothing to find; where ports exist,
        // a pedal might really be there.
        if (noPorts)
        {
            EXPECT_FALSE (link.IsConnected());
            EXPECT_EQ (link.getDeviceSwSvnNo(), -1);
        }
    }

    EXPECT_EQ (testing::internal::GetCapturedStderr(), "");
}
