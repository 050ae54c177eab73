#include "HelpWindowbaseClass.h"

HelpWindowbaseClass::HelpWindowbaseClass()
    : juce::DocumentWindow ("Help", juce::Colour (0xffeff2f3), juce::DocumentWindow::allButtons, true)
{
    // The framework draws the title bar, so the application's look reaches it;
    // the system's own decorations would ignore that look.
    setUsingNativeTitleBar (false);
}

HelpWindowbaseClass::~HelpWindowbaseClass() = default;

void HelpWindowbaseClass::closeButtonPressed()
{
    setVisible (false);
}

void HelpWindowbaseClass::setUpContent (juce::Component* content, const juce::String& title)
{
    setResizable (true, false);
    setContentOwned (content, false);
    setName (title);
}
