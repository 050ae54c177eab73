// Lays out every control the application's look draws, in real windows, so
// that the look can be seen (and screenshotted under Xvfb). It quits by
// itself after a few seconds. Not part of the program.
#include "TemplateLookAndFeel.h"

namespace
{
    // Backgrounds for the main window and for the help and update windows.
    const juce::Colour mainBackground (0xffd6dae1);
    const juce::Colour helpBackground (0xffeff2f3);

    // Three top-level menus, each opening the same one-item menu; choosing the item does nothing.
    struct MenuModel : juce::MenuBarModel
    {
        juce::StringArray getMenuBarNames() override { return { "File", "Pedal", "Help" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override
        {
            juce::PopupMenu m;
            m.addItem (1, "Upload Voxcard");
            return m;
        }
        void menuItemSelected (int, int) override {}
    };

    // The main window's content: one or more of every control the look draws, placed at fixed
    // positions within 980 by 520.
    struct Gallery : juce::Component
    {
        Gallery()
        {
            menuBar.setModel (&menuModel);
            addAndMakeVisible (menuBar);

            // All three buttons share one grey for their normal and toggled states, so toggling
            // would leave the fill unchanged.
            for (auto* b : { &upload, &ab, &help })
            {
                b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xffedeef3));
                b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffedeef3));
                addAndMakeVisible (b);
            }
            // The disabled Upload button shows the disabled look, and the tooltip on Help gives
            // the tooltip window something to show.
            upload.setEnabled (false);
            help.setTooltip ("Shows the help window");

            for (auto* p : { &progress0, &progress50, &progress100 })
                addAndMakeVisible (p);

            // Forty lines overflow the 200-pixel-high editor, which brings up its vertical
            // scrollbar.
            juce::String text;
            for (int i = 1; i <= 40; ++i)
                text << "Line " << i << ": the Retrovane delay takes its Voxcard over MIDI.\n";
            editor.setMultiLine (true);
            editor.setReadOnly (true);
            editor.setScrollbarsShown (true);
            editor.setText (text);
            addAndMakeVisible (editor);

            // Item IDs start at 1, so ID 2 selects "Lumiflex".
            combo.addItemList ({ "Retrovane", "Lumiflex", "Grand Vault", "Quaverly", "Swirlix" }, 1);
            combo.setSelectedId (2);
            comboDisabled.addItem ("Disabled", 1);
            comboDisabled.setSelectedId (1);
            comboDisabled.setEnabled (false);
            addAndMakeVisible (combo);
            addAndMakeVisible (comboDisabled);

            // dontSendNotification sets the tick without calling any listeners.
            tickOn.setToggleState (true, juce::dontSendNotification);
            tickDisabled.setToggleState (true, juce::dontSendNotification);
            tickDisabled.setEnabled (false);
            for (auto* t : { &tickOn, &tickOff, &tickDisabled })
                addAndMakeVisible (t);

            // Every slider style gets range 0 to 10 at value 6, so their thumbs sit at the same
            // relative place.
            for (auto* s : { &horizontal, &vertical, &bar, &incDec, &disabledSlider })
            {
                s->setRange (0, 10);
                s->setValue (6);
                addAndMakeVisible (s);
            }
            disabledSlider.setEnabled (false);

