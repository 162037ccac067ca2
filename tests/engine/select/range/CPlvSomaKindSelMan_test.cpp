// The range's own selection of boundaries: records by item with the newest as the base
// holding the caret, and records that go with their items.
#include "engine/select/range/CPlvSomaKindSelMan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "drawing/DiagramRecords.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/drawing/support/QuietCanvas.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/select/support/RangeFixture.h"

namespace {

class SomaSelectionTest : public ::testing::Test, public TopicMap {
protected:
    SomaSelectionTest()
    {
        marker.root = &nerve;
        a = Add(head, 2, "A");
        for (CPlvSomaBoundary*& item : boundaries) {
            item = new CPlvSomaBoundary;
            nerve._InsertSubSoma(Ctx(), a, a->_GetSomaCount(0) > 1 ? a->_GetSomaAt(a->_GetSomaCount(0) - 1) : nullptr,
                                 item);
        }
        Settle();
    }
    std::vector<CPlvCtrl*> Selected()
    {
        std::vector<CPlvCtrl*> items;
        CPlvSomaSelMan* selection = range._GetSomaBoundarySelMan(false);
        for (int32_t i = 0; selection != nullptr && i < selection->_GetItemCount(); ++i)
            items.push_back(selection->_GetSomaSel(i));
        return items;
    }

