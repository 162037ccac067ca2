// The caret of a view: what the pending update word makes a refresh do, how topic and
// text placements scroll and remember the caret's column, how the view is scrolled to an
// object, which tree move each arrow makes by the topic's growth, and the geometric
// arrow moves and scroll commands.
#include "engine/select/caret/CPlvCaret.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/format/PlvPaginateTo.h"
#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/select/support/CaretView.h"
#include "tests/engine/select/support/RangeFixture.h"
#include "tests/engine/select/support/ScanMap.h"
#include "tests/engine/select/support/TextItem.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// A range that records the marks and focus feedback it is asked for.
class MarkingRange : public TestableRange {
public:
    using TestableRange::TestableRange;
    void _SetComponentSel(IPlvView*, bool on, CPlvNeuron* topic, int32_t index, uint32_t) override
    {
        marks.push_back((on ? "+" : "-") + std::to_string(reinterpret_cast<uintptr_t>(topic)) + ":" +
                        std::to_string(index));
    }
    bool _IsComponentShown(IPlvView*, CPlvCtrl*) override { return shown; }
    void _UpdateCaretFocus(IPlvView*) override
    {
        ++focus;
        if (reenter != nullptr)
            nested.push_back(reenter->_RefreshCaretPos());
    }

    std::vector<std::string> marks;
    // A caret refreshed again from inside its placement.
    CPlvCaret* reenter = nullptr;
    std::vector<CPlvCaretPos*> nested;
    bool shown = false;
    int focus = 0;
};

// The validation the formatter would do: the caret record on page 0 at the place the
// test sets, its text place taken from the map position.
struct Validation {
    static inline int calls = 0;
    static inline CPlvList* topList = nullptr;
    static inline int32_t caretX = 0;
    static inline int32_t caretY = 0;
    static bool Validate(CPlvMapPos& pos, IPlvMarkerCore*)
    {
        ++calls;
        CPlvCaretPos& record = pos._GetCaretRecord();
        record.m_caretPos._Set(pos._GetCaretPos());
        record.m_topList = topList;
        record.m_topPage = 0;
        record.m_caretX = caretX;
        record.m_caretY = caretY;
        return topList != nullptr;
    }
};

// The map of the scan tests (H at (0, 0), A at (1000, 0), B at (1000, 500), A1 at
// (2000, 0), each 300 by 100) in one band, the caret on A in topic editing.
class CaretTest : public ::testing::Test, public ScanMap {
protected:
    CaretTest()
    {
        Validation::calls = 0;
        Validation::topList = &text;
        Validation::caretX = 500;
        Validation::caretY = 200;
        FillList(text, nullptr, L"abcd");
        marker.root = &nerve;
        caretView.marker = &marker;
        caretView.range = &range;
        caretView.Bands(1, 100000);
        range._SetEditMode(PLV_EDITMODE_TOPIC);
        CaretOn(a);
        marker.updates.clear();
    }
    void CaretOn(CPlvNeuron* topic)
    {
        CPlvTopicPos2 pos;
        pos._GetNervePos()._Set(&nerve, topic, 0);
        range._SetTopicPos(&pos, 1);
    }
    // Text editing with the caret in the text at index.
    void TextCaretAt(uint32_t index)
    {
        range._SetEditMode(PLV_EDITMODE_TEXT);
        CPlvListPos2 pos;
        pos._Set(&text, text._GetHeadPara(), index);
        range._SetPosEx(pos);
    }
    CPlvCaretPos* Refresh(uint16_t word)
    {
        caretView.pending = word;
        return caret._RefreshCaretPos();
    }

    PlvMapPosValidator::Scoped validator{&Validation::Validate};
    ParaShapeEnv env;
    TestList text;
    RecordingMarker marker;
    MarkingRange range{&marker};
    CaretView caretView;
    CPlvCaret caret{&caretView};
};

