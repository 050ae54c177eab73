/*
 * Helpers for panel tests: reading the Upload button's look, a harness that builds a ContentComp
 * on the simulated pedal and drives its link by changing the pedal's ports and answers, and
 * filters over what the pedal received. linkReports is added as a listener after the panel, so
 * once its count rises the panel has had the same report. Each wait pumps the message loop for up
 * to 5000 ms and returns whether its condition came true.
 */
#include "PanelTestSupport.h"

#include "PedalMessages.h"

// mixed breaks out to the shared return, so a value outside the listed ones is named "mixed" as
// well.
const char* nameOf (UploadLook look)
{
    switch (look)
    {
        case UploadLook::notConnected: return "not connected";
        case UploadLook::ready:        return "ready";
        case UploadLook::busy:         return "busy";
        case UploadLook::released:     return "released";
        case UploadLook::mixed:        break;
    }
    return "mixed";
}

// A face needs the text, both text colours and the tooltip to match. The enabled state then splits
// each face in two: for example, "Upload" in red on a disabled button is busy.
UploadLook uploadLookOf (ContentComp& panel)
{
    auto& b = *panel.uploadButton;
    const auto text = b.getButtonText();
    const auto colour = b.findColour (juce::TextButton::textColourOffId);
    const auto onColour = b.findColour (juce::TextButton::textColourOnId);
    const auto tip = b.getTooltip();

    const bool notConnectedFace = text == "Not connected" && colour == juce::Colour (0xff000000)
                                   && onColour == colour && tip == "Connect a device";
    const bool uploadFace = text == "Upload" && colour == juce::Colour (0xffff0000)
                             && onColour == colour && tip == "Click here to upload the Voxcard";

    if (notConnectedFace)
        return b.isEnabled() ? UploadLook::released : UploadLook::notConnected;
    if (uploadFace)
        return b.isEnabled() ? UploadLook::ready : UploadLook::busy;
    return UploadLook::mixed;
}

// Ports, model, answer and a zero send delay are set before the panel exists, so its link starts
// with nothing to find. receivedBefore keeps received() from returning what earlier tests sent to
// this process-wide pedal.
PanelHarness::PanelHarness (std::uint8_t pedalModelId, std::int32_t firmwareNumber)
    : pedal (simulatedSystemPedal())
{
    pedal.setPorts (0, 0);
    pedal.setPedalPorts (0, 0);
    pedal.setModel (pedalModelId, firmwareNumber);
    pedal.setAnswer (SimulatedPedal::Answer::versionReply);
    pedal.setSendDelay (0);
    receivedBefore = pedal.receivedCount();

    panel = std::make_unique<ContentComp> (nullptr, juce::String());
    panel->setSize (492, 196);
    // Added after the panel, so a report has reached the panel once it
    // reaches this counter.
    panel->deviceLink->addChangeListener (&linkReports);
}

PanelHarness::~PanelHarness()
{
    // The listener comes off before the panel and its deviceLink are destroyed. The null check
    // covers a test that reset the panel itself.
    if (panel != nullptr)
        panel->deviceLink->removeChangeListener (&linkReports);
    panel.reset();
    // Leaves the shared pedal with no ports for the next test.
    pedal.setPorts (0, 0);
}

bool PanelHarness::linkUp()
{
    // The count is taken before the ports appear, so only a later report ends the wait.
    // IsConnected must also be true, because a report alone may announce no connection.
    const int before = linkReports.count.load();
    pedal.setAnswer (SimulatedPedal::Answer::versionReply);
    pedal.setPorts (1, 1);
    return pumpUntil ([&] { return linkReports.count.load() > before && panel->deviceLink->IsConnected(); }, 5000);
}

bool PanelHarness::linkDown()
{
    // No report comes here, so the wait polls IsConnected instead.
    pedal.setPorts (0, 0);
    return pumpUntil ([&] { return ! panel->deviceLink->IsConnected(); }, 5000);
}

bool PanelHarness::strayMessage()
{
    const int before = linkReports.count.load();
    // The pedal is silenced first, so the link's check after the stray message gets no answer and
    // the link stays disconnected.
    pedal.setAnswer (SimulatedPedal::Answer::silent);
    pedal.sendFromInput (0, { 0x90, 0x40, 0x7f });
    return pumpUntil ([&] { return linkReports.count.load() > before && ! panel->deviceLink->IsConnected(); }, 5000);
}

void PanelHarness::click (juce::Button& button)
{
    button.triggerClick();
    pumpFor (20);
}

bool PanelHarness::uploadDone()
{
    // The upload runs on the protocol's thread, so it counts as done once that thread stops.
    return pumpUntil ([&] { return ! panel->protocol->isThreadRunning(); }, 5000);
}

std::vector<std::vector<std::uint8_t>> PanelHarness::received() const
{
    std::vector<std::vector<std::uint8_t>> messages;
    const auto all = pedal.received();
    // Starts at the count taken in the constructor.
    for (std::size_t i = receivedBefore; i < all.size(); ++i)
        messages.push_back (all[i].bytes);
    return messages;
}

bool isVoxcard (const std::vector<std::uint8_t>& m)
{
    // A Voxcard is longer than a short message with command byte 0x02. An A/B toggle below is
    // exactly short-message length with 0x16.
    return m.size() > (std::size_t) PedalMessages::shortMessageLength && m[PedalMessages::commandIndex] == 0x02;
}

bool isAbToggle (const std::vector<std::uint8_t>& m)
{
    return m.size() == (std::size_t) PedalMessages::shortMessageLength && m[PedalMessages::commandIndex] == 0x16;
}

int countOf (const std::vector<std::vector<std::uint8_t>>& messages, bool (*which) (const std::vector<std::uint8_t>&))
{
    int n = 0;
    for (const auto& m : messages)
        n += which (m) ? 1 : 0;
    return n;
}
