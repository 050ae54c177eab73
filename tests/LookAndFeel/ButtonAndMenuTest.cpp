/*
 * Checks the template look-and-feel's drawing of text buttons, text-editor outlines and popup-menu
 * backgrounds by running each drawing call through record() and inspecting the operations it
 * records. Each test builds a TemplateLookAndFeel, draws into a fixed area, filters the recorded
 * operations by kind and compares their bounds, colours and stroke widths using the helpers from
 * DrawingChecks.h. The assertions index operations by the order they were recorded. That makes the
 * drawing order part of what is tested: body before outline, frame before bevel, white fill before
 * stripes.
 */
#include "DrawingChecks.h"

using namespace fluxwright::testing;

namespace
{
    // A button's label, its width and height, and the corner size its rounded background is
    // expected to have. The table's corner sizes are 0.4 of each button's smaller side: Help's 20
    // gives 8, and Upload's and A / B's 55 give 22.
    struct ButtonGeometry { const char* name; int w, h; float cornerSize; };

    // The main panel's three buttons.
    const ButtonGeometry buttonGeometries[] = {
        { "Help",   40, 20,  8.0f },
        { "Upload", 130, 55, 22.0f },
        { "A / B",  70, 55,  22.0f },
    };
}

TEST (TemplateLookAndFeelButtons, RoundedRectangleInsetByTwoWithCornerFromTheSmallerSide)
{
    TemplateLookAndFeel laf;

    for (auto& b : buttonGeometries)
    {
        juce::TextButton button (b.name);
        button.setSize (b.w, b.h);
        const auto colour = juce::Colour (0xffedeef3);

        auto rec = record ({ 0, 0, b.w, b.h }, [&] (juce::Graphics& g)
                           { laf.drawButtonBackground (g, button, colour, false, false); });

        // The background must be exactly two path fills: the rounded body first, then its outline
        // stroke. That is why paths[0] is the body and paths[1] the outline below.
        auto paths = rec.opsOfKind (Kind::fillPath);
        ASSERT_EQ (paths.size(), 2u) << b.name;

        // The body is inset by 2 on every side, so a 40 by 20 Help button gives (2, 2, 36, 16).
        const juce::Rectangle<float> expected (2.0f, 2.0f, (float) b.w - 4.0f, (float) b.h - 4.0f);
        EXPECT_TRUE (rectNear (paths[0].bounds(), expected)) << b.name;
        EXPECT_TRUE (shapeIs (paths[0].path, [&] (auto p) { return roundedBoxDistance (expected, b.cornerSize, p); },
                              expected)) << b.name;
        // At rest the outline is 1.4 wide. strokeThickness gets this from how much wider the
        // stroke's bounds are than the body's.
        EXPECT_NEAR (strokeThickness (paths[1], expected), 1.4f, 0.01f) << b.name;
    }
}

TEST (TemplateLookAndFeelButtons, FillAndOutlineFollowTheMouseOnly)
{
    // The background colour passed in, the mouse-over and button-down flags, and the expected fill
    // colour, outline colour and outline thickness.
    struct Case { juce::uint32 background; bool over, down; juce::uint32 fill, outline; float thickness; };

    const Case cases[] = {
        { 0xffedeef3, false, false, 0xffedeef3, 0x66000000, 1.4f },
        { 0xffedeef3, false, true,  0xffedeef3, 0x66000000, 1.4f },   // down without the mouse: at rest
        { 0xffedeef3, true,  false, 0xffd7d8dc, 0x99000000, 2.0f },   // light colours darken by 0.1
        { 0xffedeef3, true,  true,  0xfff2f2f6, 0x99000000, 2.0f },   // held down: brighter by 0.4
        { 0xff555555, false, false, 0xff555555, 0x66ffffff, 1.4f },   // dark buttons get a white outline
        { 0xff555555, true,  false, 0xff646464, 0x99ffffff, 2.0f },   // and brighten under the mouse
        { 0xff808080, true,  false, 0xff747474, 0x99ffffff, 2.0f },   // brightness 128/255 is above 0.5
    };

    TemplateLookAndFeel laf;

    // Every case runs once enabled and once disabled with the same expectations, so the enabled
    // state must not change the fill, the outline or its thickness.
    for (bool enabled : { true, false })
    {
        for (auto& c : cases)
        {
            juce::TextButton button ("b");
            button.setSize (40, 20);
            button.setEnabled (enabled);

            auto rec = record ({ 0, 0, 40, 20 }, [&] (juce::Graphics& g)
                               { laf.drawButtonBackground (g, button, juce::Colour (c.background), c.over, c.down); });

            auto paths = rec.opsOfKind (Kind::fillPath);
            ASSERT_EQ (paths.size(), 2u);
            const auto what = ::testing::Message() << hex (juce::Colour (c.background)) << " over " << c.over
                                                   << " down " << c.down << " enabled " << enabled;
            EXPECT_TRUE (colourIs (paths[0].colour(), c.fill)) << what;
            EXPECT_TRUE (colourIs (paths[1].colour(), c.outline)) << what;
            // Thickness is measured against the body this call drew: 1.4 at rest and 2.0 under the
            // mouse.
            EXPECT_NEAR (strokeThickness (paths[1], paths[0].bounds()), c.thickness, 0.02f) << what;
        }
    }
}