TEST_F(CaretTest, PendingCodesDecideWhatARefreshDoes)
{
    // Nothing pending: the stored record, nothing validated.
    EXPECT_EQ(Refresh(0), caret._GetCaretPosHandle());
    EXPECT_EQ(Validation::calls, 0);

    // 254 places without scrolling; the pending word is consumed.
    caretView.origin = CKwzPoint(5000, 0);
    ASSERT_NE(Refresh(254), nullptr);
    EXPECT_EQ(Validation::calls, 1);
    EXPECT_TRUE(caretView.scrolls.empty());
    EXPECT_EQ(caretView.pending, 0);
    EXPECT_EQ(range.focus, 1) << "the caret topic got the focus";

    // Any other code scrolls A's box into the window from x 5000: the keep margin of 6000
    // does not fit twice and shrinks to half of what the box leaves of the window.
    range.shown = true;
    ASSERT_NE(Refresh(1), nullptr);
    CKwzRect box;
    ASSERT_TRUE(a->_GetPlacedRect(&marker, &box, false, false));
    ASSERT_EQ(caretView.scrolls.size(), 1u);
    EXPECT_EQ(caretView.scrolls[0], std::make_pair(box.left - (10000 - box.Width()) / 2 - 5000, int64_t{0}));
    EXPECT_EQ(range.focus, 1) << "the same topic, already shown focused, is not drawn again";

    // A refresh that finds no valid position still consumes the word.
    Validation::topList = nullptr;
    EXPECT_EQ(Refresh(1), nullptr);
    EXPECT_EQ(caretView.pending, 0);
}

TEST_F(CaretTest, FullResetForgetsTheColumnAndReturnsToTheOrigin)
{
    TextCaretAt(4);
    caretView.origin = CKwzPoint(300, 400);
    ASSERT_NE(Refresh(254), nullptr);
    EXPECT_EQ(caret._GetRememberedX(), 500);
    EXPECT_EQ(caret._GetRememberedY(), 200 - 400);

    // Keeping x at the paragraph end puts the caret back in the remembered column.
    Validation::caretX = 900;
    CPlvCaretPos* record = Refresh(254 | PLVCARET_KEEP_X);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_caretX, 500);
    EXPECT_EQ(caret._GetRememberedX(), 500);

    caretView.redraws.clear();
    record = Refresh(255 | PLVCARET_KEEP_X);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(caretView.layoutCuts, std::vector<int32_t>{0});
    EXPECT_EQ(caretView.extentUpdates, 1);
    EXPECT_EQ(caretView.sketches, 1);
    ASSERT_FALSE(caretView.redraws.empty());
    EXPECT_EQ(caretView.redraws[0], std::make_pair(true, true)) << "the caret area, erased";
    EXPECT_EQ(record->m_caretX, 900) << "no remembered column to go back to";
    EXPECT_EQ(caret._GetRememberedX(), 900);
    EXPECT_EQ(caret._GetRememberedY(), 200) << "measured from the origin, now (0, 0)";
}

TEST_F(CaretTest, TheRememberedColumnOnlyHoldsAtAParagraphEnd)
{
    TextCaretAt(4);
    ASSERT_NE(Refresh(254), nullptr);
    TextCaretAt(2);
    Validation::caretX = 900;
    CPlvCaretPos* record = Refresh(254 | PLVCARET_KEEP_X);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_caretX, 900);
    EXPECT_EQ(caret._GetRememberedX(), 500) << "kept by 0x100";
    ASSERT_NE(Refresh(254), nullptr);
    EXPECT_EQ(caret._GetRememberedX(), 900);
}

TEST_F(CaretTest, TextPlacementScrollsByItsCode)
{
    TextCaretAt(2);
    caretView.origin = CKwzPoint(5000, 7000);
    ASSERT_NE(Refresh(PLVCARET_ORIGIN), nullptr);
    EXPECT_EQ(caretView.origin, CKwzPoint(0, 0));

    // Code 4 puts the line (y 200) a margin of 3000 below the window top.
    caretView.origin = CKwzPoint(0, 0);
    Validation::caretY = 20000;
    caretView.scrolls.clear();
    ASSERT_NE(Refresh(PLVCARET_AT_TOP), nullptr);
    ASSERT_EQ(caretView.scrolls.size(), 1u);
    EXPECT_EQ(caretView.scrolls[0], std::make_pair(int64_t{0}, int64_t{20000 - 3000}));
}

