#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PanelTestSupport.h"

// The main panel of the delay build (model id 103, firmware minimum 0) on
// the simulated pedal, without a main window; the test pumps the message
// loop.
namespace
{
    enum class Step
    {
        up,             // the pedal appears and answers; its report reaches the panel
        upUnreported,   // the same, but the loop is not pumped: the report waits
        down,           // its ports vanish; the link drops it without a report
        stray,          // the pedal falls silent and a stray message arrives: a report without a connection
        upload,         // a click on the Upload button
        ab,             // a click on "A / B"
        abNow,          // "A / B" handled at once, ahead of any waiting report
        finish,         // the upload's thread has ended
        progress,       // the upload protocol announces 0.37
        pump,           // waiting messages are delivered
        closeUpdate,    // the user closes the firmware-update window
        lookBusy,       // arranged: the button looks busy (see the table)
    };

    struct Row
    {
        const char* what;
        std::int32_t firmware;
        int sendDelayMs;
        std::vector<Step> steps;
        UploadLook look;
        int voxcards;               // Voxcard messages the pedal received
        int toggles;                // A/B toggle messages it received
        bool updateWindowShows;
        double progress;
    };

    using S = Step;
    using L = UploadLook;

    // Firmware 0 passes the delay build's gate, -1 (no number known) does not.
    const Row table[] = {
        { "start",                                     0,   0, {},                                        L::notConnected, 0, 0, false, 0.0 },
        { "report with a connection: ready",           0,   0, { S::up },                                 L::ready,        0, 0, false, 0.0 },
        { "ready, report without one",                 0,   0, { S::up, S::stray },                       L::notConnected, 0, 0, false, 0.0 },
        { "ready, Upload: busy",                       0,   0, { S::up, S::upload, S::finish },           L::busy,         1, 0, false, 1.0 },
        { "busy, report without a connection",         0,   0, { S::up, S::upload, S::finish, S::stray }, L::notConnected, 1, 0, false, 1.0 },
        { "not connected after an upload, reconnect",  0,   0, { S::up, S::upload, S::finish, S::stray, S::up },
                                                                                                           L::ready,        1, 0, false, 1.0 },
        // Busy with LastConnectionVal false arises only when the link drops
        // while a report is being handled; the button is arranged so.
        { "busy, report after one without: ready",     0,   0, { S::up, S::stray, S::lookBusy, S::up },   L::ready,        0, 0, false, 0.0 },
        { "released, report after one without",        0,   0, { S::up, S::stray, S::upUnreported, S::abNow, S::pump },
                                                                                                           L::released,     0, 1, false, 0.0 },
        { "dropped without a report, reconnect",       0,   0, { S::up, S::down, S::up },                 L::ready,        0, 0, false, 0.0 },
        { "dropped, Upload does nothing",              0,   0, { S::up, S::down, S::upload },             L::ready,        0, 0, false, 0.0 },
        { "dropped, A / B does nothing",               0,   0, { S::up, S::down, S::ab },                 L::ready,        0, 0, false, 0.0 },
        { "never connected, A / B does nothing",       0,   0, { S::ab },                                 L::notConnected, 0, 0, false, 0.0 },
        { "ready, A / B",                              0,   0, { S::up, S::ab },                          L::ready,        0, 1, false, 0.0 },
        { "busy, A / B: ready, bar at 0",              0,   0, { S::up, S::upload, S::finish, S::ab },    L::ready,        1, 1, false, 0.0 },
        { "busy, A / B, Upload again",                 0,   0, { S::up, S::upload, S::finish, S::ab, S::upload, S::finish },
                                                                                                           L::busy,         2, 1, false, 1.0 },
        { "progress message, not connected",           0,   0, { S::progress },                           L::notConnected, 0, 0, false, 0.37 },
        { "progress message, ready",                   0,   0, { S::up, S::progress },                    L::ready,        0, 0, false, 0.37 },
        { "progress message, busy",                    0,   0, { S::up, S::upload, S::finish, S::progress },
                                                                                                           L::busy,         1, 0, false, 0.37 },
        { "report without a connection mid-upload",    0, 400, { S::up, S::upload, S::stray, S::finish }, L::notConnected, 1, 0, false, 1.0 },

        // The firmware gate holds the button back.
        { "gate: update window, button unchanged",    -1,   0, { S::up },                                 L::notConnected, 0, 0, true,  0.0 },
        { "gate held, A / B: released",               -1,   0, { S::up, S::ab },                          L::released,     0, 1, true,  0.0 },
        { "released, A / B",                          -1,   0, { S::up, S::ab, S::ab },                   L::released,     0, 2, true,  0.0 },
        { "released, Upload: not connected",          -1,   0, { S::up, S::ab, S::upload, S::finish },    L::notConnected, 1, 1, true,  1.0 },
        { "released, report without a connection",   -1,   0, { S::up, S::ab, S::stray },                L::notConnected, 0, 1, true,  0.0 },
        { "window still showing, reconnect: ready",   -1,   0, { S::up, S::stray, S::up },                L::ready,        0, 0, true,  0.0 },
        { "window closed, reconnect: window again",   -1,   0, { S::up, S::closeUpdate, S::stray, S::up },
                                                                                                           L::notConnected, 0, 0, true,  0.0 },
        { "window closed, report with LastConnectionVal true", -1, 0, { S::up, S::closeUpdate, S::down, S::up },
                                                                                                           L::notConnected, 0, 0, false, 0.0 },
    };

