/*
 * Exercises topics directly: their defaults, the list of attached items, inherited growth
 * direction, level data, temporary flags and the layout records kept per view. MakeTopic builds a
 * topic whose main text box is at index 0 and whose items start at index 1; tests that use it
 * delete the topic themselves. A slot has to be reserved before an item can be put into it.
 * Detaching hands items back to the test, while deleting does not. The last test adds a sheet, a
 * view container and a recording designer to follow what happens to diagrams.
 */
#include "engine/model/neuron/CPlvNeuron.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvViewContainer.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/RecordingHost.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

// A topic with its main text box and the items of ids, in order.
CPlvNeuron* MakeTopic(std::vector<uint32_t> ids)
{
    CPlvNeuron* topic = PlvCreateNeuron();
    // The slots must exist first, because _PutSoma refuses an index without one. The main text box
    // is there already, so ids[i] goes to index i + 1; with no ids the list stays empty.
    topic->_ReserveSomas(1, static_cast<int32_t>(ids.size()), false);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_TRUE(topic->_PutSoma(static_cast<int32_t>(i) + 1, new TestSoma(ids[i])));
    return topic;
}

TEST(NeuronTest, NewTopicDefaults)
{
    CPlvNeuron* topic = PlvCreateNeuron();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->_GetWidth(), 500);
    EXPECT_EQ(topic->_GetHeight(), 500);
    EXPECT_EQ(topic->_GetWidthRoll(), 500);
    EXPECT_EQ(topic->_GetHeightRoll(), 500);
    EXPECT_EQ(topic->_GetWidthUnroll(), 18000);
    EXPECT_EQ(topic->_GetHeightUnroll(), 500);
    EXPECT_EQ(topic->GetTextWrapWidth(), 27360);
    EXPECT_EQ(topic->GetCatalog(), 1u);
    EXPECT_EQ(topic->GetMappingGrowthSide(), 255u);
    // All bits set means that no master is assigned, the same value that a master of -1 gives in
    // the level test.
    EXPECT_EQ(topic->_GetTopicMasterInfo(), 0xFFFFFFFFu);
    EXPECT_EQ(topic->_GetInvalidFlags(), 0x100);
    EXPECT_EQ(topic->_GetMappingDataCount(), 1);
    EXPECT_EQ(topic->GetPictureHorzAlign(), 1u);
    EXPECT_EQ(topic->_GetOutlineShapeID(), 0u);
    EXPECT_NE(topic->GetGUID(), _GUID{});
    EXPECT_EQ(topic->GetCtrlInfo()->_GetCtrlID(), PLVCTRLID_NEURON);
    // The index is one-based: 1 is the main text box, and 0 is kept for a kind that is not there.
    EXPECT_EQ(topic->GetSomaIndex(PLVCTRLID_TEXTBOX), 1);
    EXPECT_EQ(topic->GetSomaCount(0), 1);
    EXPECT_TRUE(topic->IsChildless(false));
    delete topic;
}