TEST_F(CaretTest, UpdateDoesNothingInTheNoteEditorOrWithATopicSelection)
{
    caretView.pending = 1;
    caretView.noteEditor = true;
    EXPECT_NE(caret._UpdateCaret(), 0);
    caretView.noteEditor = false;
    ASSERT_TRUE(range._AddNeuronSel(a));
    range._SetSelectionMode(PLV_SELKIND_TOPIC);
    EXPECT_NE(caret._UpdateCaret(), 0);
    EXPECT_EQ(Validation::calls, 0);
    EXPECT_EQ(caretView.pending, 1);

    // A view drawing at a distance only makes its layout again when asked.
    range._CancelSelection(false);
    caretView.distant = true;
    caretView.flags = PLVVIEW_FLAG_FULL_GEOMETRY;
    caretView.pending = 1 | PLVCARET_RELAYOUT;
    EXPECT_EQ(caret._UpdateCaret(), 0);
    EXPECT_EQ(caretView.relayouts, 1);
    EXPECT_EQ(caretView.pending, 1);
    EXPECT_EQ(Validation::calls, 0);
}

TEST_F(CaretTest, ARefreshDuringAPlacementAnswersNothing)
{
    range.reenter = &caret;
    ASSERT_NE(Refresh(254), nullptr);
    EXPECT_EQ(range.nested, std::vector<CPlvCaretPos*>{nullptr});
    EXPECT_EQ(Validation::calls, 1) << "the nested refresh validated nothing";
}

TEST_F(CaretTest, LeavingATopicTakesItsMarkWhileItIsStillInTheMap)
{
    ASSERT_NE(Refresh(254), nullptr);
    CaretOn(b);
    ASSERT_NE(Refresh(254), nullptr);
    ASSERT_EQ(range.marks.size(), 1u);
    EXPECT_EQ(range.marks[0], "-" + std::to_string(reinterpret_cast<uintptr_t>(a)) + ":0");
    EXPECT_EQ(range.focus, 2);
}

TEST(CaretMakeVisible, EachCaseScrollsByItsRule)
{
    struct Case {
        const char* name;
        PLVCARETAXIS x;
        bool client;
        uint16_t pending;
        int64_t dx;  // 0: no scroll
    };
    const Case cases[] = {
        {"inside: nothing", {1000, 100, 500, 500, {}}, true, 0, 0},
        {"long object after the window: centred", {20000, 12000, 0, 0, {}}, true, 0, 21000},
        {"long object before the window: centred", {-30000, 12000, 0, 0, {}}, true, 0, -29000},
        {"a window edge inside a long object", {5000, 12000, 0, 0, {}}, true, 0, 0},
        {"long and overlapping, window from the origin", {-1000, 12000, 0, 0, {}}, false, 0, 0},
        {"past the end by the trigger", {9500, 100, 600, 1000, {}}, true, 0, 600},
        {"before the start", {-2000, 100, 0, 500, {}}, true, 0, -2500},
        {"keep margins shrink to fit", {9000, 2000, 0, 5000, {}}, true, 0, 5000},
        {"to the target, then the margin", {3000, 100, 0, 500, 8000}, true, 0, 2500},
        {"a target that shows it", {9000, 100, 0, 500, 5000}, true, 0, 5000},
    };
    for (const Case& row : cases) {
        CaretView view;
        view.origin = CKwzPoint(50000, 50000);
        view.extent = CKwzSize(1000000, 1000000);
        CPlvCaret caret(&view);
        view.pending = row.pending;
        PLVCARETAXIS x = row.x;
        x.start += 50000;
        if (x.target)
            *x.target += 50000;
        const bool scrolled = caret._MakeVisible(x, PLVCARETAXIS{50000, 0, 0, 0, {}}, row.client);
        EXPECT_EQ(scrolled, row.dx != 0) << row.name;
        if (row.dx != 0) {
            ASSERT_EQ(view.scrolls.size(), 1u) << row.name;
            EXPECT_EQ(view.scrolls[0], std::make_pair(row.dx, int64_t{0})) << row.name;
        }
    }

    // Vertical placements by the pending code, and an empty window.
    struct Placement {
        uint16_t code;
        int64_t dy;
    };
    for (const Placement& row : {Placement{4, 30000 - 500 - 50000}, Placement{5, 30050 - 5000 - 50000},
                                 Placement{6, 30100 + 500 - 10000 - 50000}}) {
        CaretView view;
        view.origin = CKwzPoint(0, 50000);
        CPlvCaret caret(&view);
        view.pending = row.code;
        caret._MakeVisible(PLVCARETAXIS{0, 0, 0, 0, {}}, PLVCARETAXIS{30000, 100, 500, 500, {}}, true);
        ASSERT_EQ(view.scrolls.size(), 1u) << row.code;
        EXPECT_EQ(view.scrolls[0].second, row.dy) << row.code;
    }
    CaretView empty;
    empty.client = CKwzSize(0, 10000);
    CPlvCaret caret(&empty);
    EXPECT_FALSE(caret._MakeVisible(PLVCARETAXIS{90000, 10, 0, 0, {}}, PLVCARETAXIS{90000, 10, 0, 0, {}}, true));
    EXPECT_TRUE(empty.scrolls.empty());
}

