#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A graphics context that draws nothing and records every drawing call in
// device coordinates, so that a test can check the geometry and colours of
// what a component or look-and-feel draws. Use it under a juce::Graphics:
//
//     RecordingContext recorder;
//     juce::Graphics g (recorder);
//     lookAndFeel.drawSomething (g, ...);
//     recorder.ops ...
//
// Strokes arrive as fillPath of the stroked outline, text as drawGlyph.
namespace fluxwright::testing
{
    struct RecordedOp
    {
        enum class Kind { fillRect, fillRectList, fillPath, drawImage, drawLine, drawGlyph };

        Kind kind = Kind::fillRect;
        juce::FillType fill;           // gradient points already in device coordinates
        float opacity = 1.0f;
        juce::Path path;               // the filled area in device coordinates
        juce::RectangleList<float> rects;
        juce::Rectangle<float> clip;   // the clip bounds at the time, device coordinates
        juce::Font font;
        int glyph = 0;
        juce::AffineTransform glyphTransform;

        juce::Rectangle<float> bounds() const  { return path.getBounds(); }
        juce::Colour colour() const            { return fill.colour; }
        bool isGradient() const                { return fill.isGradient(); }
        const juce::ColourGradient& gradient() const { return *fill.gradient; }
    };

    class RecordingContext : public juce::LowLevelGraphicsContext
    {
    public:
        explicit RecordingContext (juce::Rectangle<int> area = { 0, 0, 10000, 10000 });

        std::vector<RecordedOp> ops;

        // The recorded fills of one kind, in drawing order.
        std::vector<RecordedOp> opsOfKind (RecordedOp::Kind) const;
        // Everything that puts paint on the surface except glyphs.
        std::vector<RecordedOp> shapes() const;
        int glyphCount() const;
        void clear()   { ops.clear(); }

        bool isVectorDevice() const override { return false; }
        void setOrigin (juce::Point<int>) override;
        void addTransform (const juce::AffineTransform&) override;
        float getPhysicalPixelScaleFactor() override { return 1.0f; }
        bool clipToRectangle (const juce::Rectangle<int>&) override;
        bool clipToRectangleList (const juce::RectangleList<int>&) override;
        void excludeClipRectangle (const juce::Rectangle<int>&) override {}
        void clipToPath (const juce::Path&, const juce::AffineTransform&) override;
        void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override;
        bool clipRegionIntersects (const juce::Rectangle<int>&) override;
        juce::Rectangle<int> getClipBounds() const override;
        bool isClipEmpty() const override;
        void saveState() override;
        void restoreState() override;
        void beginTransparencyLayer (float) override { saveState(); }
        void endTransparencyLayer() override { restoreState(); }
        void setFill (const juce::FillType&) override;
        void setOpacity (float) override;
        void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
        void fillRect (const juce::Rectangle<int>&, bool) override;
        void fillRect (const juce::Rectangle<float>&) override;
        void fillRectList (const juce::RectangleList<float>&) override;
        void fillPath (const juce::Path&, const juce::AffineTransform&) override;
        void drawImage (const juce::Image&, const juce::AffineTransform&) override;
        void drawLine (const juce::Line<float>&) override;
        void setFont (const juce::Font&) override;
        const juce::Font& getFont() override;
        void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

    private:
        struct State
        {
            juce::AffineTransform transform;
            juce::Rectangle<float> clip;
            juce::FillType fill;
            float opacity = 1.0f;
            juce::Font font;
        };

        State state;
        std::vector<State> stack;

        RecordedOp makeOp (RecordedOp::Kind) const;
        void clipToDeviceArea (juce::Rectangle<float>);
    };

    // Checks a path against a shape given by a signed distance function
    // (negative inside, positive outside): every sample point of the area
    // that lies more than `margin` inside the shape must be in the path, and
    // every one more than `margin` outside must not. Returns a description
    // of the first mismatch, or an empty string.
    juce::String compareWithShape (const juce::Path& path,
                                   const std::function<float (juce::Point<float>)>& signedDistance,
                                   juce::Rectangle<float> area, float margin = 0.05f, float step = 0.25f);

    // The signed distance of a rectangle with a radius per corner (0 for a
    // square corner): top-left, top-right, bottom-left, bottom-right.
    float roundedBoxDistance (juce::Rectangle<float> box, float topLeft, float topRight,
                              float bottomLeft, float bottomRight, juce::Point<float> p);

    // The same with one radius for all corners.
    inline float roundedBoxDistance (juce::Rectangle<float> box, float radius, juce::Point<float> p)
    {
        return roundedBoxDistance (box, radius, radius, radius, radius, p);
    }

    // The signed distance of a circle.
    float circleDistance (juce::Point<float> centre, float radius, juce::Point<float> p);
}
