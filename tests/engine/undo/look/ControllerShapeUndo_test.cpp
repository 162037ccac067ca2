// Shape changes made through the real editing controller and recorded with the real undo
// items: undone and redone on the controller's map.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

// Gives a topic and a relationship line new line widths through the same controller call, then
// undoes and redoes both. Shapes are known to the map by id only, so the tests look each id up in
// the drawing double's table and compare widths.
constexpr uint32_t kCtps = 0x63747073;

CKwzParameterSet Width(int32_t width)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    set.SetInt(kShapeLineWidthItem, 4, width);
    return set;
}

class ControllerShapeTest : public MarkerMapTest {
protected:
    int32_t LineWidth(uint32_t id) { return present.table.Value(id).lineWidth; }

    ScopedPresentEngine present;
    ScopedLookUndo kinds;
};

}  // namespace

TEST_F(ControllerShapeTest, TopicAndItemShapesComeBackAndGoAgain)
{
    CPlvSomaRelationship* line = Relate(b, c);
    root->_UpdateLink();
    // The widths before the change are read from the table, so the test does not depend on the
    // defaults of either shape.
    const int32_t topicBefore = LineWidth(b->_GetPresentShapeID(0));
    const int32_t lineBefore = LineWidth(line->_GetPresentShapeID());
    ClearHistory();
    // Two different widths, 60 and 70, would reveal an item that gave its shape to the wrong
    // object.
    ASSERT_TRUE(marker->_ChangeSomaShape(0, b, Width(60).GetInterface(), 0));
    ASSERT_TRUE(marker->_ChangeSomaShape(0, line, Width(70).GetInterface(), -1));
    ASSERT_EQ(Codes(), (std::vector<uint32_t>{kCtps, kCtps}));
    ASSERT_EQ(LineWidth(b->_GetPresentShapeID(0)), 60);
    ASSERT_EQ(LineWidth(line->_GetPresentShapeID()), 70);

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(LineWidth(b->_GetPresentShapeID(0)), topicBefore);
    EXPECT_EQ(LineWidth(line->_GetPresentShapeID()), lineBefore);
    // Redo goes from the oldest item to the newest, the order in which the changes were made.
    for (IPlvUndoItem* item : Undo().items)
        ASSERT_TRUE(item->Redo(marker, 0));
    EXPECT_EQ(LineWidth(b->_GetPresentShapeID(0)), 60);
    EXPECT_EQ(LineWidth(line->_GetPresentShapeID()), 70);
}