// Far from the origin the sums stay exact.
TEST(CaretMakeVisible, FarCoordinatesDoNotOverflow)
{
    CaretView view;
    const int64_t far = int64_t{1} << 40;
    view.extent = CKwzSize(far * 2, far * 2);
    CPlvCaret caret(&view);
    ASSERT_TRUE(caret._MakeVisible(PLVCARETAXIS{far, 100, 0, 0, {}}, PLVCARETAXIS{0, 0, 0, 0, {}}, true));
    EXPECT_EQ(view.scrolls[0].first, far + 100 - 10000);
}

TEST_F(CaretTest, ArrowsMapToTreeMovesByGrowth)
{
    // The layout records which topics have children.
    a->_SetChildNeuronInfo(1);
    CPlvNeuron* leaf = a1;
    struct Case {
        const char* name;
        uint32_t growth;
        uint8_t side;
        uint32_t kind;
        bool children;
        uint32_t arrow;
        uint32_t id;
    };
    constexpr uint32_t L = PLVCARET_CMD_LEFT, R = PLVCARET_CMD_RIGHT, U = PLVCARET_CMD_UP, D = PLVCARET_CMD_DOWN;
    const Case cases[] = {
        {"left side: left goes to a child", 0x101, 0, 0, true, L, 33610},
        {"left side: right goes to the parent", 0x101, 0, 0, true, R, 33609},
        {"right side: left goes to the parent", 0x102, 0, 0, true, L, 33609},
        {"right side: right goes to a child", 0x102, 0, 0, true, R, 33610},
        {"both sides, centre: left to the other side", 0x100, 0, 0, true, L, 33611},
        {"both sides, grown left: left to a child", 0x100, 1, 0, true, L, 33610},
        {"both sides, grown right: left to the parent", 0x100, 2, 0, true, L, 33609},
        {"both sides, grown left: right to the parent", 0x100, 1, 0, true, R, 33609},
        {"both sides, grown right: right to a child", 0x100, 2, 0, true, R, 33610},
        {"up and down are geometric", 0x101, 0, 0, true, U, 0},
        {"down is geometric", 0x100, 0, 0, true, D, 0},
        {"org chart: left is geometric", 0x404, 0, 0, true, L, 0},
        {"org chart: right is geometric", 0x401, 0, 0, true, R, 0},
        {"org chart upward: up to a child", 0x404, 0, 0, true, U, 33610},
        {"org chart downward: up to the parent", 0x401, 0, 0, true, U, 33609},
        {"org chart upward: down to the parent", 0x404, 0, 0, true, D, 33609},
        {"org chart downward: down to a child", 0x401, 0, 0, true, D, 33610},
        {"org chart both ways, centre: up to the other side", 0x403, 3, 0, true, U, 33611},
        {"org chart both ways, grown up: up to a child", 0x403, 4, 0, true, U, 33610},
        {"org chart both ways, grown down: up to the parent", 0x403, 1, 0, true, U, 33609},
        {"org chart both ways, grown up: down to the parent", 0x403, 4, 0, true, D, 33609},
        {"org chart both ways, grown down: down to a child", 0x403, 1, 0, true, D, 33610},
        {"childless callout: geometric", 0x101, 1, PLVNEURON_KIND_CALLOUT, false, L, L},
        {"callout growing into the arrow", 0x101, 1, PLVNEURON_KIND_CALLOUT, true, L, 33610},
        {"callout growing away from the arrow", 0x101, 2, PLVNEURON_KIND_CALLOUT, true, L, L},
    };
    for (const Case& row : cases) {
        CPlvNeuron* topic = row.children ? a : leaf;
        topic->_SetGrowthDir(row.growth);
        topic->_SetMappingGrowthSide(row.side);
        topic->_SetKindNeuron(row.kind);
        EXPECT_EQ(CPlvCaret::_MapArrowCommand(topic, row.arrow), row.id) << row.name;
    }
}

