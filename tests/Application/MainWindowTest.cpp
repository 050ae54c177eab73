#include <gtest/gtest.h>

#include "MainWindow.h"
#include "PanelTestSupport.h"

// The main window of the delay build, on the simulated pedal (no ports).
TEST (MainWindow, FixedSettingsAndTitle)
{
    simulatedSystemPedal().setPorts (0, 0);
    auto window = std::make_unique<MainWindow> ("--ignored -x");

    EXPECT_EQ (window->getName(), "Retrovane Delay Voxcard: Kelstad KBexDelay");
    EXPECT_EQ (window->getBackgroundColour(), juce::Colour (0xffd6dae1));
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_NE (window->getCloseButton(), nullptr);
    EXPECT_EQ (window->getMinimiseButton(), nullptr);
    EXPECT_EQ (window->getMaximiseButton(), nullptr);
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isResizable());
    EXPECT_EQ (window->getContentComponent(), static_cast<juce::Component*> (window->contentComp));

    // The application sizes it; the panel then fills it below the title bar.
    window->centreWithSize (500, 230);
    pumpFor (50);
    EXPECT_EQ (window->contentComp->getBounds(), juce::Rectangle<int> (4, 30, 492, 196));
}

// Deleting the window deletes the panel, which stops being the default
// look's owner while the window still holds it: nothing it has deleted may
// be reached when the window lays itself out again, whichever secondary
// window has been shown.
TEST (MainWindow, DeletedAfterItsSecondaryWindowsWereShown)
{
    simulatedSystemPedal().setPorts (0, 0);

    for (int shown = 0; shown < 3; ++shown)
    {
        SCOPED_TRACE (shown);
        auto window = std::make_unique<MainWindow> (juce::String());
        window->centreWithSize (500, 230);
        if (shown == 1)
            window->contentComp->helpButton->triggerClick();
        if (shown == 2)
            window->contentComp->updateWindow->setVisible (true);
        pumpFor (50);

        window.reset();
        EXPECT_EQ (dynamic_cast<TemplateLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    }
}

// The window deletes its panel while it is still a whole window. Deleting
// the panel makes the default look change, and every window on the desktop
// restyles itself: a window whose title-bar buttons were already gone would
// ask for other style flags, and JUCE would throw its native window away and
// map a new one while the program quits. A window's hierarchy changes while
// it is on the desktop only when its native window is replaced.
TEST (MainWindow, DeletingItKeepsItsNativeWindow)
{
    struct PeerWatch : juce::ComponentListener
    {
        int replacedBeforeDeletion = 0;
        bool deleting = false;

        void componentParentHierarchyChanged (juce::Component&) override
        {
            if (! deleting)
                ++replacedBeforeDeletion;
        }

        void componentBeingDeleted (juce::Component& window) override
        {
            deleting = true;
            window.removeComponentListener (this);
        }
    };

    simulatedSystemPedal().setPorts (0, 0);
    auto window = std::make_unique<MainWindow> (juce::String());
    window->centreWithSize (500, 230);
    pumpFor (50);

    PeerWatch watch;
    window->addComponentListener (&watch);
    window.reset();

    EXPECT_TRUE (watch.deleting);
    EXPECT_EQ (watch.replacedBeforeDeletion, 0);
}
