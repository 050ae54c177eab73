#include "TemplateLookAndFeel.h"

void TemplateLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                const juce::Colour& backgroundColour,
                                                bool isMouseOverButton, bool isButtonDown)
{
    const int width = button.getWidth();
    const int height = button.getHeight();
    const int cornerSize = juce::jmin (juce::roundToInt (width * 0.4f), juce::roundToInt (height * 0.4f));

    juce::Path outline;
    outline.addRoundedRectangle (2.0f, 2.0f, (float) (width - 4), (float) (height - 4), (float) cornerSize);

    // Only the mouse changes the fill: a pressed button always has the mouse
    // over it, and enabled, focus and neighbours do not show here. Light
    // colours darken under the mouse and dark ones brighten.
    auto fill = backgroundColour;

    if (isMouseOverButton)
    {
        if (isButtonDown)
            fill = fill.brighter (0.4f);
        else
            fill = fill.getBrightness() > 0.5f ? fill.darker (0.1f) : fill.brighter (0.1f);
    }

    g.setColour (fill);
    g.fillPath (outline);

    g.setColour (fill.contrasting (1.0f).withAlpha (isMouseOverButton ? 0.6f : 0.4f));
    g.strokePath (outline, juce::PathStrokeType (isMouseOverButton ? 2.0f : 1.4f));
}

void TemplateLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                 juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;

    // The bevel's rectangle reaches below the editor so that its lower edge
    // is clipped away and only the top and sides show.
    const juce::Rectangle<int> bevelArea (0, 0, width, height + 2);

    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, width, height, 2);

        g.setOpacity (1.0f);
        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId).withMultipliedAlpha (0.75f);
        drawBevel (g, bevelArea.getX(), bevelArea.getY(), bevelArea.getWidth(), bevelArea.getHeight(),
                   4, shadow, shadow, true, true);
    }
    else
    {
        g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
        g.drawRect (0, 0, width, height, 1);

        g.setOpacity (1.0f);
        const auto shadow = editor.findColour (juce::TextEditor::shadowColourId);
        drawBevel (g, bevelArea.getX(), bevelArea.getY(), bevelArea.getWidth(), bevelArea.getHeight(),
                   3, shadow, shadow, true, true);
    }
}

namespace
{
    // Pop-up menus and combo-box lists share one background: a fill, faint
    // blue stripes on every third row and a thin dark border.
    void drawStripedMenuBackground (juce::Graphics& g, int width, int height,
                                    juce::Colour background, juce::Colour border)
    {
        g.fillAll (background);

        g.setColour (background.overlaidWith (juce::Colours::lightblue.withAlpha (0.17f)));

        for (int y = 0; y < height; y += 3)
            g.fillRect (0, y, width, 1);

        g.setColour (border.withAlpha (0.6f));
        g.drawRect (0, 0, width, height, 1);
    }
}

void TemplateLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    drawStripedMenuBackground (g, width, height,
                               findColour (juce::PopupMenu::backgroundColourId),
                               findColour (juce::PopupMenu::textColourId));
}

void TemplateLookAndFeel::drawComboBoxPopupBackground (juce::Graphics& g, int width, int height)
{
    drawStripedMenuBackground (g, width, height, comboBoxListBackgroundColour, comboBoxListTextColour);
}

// Menus paint through this call; a combo box's list is a menu whose target
// is the combo box, and it gets the combo-box list's colours.
void TemplateLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                              const juce::PopupMenu::Options& options)
{
    if (dynamic_cast<juce::ComboBox*> (options.getTargetComponent()) != nullptr)
        drawComboBoxPopupBackground (g, width, height);
    else
        drawPopupMenuBackground (g, width, height);
}
