#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainWindow;

class Application : public juce::JUCEApplication
{
public:
    Application() = default;
    ~Application() override = default;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

    const juce::String getApplicationName() override    { return "Fluxwright by korvane"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override          { return false; }

    // A second start hands its command line over and ends; the running
    // program carries on unchanged.
    void anotherInstanceStarted (const juce::String&) override {}

private:
    MainWindow* mainWindow = nullptr;
};
