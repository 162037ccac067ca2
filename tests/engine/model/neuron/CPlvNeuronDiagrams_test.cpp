/*
 * Checks how diagram handles are stored, released and marked, both in a topic's holder with four
 * slots and in an item's holder with one. A recording designer answers whether a handle is alive
 * and notes disposals, while a recording canvas keeps the selected and focused marks. The handles
 * are bare addresses compared by identity, so no real drawing engine is needed. Release modes
 * differ in whether a handle is kept, forgotten or passed to the designer for disposal.
 */
#include "engine/model/neuron/CPlvNeuronDiagrams.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/PlvPresentEngineProc.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "tests/engine/model/support/PresentDoubles.h"

namespace {

class DiagramsTest : public ::testing::Test {
protected:
    // Marks each handle live as well as storing it, since _IsDiagramAlive asks the designer and
    // not the slot alone.
    void FillAll()
    {
        for (int number = 0; number < 4; ++number) {
            diagrams._SetDiagram(Handle(number), number);
            designer.live.insert(Handle(number));
        }
    }
    IPresentObject* Handle(int n) { return reinterpret_cast<IPresentObject*>(&handles[n]); }

    TestDesigner designer;
    // Declared after the designer, so it is destroyed first and the designer outlives its
    // registration.
    ScopedPresentDesigner scope{&designer};
    CPlvNeuronDiagrams diagrams;
    int handles[4] = {};
};

// 7 is written to slot 0 and -1 reads the same slot, so an odd number never indexes past the four
// slots.
TEST_F(DiagramsTest, NumbersOutsideOneToThreeShareSlotZero)
{
    EXPECT_EQ(diagrams._GetDiagram(2), nullptr);
    diagrams._SetDiagram(Handle(0), 7);
    EXPECT_EQ(diagrams._GetDiagram(0), Handle(0));
    EXPECT_EQ(diagrams._GetDiagram(-1), Handle(0));
    diagrams._SetDiagram(Handle(3), 3);
    EXPECT_EQ(diagrams._GetDiagram(3), Handle(3));
}

// Mode 5 combines the bits of 1 and 4: the handles are dropped with no disposal, so 4 prevails
// over 1.
TEST_F(DiagramsTest, ReleaseModes)
{
    // (mode, handles kept, disposals)
    for (auto [mode, kept, disposals] : {std::tuple{2u, true, 0u}, std::tuple{0u, true, 0u}, std::tuple{4u, false, 0u},
                                         std::tuple{5u, false, 0u}, std::tuple{1u, false, 4u}}) {
        designer.disposed.clear();
        // Refilled in each round, because an earlier mode may have emptied the slots; the cleared
        // list makes the disposal count belong to one mode.
        FillAll();
        diagrams._ReleaseDiagram(mode);
        EXPECT_EQ(diagrams._GetDiagram(1) != nullptr, kept) << mode;
        EXPECT_EQ(diagrams._GetDiagram(0) != nullptr, kept) << mode;
        EXPECT_EQ(designer.disposed.size(), disposals) << mode;
    }
}

TEST_F(DiagramsTest, AliveAsksTheDesigner)
{
    FillAll();
    designer.live.erase(Handle(1));
    EXPECT_TRUE(diagrams._IsDiagramAlive(0));
    EXPECT_FALSE(diagrams._IsDiagramAlive(1));
    PlvPresentEngineProc::Scoped withoutFacade(nullptr);
    // Handle 0 is still in the designer's live set, so false here comes from the missing facade.
    EXPECT_FALSE(diagrams._IsDiagramAlive(0));
    // Without a designer a release only forgets.
    diagrams._ReleaseDiagram(1);
    EXPECT_EQ(diagrams._GetDiagram(1), nullptr);
    EXPECT_TRUE(designer.disposed.empty());
}

// The number is ignored: a handle set under 3 is read back under 0. Release modes 2, 4 and 1 keep,
// forget and dispose as they do for a topic.
TEST_F(DiagramsTest, ItemHolderKeepsOneDiagramForEveryView)
{
    CPlvSomaDiagrams item;
    item._SetDiagram(Handle(0), 3);
    EXPECT_EQ(item._GetDiagram(0), Handle(0));
    designer.live.insert(Handle(0));
    EXPECT_TRUE(item._IsDiagramAlive(0));
    item._ReleaseDiagram(2);
    EXPECT_EQ(item._GetDiagram(0), Handle(0));
    item._ReleaseDiagram(4);
    EXPECT_EQ(item._GetDiagram(0), nullptr);
    EXPECT_TRUE(designer.disposed.empty());
    item._SetDiagram(Handle(0), 0);
    item._ReleaseDiagram(1);
    EXPECT_EQ(designer.disposed, std::vector<IPresentObject*>{Handle(0)});
    EXPECT_FALSE(item._IsDiagramAlive(0));
}

TEST_F(DiagramsTest, MarksGoThroughTheCanvasForTheDiagramOfAPart)
{
    FillAll();
    RecordingCanvas canvas;
    diagrams._Select(&canvas, true, 1);
    diagrams._Focus(&canvas, true, 1);
    EXPECT_TRUE(diagrams._IsSelected(&canvas, 1));
    EXPECT_TRUE(diagrams._IsFocused(&canvas, 1));
    EXPECT_FALSE(diagrams._IsSelected(&canvas, 0)) << "another part's diagram";
    EXPECT_TRUE(canvas.IsSelected(Handle(1)));
    // Selection and focus are separate marks, so taking one away leaves the other.
    diagrams._Select(&canvas, false, 1);
    EXPECT_FALSE(diagrams._IsSelected(&canvas, 1));
    EXPECT_TRUE(diagrams._IsFocused(&canvas, 1));

    // Without a canvas or a diagram nothing is marked or asked.
    EXPECT_FALSE(diagrams._IsSelected(nullptr, 1));
    diagrams._Focus(nullptr, true, 2);
    diagrams._SetDiagram(nullptr, 2);
    diagrams._Select(&canvas, true, 2);
    EXPECT_FALSE(diagrams._IsSelected(&canvas, 2));
    // An empty slot must not put a null entry among the canvas's marks.
    EXPECT_EQ(canvas.selected.count(nullptr), 0u);

    EXPECT_FALSE(diagrams._IsSomaDiagrams());
    EXPECT_TRUE(CPlvSomaDiagrams()._IsSomaDiagrams());
}

}  // namespace
