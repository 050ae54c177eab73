/*
 * Builds the read-only editor both secondary windows use, setting every colour explicitly so the
 * windows ignore whichever look is the default.
 */
#include "HelpTextEditor.h"

void setHelpTextColours (juce::TextEditor& editor, juce::Colour textColour)
{
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::backgroundColourId, HelpTextColours::background);
    editor.setColour (juce::TextEditor::highlightColourId, HelpTextColours::highlight);
    editor.setColour (juce::TextEditor::outlineColourId, HelpTextColours::outline);
    editor.setColour (juce::TextEditor::shadowColourId, HelpTextColours::shadow);
}

juce::TextEditor* createHelpTextEditor()
{
    // An empty name and a password character of 0, so text shows as written.
    auto* editor = new juce::TextEditor (juce::String(), 0);
    editor->setMultiLine (true, true);
    editor->setReadOnly (true);
    setHelpTextColours (*editor, HelpTextColours::text);
    return editor;
}
