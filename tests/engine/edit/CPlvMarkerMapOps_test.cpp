// The controller's operations over a whole map or whole branches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format/PlvPaginateTo.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

class PaginateAllItem : public TextShapeItem<IPlvUndoItemPaginateAll, 0x70676E61> {
public:
    inline static tagPLVNERVEPOS s_caret;
    // The caret is stored before the answer is read, so s_caret changes even when s_initAnswer
    // makes the call fail.
    bool _Init(const tagPLVNERVEPOS& caret) override
    {
        s_caret = caret;
        return s_initAnswer;
    }
};

// Fills the fifth slot of PLVTEXTSHAPEUNDOMAKER. Each call makes a new item, but they share
// s_caret, which holds the place from the latest _Init.
IPlvUndoItemPaginateAll* NewPaginateAll()
{
    return new PaginateAllItem();
}

class MapOpsTest : public TextHandlerTest {
protected:
    MapOpsTest() { SelectTopics({}); }
    static void Offset(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        topic->_SetHorzLocalOffset(x);
        topic->_SetVertLocalOffset(y);
    }
    // One non-zero axis is enough, so a topic reads as unmoved only when both its offsets are 0.
    static bool Moved(const CPlvNeuron* topic)
    {
        return topic->_GetHorzLocalOffset() != 0 || topic->_GetVertLocalOffset() != 0;
    }
    // _SetCaretBeginList puts the caret into the topic's text. Without it the position names a
    // topic but no text, and _Paginate(0) fails, as the pagination test shows at its end.
    void CaretOn(CPlvNeuron* topic)
    {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(root, topic, 0);
        pos._SetCaretBeginList();
        marker->_GetRange()->_SetTopicPos(&pos, 0xFF);
    }
};

TEST_F(MapOpsTest, TheMastersTextShapeGoesOnlyToTheCaretTopic)
{
    Write(a, L"text");
    CaretOn(a);
    EXPECT_FALSE(marker->_ResetTopicTextShape(b)) << "not the caret topic";
    EXPECT_FALSE(marker->_HasCharShapeHandler());
    EXPECT_TRUE(Undo().items.empty());
    ASSERT_TRUE(marker->_ResetTopicTextShape(a));
    EXPECT_EQ(Undo().begins, 2) << "one group for the characters, one for the paragraphs";
    // Both groups must be closed again, not just opened.
    EXPECT_EQ(Undo().depth, 0);
}

// A sheet's clear is the sheet's (it resets the controllers through its engine); a
// controller with a map of its own resets the map and asks the engine to reset every
// controller bound to it.
TEST_F(MapOpsTest, ClearingTheMapEmptiesItAndResetsItsControllers)
{
    // The selection gives the clear something to drop; otherwise mode 0 afterwards would prove
    // little.
    ASSERT_TRUE(marker->_GetRange()->_AddNeuronSel(a));
    ASSERT_TRUE(marker->_ClearMap());
    EXPECT_EQ(marker->_GetRange()->_GetSelectionMode(), 0u);
    EXPECT_EQ(root->_GetHeadNeuron()->_GetChildNeuronCount(), 0);
    auto* own = static_cast<CPlvMarker*>(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
    ASSERT_NE(own, nullptr);
    CPlvRootNerve* map = own->_GetRootNerve();
    CPlvNeuron* topic = map->_CreateNeuron();
    // The new map needs a topic under its head, or the child count of 0 after the clear would hold
    // from the start.
    ASSERT_TRUE(map->_GetTree()._Insert(map->_GetRootNerveCtx(), map->_GetHeadNeuron(), topic, 2));
    ASSERT_TRUE(own->_ClearMap());
    // The whole vector is compared, so the sheet's clear above must not have added its root here.
    EXPECT_EQ(engine.resetRoots, (std::vector<CPlvRootNerve*>{map}));
    EXPECT_EQ(map->_GetHeadNeuron()->_GetChildNeuronCount(), 0);
}

TEST_F(MapOpsTest, AMapNotSuspendedIsNotResumed)
{
    IPlvMarker& face = *marker;
    EXPECT_FALSE(face._ResumeMapping());
}

TEST_F(MapOpsTest, PaginationAsksForTheWholeMapOrTheCaretsList)
{
    static std::vector<std::string> asked;
    // The vector is static so that lambdas without captures can reach it. It outlives the test
    // body and has to be emptied for a repeated run.
    asked.clear();
    PlvNervePaginator::Scoped nerves([](CPlvNerve*, int32_t page, CKwzPara*, void*, int32_t, int32_t) {
        asked.push_back("map " + std::to_string(page));
        return true;
    });
    PlvListPaginator::Scoped lists([](CPlvList*, int32_t page, CKwzPara*, void*, int32_t, int32_t) {
        asked.push_back("list " + std::to_string(page));
        return true;
    });
    CaretOn(a);
    EXPECT_TRUE(marker->_Paginate(1));
    EXPECT_TRUE(marker->_Paginate(0));
    // An argument of 1 reaches the map's paginator and 0 the list's; both are handed page -1.
    EXPECT_EQ(asked, (std::vector<std::string>{"map -1", "list -1"}));
    CPlvTopicPos2 none;
    none._GetNervePos()._Set(root, a, 0);
    marker->_GetRange()->_SetTopicPos(&none, 0xFF);
    EXPECT_FALSE(marker->_Paginate(0)) << "the caret in no text";
}

TEST_F(MapOpsTest, PaginatingAllIsRecordedWithTheCaretsPlace)
{
    CaretOn(b);
    EXPECT_FALSE(marker->_RecordPaginateAll()) << "no maker: fails as out of memory does";
    EXPECT_EQ(Undo().trims, 1);
    // Only the last slot is filled, which is all that _RecordPaginateAll needs here.
    PlvTextShapeUndoMaker::Scoped maker{PLVTEXTSHAPEUNDOMAKER{nullptr, nullptr, nullptr, nullptr, NewPaginateAll}};
    ASSERT_TRUE(marker->_RecordPaginateAll());
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{0x70676E61}));
    EXPECT_EQ(PaginateAllItem::s_caret.m_nerveID, -1);
    EXPECT_EQ(PaginateAllItem::s_caret.m_neuronID, static_cast<int32_t>(b->_GetNeuronID()));
}

