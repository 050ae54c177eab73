/*
 * Builds and drives the main panel. It creates the product definition, device link and upload
 * protocol, listens to the link and the protocol, and turns their reports into the Upload button's
 * state and the progress bar. Each fresh connection runs a firmware check before Upload is
 * enabled, and protocol reports copy their progress into the value the bar watches. The destructor
 * tears things down in a fixed order: default look, protocol, children, then the owned windows and
 * preset.
 */
#include "ContentComp.h"

#include "BasicSysexProtocolClass.h"
#include "BrannHelpWindowClass.h"
#include "BrannUpdateSwWindowClass.h"
#include "MidiInterfaceClass.h"
#include "ModelTables.h"
#include "PedalMessages.h"
#include "PresetBaseClass.h"

namespace
{
    const juce::Colour buttonBackground { 0xffedeef3 };

    const juce::String notConnectedText    { "Not connected" };
    const juce::String notConnectedTooltip { "Connect a device" };
    const juce::String readyText           { "Upload" };
    const juce::String readyTooltip        { "Click here to upload the Voxcard" };

    // Sets both text colour ids so the label keeps one colour whether the button is toggled or
    // not.
    void setTextColour (juce::TextButton& b, juce::Colour c)
    {
        b.setColour (juce::TextButton::textColourOffId, c);
        b.setColour (juce::TextButton::textColourOnId, c);
    }
}

ContentComp::ContentComp (MainWindow*, juce::String)
{
    // The look becomes every window's default at once, which also restyles
    // the main window that is already on the desktop.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    // Order matters: the protocol takes the device link and preset, and the help window reads the
    // preset's revision, so both must exist first.
    preset = createBuildPreset();
    deviceLink = new MidiInterfaceClass (true, true);
    protocol = new BasicSysexProtocolClass (deviceLink, preset);
    helpWindow = new BrannHelpWindowClass (preset->getRevision());
    updateWindow = new BrannUpdateSwWindowClass();

    addAndMakeVisible (deviceLink);

    protocol->addChangeListener (this);
    deviceLink->addChangeListener (this);

    // A model id with no picture leaves the image null, and paint then draws nothing.
    const auto pictureData = productPictureFor (preset->getProductSysexModelID());
    if (pictureData.data != nullptr)
        picture = juce::ImageFileFormat::loadFrom (pictureData.data, (size_t) pictureData.size);

    label = new juce::Label ({}, "This application will upload the " + preset->getPresetName()
                                   + " Voxcard to your " + preset->getProduct() + " pedal.");
    addAndMakeVisible (label);

    auto makeButton = [this] (const juce::String& text, const juce::String& tooltip)
    {
        auto* b = new juce::TextButton (text, tooltip);
        addAndMakeVisible (b);
        b->addListener (this);
        return b;
    };

    // Upload starts disabled; only a connection report or an A / B toggle enables it.
    uploadButton = makeButton (notConnectedText, notConnectedTooltip);
    uploadButton->setEnabled (false);
    abButton = makeButton ("A / B", "Toggle between new and old Voxcards");
    helpButton = makeButton ("Help", "Procedure explanation");

    for (auto* b : { uploadButton, abButton, helpButton })
    {
        b->setColour (juce::TextButton::buttonColourId, buttonBackground);
        b->setColour (juce::TextButton::buttonOnColourId, buttonBackground);
        setTextColour (*b, juce::Colours::black);
    }

    // The progress bar keeps a reference to this member, so writing progress is enough to move it,
    // and the member must outlive the bar.
    progress = 0.0;
    progressBar = new juce::ProgressBar (progress);
    addAndMakeVisible (progressBar);

    deviceLink->findDeviceThread (const_cast<unsigned char*> (KnownIDs));
}

ContentComp::~ContentComp()
{
    // Nothing may keep using the look as the default once it is gone. It
    // stops being the default first, while everything is still whole: the
    // change restyles every window on the desktop, and the main window, which
    // is deleting this panel, lays its content out again and so calls
    // resized() here.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    // The protocol's thread sends through the device link and reads the
    // product definition, so it goes first.
    delete protocol;
    protocol = nullptr;

    // Deletes the device link, buttons, progress bar and label, all of them children; nulling the
    // label then makes any later resized() return early.
    deleteAllChildren();
    deviceLink = nullptr;
    uploadButton = abButton = helpButton = nullptr;
    progressBar = nullptr;
    label = nullptr;

    // The preset goes only after the protocol, which reads it, has been deleted.
    delete preset;
    preset = nullptr;
    delete helpWindow;
    helpWindow = nullptr;
    delete updateWindow;
    updateWindow = nullptr;
    picture = {};
}