    void arrangeBusy (ContentComp& panel)
    {
        auto& b = *panel.uploadButton;
        b.setButtonText ("Upload");
        b.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
        b.setColour (juce::TextButton::textColourOnId, juce::Colours::red);
        b.setTooltip ("Click here to upload the Voxcard");
        b.setEnabled (false);
    }

    bool waitWithoutPumping (const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        return true;
    }

    void run (PanelHarness& h, Step step)
    {
        auto& panel = *h.panel;

        switch (step)
        {
            case S::up:           ASSERT_TRUE (h.linkUp()); break;
            case S::down:         ASSERT_TRUE (h.linkDown()); break;
            case S::stray:        ASSERT_TRUE (h.strayMessage()); break;
            case S::upload:       h.click (*panel.uploadButton); break;
            case S::ab:           h.click (*panel.abButton); break;
            case S::abNow:        panel.buttonClicked (panel.abButton); break;
            case S::finish:       ASSERT_TRUE (h.uploadDone()); break;
            case S::progress:     panel.protocol->setProgress (0.37); break;
            case S::pump:         pumpFor (50); break;
            case S::closeUpdate:  panel.updateWindow->closeButtonPressed(); break;
            case S::lookBusy:     arrangeBusy (panel); break;
            case S::upUnreported:
                h.pedal.setAnswer (SimulatedPedal::Answer::versionReply);
                h.pedal.setPorts (1, 1);
                ASSERT_TRUE (waitWithoutPumping ([&] { return panel.deviceLink->IsConnected(); }));
                break;
        }
    }
}

TEST (ContentComp, UploadButtonTransitionTable)
{
    for (const auto& row : table)
    {
        SCOPED_TRACE (row.what);
        PanelHarness h (103, row.firmware);
        h.pedal.setSendDelay (row.sendDelayMs);

        for (auto step : row.steps)
        {
            run (h, step);
            if (testing::Test::HasFatalFailure())
                return;
        }

        EXPECT_STREQ (nameOf (uploadLookOf (*h.panel)), nameOf (row.look));
        const auto received = h.received();
        EXPECT_EQ (countOf (received, isVoxcard), row.voxcards);
        EXPECT_EQ (countOf (received, isAbToggle), row.toggles);
        EXPECT_EQ (h.panel->updateWindow->isVisible(), row.updateWindowShows);
        EXPECT_DOUBLE_EQ (h.panel->progress, row.progress);
    }
}

