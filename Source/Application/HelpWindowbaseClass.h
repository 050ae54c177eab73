#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A secondary window of the program: on the desktop but hidden until the main
// panel shows it, with the framework's own title bar and all three title-bar
// buttons. Closing it only hides it, so its content survives until the next
// time it is shown.
class HelpWindowbaseClass : public juce::DocumentWindow
{
public:
    HelpWindowbaseClass();
    ~HelpWindowbaseClass() override;

    void closeButtonPressed() override;

protected:
    // Gives the window its content and title; called by the derived windows
    // once their content is built.
    void setUpContent (juce::Component* content, const juce::String& title);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpWindowbaseClass)
};