void ContentComp::paint (juce::Graphics& g)
{
    // Centres the picture: a 300-pixel-wide image in a 500-pixel panel is drawn at x = 250 - 150 =
    // 100.
    if (picture.isValid())
        g.drawImageAt (picture, getWidth() / 2 - picture.getWidth() / 2,
                                getHeight() / 2 - picture.getHeight() / 2);
}

void ContentComp::resized()
{
    // Nothing to lay out once the destructor has deleted the children.
    if (label == nullptr)
        return;

    const int w = getWidth();

    label->setBounds (10, 5, w - 20, 50);
    helpButton->setBounds (10, 168, 40, 20);
    uploadButton->setBounds (10, 85, 130, 55);
    abButton->setBounds (150, 85, 70, 55);
    progressBar->setBounds (10, 55, w - 20, 20);

    helpWindow->centreWithSize (700, 250);
    updateWindow->centreWithSize (380, 180);
}

void ContentComp::buttonClicked (juce::Button* button)
{
    if (button == uploadButton)
    {
        // A click while disconnected does nothing; otherwise progress restarts from zero and the
        // button stays disabled until the A / B button or a reconnection enables it.
        if (deviceLink->IsConnected())
        {
            progress = 0.0;
            protocol->Upload();
            uploadButton->setEnabled (false);
        }
    }
    else if (button == helpButton)
    {
        helpWindow->setVisible (! helpWindow->isVisible());
        helpWindow->centreWithSize (700, 250);
    }
    else if (button == abButton)
    {
        if (deviceLink->IsConnected())
        {
            // Only the model id's low eight bits go into the message; an id of 107 passes
            // unchanged.
            auto toggle = PedalMessages::makeAbToggle ((std::uint8_t) (preset->getProductSysexModelID() & 0xff));

            if (deviceLink->IsConnected())
                deviceLink->Tx (toggle.data(), (unsigned long) toggle.size());

            uploadButton->setEnabled (true);
            progress = 0.0;
        }
    }
}

bool ContentComp::RequireSwUpdate (int& firmwareNumber)
{
    // Example: a chorus model (104) needs 1275, so a reported 1270 gives true; a delay model needs
    // 0, so -1 gives true and any number from 0 up gives false; a model without an entry never
    // needs an update.
    firmwareNumber = deviceLink->getDeviceSwSvnNo();
    const auto minimum = firmwareMinimumFor (preset->getProductSysexModelID());
    return minimum.applies && firmwareNumber < minimum.lowest;
}

void ContentComp::showNotConnected()
{
    uploadButton->setEnabled (false);
    uploadButton->setButtonText (notConnectedText);
    setTextColour (*uploadButton, juce::Colours::black);
    uploadButton->setTooltip (notConnectedTooltip);
}

void ContentComp::showReady()
{
    uploadButton->setEnabled (true);
    uploadButton->setButtonText (readyText);
    setTextColour (*uploadButton, juce::Colours::red);
    uploadButton->setTooltip (readyTooltip);
}

void ContentComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A lost connection always resets the button; the firmware gate and the ready state are
    // considered only when the previous report had no connection.
    if (source == static_cast<juce::ChangeBroadcaster*> (deviceLink))
    {
        if (! deviceLink->IsConnected())
        {
            showNotConnected();
        }
        else if (! LastConnectionVal)
        {
            int firmwareNumber = 0;

            if (RequireSwUpdate (firmwareNumber) && ! updateWindow->isVisible())
            {
                updateWindow->setVisible (true);
                updateWindow->centreWithSize (380, 180);
            }
            else if (! uploadButton->isEnabled())
            {
                showReady();
            }
        }

        // Recorded after handling, so the next report can tell a fresh connection from a repeated
        // one.
        LastConnectionVal = deviceLink->IsConnected();
    }
    else if (protocol != nullptr && source == static_cast<juce::ChangeBroadcaster*> (protocol))
    {
        // On the protocol's thread this runs under the message-manager lock,
        // so the progress bar never reads the value while it changes.
        progress = protocol->getProgress();
    }

    repaint();
}
