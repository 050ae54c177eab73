#include "MainWindow.h"

#include "BasicSysexProtocolClass.h"
#include "ContentComp.h"
#include "PresetBaseClass.h"

MainWindow::MainWindow (juce::String commandLine)
    : juce::DocumentWindow ({}, juce::Colour (0xffd6dae1), juce::DocumentWindow::closeButton, true)
{
    // The title bar is the program's own, drawn by its look-and-feel.
    setUsingNativeTitleBar (false);

    contentComp = new ContentComp (this, commandLine);
    setResizable (true, false);
    setContentOwned (contentComp, false);

    auto* preset = contentComp->getPreset();
    setName (preset->getProduct() + " Voxcard: " + preset->getPresetName());
    setVisible (true);
}

MainWindow::~MainWindow()
{
    // The panel goes while this is still a whole window. Deleting it changes
    // the default look, which restyles every window on the desktop; left to
    // the base class, that would happen after the title-bar buttons are gone,
    // and the window, asking for other style flags, would get a new native
    // window while the program quits.
    clearContentComponent();
    contentComp = nullptr;
}

void MainWindow::closeButtonPressed()
{
    // This runs on the message thread, which holds the message-manager lock;
    // an upload asked to exit gives up waiting for that lock, so the wait
    // ends as soon as the message being sent has gone out.
    if (contentComp != nullptr && contentComp->protocol != nullptr)
    {
        contentComp->protocol->signalThreadShouldExit();
        contentComp->protocol->waitForThreadToExit (uploadStopTimeoutMs);
    }

    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
