#include <gtest/gtest.h>

#include <atomic>

#include "LinkTestSupport.h"
#include "MidiInterfaceClass.h"
#include "SimulatedPedal.h"

// This test binary does not link the computer's MIDI ports: it defines the
// factory itself, as a test build of a whole program does, and returns a
// simulated pedal configured by its setters. A link built without a port
// layer must then find that pedal.
namespace
{
    std::atomic<int> factoryCalls { 0 };
}

std::unique_ptr<MidiPortLayer> createSystemMidiPorts()
{
    ++factoryCalls;
    auto pedal = std::make_unique<SimulatedPedal>();
    pedal->setPorts (2, 2);
    pedal->setPedalPorts (1, 1);
    pedal->setModel (111, 4242);
    return pedal;
}

TEST (LinkTimePorts, LinkBuiltWithoutPortsUsesTheFactoryTheProgramLinks)
{
    ChangeCounter changes;
    MidiInterfaceClass link (true, true);
    EXPECT_EQ (factoryCalls.load(), 1);

    link.addChangeListener (&changes);
    unsigned char ids[] { 103, 111, 113, 0 };
    ASSERT_TRUE (link.findDeviceThread (ids));

    ASSERT_TRUE (pumpUntil ([&] { return link.IsConnected() && changes.count.load() > 0; }, 5000));
    EXPECT_EQ (link.getDeviceSwSvnNo(), 4242);
}
