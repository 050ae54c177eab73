#pragma once

#include "SimulatedPedal.h"

// The one simulated pedal of a test binary or test build that links
// fluxwright_simulated_system_ports in place of the computer's MIDI ports:
// every device link built without a port layer of its own reaches this pedal.
// Tests configure it through its setters; it starts with no ports at all.
SimulatedPedal& simulatedSystemPedal();