TEST(NeuronTest, ItemQueriesCountTheMainTextBox)
{
    CPlvNeuron* topic = MakeTopic({PLVCTRLID_PICTURE, PLVCTRLID_NOTE, PLVCTRLID_PICTURE});
    // Kind 0 stands for every kind, so three attached items and the main text box make 4.
    EXPECT_EQ(topic->_GetSomaCount(0), 4);
    EXPECT_EQ(topic->_GetSomaCount(PLVCTRLID_PICTURE), 2);
    EXPECT_EQ(topic->_GetSomaCount(PLVCTRLID_HYPERLINK), 0);
    EXPECT_EQ(topic->_GetSomaIndex(0), 1);
    // The answer is one more than the position: the note sits at position 2 and gives 3.
    EXPECT_EQ(topic->_GetSomaIndex(PLVCTRLID_NOTE), 3);
    EXPECT_EQ(topic->_GetSomaIndex(PLVCTRLID_HYPERLINK), 0);
    EXPECT_TRUE(topic->_SomaExist(10));
    EXPECT_FALSE(topic->_SomaExist(9));
    EXPECT_FALSE(topic->_IsSomaMaskDirty());
    EXPECT_EQ(topic->_GetSoma(PLVCTRLID_NOTE), topic->_GetSomaAt(2));
    EXPECT_EQ(topic->_GetSomaAt(4), nullptr);

    // Enumeration by kind: the cursor moves past each answer, then to 0.
    int32_t cursor = 1;
    std::vector<CPlvSomaComponent*> pictures;
    // The cursor is one-based like _GetSomaIndex. From 1 the main text box is passed over, the
    // picture at position 1 is answered and the cursor becomes 3. The next call answers the
    // picture at position 3, the end of the list, and sets the cursor to 0, which ends the loop.
    while (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_PICTURE)) {
        pictures.push_back(item);
        if (cursor == 0)
            break;
    }
    EXPECT_EQ(pictures, (std::vector<CPlvSomaComponent*>{topic->_GetSomaAt(1), topic->_GetSomaAt(3)}));
    EXPECT_EQ(cursor, 0);
    cursor = 2;
    EXPECT_EQ(topic->GetNextSoma(&cursor, 0), topic->_GetSomaAt(1)->_GetSoma());
    EXPECT_EQ(cursor, 3);
    // Four items allow cursors 1 to 4. Anything else answers null and is reset to 0, so a loop
    // cannot run on from a bad cursor.
    for (int32_t outside : {0, 5, -1}) {
        cursor = outside;
        EXPECT_EQ(topic->_GetNextSoma(&cursor, 0), nullptr);
        EXPECT_EQ(cursor, 0);
    }
    delete topic;
}

TEST(NeuronTest, SlotsAreReservedPutAndTaken)
{
    CPlvNeuron* topic = MakeTopic({});
    EXPECT_FALSE(topic->_PutSoma(1, topic->_GetMainSoma()));  // no slot yet
    EXPECT_FALSE(topic->_ReserveSomas(3, 1, false));          // beyond the list
    // Index 0 is the main text box, which the list does not hold, so three slots from 0 on add
    // only two to the list.
    EXPECT_TRUE(topic->_ReserveSomas(0, 3, true));            // index 0: one slot less
    EXPECT_EQ(topic->_GetSomaListCount(), 2);
    auto* picture = new TestSoma(PLVCTRLID_PICTURE);
    auto* note = new TestSoma(PLVCTRLID_NOTE);
    EXPECT_TRUE(topic->_PutSoma(1, picture));
    EXPECT_TRUE(topic->_PutSoma(2, note));

    // Detaching removes the slot along with the item, so the count drops from 2 to 1. The note is
    // then the test's to delete.
    topic->_DetachSomas(2, 1, false);
    EXPECT_EQ(topic->_GetSomaListCount(), 1);
    EXPECT_FALSE(topic->_SomaExist(10));
    delete note;

    // Deleting, by contrast, leaves the slot behind: the count stays 1 and position 1 answers
    // null.
    topic->_DeleteSomas(nullptr, 1, 1);
    EXPECT_EQ(topic->_GetSomaListCount(), 1);
    EXPECT_EQ(topic->_GetSomaAt(1), nullptr);
    EXPECT_EQ(topic->_GetSomaCount(PLVCTRLID_PICTURE), 0);
    delete topic;
}

TEST(NeuronTest, TakingEveryItemFromAnIndexOnReachesTheListEnd)
{
    CPlvNeuron* topic = MakeTopic({PLVCTRLID_PICTURE, PLVCTRLID_NOTE, PLVCTRLID_PICTURE});
    // Adding this count to a start index of 2 would overflow an int32_t, so the range has to be
    // cut at the end of the list.
    const int32_t all = std::numeric_limits<int32_t>::max();
    // Frees the diagrams while the items that hold them still exist; after the next call there
    // would be nothing left to free them from.
    topic->_FreeSomaDiagrams(2, all, true);
    topic->_DeleteSomas(nullptr, 2, all);
    EXPECT_EQ(topic->_GetSomaListCount(), 3);
    EXPECT_NE(topic->_GetSomaAt(1), nullptr);
    EXPECT_EQ(topic->_GetSomaAt(2), nullptr);
    EXPECT_EQ(topic->_GetSomaAt(3), nullptr);
    // Fetched before the detach, since the topic can no longer name the item afterwards and the
    // test has to delete it.
    CPlvSomaComponent* picture = topic->_GetSomaAt(1);
    topic->_DetachSomas(1, all, false);
    EXPECT_EQ(topic->_GetSomaListCount(), 0);
    delete picture;
    delete topic;
}