//==============================================================================
TEST (TemplateLookAndFeelTextEditor, ReadOnlyEditorGetsAThinOutlineAndAThreePixelBevel)
{
    TemplateLookAndFeel laf;
    juce::TextEditor editor;
    editor.setSize (200, 100);
    editor.setReadOnly (true);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff2040c0));
    editor.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x60000000));

    auto rec = record ({ 0, 0, 200, 100 }, [&] (juce::Graphics& g) { laf.drawTextEditorOutline (g, 200, 100, editor); });

    // The frame is one rectangle list drawn in the outline colour set above. Its first rectangle
    // is the top edge, which is one pixel tall for a read-only editor.
    auto frames = rec.opsOfKind (Kind::fillRectList);
    ASSERT_EQ (frames.size(), 1u);
    EXPECT_TRUE (colourIs (frames[0].colour(), 0xff2040c0));
    ASSERT_EQ (frames[0].rects.getNumRectangles(), 4);
    EXPECT_TRUE (rectNear (frames[0].rects.getRectangle (0), { 0, 0, 200, 1 }));

    // The bevel's top rows: one per pixel of thickness, fading inwards, in
    // the shadow colour; nothing below the third row.
    std::vector<RecordedOp> topRows;

    // Fills one pixel tall in the top half are the bevel's top rows. The matching bottom rows lie
    // below y 50 and are left out.
    for (auto& op : rec.opsOfKind (Kind::fillRect))
        if (op.bounds().getHeight() == 1.0f && op.bounds().getY() < 50.0f)
            topRows.push_back (op);

    ASSERT_EQ (topRows.size(), 3u);
    // Rows are recorded innermost first. Row 0 carries the shadow colour's own alpha of 0x60, and
    // each row further in drops by 0x20.
    const juce::uint8 alphas[] = { 0x20, 0x40, 0x60 };   // rows 2, 1, 0

    for (size_t i = 0; i < 3; ++i)
    {
        // Row r spans from x = r to 200 − r, so row 1 is (1, 1, 198, 1).
        const float row = (float) (2 - i);
        EXPECT_TRUE (rectNear (topRows[i].bounds(), { row, row, 200.0f - 2.0f * row, 1.0f }));
        EXPECT_EQ (topRows[i].colour().getAlpha(), alphas[i]) << "row " << row;
        // Only the alpha fades: with alpha forced to opaque, every row is the shadow's black.
        EXPECT_EQ (topRows[i].colour().withAlpha ((juce::uint8) 255).getARGB(), 0xff000000u);
    }
}

TEST (TemplateLookAndFeelTextEditor, DisabledEditorGetsNoOutlineAtAll)
{
    TemplateLookAndFeel laf;

    // Once the editor is disabled, read-only or not makes no difference: no operation at all is
    // recorded.
    for (bool readOnly : { true, false })
    {
        juce::TextEditor editor;
        editor.setSize (200, 100);
        editor.setReadOnly (readOnly);
        editor.setEnabled (false);

        auto rec = record ({ 0, 0, 200, 100 }, [&] (juce::Graphics& g) { laf.drawTextEditorOutline (g, 200, 100, editor); });
        EXPECT_TRUE (rec.ops.empty()) << "read-only " << readOnly;
    }
}