    RecordingMarker marker;
    CPlvRange range{&marker};
    CPlvNeuron* a = nullptr;
    CPlvSomaBoundary* boundaries[3] = {};
};

TEST_F(SomaSelectionTest, TheNewestItemIsTheBaseAndHoldsTheCaret)
{
    CPlvSomaRelationship relationship;
    EXPECT_FALSE(range._SelectBoundary(&relationship)) << "not a boundary";
    ASSERT_TRUE(range._SelectBoundary(boundaries[0]));
    ASSERT_TRUE(range._SelectBoundary(boundaries[2]));
    EXPECT_EQ(range._GetSelectionMode() & PLV_SELKIND_MASK, PLV_SELKIND_BOUNDARY);
    EXPECT_EQ(Selected(), (std::vector<CPlvCtrl*>{boundaries[2], boundaries[0]}));
    const CPlvNervePos& caret = range._GetTopicPos()->_GetNervePos();
    EXPECT_EQ(caret._GetNeuron(), a);
    EXPECT_EQ(a->_GetSomaAt(caret._GetIndex()), boundaries[2]);
    // Walked as topic pieces, each record is its item's place.
    int32_t index = -1;
    void* cursor = range._GetFirstSel(&index, PLV_SELKIND_BOUNDARY, true);
    PLVTOPICSEL piece;
    std::vector<CPlvSomaComponent*> walked;
    while (cursor != nullptr && range._GetNextSel(&index, &cursor, &piece, PLV_SELKIND_BOUNDARY))
        walked.push_back(a->_GetSomaAt(piece.begin._GetNervePos()._GetIndex()));
    EXPECT_EQ(walked, (std::vector<CPlvSomaComponent*>{boundaries[2], boundaries[0]}));
    // The next record becomes the base and takes the caret; the last one going cancels.
    ASSERT_TRUE(range._UnselectBoundary(boundaries[2]));
    EXPECT_EQ(Selected(), (std::vector<CPlvCtrl*>{boundaries[0]}));
    EXPECT_EQ(a->_GetSomaAt(caret._GetIndex()), boundaries[0]);
    ASSERT_TRUE(range._UnselectBoundary(boundaries[0]));
    EXPECT_EQ(range._GetSelectionMode(), 0u);
    EXPECT_EQ(range._GetSomaBoundarySelMan(false), nullptr);
    EXPECT_FALSE(range._UnselectBoundary(boundaries[0]));
}

// A record must never outlive its item: the handlers and observers walk the items.
TEST_F(SomaSelectionTest, ARecordGoesWhenItsItemIsDeleted)
{
    ASSERT_TRUE(range._SelectBoundary(boundaries[1]));
    ASSERT_TRUE(range._SelectBoundary(boundaries[2]));
    const int32_t at = a->_FindSomaComponentPos(boundaries[2]);
    range._DoAdjustingTopic(PLVADJUST_ITEM_DELETED, CPlvNervePos(&nerve, a, at));
    EXPECT_EQ(Selected(), (std::vector<CPlvCtrl*>{boundaries[1]}));
}

// The selection undo item keeps the selection in this form: without it no apply to
// selected items could be recorded.
TEST_F(SomaSelectionTest, TheSelectionIsSavedAndRestored)
{
    ASSERT_TRUE(range._SelectBoundary(boundaries[0]));
    ASSERT_TRUE(range._SelectBoundary(boundaries[2]));
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    const bool mode = KwzSetThrowMode(true);
    {
        CKwzArchive out(&file, 1024);
        range._SerializeSelection(out, true);
        out.Close();
    }
    uint32_t size = 0;
    void* saved = file.Detach(&size);
    ASSERT_NE(saved, nullptr);
    range._CancelSelection(true);
    {
        CKwzMemFile in(saved, size);
        CKwzArchive archive(&in, 1024);
        EXPECT_NO_THROW(range._SerializeSelection(archive, false));
        saved = in.Detach(&size);
    }
    KwzSetThrowMode(mode);
    std::free(saved);
    EXPECT_EQ(Selected(), (std::vector<CPlvCtrl*>{boundaries[2], boundaries[0]}));
}

// A canvas that hands out a new diagram for every one asked for, and keeps the selected.
class DiagramCanvas : public plv_test::QuietCanvas {
public:
    bool UpdateDiagram(DiagramDesc* desc) override
    {
        desc->m_diagram = reinterpret_cast<IPresentObject*>(&handles[made++]);
        return true;
    }
    bool IsSelected(IPresentObject* diagram) override { return selected.count(diagram) != 0; }
    void SetSelected(IPresentObject* diagram, bool on) override
    {
        if (on)
            selected.insert(diagram);
        else
            selected.erase(diagram);
    }
    int handles[8] = {};
    int made = 0;
    std::set<IPresentObject*> selected;
};

class ItemCanvasView : public RecordingView {
public:
    IPresentCanvas* GetCanvas() override { return &canvas; }
    DiagramCanvas canvas;
};

// Boundaries the view never drew (the selection comes back in another mode) get their
// diagrams on restore, and are shown selected on them.
TEST_F(SomaSelectionTest, RestoringIntoAViewGivesItemsTheirDiagrams)
{
    ItemCanvasView view;
    marker.kind = PLV_MARKER_VIEW;
    marker.view = &view;
    ASSERT_TRUE(range._SelectBoundary(boundaries[0]));
    ASSERT_TRUE(range._SelectBoundary(boundaries[2]));
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    const bool mode = KwzSetThrowMode(true);
    {
        CKwzArchive out(&file, 1024);
        range._SerializeSelection(out, true);
        out.Close();
    }
    uint32_t size = 0;
    void* saved = file.Detach(&size);
    range._CancelSelection(true);
    {
        CKwzMemFile in(saved, size);
        CKwzArchive archive(&in, 1024);
        EXPECT_NO_THROW(range._SerializeSelection(archive, false));
        saved = in.Detach(&size);
    }
    KwzSetThrowMode(mode);
    std::free(saved);
    EXPECT_EQ(Selected(), (std::vector<CPlvCtrl*>{boundaries[2], boundaries[0]}));
    EXPECT_EQ(view.canvas.made, 2);
    for (CPlvSomaBoundary* item : {boundaries[0], boundaries[2]}) {
        IPresentObject* diagram = item->_GetDiagrams()->_GetDiagram(0);
        ASSERT_NE(diagram, nullptr);
        EXPECT_EQ(view.canvas.selected.count(diagram), 1u);
    }
    EXPECT_EQ(boundaries[1]->_GetDiagrams()->_GetDiagram(0), nullptr) << "not selected, not drawn";
    range._CancelSelection(true);
    for (CPlvSomaBoundary* item : boundaries)
        item->_GetDiagrams()->_SetDiagram(nullptr, 0);
    marker.view = nullptr;
}

// Diagrams made again by a new layout come without their marks: selecting another item
// marks the records again, and cancelling tells the controller so that the view repaints.
TEST_F(SomaSelectionTest, SelectingMarksTheRecordsAgainAndCancellingIsHeard)
{
    ItemCanvasView view;
    marker.kind = PLV_MARKER_VIEW;
    marker.view = &view;
    for (CPlvSomaBoundary* item : boundaries)
        item->_CreateDiagram(&view.canvas, 0);
    ASSERT_TRUE(range._SelectBoundary(boundaries[0]));
    ASSERT_TRUE(range._SelectBoundary(boundaries[1]));
    view.canvas.selected.clear();
    ASSERT_TRUE(range._SelectBoundary(boundaries[2]));
    EXPECT_EQ(view.canvas.selected.size(), 3u) << "every record shown selected";

    marker.updates.clear();
    range._CancelSelection(true);
    EXPECT_TRUE(view.canvas.selected.empty());
    EXPECT_EQ(marker.updates, (std::vector<std::pair<int32_t, uint32_t>>{{PLVRANGE_UPDATE_SELECTION, 0}}));
    for (CPlvSomaBoundary* item : boundaries)
        item->_GetDiagrams()->_SetDiagram(nullptr, 0);
    marker.view = nullptr;
}

}  // namespace