TEST (ContentComp, StartsWithItsControlsAsTheyAreAtStart)
{
    PanelHarness h (103, 0);
    auto& p = *h.panel;

    EXPECT_EQ (uploadLookOf (p), UploadLook::notConnected);
    EXPECT_FALSE (p.uploadButton->isEnabled());

    struct Expected { juce::TextButton* button; const char* text; const char* tooltip; };
    for (const auto& e : { Expected { p.abButton, "A / B", "Toggle between new and old Voxcards" },
                           Expected { p.helpButton, "Help", "Procedure explanation" } })
    {
        SCOPED_TRACE (e.text);
        EXPECT_TRUE (e.button->isEnabled());
        EXPECT_EQ (e.button->getButtonText(), e.text);
        EXPECT_EQ (e.button->getTooltip(), e.tooltip);
        EXPECT_EQ (e.button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff000000));
    }

    for (auto* b : { p.uploadButton, p.abButton, p.helpButton })
    {
        EXPECT_EQ (b->findColour (juce::TextButton::buttonColourId), juce::Colour (0xffedeef3));
        EXPECT_EQ (b->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffedeef3));
        EXPECT_FALSE (b->getToggleState());
    }

    EXPECT_EQ (p.progress, 0.0);
    EXPECT_FALSE (p.helpWindow->isVisible());
    EXPECT_FALSE (p.updateWindow->isVisible());

    // The children in the order they were added; the link has no size.
    ASSERT_EQ (p.getNumChildComponents(), 6);
    EXPECT_EQ (p.getChildComponent (0), static_cast<juce::Component*> (p.deviceLink));
    EXPECT_EQ (p.getChildComponent (1), p.label);
    EXPECT_EQ (p.getChildComponent (2), p.uploadButton);
    EXPECT_EQ (p.getChildComponent (3), p.abButton);
    EXPECT_EQ (p.getChildComponent (4), p.helpButton);
    EXPECT_EQ (p.getChildComponent (5), p.progressBar);
    EXPECT_TRUE (p.deviceLink->isVisible());
    EXPECT_TRUE (p.deviceLink->getBounds().isEmpty());

    // The look-and-feel is every component's default while the panel lives.
    EXPECT_NE (dynamic_cast<TemplateLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (ContentComp, LookAndFeelStopsBeingTheDefaultWithThePanel)
{
    {
        PanelHarness h (103, 0);
    }
    EXPECT_EQ (dynamic_cast<TemplateLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (ContentComp, LayoutRectanglesDependOnTheWidthOnly)
{
    PanelHarness h (103, 0);
    auto& p = *h.panel;

    struct Size { int w, h; };
    for (auto size : { Size { 492, 196 }, Size { 500, 200 }, Size { 300, 40 } })
    {
        SCOPED_TRACE (juce::String (size.w) + " x " + juce::String (size.h));
        p.setSize (size.w, size.h);
        const int w = size.w;

        EXPECT_EQ (p.label->getBounds(),        juce::Rectangle<int> (10, 5, w - 20, 50));
        EXPECT_EQ (p.helpButton->getBounds(),   juce::Rectangle<int> (10, 168, 40, 20));
        EXPECT_EQ (p.uploadButton->getBounds(), juce::Rectangle<int> (10, 85, 130, 55));
        EXPECT_EQ (p.abButton->getBounds(),     juce::Rectangle<int> (150, 85, 70, 55));
        EXPECT_EQ (p.progressBar->getBounds(),  juce::Rectangle<int> (10, 55, w - 20, 20));
    }

    // The secondary windows are sized and centred although hidden.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    struct Window { juce::Component* window; int w, h; };
    for (auto win : { Window { p.helpWindow, 700, 250 }, Window { p.updateWindow, 380, 180 } })
    {
        EXPECT_FALSE (win.window->isVisible());
        EXPECT_EQ (win.window->getBounds(), screen.withSizeKeepingCentre (win.w, win.h));
    }
}

TEST (ContentComp, HelpButtonShowsAndHidesTheHelpWindowAt700By250)
{
    PanelHarness h (103, 0);
    auto& p = *h.panel;
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    // The user moves the window between the clicks; each click puts it back.
    for (bool expectVisible : { true, false, true })
    {
        p.helpWindow->setBounds (10, 10, 200, 100);
        h.click (*p.helpButton);
        EXPECT_EQ (p.helpWindow->isVisible(), expectVisible);
        EXPECT_EQ (p.helpWindow->getBounds(), screen.withSizeKeepingCentre (700, 250));
    }
}

TEST (ContentComp, DestroyedDuringAnUploadStopsTheUploadFirst)
{
    PanelHarness h (103, 0);
    h.pedal.setSendDelay (300);
    ASSERT_TRUE (h.linkUp());
    h.click (*h.panel->uploadButton);
    ASSERT_TRUE (h.panel->protocol->isThreadRunning());

    const auto start = std::chrono::steady_clock::now();
    h.panel.reset();
    const auto took = std::chrono::steady_clock::now() - start;

    // The message being sent goes out whole; nothing after it. Then the
    // Protocol Thread, asked to exit while it waits for the message-manager
    // lock that the destroying message thread holds, gives up at once: the
    // destruction takes about the send's 300 ms, while a thread that kept
    // waiting would be ended by force after the protocol's 2000 ms.
    EXPECT_LT (took, std::chrono::milliseconds (2000));
    EXPECT_EQ (countOf (h.received(), isVoxcard), 1);
}