//==============================================================================
namespace
{
    // Knows which of the two menu backgrounds the framework's entry point
    // chose.
    struct MenuSpy : TemplateLookAndFeel
    {
        // Counts calls to the plain menu background. The test expects one call for a plain menu
        // and none for a combo box's list.
        int plainMenuCalls = 0;

        void drawPopupMenuBackground (juce::Graphics& g, int w, int h) override
        {
            ++plainMenuCalls;
            TemplateLookAndFeel::drawPopupMenuBackground (g, w, h);
        }
    };

    // Y positions of the fills drawn in the exact stripe colour, in the order they were recorded.
    std::vector<float> stripeRows (const RecordingContext& rec)
    {
        std::vector<float> rows;

        for (auto& op : rec.opsOfKind (Kind::fillRect))
            if (op.colour().getARGB() == 0xfff0f8fa)
                rows.push_back (op.bounds().getY());

        return rows;
    }
}

TEST (TemplateLookAndFeelMenus, StripesOnEveryThirdRowUnderAThinBorder)
{
    struct Case { int height; std::vector<float> rows; };

    // Every third row from 0 to 99, which is thirty-four rows.
    std::vector<float> hundred;
    for (int y = 0; y < 100; y += 3)
        hundred.push_back ((float) y);

    // Heights 1 and 2 still get the stripe at row 0, and height 7 gets rows 0, 3 and 6.
    const Case cases[] = { { 100, hundred }, { 2, { 0 } }, { 7, { 0, 3, 6 } }, { 1, { 0 } } };
    ASSERT_EQ (cases[0].rows.size(), 34u);

    juce::ComboBox box;
    const juce::PopupMenu::Options forMenu;
    const auto forComboBox = juce::PopupMenu::Options().withTargetComponent (&box);

    // Each height is drawn as a plain menu and as a list targeting a combo box. The drawing checks
    // are the same for both; only the spy's call count differs.
    for (auto* options : { &forMenu, &forComboBox })
    {
        for (auto& c : cases)
        {
            // A fresh spy for each case keeps its call count at zero or one.
            MenuSpy laf;
            auto rec = record ({ 0, 0, 120, c.height }, [&] (juce::Graphics& g)
                               { laf.drawPopupMenuBackgroundWithOptions (g, 120, c.height, *options); });

            const bool isComboList = options == &forComboBox;
            EXPECT_EQ (laf.plainMenuCalls, isComboList ? 0 : 1);

            auto fills = rec.opsOfKind (Kind::fillRect);
            ASSERT_FALSE (fills.empty());
            // The first fill paints the whole area white before any stripe is drawn.
            EXPECT_TRUE (colourIs (fills[0].colour(), 0xffffffff));
            EXPECT_TRUE (rectNear (fills[0].bounds(), { 0, 0, 120, (float) c.height }));

            EXPECT_EQ (stripeRows (rec), c.rows) << "height " << c.height << " combo list " << isComboList;
            for (auto& op : fills)
            {
                if (op.colour().getARGB() == 0xfff0f8fa)
                {
                    EXPECT_TRUE (rectNear (op.bounds(), { 0, op.bounds().getY(), 120, 1 }));
                }
            }

            auto border = rec.opsOfKind (Kind::fillRectList);
            // The border is one rectangle list in 0x99000000, and its first rectangle is the top
            // edge.
            ASSERT_EQ (border.size(), 1u);
            EXPECT_TRUE (colourIs (border[0].colour(), 0x99000000));
            EXPECT_TRUE (rectNear (border[0].rects.getRectangle (0), { 0, 0, 120, 1 }));
            // The third rectangle is the left edge between the top and bottom rows, height − 2
            // tall, so 98 for a height of 100. Below height 3 that length would be zero or
            // negative, so it is not checked.
            if (c.height >= 3)
            {
                EXPECT_TRUE (rectNear (border[0].rects.getRectangle (2), { 0, 1, 1, (float) c.height - 2 }));
            }
        }
    }
}