TEST_F(CaretTest, ArrowsMoveByTheTreeOrGeometrically)
{
    // H grows right: the right arrow on it goes to its first child.
    head->_SetGrowthDir(0x102);
    CaretOn(head);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_RIGHT));
    EXPECT_EQ(range._GetNeuron(), a);
    EXPECT_EQ(marker.updates.back().second & PLVCARET_KEEP_X, 0u);

    // Down from A (1000, 0) the next box that overlaps it across is B's (1000, 500).
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_DOWN));
    EXPECT_EQ(range._GetNeuron(), b);
    ASSERT_EQ(marker.updates.back().first, 3);
    EXPECT_NE(marker.updates.back().second & PLVCARET_KEEP_X, 0u) << "a geometric move keeps the remembered column";
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_UP));
    EXPECT_EQ(range._GetNeuron(), a);

    // In an org chart left and right move by the boxes: from A right to A1.
    head->_SetGrowthDir(0x401);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_RIGHT));
    EXPECT_EQ(range._GetNeuron(), a1);
    // The extending form selects along.
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_EXTEND_LEFT));
    EXPECT_EQ(range._GetNeuron(), a);
    EXPECT_EQ(range._GetSelectionMode() & 0xF, PLV_SELKIND_TOPIC);
    // Nothing above H: the caret stays.
    range._CancelSelection(false);
    CaretOn(head);
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_UP));
    EXPECT_EQ(range._GetNeuron(), head);
}

// Bands that hold nothing found: the search goes on band by band, never scanning one
// twice, and ends at the last.
TEST_F(CaretTest, GeometricSearchAcrossEmptyBandsEnds)
{
    caretView.Bands(4, 1000);
    PlvMappingToProc::Scoped none(nullptr);
    CaretOn(b);
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_DOWN));
    EXPECT_EQ(range._GetNeuron(), b);
    EXPECT_EQ(caretView.bandLookups, 4);
    caretView.bandLookups = 0;
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_UP));
    EXPECT_EQ(caretView.bandLookups, 1) << "B's band is the first";
}

TEST_F(CaretTest, ScrollCommandsStepAndGoToTheCaret)
{
    caretView.origin = CKwzPoint(10000, 10000);
    const std::pair<uint32_t, std::pair<int64_t, int64_t>> steps[] = {
        {PLVCARET_CMD_SCROLL_LEFT, {-1500, 0}},
        {PLVCARET_CMD_SCROLL_RIGHT, {1500, 0}},
        {PLVCARET_CMD_SCROLL_UP, {0, -1500}},
        {PLVCARET_CMD_SCROLL_DOWN, {0, 1500}},
    };
    for (const auto& [id, delta] : steps) {
        caretView.scrolls.clear();
        EXPECT_TRUE(caret._DoCaretCommand(0, id)) << id;
        EXPECT_EQ(caretView.scrolls, (std::vector<std::pair<int64_t, int64_t>>{delta})) << id;
    }
    caretView.origin = CKwzPoint(0, 0);
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_SCROLL_LEFT)) << "nothing left of the origin";

    TextCaretAt(2);
    Validation::caretY = 7000;
    caretView.pending = 254;
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_SCROLL_TO_CARET));
    EXPECT_EQ(caretView.origin, CKwzPoint(500, 7000));
    EXPECT_FALSE(caret._DoCaretCommand(0, 33765));
}

}  // namespace

