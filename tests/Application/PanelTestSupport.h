#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BasicSysexProtocolClass.h"
#include "BrannHelpWindowClass.h"
#include "BrannUpdateSwWindowClass.h"
#include "ContentComp.h"
#include "LinkTestSupport.h"
#include "MidiInterfaceClass.h"
#include "PresetBaseClass.h"
#include "SimulatedSystemPorts.h"

// The Upload button's four looks. Anything else (for example red text on a
// "Not connected" button) is "mixed".
enum class UploadLook { notConnected, ready, busy, released, mixed };

const char* nameOf (UploadLook look);
UploadLook uploadLookOf (ContentComp& panel);

// A main panel on the process's simulated pedal, as the main window holds it:
// 492 x 196 pixels (the window's 500 x 230 less its title bar and border).
// The pedal sits on output 0 and input 0 and starts with no ports, so the
// link finds nothing until linkUp.
class PanelHarness
{
public:
    PanelHarness (std::uint8_t pedalModelId, std::int32_t firmwareNumber);
    ~PanelHarness();

    // The ports appear and the pedal answers; returns once the link reports a
    // connection and that report has reached the panel.
    bool linkUp();

    // The pedal's ports vanish: the link drops the connection without a
    // report. Returns once the link no longer reports a connection.
    bool linkDown();

    // The pedal stops answering and a stray message arrives on its input:
    // the link reports no connection. Returns once that report has reached
    // the panel. Needs the link connected (its input open).
    bool strayMessage();

    // A click, as JUCE delivers it (ignored while the button is disabled).
    void click (juce::Button& button);

    // Waits for a running upload to end.
    bool uploadDone();

    // What the pedal received since the harness was built.
    std::vector<std::vector<std::uint8_t>> received() const;

    SimulatedPedal& pedal;
    std::unique_ptr<ContentComp> panel;
    ChangeCounter linkReports;

private:
    std::size_t receivedBefore = 0;
};

bool isVoxcard (const std::vector<std::uint8_t>& message);
bool isAbToggle (const std::vector<std::uint8_t>& message);
int countOf (const std::vector<std::vector<std::uint8_t>>& messages, bool (*which) (const std::vector<std::uint8_t>&));
