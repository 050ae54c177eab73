/*
 * Draws the window title bar and makes and places its glass buttons. The bar gets a vertical
 * gradient from a fixed grey down to the window's background colour, then the optional icon and
 * the window name, kept inside the span the buttons leave free. Buttons are built per
 * DocumentWindow button type from unit-square line shapes. Positioning lays them out from one edge
 * at a width derived from the bar height, skipping any that are null.
 */
#include "TemplateLookAndFeel.h"
#include "GlassWindowButton.h"

// LookAndFeel_V2 has a private button class of the same name; the title-bar
// buttons made here are the ones declared in GlassWindowButton.h.

void TemplateLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g,
                                                      int w, int h, int titleSpaceX, int titleSpaceW,
                                                      const juce::Image* icon, bool drawTitleTextOnLeft)
{
    const bool isActive = window.isActiveWindow();
    const auto background = window.getBackgroundColour();

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffa5aab1), 0.0f, background, (float) h));
    g.fillAll();

    const juce::Font font ((float) h * 0.65f, juce::Font::bold);
    g.setFont (font);

    int textW = font.getStringWidth (window.getName());
    int iconW = 0, iconH = 0;

    if (icon != nullptr && icon->getHeight() > 0)
    {
        iconH = (int) font.getHeight();
        // The icon is scaled to the font's height, keeping its aspect, plus a 4-pixel gap before
        // the text: a 32×32 icon at height 20 takes 24.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    // A short title is centred in the bar, but never leaves the span that
    // the buttons leave free.
    textW = juce::jmin (titleSpaceW, textW + iconW);
    int textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);

    // Example: w 400, span 0–300, textW 250 centres at 75 and ends at 325, so it moves left to 50.
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (iconW > 0)
    {
        g.setOpacity (isActive ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
        // The icon takes the start of the clamped span, so the text gets only what remains.
        textX += iconW;
        textW -= iconW;
    }

    g.setColour (background.contrasting (isActive ? 0.7f : 0.4f));
    g.drawText (window.getName(), textX, 0, textW, h, juce::Justification::centredLeft, true);
}

juce::Button* TemplateLookAndFeel::createDocumentWindowButton (int buttonType)
{
    juce::Path shape;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        // A cross in the unit square, 0.35 thick; minimise and maximise use thinner 0.25 strokes.
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, 0.35f);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, 0.35f);
        return new ::GlassWindowButton ("close", closeButtonColour, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, 0.25f);
        return new ::GlassWindowButton ("minimise", minimiseButtonColour, shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, 0.25f);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, 0.25f);

        // Shown while the window is full screen: two overlapping squares.
        juce::Path fullscreenShape;
        fullscreenShape.startNewSubPath (45.0f, 100.0f);
        fullscreenShape.lineTo (0.0f, 100.0f);
        fullscreenShape.lineTo (0.0f, 0.0f);
        fullscreenShape.lineTo (100.0f, 0.0f);
        fullscreenShape.lineTo (100.0f, 45.0f);
        fullscreenShape.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // The outline is stroked 30 units wide and the result is stored back into the same path,
        // so the button gets filled bars rather than thin lines.
        juce::PathStrokeType (30.0f).createStrokedPath (fullscreenShape, fullscreenShape);

        return new ::GlassWindowButton ("maximise", maximiseButtonColour, shape, fullscreenShape);
    }

    // Any other button type gets no button.
    return nullptr;
}

void TemplateLookAndFeel::positionDocumentWindowButtons (juce::DocumentWindow&,
                                                         int titleBarX, int titleBarY, int titleBarW, int titleBarH,
                                                         juce::Button* minimiseButton, juce::Button* maximiseButton,
                                                         juce::Button* closeButton, bool positionTitleBarButtonsOnLeft)
{
    // Buttons are seven eighths of the bar height wide: a 24-pixel bar gives 21.
    const int buttonW = titleBarH - titleBarH / 8;

    // On the right, close sits a quarter button-width (5 for 21) in from the edge, and later
    // buttons step leftward.
    int x = positionTitleBarButtonsOnLeft ? titleBarX + 4
                                          : titleBarX + titleBarW - buttonW - buttonW / 4;

    // A null button is skipped without moving x, so the next one takes its slot.
    if (closeButton != nullptr)
    {
        closeButton->setBounds (x, titleBarY, buttonW, titleBarH);
        x += positionTitleBarButtonsOnLeft ? buttonW : -(buttonW + buttonW / 4);
    }

    // On the left the order reads close, minimise, maximise.
    if (positionTitleBarButtonsOnLeft)
        std::swap (minimiseButton, maximiseButton);

    if (maximiseButton != nullptr)
    {
        maximiseButton->setBounds (x, titleBarY, buttonW, titleBarH);
        // On the right, minimise sits flush against maximise, while close is set apart by a
        // quarter width.
        x += positionTitleBarButtonsOnLeft ? buttonW : -buttonW;
    }

    if (minimiseButton != nullptr)
        minimiseButton->setBounds (x, titleBarY, buttonW, titleBarH);
}
