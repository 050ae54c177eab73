#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ContentComp;

// The program's one fixed-size window; its content is the main panel.
class MainWindow : public juce::DocumentWindow
{
public:
    explicit MainWindow (juce::String commandLine);
    ~MainWindow() override;

    void closeButtonPressed() override;

    ContentComp* contentComp = nullptr;

    static constexpr int width = 500;
    static constexpr int height = 230;

    // How long the close button waits for an upload to stop; the upload
    // stops before its next message, so this is only a bound.
    static constexpr int uploadStopTimeoutMs = 5000;

private:
    JUCE_DECLARE_NON_COPYABLE (MainWindow)
};
