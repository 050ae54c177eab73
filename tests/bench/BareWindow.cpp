// A bare JUCE 7 window of the main window's size, built with the same flags
// and the same JUCE library as the programs: the baseline beside which
// scripts/bench measures the delay program's start-up and memory.

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct Filled : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::darkgrey);
        }
    };

    struct BareWindow : juce::DocumentWindow
    {
        BareWindow() : juce::DocumentWindow ("Bare window", juce::Colours::darkgrey, juce::DocumentWindow::allButtons)
        {
            setContentOwned (new Filled(), false);
            centreWithSize (500, 230);
            setVisible (true);
        }

        void closeButtonPressed() override
        {
            juce::JUCEApplication::getInstance()->systemRequestedQuit();
        }
    };

    struct BareApplication : juce::JUCEApplication
    {
        const juce::String getApplicationName() override    { return "Bare window"; }
        const juce::String getApplicationVersion() override { return "1.0"; }
        bool moreThanOneInstanceAllowed() override          { return true; }
        void initialise (const juce::String&) override      { window = std::make_unique<BareWindow>(); }
        void shutdown() override                            { window.reset(); }

        std::unique_ptr<BareWindow> window;
    };
}

START_JUCE_APPLICATION (BareApplication)
