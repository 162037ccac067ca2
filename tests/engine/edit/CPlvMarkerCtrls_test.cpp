// Controls and their lists through the controller: properties with undo and the user
// interface refresh, the caret list's properties, and the caret put into a control's
// lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/geometry/CPlvRenderInfo.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"

namespace {

// A control whose property write answers what the test says and counts its calls.
class AnsweringCtrl : public CPlvCtrl {
public:
    // _GetCtrlInfo hands out the address of this record, so it is static and outlives the controls
    // that the tests make on the stack.
    static inline PLVCTRLINFO s_info{11, nullptr, PlvMakeCtrlID("#tan"), 0, nullptr, nullptr, {}};
    bool answer = true;
    int writes = 0;
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    // Counts the call before answering, so a refused write shows up too. The set itself is not
    // looked at; the tests care whether and when the call comes.
    bool _SetProperty(CKwzParameterSet&) override
    {
        ++writes;
        return answer;
    }
};

// The tests vary the item id alone. The value is the same each time, so differences between rows
// come from which property is set.
CKwzParameterSet SetWith(uint32_t item)
{
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetInt(item, 3, 7200);
    return set;
}

using MarkerCtrlsTest = MarkerTextTest;

TEST_F(MarkerCtrlsTest, PropertiesAreRecordedBeforeTheControlTakesThem)
{
    struct Case {
        const char* name;
        bool topic;
        bool ctrlAnswer;
        bool initAnswer;
        bool maker;
        bool answer;
        std::vector<std::string> log;
        size_t items;
        int writes;
    };
    // The rows follow the order of steps: make the item, start it, write to the control, keep the
    // item. A refused write has one write and no kept item, while an item that cannot start leaves
    // the control at zero writes. The topic row counts no write because its target is A and not
    // the counting control.
    const Case cases[] = {
        {"a topic", true, true, true, true, true, {"nepr", "nepr:init"}, 1, 0},
        {"another control", false, true, true, true, true, {"ctpr", "ctpr:init"}, 1, 1},
        {"a refused set records nothing", false, false, true, true, false, {"ctpr", "ctpr:init"}, 0, 1},
        {"an item that cannot start", false, true, false, true, false, {"ctpr", "ctpr:init"}, 0, 0},
        {"no maker", false, true, true, false, false, {}, 0, 0},
    };
    for (const Case& row : cases) {
        log.clear();
        Undo().items.clear();
        // The trim count runs on over the rows, so each row compares with the count at its start.
        const int trims = Undo().trims;
        // This answer is static. The last row sets it to true, which leaves it right for the tests
        // that follow.
        LoggedCtrlItem<IPlvUndoItemCtrlProperty>::s_initAnswer = row.initAnswer;
        // The makers are in place for this row only; an empty struct stands for a program that
        // registered none. Without a maker the change is refused and the history trimmed.
        PlvCtrlUndoMaker::Scoped maker(row.maker ? LoggedMakers() : PLVCTRLUNDOMAKER{});
        AnsweringCtrl ctrl;
        ctrl.answer = row.ctrlAnswer;
        CPlvCtrl* target = row.topic ? static_cast<CPlvCtrl*>(a) : &ctrl;
        CKwzParameterSet set = SetWith(0x4008);
        EXPECT_EQ(marker->_SetCtrlProperty(false, target, set.GetInterface()), row.answer) << row.name;
        EXPECT_EQ(log, row.log) << row.name;
        EXPECT_EQ(Undo().items.size(), row.items) << row.name;
        EXPECT_EQ(ctrl.writes, row.writes) << row.name;
        EXPECT_EQ(Undo().trims - trims, row.maker ? 0 : 1) << row.name << ": the history goes without a maker";
        // The recorder's list holds plain pointers, so the items are released here before the list
        // is emptied.
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
    }
    AnsweringCtrl ctrl;
    log.clear();
    // The first argument true only asks whether the change would be possible. The temporary set
    // lives until the end of the full expression, so its interface is valid for the whole call.
    EXPECT_TRUE(marker->_SetCtrlProperty(true, &ctrl, SetWith(0x4008).GetInterface()));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ctrl.writes, 0) << "a test changes nothing";
    EXPECT_FALSE(marker->_SetCtrlProperty(false, &ctrl, nullptr));
}

