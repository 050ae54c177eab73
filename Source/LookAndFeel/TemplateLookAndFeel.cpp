#include "TemplateLookAndFeel.h"

// The roles without a colour id start at the values the base look gives the
// corresponding controls (black list text on a white list), so the copies
// below read the same values the framework's own roles would hold.
TemplateLookAndFeel::TemplateLookAndFeel()
    : comboBoxListTextColour (juce::Colours::black),
      comboBoxListBackgroundColour (juce::Colours::white)
{
    const auto translucentGrey = juce::Colours::grey.withAlpha (0.7f);

    // The colour set, in an order where every copy follows its source.
    accentColour = translucentGrey;
    comboBoxListHighlightColour = translucentGrey;
    comboBoxListHighlightedTextColour = comboBoxListBackgroundColour;
    setColour (juce::ComboBox::outlineColourId, translucentGrey);
    setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ScrollBar::thumbColourId, juce::Colours::white);
    setColour (juce::Slider::backgroundColourId, juce::Colours::white);
    setColour (juce::Slider::textBoxOutlineColourId, findColour (juce::ComboBox::outlineColourId));
    setColour (juce::ProgressBar::backgroundColourId, juce::Colour (0xffedeef3));
    setColour (juce::ProgressBar::foregroundColourId, juce::Colours::lightgrey);
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colours::white);
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white);
    setColour (juce::PopupMenu::highlightedTextColourId, findColour (juce::PopupMenu::backgroundColourId));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, comboBoxListHighlightColour);
    setColour (juce::TextEditor::focusedOutlineColourId, accentColour);

    // The glass colours of the title-bar buttons.
    minimiseButtonColour = juce::Colour (0xffeff2f3);
    maximiseButtonColour = juce::Colour (0xff9299a5);
    closeButtonColour = juce::Colour (0xffedeef3);
}

TemplateLookAndFeel::~TemplateLookAndFeel() = default;