TEST(NeuronTest, SecondMainTextBoxIsRefused)
{
    CPlvNeuron* topic = MakeTopic({});
    // Lives on the stack, so it must be detached again before the topic is deleted.
    TestSoma extra(PLVCTRLID_TEXTBOX);
    EXPECT_FALSE(topic->_PutSoma(0, &extra));
    EXPECT_FALSE(topic->_PutSoma(-1, &extra));
    // Once the old main text box is detached its place is free, and the same call with -1 that was
    // refused above succeeds. The pointer is kept because the test must delete what it detached.
    CPlvSomaComponent* title = topic->_GetMainSoma();
    topic->_DetachSomas(0, 1, false);
    EXPECT_FALSE(topic->_HasMainSoma());
    delete title;
    EXPECT_TRUE(topic->_PutSoma(-1, &extra));
    topic->_DetachSomas(0, 1, false);
    delete topic;
}

TEST(NeuronTest, ItemKindHooksReachTheirKinds)
{
    CPlvNeuron* topic =
        MakeTopic({PLVCTRLID_RELATIONSHIP, PLVCTRLID_BOUNDARY, PLVCTRLID_ICONMARKER, PLVCTRLID_PICTURE});
    // The casts hold because MakeTopic fills its slots with TestSoma objects only.
    auto* relationship = static_cast<TestSoma*>(topic->_GetSomaAt(1));
    auto* boundary = static_cast<TestSoma*>(topic->_GetSomaAt(2));
    auto* marker = static_cast<TestSoma*>(topic->_GetSomaAt(3));
    auto* picture = static_cast<TestSoma*>(topic->_GetSomaAt(4));
    boundary->m_boundary = 5;
    topic->_ResetLinkStates();
    // The picture still reads true, which shows that the reset changed the relationship and passed
    // the picture by.
    EXPECT_FALSE(relationship->m_unmatched);
    EXPECT_TRUE(picture->m_unmatched);
    EXPECT_EQ(topic->_GetBoundaryType(), 5);

    CPlvMarkerNerve root;
    topic->_UpdateMarkerItems(root._GetRootNerveCtx(), 2);
    // The marker recorded the nerve and mode it was handed, while the picture's nerve is still
    // null.
    EXPECT_EQ(marker->m_signNerve, &root);
    EXPECT_EQ(marker->m_signMode, 2);
    EXPECT_EQ(picture->m_signNerve, nullptr);
    delete topic;
}

TEST(NeuronTest, GrowthDirectionIsInherited)
{
    CPlvNeuron parent;
    CPlvNeuron child;
    child._SetParentNeuron(&parent);
    // Neither topic has a direction yet. With true the answer falls back to the default 0x100,
    // with false it stays 0.
    EXPECT_EQ(child._GetEffectiveGrowthDir(true), 0x100u);
    EXPECT_EQ(child._GetEffectiveGrowthDir(false), 0u);
    parent._SetGrowthDir(0x203);
    EXPECT_EQ(child.GetGrowthDir(true), 0x203u);
    // A direction of its own now takes precedence over the 0x203 inherited from the parent.
    child._SetGrowthDir(0x101);
    EXPECT_EQ(child.GetGrowthDir(true), 0x101u);
    EXPECT_TRUE(child._IsDescendantOf(&parent));
    EXPECT_FALSE(parent._IsDescendantOf(&child));
    EXPECT_FALSE(child._IsDescendantOf(&child));
}

