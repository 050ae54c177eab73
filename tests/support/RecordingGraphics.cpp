/*
 * RecordingContext stands in for a renderer. It keeps one current State of transform, clip, fill,
 * opacity and font, plus a stack of copies for saveState and restoreState. makeOp turns each
 * drawing call into a RecordedOp by taking a snapshot of that state, and the call maps its
 * geometry into device coordinates. The clip is one device-space rectangle that clip calls can
 * only narrow, by intersecting it with the bounds of whatever they clip to. The free functions
 * check a recorded path against an exact shape by testing a grid of points against a signed
 * distance.
 */
#include "RecordingGraphics.h"

#include <cmath>

namespace fluxwright::testing
{
    // The starting clip is the whole area. There is no transform yet, so device and user
    // coordinates agree, and the fill starts as opaque black.
    RecordingContext::RecordingContext (juce::Rectangle<int> area)
    {
        state.clip = area.toFloat();
        state.fill = juce::FillType (juce::Colours::black);
    }

    // Returns copies, so a test may keep the result after clear() or after further drawing.
    std::vector<RecordedOp> RecordingContext::opsOfKind (RecordedOp::Kind kind) const
    {
        std::vector<RecordedOp> result;

        for (auto& op : ops)
            if (op.kind == kind)
                result.push_back (op);

        return result;
    }

    // Every kind except drawGlyph, drawImage included, in drawing order.
    std::vector<RecordedOp> RecordingContext::shapes() const
    {
        std::vector<RecordedOp> result;

        for (auto& op : ops)
            if (op.kind != RecordedOp::Kind::drawGlyph)
                result.push_back (op);

        return result;
    }

    int RecordingContext::glyphCount() const
    {
        return (int) opsOfKind (RecordedOp::Kind::drawGlyph).size();
    }

    // The translation comes first in the chain, so the origin moves in the caller's space before
    // the existing transform applies. With an existing scale of 2, setOrigin (10, 0) moves later
    // drawing 20 device pixels to the right.
    void RecordingContext::setOrigin (juce::Point<int> origin)
    {
        state.transform = juce::AffineTransform::translation ((float) origin.x, (float) origin.y)
                              .followedBy (state.transform);
    }

    // Like setOrigin, the new transform acts in the current user space, before the existing one.
    void RecordingContext::addTransform (const juce::AffineTransform& t)
    {
        state.transform = t.followedBy (state.transform);
    }

    // Clipping can only shrink the rectangle. Once the intersection is empty it stays empty until
    // restoreState brings back a saved clip.
    void RecordingContext::clipToDeviceArea (juce::Rectangle<float> area)
    {
        state.clip = state.clip.getIntersection (area);
    }

    bool RecordingContext::clipToRectangle (const juce::Rectangle<int>& r)
    {
        // Under a rotation the device rectangle is the bounding box of the rotated corners, so the
        // kept clip can be larger than the true one.
        clipToDeviceArea (r.toFloat().transformedBy (state.transform));
        return ! isClipEmpty();
    }

    bool RecordingContext::clipToRectangleList (const juce::RectangleList<int>& list)
    {
        // Only the bounds of the list are kept, so gaps between its rectangles stay inside the
        // clip.
        clipToDeviceArea (list.getBounds().toFloat().transformedBy (state.transform));
        return ! isClipEmpty();
    }

    void RecordingContext::clipToPath (const juce::Path& path, const juce::AffineTransform& t)
    {
        // A path clip is reduced to the bounds of the transformed path; the shape itself is not
        // kept.
        clipToDeviceArea (path.getBoundsTransformed (t.followedBy (state.transform)));
    }

