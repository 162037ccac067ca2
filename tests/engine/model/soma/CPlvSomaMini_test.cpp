/*
 * Checks the small icon items that hang on a topic: their default size, outline, picture, layout
 * and drawing. The fixture puts a test designer behind the present engine and records what reaches
 * the canvas. An item is attached to the topic first, then _CreateDiagram makes its frame and
 * _UpdateDiagram sketches it at the topic's offset plus its own. Flags in the item's mapping data
 * decide whether it is drawn at all.
 */
#include "engine/model/soma/CPlvSomaMini.h"

#include <gtest/gtest.h>

#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/KwzCharClass.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// The two GUIDs differ in Data1 alone, the number under which the test data manager keeps its
// resources.
constexpr _GUID kIcon{0x1234, 0, 0, {}};
constexpr _GUID kOtherIcon{0x5678, 0, 0, {}};

class MiniTest : public ::testing::Test, public TopicMap {
protected:
    // Uses _SetDefault and not _InitCtrl, which leaves a TestMini without a size, as the first
    // test shows. The nerve takes the item, and the pointer returned is for looking at it.
    TestMini* Attach(uint32_t id)
    {
        auto* item = new TestMini(id, kIcon);
        item->_SetDefault(Ctx(), nullptr);
        nerve._InsertSubSoma(Ctx(), head, nullptr, item);
        return item;
    }
    // The designer is declared first because the present engine and the canvas hold its address.
    // Members are destroyed in reverse order, so it also outlives them.
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    TestView view;
    RecordingCanvas canvas{&designer};
};

TEST_F(MiniTest, DefaultsMakeA1400UnitIcon)
{
    TestMini mini(PLVCTRLID_ATTACHMENT, kIcon);
    EXPECT_TRUE(mini._IsValidateMappingData(0));
    mini._SetDefault(nullptr, nullptr);
    EXPECT_EQ(mini._GetWidth(), PLVSOMAMINI_SIZE);
    EXPECT_EQ(mini._GetHeight(), PLVSOMAMINI_SIZE);
    EXPECT_EQ(mini._GetOutlineRect(), CKwzRect(0, 0, 1400, 1400));
    EXPECT_EQ(mini._GetRect(0), CKwzRect(0, 0, 1400, 1400));
    EXPECT_TRUE(mini._IsSized());

    // _InitCtrl undoes the size that _SetDefault gave: the outline shrinks to nothing and the item
    // no longer counts as sized.
    mini._InitCtrl(nullptr, nullptr);
    EXPECT_EQ(mini._GetSmallSize().cx, 0);
    EXPECT_EQ(mini._GetOutlineRect(), CKwzRect(0, 0, 0, 0));
    EXPECT_FALSE(mini._IsSized());
}

TEST_F(MiniTest, OutlineRebuildsAnUntransformedFrame)
{
    TestMini mini(PLVCTRLID_ATTACHMENT);
    mini._SetDefault(nullptr, nullptr);
    // The item is turned and moved beforehand to show that _SetOutline drops both.
    mini._Rotate(0, 0, 90);
    mini._MoveTo(500, 500);
    const CKwzPoint outline[4] = {CKwzPoint(100, 50), CKwzPoint(700, 50), CKwzPoint(700, 350), CKwzPoint(100, 350)};
    mini._SetOutline(outline);
    // The frame is 700 - 100 = 600 wide and 350 - 50 = 300 high. It starts at the origin again,
    // not at the outline's corner (100, 50).
    EXPECT_EQ(mini._GetOrgWidth(), 600u);
    EXPECT_EQ(mini._GetPosition(), CKwzPoint(0, 0));
    EXPECT_EQ(mini._GetRect(0), CKwzRect(0, 0, 600, 300));
}

TEST_F(MiniTest, IconPictureComesFromTheDataOfItsGuid)
{
    // The manager and its two entries exist before the item is attached, because the item's
    // picture is found through them.
    TestPlvBinDataManager manager(present.engine);
    manager.resources[0x1234] = 41;
    manager.resources[0x5678] = 42;
    TestMini* mini = Attach(PLVCTRLID_ATTACHMENT);
    const uint32_t shown = mini->_GetPresentShapeID();
    EXPECT_EQ(present.table.Value(shown).picture, 41u);
    // Finding the picture leaves no reference on the data behind.
    EXPECT_EQ(manager.Refs(41), 0);

    // A picture shows already: the same or a null GUID changes nothing.
    const int lookups = manager.lookups;
    mini->_ApplyIcon(_GUID{});
    mini->_ApplyIcon(kIcon);
    // An unchanged lookup count shows that the manager was not even asked, which comparing the
    // pictures alone could not tell.
    EXPECT_EQ(manager.lookups, lookups);
    mini->_ApplyIcon(kOtherIcon);
    EXPECT_EQ(present.table.Value(mini->_GetPresentShapeID()).picture, 42u);
    EXPECT_TRUE(PlvIsEqualGUID(mini->_GetIconGUID(), kOtherIcon));
}

