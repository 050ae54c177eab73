#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The application's look-and-feel: every window, control and title bar of
// the program is drawn by it. It builds on LookAndFeel_V2, whose drawing is
// kept for everything not overridden here (button text, pop-up menu items,
// tooltips, window frames, shadows, scrollbar metrics).
//
// Colour roles that a framework control reads are stored under that
// control's colour id; the roles that have no id are members below. All of
// them are fixed by the constructor and never change afterwards.
class TemplateLookAndFeel : public juce::LookAndFeel_V2
{
public:
    TemplateLookAndFeel();
    ~TemplateLookAndFeel() override;

    // Roles without a framework colour id.
    juce::Colour getAccentColour() const                       { return accentColour; }
    juce::Colour getComboBoxListHighlightColour() const        { return comboBoxListHighlightColour; }
    juce::Colour getComboBoxListHighlightedTextColour() const  { return comboBoxListHighlightedTextColour; }
    juce::Colour getComboBoxListTextColour() const             { return comboBoxListTextColour; }
    juce::Colour getComboBoxListBackgroundColour() const       { return comboBoxListBackgroundColour; }

    // The glass colours of the title-bar buttons.
    juce::Colour getMinimiseButtonColour() const               { return minimiseButtonColour; }
    juce::Colour getMaximiseButtonColour() const               { return maximiseButtonColour; }
    juce::Colour getCloseButtonColour() const                  { return closeButtonColour; }

    //==========================================================================
    // Push buttons, text editors and pop-up menus.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                             const juce::PopupMenu::Options&) override;

    //==========================================================================
    // Scrollbars.
    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                              bool isScrollbarVertical, bool isMouseOverButton, bool isButtonDown) override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
    juce::ImageEffectFilter* getScrollbarEffect() override;

    //==========================================================================
    // The progress bar and the glass shapes.
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;

    static void drawGlassLozenge (juce::Graphics&, float x, float y, float width, float height,
                                  const juce::Colour& colour, float outlineThickness,
                                  bool flatOnLeft, bool flatOnRight, bool flatOnTop, bool flatOnBottom);
    static void drawGlassSphere (juce::Graphics&, float x, float y, float diameter,
                                 const juce::Colour& colour, float outlineThickness);

    //==========================================================================
    // Window title bars.
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h,
                                     int titleSpaceX, int titleSpaceW,
                                     const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&,
                                        int titleBarX, int titleBarY, int titleBarW, int titleBarH,
                                        juce::Button* minimiseButton, juce::Button* maximiseButton,
                                        juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;

    //==========================================================================
    // Controls that no window of the program contains but that are drawn in
    // the same style wherever this look is used.
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;
    juce::ImageEffectFilter* getSliderEffect (juce::Slider&) override;
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    // A combo box's drop-down list is a pop-up menu; its background is drawn
    // here when the menu belongs to a combo box.
    void drawComboBoxPopupBackground (juce::Graphics&, int width, int height);

    // The shaded bar of slider bars and of the menu bar.
    void drawShinyButtonShape (juce::Graphics&, float x, float y, float w, float h, float maxCornerSize,
                               const juce::Colour& colour, float strokeWidth,
                               bool flatOnLeft, bool flatOnRight, bool flatOnTop, bool flatOnBottom);

private:
    juce::Colour accentColour;
    juce::Colour comboBoxListHighlightColour;
    juce::Colour comboBoxListHighlightedTextColour;
    juce::Colour comboBoxListTextColour;
    juce::Colour comboBoxListBackgroundColour;

    juce::Colour minimiseButtonColour;
    juce::Colour maximiseButtonColour;
    juce::Colour closeButtonColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplateLookAndFeel)
};