// A topic's own offsets stay; floating branches keep theirs unless the whole map is
// reset, and then only the floating topics themselves are spared.
TEST_F(MapOpsTest, ResettingPositionsSparesTheTopicAndFloatingBranches)
{
    // The tree is a with children a1 and floating, and below under floating. This gives one plain
    // topic, one floating topic and one plain topic inside a floating branch.
    CPlvNeuron* a1 = Add(a);
    CPlvNeuron* floating = Add(a, PLVNEURON_KIND_FLOATING);
    CPlvNeuron* below = Add(floating);
    for (CPlvNeuron* topic : {a, a1, floating, below})
        Offset(topic, 100, 200);
    CaretOn(a);
    // With 0 the reset works under the caret topic and skips the floating branch whole, so only a1
    // goes back to 0.
    ASSERT_TRUE(marker->_ResetTopicPositions(0));
    EXPECT_TRUE(Moved(a));
    EXPECT_FALSE(Moved(a1));
    EXPECT_TRUE(Moved(floating));
    EXPECT_TRUE(Moved(below));
    // This call goes on from the state the first one left: a1 is already at 0, while a and below
    // still carry 100, 200 and must lose them now.
    ASSERT_TRUE(marker->_ResetTopicPositions(1));
    EXPECT_FALSE(Moved(a));
    EXPECT_TRUE(Moved(floating));
    EXPECT_FALSE(Moved(below));
}

TEST_F(MapOpsTest, SidewaysSiblingsAreSplitAndTheTopicTakenOut)
{
    // a and b get a growth direction and c a mapping side, so siblings set up in both ways are
    // covered.
    a->_SetGrowthDir(1);
    b->_SetGrowthDir(2);
    c->_SetMappingGrowthSide(4);
    ASSERT_TRUE(marker->_SetGrowthSplit(b, 0));
    EXPECT_TRUE(a->_GetMappingGrowthSplit());
    EXPECT_FALSE(b->_GetMappingGrowthSplit());
    EXPECT_TRUE(c->_GetMappingGrowthSplit());
    // Taking a out leaves c's split from the first call as it was.
    ASSERT_TRUE(marker->_SetGrowthSplit(a, 1));
    EXPECT_FALSE(a->_GetMappingGrowthSplit());
    EXPECT_TRUE(c->_GetMappingGrowthSplit());
    EXPECT_FALSE(marker->_SetGrowthSplit(head, 0)) << "the central topic has no siblings";
}

TEST_F(MapOpsTest, TopicsAreMarkedForRelayoutByDepth)
{
    CPlvNeuron* a1 = Add(a);
    CPlvNeuron* a11 = Add(a1);
    struct Case {
        const char* name;
        bool whole;
        int32_t depth;
        std::vector<bool> marked;  // head, a, a1, a11, b
    };
    const Case cases[] = {
        {"the topic", false, 0, {false, true, false, false, false}},
        {"and its children", false, 1, {false, true, true, false, false}},
        {"its whole branch", false, -1, {false, true, true, true, false}},
        {"the whole map", true, 0, {false, true, true, true, true}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one map, so marks left by the row before would show up in this one.
        for (CPlvNeuron* topic : {head, a, a1, a11, b})
            topic->_SetInvalidFlags(0, false);
        IPlvMarker& face = *marker;
        face._InvalidateTopics(row.whole ? nullptr : a, row.depth);
        std::vector<bool> marked;
        for (CPlvNeuron* topic : {head, a, a1, a11, b})
            marked.push_back((topic->_GetInvalidFlags() & 0x100) != 0);
        EXPECT_EQ(marked, row.marked);
    }
}

}  // namespace