TEST(NeuronTest, LevelInformation)
{
    CPlvNeuron previous;
    CPlvNeuron topic;
    // The number passed is 0, yet the topic reads level number 1 behind a previous topic that was
    // never numbered.
    topic._SetLevInfo0(PLVLEVLINK{&previous, 0}, 0);
    EXPECT_EQ(topic._GetLevNumber(), 1u);
    EXPECT_EQ(topic._GetLevPrev(), &previous);
    // A new topic already carries 0x100. Without clearing it, the check below could not show that
    // _SetLevInfo sets the flag.
    topic._SetInvalidFlags(0, false);
    topic._SetLevInfo(PLVLEVLINK{}, 4);
    EXPECT_EQ(topic._GetLevNumber(), 4u);
    EXPECT_EQ(topic._GetInvalidFlags(), 0x100);

    topic._SetLevelAndMaster(2, 3, -1);
    EXPECT_EQ(topic._GetTopicMasterInfo(), 0xFFFFFFFFu);
    // The master goes into the high 16 bits and the second argument into the low 16: 5 and 3 give
    // 0x50003. The first argument does not appear in the value.
    topic._SetLevelAndMaster(2, 3, 5);
    EXPECT_EQ(topic._GetTopicMasterInfo(), 0x50003u);
}

TEST(NeuronTest, TemporaryFlagGroups)
{
    // (group, flags left of 0x1FF)
    for (auto [group, left] : {std::pair{0, 0x1F8}, std::pair{1, 0x1F7}, std::pair{2, 0x1EF}, std::pair{3, 0x19F},
                               std::pair{4, 0x17F}, std::pair{5, 0x0FF}, std::pair{6, 0x000}, std::pair{7, 0x1FF}}) {
        // Each row needs a fresh topic, so that no bits cleared by an earlier group are missing.
        // Group 0 clears the low three bits (0x1FF to 0x1F8), group 3 clears the two bits 0x60,
        // group 6 clears all nine, and group 7, beyond the known groups, clears none.
        CPlvNeuron topic;
        topic._SetFlagsTemporary(0x1FF);
        topic._ClearFlagsTemporary(group);
        EXPECT_EQ(topic._GetFlagsTemporary(), left) << group;
    }
}

TEST(NeuronTest, InternalZone)
{
    CPlvNeuron topic;
    // A negative offset is raised to 0, while the 7 is kept.
    topic._SetInternalZoneOffset(-5, 7);
    EXPECT_EQ(topic._GetInternalZoneOffset(), CKwzPoint(0, 7));
    for (int i = 0; i < 4; ++i)
        topic._SetInsideMargins(i, 10 * (i + 1));
    // The margins are now 10, 20, 30 and 40. The first two come off the width, 500 - 30 = 470, and
    // the last two off the height, 400 - 70 = 330. With false, as below, the size is taken whole.
    topic._SetInnerSizeToInternalZoneSize(500, 400, true);
    EXPECT_EQ(topic._GetInternalZoneSize().cx, 470);
    EXPECT_EQ(topic._GetInternalZoneSize().cy, 330);
    topic._SetInnerSizeToInternalZoneSize(500, 400, false);
    EXPECT_EQ(topic._GetInternalZoneSize().cx, 500);
}

// ---- Per-view layout data ----------------------------------------------------------------

