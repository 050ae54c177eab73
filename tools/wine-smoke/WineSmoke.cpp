// A 500x230 window with its own title bar and a close button. Its content
// shows a counter that a timer advances five times a second, so that two
// screenshots taken a moment apart differ only when the window is really
// repainted, and two pictures that went through JUCE's PNG and JPEG
// encoders and decoders, so a broken image library shows at a glance.
//
// Command line: --no-repaint-fallback leaves out the painting fix for Wine,
// to show what the window does without it. --layered-paint-log=FILE also
// shows a small window that is not opaque, as JUCE's drop shadows are, below
// the main one; it never asks to be repainted, and it appends a line to FILE
// (a Windows path; the option comes last, as the rest of the line is taken
// for the path) each time it is painted all the same.

#include "WineRepaintFallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

const juce::Colour background { 0xffd6dae1 };

// Draws a small reference picture, sends it through an image format and back.
// Returns an invalid image if either direction fails or the size changed.
juce::Image roundTrip (juce::ImageFileFormat& format)
{
    juce::Image original (juce::Image::RGB, 64, 64, true);
    {
        juce::Graphics g (original);
        g.setGradientFill (juce::ColourGradient (juce::Colours::darkred, 0.0f, 0.0f,
                                                 juce::Colours::gold, 64.0f, 64.0f, false));
        g.fillAll();
        g.setColour (juce::Colours::white);
        g.fillEllipse (16.0f, 16.0f, 32.0f, 32.0f);
    }

    juce::MemoryOutputStream encoded;
    if (! format.writeImageToStream (original, encoded))
        return {};

    juce::MemoryInputStream input (encoded.getData(), encoded.getDataSize(), false);
    auto decoded = format.decodeImage (input);
    return decoded.getBounds() == original.getBounds() ? decoded : juce::Image();
}

class SmokeContent final : public juce::Component,
                           private juce::Timer
{
public:
    explicit SmokeContent (bool fallbackActive)
        : fallbackText (fallbackActive ? "repaint fallback on" : "repaint fallback off")
    {
        juce::PNGImageFormat png;
        juce::JPEGImageFormat jpeg;
        pngPicture = roundTrip (png);
        jpegPicture = roundTrip (jpeg);
        startTimer (200);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (background);
        g.setColour (juce::Colours::black);
        g.setFont (40.0f);
        g.drawText ("Ticks: " + juce::String (ticks), 20, 10, 280, 60, juce::Justification::centredLeft);
        g.setFont (16.0f);
        g.drawText (fallbackText, 20, 70, 280, 24, juce::Justification::centredLeft);

        drawPicture (g, pngPicture, "PNG", 300);
        drawPicture (g, jpegPicture, "JPEG", 390);
    }

private:
    void timerCallback() override
    {
        ++ticks;
        repaint();
    }

    static void drawPicture (juce::Graphics& g, const juce::Image& picture, const juce::String& name, int x)
    {
        g.setColour (juce::Colours::black);
        g.setFont (16.0f);
        if (picture.isValid())
        {
            g.drawImageAt (picture, x, 20);
            g.drawText (name + " ok", x, 90, 80, 24, juce::Justification::centredLeft);
        }
        else
        {
            g.drawText (name + " failed", x, 90, 80, 24, juce::Justification::centredLeft);
        }
    }

    juce::String fallbackText;
    juce::Image pngPicture, jpegPicture;
    int ticks = 0;
};

// Windows that are not opaque become layered windows on Windows, which JUCE
// paints differently from the others; this one counts how often that happens.
class LayeredBadge final : public juce::Component
{
public:
    LayeredBadge (juce::File paintLogToUse, juce::Rectangle<int> bounds)
        : paintLog (std::move (paintLogToUse))
    {
        setOpaque (false);
        setInterceptsMouseClicks (false, false);
        setBounds (bounds);
        setVisible (true);
        addToDesktop (juce::ComponentPeer::windowIgnoresMouseClicks
                      | juce::ComponentPeer::windowIsTemporary
                      | juce::ComponentPeer::windowIgnoresKeyPresses);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::darkblue.withAlpha (0.6f));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
        paintLog.appendText ("paint\n");
    }

private:
    juce::File paintLog;
};

class SmokeWindow final : public juce::DocumentWindow
{
public:
    explicit SmokeWindow (bool fallbackActive)
        : DocumentWindow ("Fluxwright Wine Smoke", background, DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (false);
        setContentOwned (new SmokeContent (fallbackActive), false);
        centreWithSize (500, 230);
        setResizable (false, false);
        setVisible (true);
    }

    void closeButtonPressed() override
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
    }
};

class SmokeApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "Fluxwright Wine Smoke"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override          { return true; }

    void initialise (const juce::String& commandLine) override
    {
        const bool wanted = ! commandLine.contains ("--no-repaint-fallback");
        const bool active = wanted && fluxwright::installWineRepaintFallback();
        window = std::make_unique<SmokeWindow> (active);

        const auto logPath = commandLine.fromFirstOccurrenceOf ("--layered-paint-log=", false, false)
                                        .trim().unquoted();
        if (logPath.isNotEmpty())
            badge = std::make_unique<LayeredBadge> (juce::File (logPath),
                                                    juce::Rectangle<int> (window->getX(), window->getBottom() + 10, 160, 40));
    }

    void shutdown() override
    {
        badge.reset();
        window.reset();
    }

private:
    std::unique_ptr<SmokeWindow> window;
    std::unique_ptr<LayeredBadge> badge;
};

} // namespace

START_JUCE_APPLICATION (SmokeApplication)
