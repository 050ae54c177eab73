/*
 * Shared test helpers. record() runs a drawing lambda on a RecordingContext and returns the
 * recorder; the other functions compare what was recorded with expected rectangles, points,
 * shapes, path elements and colours. Each comparison returns a gtest AssertionResult, so a failed
 * EXPECT_TRUE prints both the actual and the expected value. The PrintTo overloads in namespace
 * juce let gtest print juce values when EXPECT_EQ fails.
 */
#pragma once

#include "RecordingGraphics.h"
#include "TemplateLookAndFeel.h"

#include <gtest/gtest.h>

#include <vector>

// Small helpers shared by the look-and-feel's tests.
namespace fluxwright::testing
{
    using Kind = RecordedOp::Kind;

    // Runs a drawing call on a recorder whose clip is the given area.
    template <typename DrawFn>
    RecordingContext record (juce::Rectangle<int> area, DrawFn&& draw)
    {
        RecordingContext recorder (area);
        {
            // The Graphics lives in its own scope so that it is destroyed, ending its use of
            // recorder, before recorder is returned.
            juce::Graphics g (recorder);
            draw (g);
        }
        return recorder;
    }

    inline ::testing::AssertionResult rectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected,
                                                float tolerance = 0.01f)
    {
        // Checks x, y, width and height separately, each within the tolerance inclusive.
        const bool ok = std::abs (actual.getX() - expected.getX()) <= tolerance
                     && std::abs (actual.getY() - expected.getY()) <= tolerance
                     && std::abs (actual.getWidth() - expected.getWidth()) <= tolerance
                     && std::abs (actual.getHeight() - expected.getHeight()) <= tolerance;

        if (ok)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "rectangle " << actual.toString() << " is not "
                                             << expected.toString();
    }

    inline ::testing::AssertionResult pointNear (juce::Point<float> actual, juce::Point<float> expected,
                                                 float tolerance = 0.01f)
    {
        // Uses straight-line distance, so the tolerance is a radius around the expected point.
        if (actual.getDistanceFrom (expected) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "point " << actual.toString() << " is not " << expected.toString();
    }

    inline ::testing::AssertionResult shapeIs (const juce::Path& path,
                                               const std::function<float (juce::Point<float>)>& distance,
                                               juce::Rectangle<float> area)
    {
        // Samples the shape over the area grown by 2 on every side, so an outline that strays
        // outside the expected box is still caught. An empty mismatch text means the path and the
        // shape agree.
        const auto mismatch = compareWithShape (path, distance, area.expanded (2.0f));

        if (mismatch.isEmpty())
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << mismatch;
    }

    // The corner points of a path made of straight lines, in drawing order.
    inline std::vector<juce::Point<float>> pathVertices (const juce::Path& path)
    {
        std::vector<juce::Point<float>> points;
        juce::Path::Iterator it (path);

        // Keeps only the end points of new sub-paths and straight lines. Curves and closePath add
        // nothing, so a closed rectangle gives each of its four corners once.
        while (it.next())
            if (it.elementType == juce::Path::Iterator::startNewSubPath
                || it.elementType == juce::Path::Iterator::lineTo)
                points.emplace_back (it.x1, it.y1);

        return points;
    }

    inline int countElements (const juce::Path& path, juce::Path::Iterator::PathElementType type)
    {
        int n = 0;
        juce::Path::Iterator it (path);

        while (it.next())
            if (it.elementType == type)
                ++n;

        return n;
    }

    inline juce::String hex (juce::Colour c)  { return "0x" + juce::String::toHexString ((int) c.getARGB()); }

    // Compares the packed ARGB value exactly, alpha included.
    inline ::testing::AssertionResult colourIs (juce::Colour actual, juce::uint32 expected)
    {
        if (actual.getARGB() == expected)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "colour " << hex (actual) << " is not "
                                             << hex (juce::Colour (expected));
    }

    // A pixel within a few steps of the expected colour on every channel.
    inline ::testing::AssertionResult pixelNear (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        // Each channel, alpha included, may differ by at most tolerance steps out of 255.
        const bool ok = std::abs (actual.getRed() - expected.getRed()) <= tolerance
                     && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
                     && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance
                     && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;

        if (ok)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "pixel " << hex (actual) << " is not near " << hex (expected);
    }

    // A stroke of thickness t along a closed outline covers the outline's
    // bounds widened by t / 2 on every side, which gives the thickness back.
    inline float strokeThickness (const RecordedOp& stroke, juce::Rectangle<float> outlineBounds)
    {
        // Only the widths are compared. An outline 36 wide whose stroke covers 37.4 gives 1.4.
        return stroke.bounds().getWidth() - outlineBounds.getWidth();
    }
}

// gtest prints juce values through these.
namespace juce
{
    // Found by argument-dependent lookup, so gtest prints these values readably instead of as raw
    // bytes.
    inline void PrintTo (const Colour& c, std::ostream* os)                { *os << fluxwright::testing::hex (c); }
    inline void PrintTo (const Rectangle<float>& r, std::ostream* os)      { *os << r.toString(); }
    inline void PrintTo (const String& s, std::ostream* os)                { *os << s; }
}
