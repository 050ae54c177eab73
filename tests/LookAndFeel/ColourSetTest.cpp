/*
 * Pins the colours the template look-and-feel hands out, comparing each exact ARGB value with
 * colourIs. The first test reads colours through findColour by framework colour id. The second
 * reads roles that are exposed only as getter methods, including the title-bar button colours. A
 * failing role is named in the message by the string stored beside it.
 */
#include "DrawingChecks.h"

using namespace fluxwright::testing;

namespace
{
    // The role name for failure messages, the colour id to look up, and the expected ARGB value.
    struct IdRole { const char* role; int colourId; juce::uint32 value; };

    // Every role a framework control reads, with the value the application
    // shows. Roles that keep the base look's value are listed too: a change
    // of base class would show up here.
    const IdRole idRoles[] = {
        { "comboBoxOutlineColour",          juce::ComboBox::outlineColourId,                 0xb2808080 },
        { "scrollbarBackgroundColour",      juce::ScrollBar::backgroundColourId,             0x00000000 },
        { "scrollbarThumbColour",           juce::ScrollBar::thumbColourId,                  0xffffffff },
        { "sliderBackgroundColour",         juce::Slider::backgroundColourId,                0xffffffff },
        { "sliderTextBoxOutlineColour",     juce::Slider::textBoxOutlineColourId,            0xb2808080 },
        { "progressBarBackgroundColour",    juce::ProgressBar::backgroundColourId,           0xffedeef3 },
        { "progressBarForegroundColour",    juce::ProgressBar::foregroundColourId,           0xffd3d3d3 },
        { "tooltipBackgroundColour",        juce::TooltipWindow::backgroundColourId,         0xffffffff },
        { "menuBackgroundColour",           juce::PopupMenu::backgroundColourId,             0xffffffff },
        { "menuHighlightedTextColour",      juce::PopupMenu::highlightedTextColourId,        0xffffffff },
        { "menuHighlightColour",            juce::PopupMenu::highlightedBackgroundColourId,  0xb2808080 },
        { "focusedOutlineColour",           juce::TextEditor::focusedOutlineColourId,        0xb2808080 },
        { "menuTextColour",                 juce::PopupMenu::textColourId,                   0xff000000 },
        { "tooltipTextColour",              juce::TooltipWindow::textColourId,               0xff000000 },
        { "tooltip border",                 juce::TooltipWindow::outlineColourId,            0x4c000000 },
        { "comboBoxBackgroundColour",       juce::ComboBox::backgroundColourId,              0xffffffff },
    };
}

TEST (TemplateLookAndFeelColours, RolesReadByFrameworkControls)
{
    TemplateLookAndFeel laf;

    // The comparison is exact, so a change of even one alpha step fails.
    for (auto& r : idRoles)
        EXPECT_TRUE (colourIs (laf.findColour (r.colourId), r.value)) << r.role;
}

TEST (TemplateLookAndFeelColours, RolesWithoutAColourIdAndTitleBarButtonColours)
{
    TemplateLookAndFeel laf;

    // Pairs each getter's result with its role name. The expected values are kept in a parallel
    // array below.
    const std::pair<const char*, juce::Colour> members[] = {
        { "accentColour",                      laf.getAccentColour() },
        { "comboBoxListHighlightColour",       laf.getComboBoxListHighlightColour() },
        { "comboBoxListHighlightedTextColour", laf.getComboBoxListHighlightedTextColour() },
        { "comboBoxListTextColour",            laf.getComboBoxListTextColour() },
        { "comboBoxListBackgroundColour",      laf.getComboBoxListBackgroundColour() },
        { "minimiseButtonColour",              laf.getMinimiseButtonColour() },
        { "maximiseButtonColour",              laf.getMaximiseButtonColour() },
        { "closeButtonColour",                 laf.getCloseButtonColour() },
    };
    // These are indexed in the same order as members. A new role needs its value at the same
    // position in both arrays.
    const juce::uint32 expected[] = { 0xb2808080, 0xb2808080, 0xffffffff, 0xff000000, 0xffffffff,
                                      0xffeff2f3, 0xff9299a5, 0xffedeef3 };

    for (size_t i = 0; i < std::size (members); ++i)
        EXPECT_TRUE (colourIs (members[i].second, expected[i])) << members[i].first;
}