namespace {

// A note of three paragraphs over two pages: "aaaa bbbb" on two lines (y 0 and 2000) and
// "cc" (y 4000) on page 0, "dddd" (y 0) on page 1. Lines start at x 1000, a character is
// 100 wide; the column is 7200 wide.
class TwoPageList : public TestList {
public:
    uint32_t _GetColDesCount() const override { return 2; }
    CPlvColDes* _GetColDes(uint32_t n) const override { return n < 2 ? &des[n] : nullptr; }
    PLVCOLLO& Column(uint32_t page) { return des[page]._GetColLayoutAt(0, 0); }
    mutable CPlvColDes1 des[2];
};

// The view hears of each caret move as its controller passes it on: the notify flags go
// into the pending word.
class ForwardingMarker : public RecordingMarker {
public:
    int32_t _OnUpdate(CPlvUpdateCtx* update) override
    {
        if (update->_GetKind() == 3 && view != nullptr)
            view->pending = static_cast<uint16_t>(view->pending | update->_GetFlags());
        return RecordingMarker::_OnUpdate(update);
    }
    CaretView* view = nullptr;
};

// Validation as the formatter does it for the note: page 1 holds the last paragraph.
struct NoteValidation {
    static inline TwoPageList* note = nullptr;
    static bool Validate(CPlvMapPos& pos, IPlvMarkerCore*)
    {
        CPlvCaretPos& record = pos._GetCaretRecord();
        record.m_caretPos._Set(pos._GetCaretPos());
        CPlvListPos drawn;
        record.m_caretPos._GetVirtualPos(drawn);
        CKwzPara* para = drawn._GetPara();
        if (note == nullptr || drawn._GetList() != note || para == nullptr)
            return false;
        record.m_topList = note;
        record.m_topPage = para == note->Para(2) ? 1 : 0;
        record.m_page = record.m_topPage;
        record.m_lineNo = static_cast<int32_t>(para->_GetLineNo(drawn._GetPos()));
        record.m_posCtx._SetList(CKwzPoint(0, 0), note, record.m_topPage, nullptr, 0);
        record.m_posCtx._SetColumn(note, record.m_topPage, 0, 0);
        record.m_caretY = para->_GetLineSeg(static_cast<uint32_t>(record.m_lineNo))->_GetVertPos();
        record.m_caretX = record.m_caretPos._GetCaretHorzPos();
        return true;
    }
};

class TextMoveTest : public ::testing::Test, public TopicMap {
protected:
    TextMoveTest()
    {
        FillList(note, nullptr, L"aaaa bbbb|cc|dddd");
        EXPECT_TRUE(LayOutLines(note.Para(0), 0, {0, 5}));
        EXPECT_TRUE(LayOutLines(note.Para(1), 4000, {0}));
        EXPECT_TRUE(LayOutLines(note.Para(2), 0, {0}));
        note.Column(0).m_start._Set(note.Para(0), 0);
        note.Column(0).m_end._Set(note.Para(1), note.Para(1)->_GetCharCount() - 1);
        note.Column(1).m_start._Set(note.Para(2), 0);
        note.Column(1).m_end._Set(note.Para(2), note.Para(2)->_GetCharCount() - 1);
        NoteValidation::note = &note;
        marker.root = &nerve;
        marker.view = &view;
        view.marker = &marker;
        view.range = &range;
        view.Bands(2, 10000);
        view.extent = CKwzSize(0, 10000);
        range._SetEditMode(PLV_EDITMODE_TEXT);
    }
    ~TextMoveTest() override { NoteValidation::note = nullptr; }
    // The caret at the index of the paragraph, placed as a paint would.
    void CaretAt(uint32_t para, uint32_t index)
    {
        CPlvListPos2 pos;
        pos._Set(&note, note.Para(para), index);
        range._SetPosEx(pos);
        view.pending = 254;
        ASSERT_NE(caret._RefreshCaretPos(), nullptr);
    }
    std::string Caret()
    {
        const CPlvListPos2& pos = *range._GetPos();
        return std::to_string(pos._GetPara()->_GetParaNum()) + "." + std::to_string(pos._GetPos());
    }

    PlvMapPosValidator::Scoped validator{&NoteValidation::Validate};
    PlvListPaginator::Scoped paginator{&PaginateNothing};
    ParaShapeEnv env;
    TwoPageList note;
    ForwardingMarker marker;
    TestableRange range{&marker};
    CaretView view;
    CPlvCaret caret{&view};
};

TEST_F(TextMoveTest, LineMovesKeepTheColumnAcrossParagraphsAndPages)
{
    note._UpdateParaInfo();
    CaretAt(0, 3);
    marker.view = nullptr;
    view.pending = 0;
    const char* stops[] = {"0.8", "1.2", "2.3"};
    for (const char* stop : stops) {
        ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN)) << stop;
        EXPECT_EQ(Caret(), stop);
        EXPECT_EQ(marker.updates.back().second & PLVCARET_KEEP_X, PLVCARET_KEEP_X);
        // The view hears of the move and places the caret, keeping the column.
        view.pending = static_cast<uint16_t>(marker.updates.back().second);
        ASSERT_NE(caret._RefreshCaretPos(), nullptr);
        EXPECT_EQ(caret._GetRememberedX(), 1300) << stop;
    }
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN)) << "the last line of the last band";
    EXPECT_EQ(Caret(), "2.3");
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_UP));
    EXPECT_EQ(Caret(), "1.2");

    CaretAt(0, 1);
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_UP)) << "the first line of the first band";
    EXPECT_EQ(Caret(), "0.1");
}

