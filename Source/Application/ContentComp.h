#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "TemplateLookAndFeel.h"

class MainWindow;
class MidiInterfaceClass;
class BasicSysexProtocolClass;
class PresetBaseClass;
class BrannHelpWindowClass;
class BrannUpdateSwWindowClass;

// The main window's content: the product picture, the line naming the
// Voxcard, the progress bar and the Upload, "A / B" and "Help" buttons. It
// owns the device link, the upload protocol and the product definition, and
// turns the link's connection reports and the protocol's progress into what
// the user sees.
class ContentComp : public juce::Component,
                    public juce::Button::Listener,
                    public juce::ChangeListener
{
public:
    ContentComp (MainWindow* owner, juce::String commandLine);
    ~ContentComp() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    PresetBaseClass* getPreset() const noexcept { return preset; }

    // Reads the pedal's firmware number into firmwareNumber and says whether
    // it is too old for this build's model.
    bool RequireSwUpdate (int& firmwareNumber);

    BrannHelpWindowClass* helpWindow = nullptr;
    BrannUpdateSwWindowClass* updateWindow = nullptr;
    MidiInterfaceClass* deviceLink = nullptr;
    BasicSysexProtocolClass* protocol = nullptr;
    juce::TextButton* uploadButton = nullptr;
    juce::TextButton* abButton = nullptr;
    juce::ProgressBar* progressBar = nullptr;
    double progress = 0.0;
    juce::TextButton* helpButton = nullptr;
    juce::Label* label = nullptr;
    PresetBaseClass* preset = nullptr;

private:
    void showNotConnected();
    void showReady();

    TemplateLookAndFeel lookAndFeel;
    juce::Image picture;
    juce::TooltipWindow tooltipWindow { nullptr, 700 };

    // The connection state read at the end of the latest report of the
    // device link; the firmware gate runs only on a report that follows one
    // without a connection.
    bool LastConnectionVal = false;

    JUCE_DECLARE_NON_COPYABLE (ContentComp)
};