            addAndMakeVisible (resizer);
            setSize (980, 520);
        }

        // Clears the menu bar's pointer to the model before the members are destroyed.
        ~Gallery() override { menuBar.setModel (nullptr); }

        // All positions are fixed; only the menu bar's width and the resizer's corner follow the
        // gallery's size.
        void resized() override
        {
            menuBar.setBounds (0, 0, getWidth(), 24);
            upload.setBounds (20, 40, 130, 55);
            ab.setBounds (160, 40, 70, 55);
            help.setBounds (240, 57, 40, 20);

            progress0.setBounds (20, 110, 260, 20);
            progress50.setBounds (20, 140, 260, 20);
            progress100.setBounds (20, 170, 260, 20);

            editor.setBounds (20, 210, 400, 200);

            combo.setBounds (790, 40, 170, 24);
            comboDisabled.setBounds (790, 300, 170, 24);

            tickOn.setBounds (450, 40, 180, 24);
            tickOff.setBounds (450, 66, 180, 24);
            tickDisabled.setBounds (450, 92, 180, 24);

            horizontal.setBounds (450, 210, 250, 40);
            bar.setBounds (450, 260, 250, 24);
            incDec.setBounds (450, 294, 160, 28);
            disabledSlider.setBounds (450, 332, 250, 40);
            vertical.setBounds (720, 40, 50, 330);

            resizer.setBounds (getWidth() - 20, getHeight() - 20, 20, 20);
        }

        MenuModel menuModel;
        juce::MenuBarComponent menuBar;
        juce::TextButton upload { "Upload" }, ab { "A / B" }, help { "Help" };
        // The progress bars keep references to these doubles, so they are declared, and therefore
        // built, before the bars.
        double value0 = 0.0, value50 = 0.5, value100 = 1.0;
        juce::ProgressBar progress0 { value0 }, progress50 { value50 }, progress100 { value100 };
        juce::TextEditor editor;
        juce::ComboBox combo, comboDisabled;
        juce::ToggleButton tickOn { "Ticked" }, tickOff { "Not ticked" }, tickDisabled { "Disabled, ticked" };
        juce::Slider horizontal { juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight };
        juce::Slider vertical { juce::Slider::LinearVertical, juce::Slider::TextBoxBelow };
        juce::Slider bar { juce::Slider::LinearBar, juce::Slider::TextBoxLeft };
        juce::Slider incDec { juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft };
        juce::Slider disabledSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
        // A default constrainer with the gallery itself (this) as the target that the corner
        // resizer resizes.
        juce::ComponentBoundsConstrainer constrainer;
        juce::ResizableCornerComponent resizer { this, &constrainer };
    };

    struct Window : juce::DocumentWindow
    {
        // Each window uses the look's own title bar, is resizable by its border rather than a
        // corner resizer, and shows itself at once.
        Window (const juce::String& name, juce::Colour background, int buttons, juce::Rectangle<int> bounds)
            : juce::DocumentWindow (name, background, buttons)
        {
            setUsingNativeTitleBar (false);
            setResizable (true, false);
            setBounds (bounds);
            setVisible (true);
        }

        // Closing any of the windows quits the whole showcase.
        void closeButtonPressed() override { juce::JUCEApplication::quit(); }
    };

    struct Showcase : juce::JUCEApplication, juce::Timer
    {
        const juce::String getApplicationName() override    { return "Fluxwright look showcase"; }
        const juce::String getApplicationVersion() override { return "1.0"; }

        void initialise (const juce::String& commandLine) override
        {
            // The look is made the default before any window or control exists, so all of them
            // draw with it.
            juce::LookAndFeel::setDefaultLookAndFeel (&laf);
            // Tooltips appear after the mouse rests for 700 milliseconds.
            tooltips = std::make_unique<juce::TooltipWindow> (nullptr, 700);

            main = std::make_unique<Window> ("Fluxwright Retrovane", mainBackground,
                                             juce::DocumentWindow::closeButton, juce::Rectangle<int> (10, 10, 1000, 560));
            // Made after the look became the default: a text editor keeps the
            // text colour it had when its text was set.
            gallery = std::make_unique<Gallery>();
            // Not owned: the application's unique_ptr keeps the gallery, and shutdown destroys the
            // window first.
            main->setContentNonOwned (gallery.get(), false);

            // Each label is handed to its window by setContentOwned, which deletes it, so it is
            // created with new and not kept.
            auto* helpText = new juce::Label ({}, "Help window: minimise, maximise and close.");
            helpWindow = std::make_unique<Window> ("Retrovane Help", helpBackground, juce::DocumentWindow::allButtons,
                                                   juce::Rectangle<int> (10, 590, 700, 230));
            helpWindow->setContentOwned (helpText, false);

            auto* updateText = new juce::Label ({}, "Firmware update window.");
            updateWindow = std::make_unique<Window> ("Firmware update needed, please update the pedal first",
                                                     helpBackground, juce::DocumentWindow::allButtons,
                                                     juce::Rectangle<int> (730, 590, 380, 230));
            updateWindow->setContentOwned (updateText, false);
            // Toggled on so the maximise button is drawn in its maximised state without resizing
            // the window.
            updateWindow->getMaximiseButton()->setToggleState (true, juce::dontSendNotification);

            // The text editor's right-click menu, opened beside the main window.
            juce::PopupMenu menu;
            // Cut and Paste are added disabled and Select All ticked, so both of those item looks
            // appear.
            menu.addItem (1, "Cut", false);
            menu.addItem (2, "Copy");
            menu.addItem (3, "Paste", false);
            menu.addSeparator();
            menu.addItem (4, "Select All", true, true);
            menu.addItem (5, "Undo");
            // A 1 by 1 target at screen x 1030 opens the menu just right of the main window, which
            // ends at x 1010.
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 1030, 40, 1, 1 }));

            // And a combo box's drop-down list.
            gallery->combo.showPopup();

            // The command line read as a whole number gives the run time in seconds; zero,
            // negative or unreadable input falls back to 6.
            const int seconds = commandLine.getIntValue();
            startTimer (1000 * (seconds > 0 ? seconds : 6));
        }

        // Menus are dismissed first and the windows destroyed before the gallery they show. The
        // default look is cleared last, once no component uses it.
        void shutdown() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            updateWindow = nullptr;
            helpWindow = nullptr;
            main = nullptr;
            gallery = nullptr;
            tooltips = nullptr;
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        // Asks the application to quit, which leads to shutdown.
        void timerCallback() override { quit(); }

        TemplateLookAndFeel laf;
        std::unique_ptr<juce::TooltipWindow> tooltips;
        std::unique_ptr<Gallery> gallery;
        std::unique_ptr<Window> main, helpWindow, updateWindow;
    };
}

START_JUCE_APPLICATION (Showcase)