TEST_F(TextMoveTest, EqualLinesKeepTheFirstAndEmptyLinesAreNeverTaken)
{
    note._UpdateParaInfo();
    // "cc" moved up beside the second line: both at the same distance.
    note.Para(1)->_GetLineSegBuf(0)->_SetVertPos(2000);
    CaretAt(0, 2);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN));
    EXPECT_EQ(Caret(), "0.7");

    // A line of empty segments is passed: down from the second line goes to page 1.
    note.Para(1)->_GetLineSegBuf(0)->_SetVertPos(4000);
    note.Para(1)->_GetLineSegBuf(0)->_SetEmpty(true);
    CaretAt(0, 7);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN));
    EXPECT_EQ(Caret(), "2.2");
}

TEST_F(TextMoveTest, PageAndWindowEdgeMoves)
{
    note._UpdateParaInfo();
    // Page down when the view cannot scroll: the line nearest the far end, no scrolling.
    view.origin = CKwzPoint(0, 10000);
    CaretAt(2, 1);
    view.scrolls.clear();
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_PAGE_DOWN));
    EXPECT_EQ(Caret(), "2.4");
    EXPECT_EQ(view.origin, CKwzPoint(0, 10000));
    EXPECT_EQ(marker.updates.back().second & 0xFF, PLVCARET_NO_SCROLL);

    // Page up scrolls by the window less 1500 and probes the same place on the screen.
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_PAGE_UP));
    EXPECT_EQ(view.origin, CKwzPoint(0, 10000 - 8500));
    EXPECT_EQ(marker.updates.back().second, 1022u);
    EXPECT_EQ(Caret(), "0.9") << "the screen row of page 1's line now shows the second line";

    // The window's edges: the first line at or below its top, the last wholly above its
    // bottom, both in the caret's column.
    view.origin = CKwzPoint(0, 0);
    CaretAt(1, 1);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_WINDOW_TOP));
    EXPECT_EQ(Caret(), "0.1");
    EXPECT_EQ(marker.updates.back().second, 510u);
    view.client = CKwzSize(10000, 5500);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_WINDOW_BOTTOM));
    EXPECT_EQ(Caret(), "1.1");
    view.client = CKwzSize(10000, 4500);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_WINDOW_BOTTOM));
    EXPECT_EQ(Caret(), "0.6");
}

}  // namespace

namespace {

// A topic whose text box holds "ab" (y 0) and whose unrolled note holds "xyz" (y 5000),
// each a list of one page shown at the topic's place; the caret in the text box.
class CompanionTest : public ::testing::Test, public TopicMap {
protected:
    CompanionTest()
    {
        auto* box = new TextItem(PLVCTRLID_TEXTBOX, {&title});
        auto* noteItem = new TextItem(PLVCTRLID_NOTE, {&note});
        nerve._InsertSubSoma(Ctx(), head, nullptr, box);
        nerve._InsertSubSoma(Ctx(), head, box, noteItem);
        head->_SetNoteUnroll(true);
        FillList(title, box, L"ab");
        FillList(note, noteItem, L"xyz");
        EXPECT_TRUE(LayOutLines(title.Para(0), 0, {0}));
        EXPECT_TRUE(LayOutLines(note.Para(0), 5000, {0}));
        for (PagedList* list : {&title, &note}) {
            list->Column().m_start._Set(list->Para(0), 0);
            list->Column().m_end._Set(list->Para(0), list->Para(0)->_GetCharCount() - 1);
        }
        marker.root = &nerve;
        view.marker = &marker;
        view.range = &range;
        view.Bands(1, 100000);
        range._SetEditMode(PLV_EDITMODE_TEXT);
        CPlvListPos2 pos;
        pos._Set(&title, title.Para(0), 1);
        range._SetPosEx(pos);
        view.pending = 254;
        EXPECT_NE(caret._RefreshCaretPos(), nullptr);
    }
    // Each list is a page of its own at the topic's place.
    static bool Validate(CPlvMapPos& pos, IPlvMarkerCore*)
    {
        CPlvCaretPos& record = pos._GetCaretRecord();
        record.m_caretPos._Set(pos._GetCaretPos());
        CKwzPara* para = record.m_caretPos._GetPara();
        if (para == nullptr)
            return false;
        CPlvList* list = record.m_caretPos._GetList();
        record.m_topList = list;
        record.m_topPage = 0;
        record.m_lineNo = 0;
        record.m_posCtx._SetList(CKwzPoint(0, 0), list, 0, nullptr, 0);
        record.m_posCtx._SetColumn(list, 0, 0, 0);
        record.m_caretY = para->_GetLineSeg(0)->_GetVertPos();
        record.m_caretX = record.m_caretPos._GetCaretHorzPos();
        return true;
    }

