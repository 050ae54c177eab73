#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Creates the read-only, word-wrapping text editor that both secondary
// windows show. Its colours are set explicitly (black on white, the
// selection and edge colours of the application's look), so that the
// windows read the same whichever look-and-feel is the default when they
// are built. The caller owns the editor.
juce::TextEditor* createHelpTextEditor();

namespace HelpTextColours
{
    inline const juce::Colour text { 0xff000000 };
    inline const juce::Colour revisionText { 0x99000000 };   // black at alpha 0.6
    inline const juce::Colour background { 0xffffffff };
    inline const juce::Colour highlight { 0x401111ee };
    inline const juce::Colour outline { 0x00000000 };
    inline const juce::Colour shadow { 0x38000000 };         // black at alpha 0.22
}

// Sets the five colours of an editor. The text colour applies only to text
// inserted afterwards; text already in the editor keeps its colour.
void setHelpTextColours (juce::TextEditor& editor, juce::Colour textColour);