TEST_F(MarkerCtrlsTest, OnlyATopicsSizeAsksTheViewForAUserInterfaceRefresh)
{
    RecordingView view;
    // A second controller on the same sheet, this one with a view; the fixture's own serves as the
    // one without.
    auto* viewMarker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, &view, PLV_MARKER_VIEW, nullptr));
    ASSERT_NE(viewMarker, nullptr);
    // A topic that was drawn once, as a topic must have been to be resized.
    ASSERT_TRUE(a->_GetRenderInfo()._AddTail(std::make_unique<CPlvRenderMatrix>()));
    AnsweringCtrl ctrl;
    struct Case {
        const char* name;
        CPlvMarker* by;
        bool topic;
        uint32_t item;
        bool refresh;
    };
    // A refresh needs three things at once: a controller with a view, a topic as the target, and
    // the item 0x4001 or 0x4002. Each row with false breaks one of them.
    const Case cases[] = {
        {"width", viewMarker, true, 0x4001, true},
        {"height", viewMarker, true, 0x4002, true},
        {"another item", viewMarker, true, 0x4008, false},
        {"another control", viewMarker, false, 0x4001, false},
        {"a controller without a view", marker, true, 0x4001, false},
    };
    for (const Case& row : cases) {
        // The view only ever raises this flag during a row, so it is lowered before the next one.
        view.mapUpdateUI = false;
        CPlvCtrl* target = row.topic ? static_cast<CPlvCtrl*>(a) : &ctrl;
        // Every row succeeds, so the refresh depends on the target, item and view and not on the
        // answer.
        EXPECT_TRUE(row.by->_SetCtrlProperty(false, target, SetWith(row.item).GetInterface())) << row.name;
        EXPECT_EQ(view.mapUpdateUI, row.refresh) << row.name;
    }
}

TEST_F(MarkerCtrlsTest, TheCaretListsPropertiesAreRecordedFirst)
{
    Write(L"text");
    // The list properties are those of the list the caret is in, so the caret has to enter A's
    // title first.
    ASSERT_TRUE(marker->_MoveToList(false, a, 0));
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    // The set is filled from the list and then written back, so the later calls get properties
    // that the list itself gave out.
    EXPECT_TRUE(marker->_GetListProperty(set.GetInterface()));
    EXPECT_TRUE(marker->_SetListProperty(true, set.GetInterface()));
    EXPECT_TRUE(log.empty()) << "a test records nothing";
    EXPECT_TRUE(marker->_SetListProperty(false, set.GetInterface()));
    EXPECT_EQ(log, (std::vector<std::string>{"lspr", "lspr:init"}));
    ASSERT_EQ(Undo().items.size(), 1u);

    // With no makers the write is refused and the history trimmed once, as with a control's
    // properties.
    PlvCtrlUndoMaker::Scoped none(PLVCTRLUNDOMAKER{});
    EXPECT_FALSE(marker->_SetListProperty(false, set.GetInterface()));
    EXPECT_EQ(Undo().trims, 1);
}

// An inline control at the start of A's title with three lists "l0", "l1", "l2".
class MarkerListsTest : public MarkerTextTest {
protected:
    // Puts a control with three lists into A's title. The lists belong to the fixture and the
    // control keeps plain pointers to them, so they must stay alive as long as the control uses
    // them. Relink comes last, once the control is in the text.
    MarkerListsTest()
    {
        CPlvList* title = Write(L"ab");
        for (int k = 0; k < 3; ++k) {
            lists.push_back(std::make_unique<TestList>());
            FillList(*lists.back(), owner, L"l" + std::to_wstring(k));
            owner->m_lists.push_back(lists.back().get());
        }
        EXPECT_TRUE(title->_InsertCtrlEx(Para(0), 0, owner));
        Relink();
    }
    // Turns a live position into the record form, which names its list by an id. The list moves
    // take such a record as their starting point.
    tagPLVTEXTPOS Record(CPlvList* list, uint32_t index)
    {
        tagPLVTEXTPOS record;
        CPlvListPos(list, list->_GetHeadPara(), index)._ToTextPos(record);
        return record;
    }
    CPlvList* CaretList() { return marker->_GetPos()->_GetList(); }