    void RecordingContext::clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t)
    {
        // Only the transformed bounds of the image narrow the clip; its alpha is not looked at.
        clipToDeviceArea (image.getBounds().toFloat().transformedBy (t.followedBy (state.transform)));
    }

    bool RecordingContext::clipRegionIntersects (const juce::Rectangle<int>& r)
    {
        return state.clip.intersects (r.toFloat().transformedBy (state.transform));
    }

    juce::Rectangle<int> RecordingContext::getClipBounds() const
    {
        // Maps the device clip back through the inverse transform and rounds outward. With a scale
        // of 2 and a device clip of 0,0,15,15, this gives 0,0,8,8.
        return state.clip.transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
    }

    bool RecordingContext::isClipEmpty() const
    {
        return state.clip.isEmpty();
    }

    void RecordingContext::saveState()
    {
        // Saves a copy of the whole state, font and fill included.
        stack.push_back (state);
    }

    void RecordingContext::restoreState()
    {
        // A restore with no matching save leaves the state as it is.
        if (! stack.empty())
        {
            state = stack.back();
            stack.pop_back();
        }
    }

    void RecordingContext::setFill (const juce::FillType& fill)
    {
        state.fill = fill;
    }

    void RecordingContext::setOpacity (float opacity)
    {
        // Opacity is only recorded on each op; it is not multiplied into the fill colour.
        state.opacity = opacity;
    }

    // Each op captures the state at the time of the call, so later changes to fill or clip don't
    // alter ops already recorded.
    RecordedOp RecordingContext::makeOp (RecordedOp::Kind kind) const
    {
        RecordedOp op;
        op.kind = kind;
        op.fill = state.fill;
        op.opacity = state.opacity;
        op.clip = state.clip;
        op.font = state.font;

        // Gradients are stored with their points where they land on the
        // device, so tests compare them with device positions.
        if (state.fill.isGradient())
        {
            // Works on a copy, so the current fill keeps its own points. A gradient from (0,0) to
            // (0,10) under setOrigin (5, 5) is stored as (5,5) to (5,15).
            auto gradient = *state.fill.gradient;
            const auto t = state.fill.transform.followedBy (state.transform);
            gradient.point1 = gradient.point1.transformedBy (t);
            gradient.point2 = gradient.point2.transformedBy (t);
            op.fill = juce::FillType (gradient);
        }

        return op;
    }

    void RecordingContext::fillRect (const juce::Rectangle<int>& r, bool)
    {
        // The replace flag is ignored: both overloads record the same fillRect op.
        fillRect (r.toFloat());
    }

    void RecordingContext::fillRect (const juce::Rectangle<float>& r)
    {
        auto op = makeOp (RecordedOp::Kind::fillRect);
        // Under rotation, rects holds only the bounding box of the transformed path, while path
        // keeps the true outline.
        op.path.addRectangle (r);
        op.path.applyTransform (state.transform);
        op.rects.add (op.path.getBounds());
        ops.push_back (op);
    }

    void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
    {
        auto op = makeOp (RecordedOp::Kind::fillRectList);

        for (auto r : list)
        {
            const auto device = r.transformedBy (state.transform);
            // Each rectangle is kept on its own, so rects has one entry per rectangle of the list
            // and touching ones are not joined.
            op.rects.addWithoutMerging (device);
            op.path.addRectangle (device);
        }

        ops.push_back (op);
    }

    void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
    {
        auto op = makeOp (RecordedOp::Kind::fillPath);
        op.path = path;
        // The path's own transform is applied before the context transform.
        op.path.applyTransform (t.followedBy (state.transform));
        ops.push_back (op);
    }

    void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
    {
        auto op = makeOp (RecordedOp::Kind::drawImage);
        // Only the image's outline is recorded, as a rectangle taken through the image transform;
        // its pixels are not.
        op.path.addRectangle (image.getBounds().toFloat());
        op.path.applyTransform (t.followedBy (state.transform));
        ops.push_back (op);
    }

    void RecordingContext::drawLine (const juce::Line<float>& line)
    {
        auto op = makeOp (RecordedOp::Kind::drawLine);
        // The line is kept as a two-point path, so bounds() gives the box spanning its ends.
        op.path.startNewSubPath (line.getStart());
        op.path.lineTo (line.getEnd());
        op.path.applyTransform (state.transform);
        ops.push_back (op);
    }

    void RecordingContext::setFont (const juce::Font& font)
    {
        state.font = font;
    }

    const juce::Font& RecordingContext::getFont()
    {
        return state.font;
    }

    void RecordingContext::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
    {
        auto op = makeOp (RecordedOp::Kind::drawGlyph);
        // No outline is recorded for a glyph, so its path and bounds() stay empty. A test reads
        // the glyph number, font and glyphTransform instead.
        op.glyph = glyphNumber;
        op.glyphTransform = t.followedBy (state.transform);
        ops.push_back (op);
    }

    //==========================================================================
    juce::String compareWithShape (const juce::Path& path,
                                   const std::function<float (juce::Point<float>)>& signedDistance,
                                   juce::Rectangle<float> area, float margin, float step)
    {
        // Samples run from the area's top-left in steps of `step`, and the far edges are included
        // when a step lands on them exactly. A 10 by 10 area with the default step of 0.25 gives
        // 41 by 41 points.
        for (float y = area.getY(); y <= area.getBottom(); y += step)
        {
            for (float x = area.getX(); x <= area.getRight(); x += step)
            {
                const juce::Point<float> p (x, y);
                const float d = signedDistance (p);

                // Points within the margin of the shape's edge are not judged, so small
                // differences along the boundary don't fail the check.
                if (std::abs (d) <= margin)
                    continue;

                const bool expected = d < 0.0f;

                // The first point that disagrees ends the scan.
                if (path.contains (p, 0.001f) != expected)
                    return "at " + p.toString() + " the path is " + (expected ? "empty" : "filled")
                           + ", distance to the shape " + juce::String (d);
            }
        }

        return {};
    }

    float roundedBoxDistance (juce::Rectangle<float> box, float topLeft, float topRight,
                              float bottomLeft, float bottomRight, juce::Point<float> p)
    {
        // The corner radius is chosen by the point's quadrant around the centre; points on a
        // centre line count as left or top.
        const auto centre = box.getCentre();
        const bool right = p.x > centre.x;
        const bool bottom = p.y > centre.y;
        const float r = bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);

        // qx and qy measure how far the point lies beyond the inner box shrunk by r, and the
        // result is that distance minus r. For box 0,0,10,10 with radius 2, this gives -5 at the
        // centre and 2 at (12, 5).
        const float qx = std::abs (p.x - centre.x) - (box.getWidth() * 0.5f - r);
        const float qy = std::abs (p.y - centre.y) - (box.getHeight() * 0.5f - r);
        const float outside = std::hypot (std::max (qx, 0.0f), std::max (qy, 0.0f));
        const float inside = std::min (std::max (qx, qy), 0.0f);
        return outside + inside - r;
    }

    float circleDistance (juce::Point<float> centre, float radius, juce::Point<float> p)
    {
        // Zero on the circle and negative inside: centre (0,0) with radius 3 gives -1 at (2,0).
        return p.getDistanceFrom (centre) - radius;
    }
}
