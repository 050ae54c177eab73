/*
 * Draws a 500 by 200 picture of a pedal for each entry of pedalFamilies, in the family's colour,
 * with its name, effect label, knob count and sign. drawPedalPicture paints the layers in a fixed
 * order: background, shadow, jacks, housing, knobs, names, then controls, each over the ones
 * before. Every layer places itself relative to the shared housing rectangle, so moving or
 * resizing housing moves the whole pedal.
 */
#include "PedalPicture.h"

namespace
{
    // The image size; drawBackground's wash rectangle is sized from these too.
    constexpr int pictureWidth = 500;
    constexpr int pictureHeight = 200;

    // The housing: right of the buttons (which end at x 220) and below the
    // progress bar (which ends at y 75).
    const juce::Rectangle<float> housing { 300.0f, 83.0f, 150.0f, 102.0f };

    // Fonts are named rather than left to the system's choice, so that the
    // pictures come out the same on every machine set up by the project's
    // install script.
    juce::Font pictureFont (float height, int style)
    {
        return juce::Font ("DejaVu Sans", height, style);
    }

    void drawBackground (juce::Graphics& g, juce::Colour colour)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffbfcfd), 0.0f, 0.0f,
                                                 juce::Colour (0xffe8ebef), 0.0f, (float) pictureHeight, false));
        g.fillAll();

        // A faint wash of the family's colour around the pedal: an ellipse,
        // flattened so that it has faded out above the progress bar and left
        // of the buttons' right end.
        const auto centre = housing.getCentre();
        // The saved state restores the transform when the function returns, so the squash below
        // affects only the wash.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::scale (1.0f, 0.5f, centre.x, centre.y));
        // The radial gradient's radius is 160 across, and the half-height scale makes it 80 up and
        // down. With the housing centred at (375, 134), the wash fades out at x 215 and at y 54
        // and 214.
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.22f), centre.x, centre.y,
                                                 colour.withAlpha (0.0f), centre.x - 160.0f, centre.y, true));
        // In the squashed coordinates this rectangle, y -200 to 400, lands at about y -33 to 267,
        // so it still covers the picture's whole height.
        g.fillRect (juce::Rectangle<float> (0.0f, -pictureHeight, pictureWidth, 3.0f * pictureHeight));
    }

    void drawShadow (juce::Graphics& g)
    {
        // The ellipse reaches 8 units past each side of the housing and runs from y 173 to 193,
        // from 12 above the housing's bottom to 8 below it. The housing, drawn later, covers its
        // upper part.
        const auto floor = juce::Rectangle<float> (housing.getX() - 8.0f, housing.getBottom() - 12.0f,
                                                   housing.getWidth() + 16.0f, 20.0f);
        // The gradient is radial from the ellipse's centre to its right edge, so the shadow is
        // darkest in the middle and fades out at the ends.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.28f), floor.getCentreX(), floor.getCentreY(),
                                                 juce::Colours::black.withAlpha (0.0f), floor.getRight(), floor.getCentreY(), true));
        g.fillEllipse (floor);
    }

    void drawJacks (juce::Graphics& g)
    {
        // Drawn before the housing: each tab is 8 wide and starts 6 outside an edge, so the
        // housing covers its inner 2 units and 6 stick out.
        g.setColour (juce::Colour (0xff4a4d52));
        g.fillRoundedRectangle (housing.getX() - 6.0f, housing.getY() + 22.0f, 8.0f, 14.0f, 2.0f);
        g.fillRoundedRectangle (housing.getRight() - 2.0f, housing.getY() + 22.0f, 8.0f, 14.0f, 2.0f);
    }

    void drawHousing (juce::Graphics& g, juce::Colour colour)
    {
        g.setGradientFill (juce::ColourGradient (colour.brighter (0.35f), 0.0f, housing.getY(),
                                                 colour.darker (0.35f), 0.0f, housing.getBottom(), false));
        g.fillRoundedRectangle (housing, 10.0f);

        // A lit top edge and a dark outline give the box some depth.
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.drawRoundedRectangle (housing.reduced (1.5f), 9.0f, 1.0f);
        g.setColour (colour.darker (0.9f));
        g.drawRoundedRectangle (housing, 10.0f, 1.5f);
    }

    void drawKnob (juce::Graphics& g, juce::Point<float> centre, float angle)
    {
        const float r = 10.0f;
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        // The shadow is the knob's circle moved 2 units down, drawn first so the knob covers all
        // of it but a sliver at the bottom.
        g.fillEllipse (centre.x - r, centre.y - r + 2.0f, 2.0f * r, 2.0f * r);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5b5f66), centre.x, centre.y - r,
                                                 juce::Colour (0xff1d1f23), centre.x, centre.y + r, false));
        g.fillEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
        g.setColour (juce::Colour (0xffc9ccd1));
        g.drawEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r, 1.2f);

        // The pointer runs from the centre to 2.5 units inside the rim. getPointOnCircumference
        // measures the angle in radians, clockwise from the top.
        const auto tip = centre.getPointOnCircumference (r - 2.5f, angle);
        g.setColour (juce::Colours::white);
        g.drawLine (juce::Line<float> (centre, tip), 2.0f);
    }

    void drawKnobs (juce::Graphics& g, int count)
    {
        const float spacing = 40.0f;
        // The row is centred on the housing: three knobs sit at x 335, 375 and 415, two at 355 and
        // 395, all at y 102.
        const float firstX = housing.getCentreX() - spacing * (float) (count - 1) / 2.0f;
        // The array is indexed by i % 3, so a row longer than three repeats the angles.
        const float angles[] = { -2.0f, 0.6f, -0.7f };

        for (int i = 0; i < count; ++i)
            drawKnob (g, { firstX + spacing * (float) i, housing.getY() + 19.0f }, angles[i % 3]);
    }

    void drawNames (juce::Graphics& g, const PedalFamily& family)
    {
        // A 24-high strip 34 below the housing's top, inset 6 at each side, holds the name. The
        // effect label goes in a 12-high strip 20 below it.
        const auto nameArea = juce::Rectangle<float> (housing.getX() + 6.0f, housing.getY() + 34.0f, housing.getWidth() - 12.0f, 24.0f);

        g.setFont (pictureFont (19.0f, juce::Font::bold));
        // A translucent black copy 1 unit lower, under the white name, gives the text a drop
        // shadow.
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawText (family.name, nameArea.translated (0.0f, 1.0f), juce::Justification::centred, false);
        g.setColour (juce::Colours::white);
        g.drawText (family.name, nameArea, juce::Justification::centred, false);

        g.setFont (pictureFont (9.0f, juce::Font::plain).withExtraKerningFactor (0.25f));
        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.drawText (family.effect, nameArea.translated (0.0f, 20.0f).withHeight (12.0f), juce::Justification::centred, false);
    }

    juce::Path motifPath (PedalFamily::Motif motif, juce::Rectangle<float> area)
    {
        juce::Path p;
        const float midY = area.getCentreY();
        const float amp = area.getHeight() / 2.0f;

        auto addWave = [&] (float phase, float cycles)
        {
            // Each wave takes 41 evenly spaced samples across the width and starts its own
            // sub-path, so two waves are not joined.
            for (int i = 0; i <= 40; ++i)
            {
                const float t = (float) i / 40.0f;
                const juce::Point<float> pt (area.getX() + t * area.getWidth(),
                                             midY - amp * std::sin (phase + t * cycles * juce::MathConstants<float>::twoPi));
                if (i == 0) p.startNewSubPath (pt); else p.lineTo (pt);
            }
        };

        switch (motif)
        {
            case PedalFamily::Motif::echoes:
                for (int i = 0; i < 4; ++i)
                {
                    // Four circles, 8 units apart starting 3 in, shrink in radius from 4 to 1.6.
                    const float r = 4.0f - (float) i * 0.8f;
                    p.addEllipse (area.getX() + 3.0f + (float) i * 8.0f - r, midY - r, 2.0f * r, 2.0f * r);
                }
                break;
            case PedalFamily::Motif::twoWaves:
                addWave (0.0f, 1.5f);
                addWave (1.4f, 1.5f);
                break;
            case PedalFamily::Motif::swirl:
                // A spiral of 61 points whose radius grows from 1 to 1 plus the half-height over
                // 2.6 turns.
                for (int i = 0; i <= 60; ++i)
                {
                    const float t = (float) i / 60.0f;
                    const auto pt = area.getCentre().getPointOnCircumference (1.0f + t * amp, t * 2.6f * juce::MathConstants<float>::twoPi);
                    if (i == 0) p.startNewSubPath (pt); else p.lineTo (pt);
                }
                break;
            case PedalFamily::Motif::wave:
                addWave (0.0f, 2.0f);
                break;
            case PedalFamily::Motif::arcs:
                // Sound spreading out from a source at the left.
                p.addEllipse (area.getX() - 2.0f, midY - 2.0f, 4.0f, 4.0f);
                for (int i = 1; i <= 3; ++i)
                {
                    const float r = 9.0f * (float) i;
                    // Arcs of radius 9, 18 and 27 around the dot run from 0.36 to 0.64 of pi,
                    // measured clockwise from the top, so they are centred on the direction to the
                    // right.
                    p.addCentredArc (area.getX(), midY, r, r, 0.0f, 0.36f * juce::MathConstants<float>::pi,
                                     0.64f * juce::MathConstants<float>::pi, true);
                }
                break;
        }
        return p;
    }

    void drawControls (juce::Graphics& g, const PedalFamily& family)
    {
        // The bottom row sits 20 above the housing's bottom, at y 165 for the housing as it
        // stands.
        const float rowY = housing.getBottom() - 20.0f;

        // The LED, lit.
        const juce::Point<float> led (housing.getX() + 30.0f, rowY);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffff5a4a).withAlpha (0.6f), led.x, led.y,
                                                 juce::Colour (0xffff5a4a).withAlpha (0.0f), led.x + 9.0f, led.y, true));
        g.fillEllipse (led.x - 9.0f, led.y - 9.0f, 18.0f, 18.0f);
        g.setColour (juce::Colour (0xffff2a1a));
        g.fillEllipse (led.x - 3.5f, led.y - 3.5f, 7.0f, 7.0f);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.fillEllipse (led.x - 1.5f, led.y - 2.5f, 2.5f, 2.0f);

        // The footswitch: a metal button.
        const juce::Point<float> fs (housing.getCentreX(), rowY);
        const float r = 11.0f;
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillEllipse (fs.x - r, fs.y - r + 2.0f, 2.0f * r, 2.0f * r);
        // The gradient runs diagonally, lighter towards the upper left. The smaller ring drawn
        // after the outline marks the button's face.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff4f5f7), fs.x - 4.0f, fs.y - r,
                                                 juce::Colour (0xff8b9097), fs.x + 4.0f, fs.y + r, false));
        g.fillEllipse (fs.x - r, fs.y - r, 2.0f * r, 2.0f * r);
        g.setColour (juce::Colour (0xff55595f));
        g.drawEllipse (fs.x - r, fs.y - r, 2.0f * r, 2.0f * r, 1.0f);
        g.drawEllipse (fs.x - 6.0f, fs.y - 6.0f, 12.0f, 12.0f, 0.8f);

        // The family's sign.
        const auto area = juce::Rectangle<float> (housing.getRight() - 52.0f, rowY - 7.0f, 34.0f, 14.0f);
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        // The echoes sign is made of closed circles and is filled. The other signs are open lines
        // and are stroked with rounded ends.
        if (family.motif == PedalFamily::Motif::echoes)
            g.fillPath (motifPath (family.motif, area));
        else
            g.strokePath (motifPath (family.motif, area), juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

const std::vector<PedalFamily>& pedalFamilies()
{
    // Built once on the first call and kept, so the returned reference stays valid. Each entry
    // gives a file name, the name and effect label drawn on the housing, an ARGB colour, a knob
    // count and a sign.
    static const std::vector<PedalFamily> families {
        { "rv_download_ui.jpg",  "Retrovane",   "DELAY",   0xffc0602c, 3, PedalFamily::Motif::echoes },
        { "lmx_download_ui.jpg", "Lumiflex",    "CHORUS",  0xff2f80c4, 2, PedalFamily::Motif::twoWaves },
        { "swx_download_ui.jpg", "Swirlix",     "FLANGER", 0xff7a4bb5, 3, PedalFamily::Motif::swirl },
        { "qvy_download_ui.jpg", "Quaverly",    "VIBRATO", 0xff2f9161, 2, PedalFamily::Motif::wave },
        { "gvt_download_ui.jpg", "Grand Vault", "REVERB",  0xffae3446, 3, PedalFamily::Motif::arcs },
    };
    return families;
}

juce::Image drawPedalPicture (const PedalFamily& family)
{
    juce::Image image (juce::Image::RGB, pictureWidth, pictureHeight, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const juce::Colour colour (family.colour);

    drawBackground (g, colour);
    drawShadow (g);
    // The jacks must go before the housing, which hides their inner ends. The knobs, names and
    // controls go after it, on its face.
    drawJacks (g);
    drawHousing (g, colour);
    drawKnobs (g, family.knobs);
    drawNames (g, family);
    drawControls (g, family);
    return image;
}