    std::vector<std::unique_ptr<TestList>> lists;
    TestOwner* owner = new TestOwner(&TestOwner::s_shapeInfo);
};

TEST_F(MarkerListsTest, TheCaretGoesToTheBeginOfTheControlsList)
{
    struct Case {
        const char* name;
        CPlvCtrl* ctrl;
        int32_t index;
        CPlvList* list;
    };
    // A topic and its main item both lead to the title, and the index is ignored. For another
    // control the index counts from 0, and -1 gives the first list.
    const Case cases[] = {
        {"a topic's title, whatever the index", a, 7, a->_GetMainTextList()},
        {"an item's first list", a->_GetMainSoma(), 3, a->_GetMainTextList()},
        {"a control's list of the index", owner, 2, lists[2].get()},
        {"a control's first list", owner, -1, lists[0].get()},
    };
    for (const Case& row : cases) {
        // Each row starts in topic mode, so the text mode checked below is the work of the move.
        marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TOPIC);
        ASSERT_TRUE(marker->_MoveToList(false, row.ctrl, row.index)) << row.name;
        EXPECT_EQ(marker->_GetRange()->_GetEditMode(), PLV_EDITMODE_TEXT) << row.name;
        EXPECT_EQ(CaretList(), row.list) << row.name;
        EXPECT_EQ(marker->_GetPos()->_GetPara(), row.list->_GetHeadPara()) << row.name;
        // The control sits in A's title, so A remains the caret's topic even inside the control's
        // lists.
        EXPECT_EQ(marker->_GetTopicPos()->_GetNervePos()._GetNeuron(), a) << row.name;
    }
    EXPECT_TRUE(marker->_MoveToList(true, owner, 0));
    EXPECT_EQ(CaretList(), lists[0].get()) << "a test leaves the caret";
    // The lists are numbered 0 to 2, so 3 is the first index past the end.
    EXPECT_FALSE(marker->_MoveToList(false, owner, 3)) << "no such list";
    EXPECT_FALSE(marker->_MoveToList(false, nullptr, 0));
    EXPECT_EQ(CaretList(), lists[0].get());
}

TEST_F(MarkerListsTest, NextAndPreviousListsStopAtTheControlsEnds)
{
    struct Case {
        const char* name;
        bool forward;
        int from;
        CPlvList* to;  // null: refused, caret left
    };
    const Case cases[] = {
        {"next", true, 1, lists[2].get()},
        {"previous", false, 1, lists[0].get()},
        {"next of the last", true, 2, nullptr},
        {"previous of the first", false, 0, nullptr},
    };
    for (const Case& row : cases) {
        // The caret starts in list 1 on every row, but the move counts from the list in the
        // record. From list 2 there is no next one, although the caret's own list has one.
        ASSERT_TRUE(marker->_MoveToList(false, owner, 1));
        const tagPLVTEXTPOS from = Record(lists[static_cast<size_t>(row.from)].get(), 1);
        const bool moved =
            row.forward ? marker->_MoveToNextList(false, owner, &from) : marker->_MoveToPrevList(false, owner, &from);
        EXPECT_EQ(moved, row.to != nullptr) << row.name;
        // A refused move leaves the caret where it was, in list 1.
        EXPECT_EQ(CaretList(), row.to != nullptr ? row.to : lists[1].get()) << row.name;
    }
    const tagPLVTEXTPOS inTitle = Record(a->_GetMainTextList(), 0);
    EXPECT_FALSE(marker->_MoveToNextList(false, owner, &inTitle)) << "not one of the control's lists";
    // Refused even though the record does lie in the topic's own title.
    EXPECT_FALSE(marker->_MoveToNextList(false, a, &inTitle)) << "a topic";
    tagPLVTEXTPOS gone = inTitle;
    // An id that belongs to no list here: the record cannot be resolved, and the move is refused.
    gone.m_listID = 999;
    EXPECT_FALSE(marker->_MoveToPrevList(false, owner, &gone));
    const tagPLVTEXTPOS middle = Record(lists[1].get(), 0);
    // The test answers true because list 2 follows, and still leaves the caret in list 1.
    EXPECT_TRUE(marker->_MoveToNextList(true, owner, &middle));
    EXPECT_EQ(CaretList(), lists[1].get()) << "a test leaves the caret";
}

}  // namespace