// _FitToSize answers -1 when it had to change the frame and 0 when the frame already had the size
// asked for. Width and height are scaled separately, so the 1400 square becomes 2800 by 700. The
// layout that follows takes that width and clears the mark for an invalid size.
TEST_F(MiniTest, LayoutFitsTheIconToTheSizeAsked)
{
    TestMini* mini = Attach(PLVCTRLID_ATTACHMENT);
    CKwzSize size(2800, 700);
    EXPECT_EQ(mini->_FitToSize(&size), -1);
    EXPECT_EQ(mini->_GetRect(0), CKwzRect(0, 0, 2800, 700));
    EXPECT_EQ(mini->_FitToSize(&size), 0);
    CPlvSomaPlacement* placement = mini->_GetPlacement(0);
    ASSERT_TRUE(mini->_LayoutPlacement(Ctx(), placement, -1, -1, nullptr));
    EXPECT_EQ(placement->_GetConSizeX(), 2800);
    EXPECT_FALSE(mini->_GetHasInvalidSize());
}

TEST_F(MiniTest, PictureFrameIsMadeForViewZeroOnly)
{
    TestMini* mini = Attach(PLVCTRLID_ATTACHMENT);
    // The serial is a number to recognise: it must turn up as the owner in the canvas update.
    mini->_SetCtrlSerial(99);
    mini->_CreateDiagram(&canvas, 1);
    EXPECT_TRUE(canvas.updates.empty());
    mini->_CreateDiagram(&canvas, 0);
    ASSERT_EQ(canvas.updates.size(), 1u);
    EXPECT_EQ(canvas.updates[0].catalog, PLVSOMAMINI_DIAGRAM_KIND);
    EXPECT_EQ(canvas.updates[0].signType, PLVSOMAMINI_DIAGRAM_FLAGS);
    EXPECT_EQ(canvas.updates[0].shapeID, mini->_GetPresentShapeID());
    EXPECT_EQ(canvas.updates[0].owner, 99);
    IPresentObject* diagram = mini->_GetDiagrams()->_GetDiagram(0);
    ASSERT_NE(diagram, nullptr);
    // A second call updates the frame that exists and makes no new one, so both updates concern
    // the same diagram.
    mini->_CreateDiagram(&canvas, 0);
    EXPECT_EQ(canvas.updates[1].diagram, diagram);

    auto* note = new CPlvSomaNote;
    note->_SetDefault(Ctx(), nullptr);
    nerve._InsertSubSoma(Ctx(), head, nullptr, note);
    // A temporary note gets no frame and is not drawn, so the number of updates stays at 2.
    note->_SetTemporary(true);
    note->_CreateDiagram(&canvas, 0);
    EXPECT_EQ(canvas.updates.size(), 2u);
    EXPECT_FALSE(note->_UpdateDiagram(&canvas, 0));
}

TEST_F(MiniTest, DrawingFollowsTheLayoutResultAndTheView)
{
    canvas.view = &view;
    TestMini* mini = Attach(PLVCTRLID_ATTACHMENT);
    head->_GetMappingData(0)->m_horzOffset = 1000;
    PLVMAPPINGDATA* result = mini->_GetMappingData(0);
    result->m_horzOffset = 200;
    result->m_vertOffset = 300;

    CKwzRect area(0, 0, 0, 0);
    mini->_UnionDrawRect(area, 0);
    // The item lies at 1000 + 200 = 1200 across and 300 down. With its size of 1400 it reaches
    // 2600 and 1700, and the empty area at the origin keeps the left and top at 0.
    EXPECT_EQ(area, CKwzRect(0, 0, 2600, 1700));

    EXPECT_FALSE(mini->_UpdateDiagram(&canvas, 2));
    ASSERT_TRUE(mini->_UpdateDiagram(&canvas, 0));
    ASSERT_EQ(canvas.sketches.size(), 1u);
    EXPECT_EQ(canvas.sketches[0].x, 1200);
    EXPECT_EQ(canvas.sketches[0].y, 300);
    EXPECT_EQ(canvas.sketches[0].width, 1400);
    EXPECT_TRUE(result->IsFlag(PLVMAPPING_SKETCH));

    // Outside the view: not drawn.
    view.visible = CKwzRect(5000, 5000, 6000, 6000);
    // The call still returns true for an item outside the view. The sketch count staying at 1 is
    // what shows that nothing was drawn.
    ASSERT_TRUE(mini->_UpdateDiagram(&canvas, 0));
    EXPECT_EQ(canvas.sketches.size(), 1u);

    // Hidden: the drawn mark goes. Kept out of drawing: nothing changes.
    result->ModifyFlag(PLVMAPPING_HIDDEN);
    ASSERT_TRUE(mini->_UpdateDiagram(&canvas, 0));
    EXPECT_FALSE(result->IsFlag(PLVMAPPING_SKETCH));
    result->ModifyFlag(PLVMAPPING_DRAGGED);
    CKwzRect untouched(1, 1, 2, 2);
    mini->_UnionDrawRect(untouched, 0);
    EXPECT_EQ(untouched, CKwzRect(1, 1, 2, 2));
}

}  // namespace