TEST(NeuronMappingTest, RecordsAreMadePerView)
{
    CPlvNeuron topic;
    PLVMAPPINGDATANEURON* first = topic._GetMappingData(0);
    first->m_horzOffset = 7;
    // Asking for the index just past the end appends a record. Further out, as with index 3 while
    // two exist, the answer is null and nothing is added.
    PLVMAPPINGDATANEURON* second = topic._GetMappingData(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(topic._GetMappingDataCount(), 2);
    // The new record starts from zero and does not copy the 7 set in the first one.
    EXPECT_EQ(second->GetHorzOffset(), 0);
    EXPECT_EQ(second->GetMoveZonePt(), CKwzPoint(0, 0));
    EXPECT_EQ(second->GetFiberPt(3), CKwzPoint(0, 0));
    // The record points at the topic's own diagrams instead of holding a set of its own.
    EXPECT_EQ(second->m_diagrams, &topic._GetNeuronDiagrams());
    EXPECT_EQ(topic._GetMappingData(3), nullptr);
    EXPECT_EQ(topic._GetMappingDataCount(), 2);
    EXPECT_EQ(topic.GetMappingHorzOffset(), 7);

    topic._RemoveMappingData(nullptr, 2);
    EXPECT_EQ(topic._GetMappingDataCount(), 2);
    // The later record moves down to index 0 but keeps its address, so second stays valid. The
    // pointer first must not be used after this.
    topic._RemoveMappingData(nullptr, 0);
    EXPECT_EQ(topic._GetMappingDataCount(), 1);
    EXPECT_EQ(topic._GetMappingData(0), second);
}

TEST(NeuronMappingTest, OffsetAddsLocalOffsetUnlessTouched)
{
    CPlvNeuron topic;
    topic._GetMappingData(0)->m_horzOffset = 10;
    topic._GetMappingData(0)->m_vertOffset = 20;
    topic._SetHorzLocalOffset(100);
    topic._SetVertLocalOffset(-50);
    // Record plus local offset: 10 + 100 = 110 and 20 - 50 = -30. With the touch flag set, the
    // record's values are answered alone.
    EXPECT_EQ(topic._GetOffset(0), CKwzPoint(110, -30));
    topic._SetFlagsTemporary(PLVNEURON_TMP_TOUCH_MAPPING);
    EXPECT_EQ(topic._GetOffset(0), CKwzPoint(10, 20));
    EXPECT_EQ(topic._GetMappingOffset(0), CKwzPoint(10, 20));
}

// Reports whatever view count the test sets and has no view to hand out, since the count is what
// decides between the two cases below.
class Views : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return count; }
    IPlvMapView* _GetViewAt(int32_t) override { return nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
    int32_t count = 0;
};

TEST(NeuronMappingTest, LastRecordFreesDiagramsAsTheViewsRequire)
{
    TestDesigner designer;
    ScopedPresentDesigner scope{&designer};
    ViewContainerSlot viewSlot;
    BaseComObject<CPlvSheet> sheet;
    Views views;
    viewSlot.target = &views;
    CPlvSheetNerve root(&sheet);
    CPlvRootNerveCtx* ctx = root._GetRootNerveCtx();
    // Serves only as a non-null pointer that can be stored and then counted when it is released;
    // no real diagram is needed.
    auto* diagram = reinterpret_cast<IPresentObject*>(&designer);

    // (views in the container, releases expected)
    for (auto [count, releases] : {std::pair{1, 1}, std::pair{0, 0}}) {
        // The designer outlives both rounds, so releases from the first would otherwise be counted
        // in the second.
        designer.disposed.clear();
        views.count = count;
        CPlvNeuron* topic = MakeTopic({PLVCTRLID_PICTURE});
        auto* picture = static_cast<TestSoma*>(topic->_GetSomaAt(1));
        // Creates the picture's own record for view 0, so that its absence after the removal means
        // something.
        picture->_GetMappingData(0);
        picture->m_diagrams._SetDiagram(diagram, 1);
        topic->_GetNeuronDiagrams()._SetDiagram(diagram, 2);
        topic->_RemoveMappingData(ctx, 0);
        EXPECT_EQ(topic->_GetMappingDataCount(), 0);
        EXPECT_FALSE(picture->_IsValidateMappingData(0));
        EXPECT_EQ(topic->_GetNeuronDiagrams()._GetDiagram(2), nullptr);
        EXPECT_EQ(picture->m_diagrams._GetDiagram(1), nullptr);
        // The item's diagram and the topic's make two releases while a view exists. With no view
        // nothing is released, although the pointers are cleared in both rounds.
        EXPECT_EQ(designer.disposed.size(), static_cast<size_t>(2 * releases));
        delete topic;
    }
}

}  // namespace