    PlvMapPosValidator::Scoped validator{&Validate};
    PlvListPaginator::Scoped paginator{&PaginateNothing};
    ParaShapeEnv env;
    PagedList title;
    PagedList note;
    RecordingMarker marker;
    TestableRange range{&marker};
    CaretView view;
    CPlvCaret caret{&view};
};

TEST_F(CompanionTest, ALineDownBelowATitleTriesItsNote)
{
    // Extending keeps to the caret's own text.
    EXPECT_FALSE(caret._DoCaretCommand(1, PLVCARET_CMD_LINE_DOWN));
    range._CancelSelection(false);
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN));
    EXPECT_EQ(range._GetPos()->_GetList(), &note);
    EXPECT_EQ(range._GetPos()->_GetPos(), 1u) << "in the column the caret came from";

    // A rolled-up note is not tried.
    CPlvListPos2 back;
    back._Set(&title, title.Para(0), 1);
    range._SetPosEx(back);
    view.pending = 254;
    ASSERT_NE(caret._RefreshCaretPos(), nullptr);
    head->_SetNoteUnroll(false);
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN));
    EXPECT_EQ(range._GetPos()->_GetList(), &title);
}

}  // namespace

namespace {

// Vertical text: the lines run top to bottom and follow each other from right to left.
class VerticalList : public TwoPageList {
public:
    bool _IsShapeText() const override { return true; }
    int32_t _GetDirection() const override { return 1; }
};

// The line moves of vertical text stay in the caret's list on its page.
TEST(CaretVerticalText, LineMovesStayInTheList)
{
    ParaShapeEnv env;
    PlvListPaginator::Scoped paginator(&PaginateNothing);
    VerticalList list;
    FillList(list, nullptr, L"aaaa bbbb|cc|dddd");
    ASSERT_TRUE(LayOutLines(list.Para(0), 0, {0, 5}));
    ASSERT_TRUE(LayOutLines(list.Para(1), 4000, {0}));
    ASSERT_TRUE(LayOutLines(list.Para(2), 0, {0}));
    list.Column(0).m_start._Set(list.Para(0), 0);
    list.Column(0).m_end._Set(list.Para(1), list.Para(1)->_GetCharCount() - 1);
    list.Column(1).m_start._Set(list.Para(2), 0);
    list.Column(1).m_end._Set(list.Para(2), list.Para(2)->_GetCharCount() - 1);
    list._UpdateParaInfo();
    NoteValidation::note = &list;
    struct Forget {
        ~Forget() { NoteValidation::note = nullptr; }
    } forget;
    PlvMapPosValidator::Scoped validator(&NoteValidation::Validate);
    RecordingMarker marker;
    TestableRange range(&marker);
    range._SetEditMode(PLV_EDITMODE_TEXT);
    CaretView view;
    view.marker = &marker;
    view.range = &range;
    view.Bands(2, 10000);
    CPlvCaret caret(&view);
    const auto at = [&](uint32_t para, uint32_t index) {
        CPlvListPos2 pos;
        pos._Set(&list, list.Para(para), index);
        range._SetPosEx(pos);
        view.pending = 254;
        return caret._RefreshCaretPos() != nullptr;
    };
    const auto caretAt = [&] {
        const CPlvListPos2& pos = *range._GetPos();
        return std::to_string(pos._GetPara()->_GetParaNum()) + "." + std::to_string(pos._GetPos());
    };
    ASSERT_TRUE(at(0, 2));
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN));
    EXPECT_EQ(caretAt(), "0.7");
    ASSERT_TRUE(at(1, 1));
    EXPECT_FALSE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_DOWN)) << "the page's last line";
    ASSERT_TRUE(caret._DoCaretCommand(0, PLVCARET_CMD_LINE_UP));
    EXPECT_EQ(caretAt(), "0.6");
}

}  // namespace
