// The canvas selection: entries keep their places, only the last removal shortens the
// count, and the marks pass drops entries that are neither placed nor selected.
#include "drawing/gesture/Selection.h"

#include <gtest/gtest.h>

#include "drawing/paint/Figure.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;

TEST(Selection, MiddleRemovalKeepsTheCountAndTheLastShortensIt)
{
    Figure a, b, c, d;
    Selection selection;
    for (Figure* f : {&a, &b, &c})
        selection.Set({f, {{}, SketchState(kSketchSelected)}, true});
    // Losing its last state bit removes the entry. b leaves an empty place at index 1, so c keeps
    // index 2 and the count stays 3.
    EXPECT_TRUE(selection.ClearState(&b, kSketchSelected));
    EXPECT_EQ(selection.GetCount(), 3);
    // Removing the last entry shortens the count by one only: the empty place at index 1 is now
    // last but still counted, giving 2 and not 1.
    EXPECT_TRUE(selection.ClearState(&c, kSketchSelected));
    EXPECT_EQ(selection.GetCount(), 2);
    selection.Set({&d, {{}, SketchState(kSketchHovered)}, true});
    EXPECT_EQ(selection.GetCount(), 3) << "appended after the empty entry, not into it";
    EXPECT_EQ(selection.Get(2).diagram, &d);
    EXPECT_FALSE(selection.ClearState(&b, kSketchSelected)) << "no entry any more";
    // The result says that an entry was found, not that a bit changed: d was hovered and had no
    // selected bit to clear.
    EXPECT_TRUE(selection.ClearState(&d, kSketchSelected)) << "the hover bit keeps the entry";
    EXPECT_TRUE(selection.HasState(&d, kSketchHovered));
    // Several bits together ask for all of them, and d has just the hover bit.
    EXPECT_FALSE(selection.HasState(&d, kSketchHovered | kSketchSelected));
}

TEST(Selection, MarksPassResetsEntriesNeitherPlacedNorSelected)
{
    plv_test::SolidFormat format(0xFFFF0000);
    const std::unique_ptr<Diagram> hovered = plv_test::MakeDiagram(402, 40, 40, {}, &format.shape);
    const std::unique_ptr<Diagram> selected = plv_test::MakeDiagram(402, 40, 40, {}, &format.shape);
    Selection selection;
    selection.Set({hovered.get(), {{}, SketchState(kSketchHovered)}, false});
    selection.Set({selected.get(), {{}, SketchState(kSketchSelected)}, false});
    plv_test::BitmapPaint paint;
    // Drawing is also the clean-up: it resets entries while it paints the marks, so reading the
    // selection before and after can differ.
    EXPECT_EQ(selection.Draw(paint.box), 0);
    EXPECT_EQ(selection.Get(0).diagram, nullptr) << "an unplaced hover goes";
    EXPECT_EQ(selection.Get(1).diagram, selected.get()) << "an unplaced selection stays";
    // The reset entry was not the last one, so its empty place still counts.
    EXPECT_EQ(selection.GetCount(), 2);

    SketchEasel easel;
    easel.position = {7, 7};
    // Placing works both ways: the entry is marked as placed, and the easel passed in receives the
    // entry's state.
    selection.Place(selected.get(), easel);
    EXPECT_TRUE(selection.Get(1).placed);
    EXPECT_EQ(easel.state.GetValue(), kSketchSelected);
    // Only the placed mark goes. The entry itself remains, and a later marks pass would keep it
    // because it is selected.
    selection.ClearPlaced();
    EXPECT_FALSE(selection.Get(1).placed);
    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
}
