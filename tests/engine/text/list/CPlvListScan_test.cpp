/*
 * Lays out a small three-paragraph list by hand and checks which lines and inline objects a column
 * walk offers, in what order and at which coordinates. A recording scan context stores each
 * callback and gives a preset answer, so a test can steer the walk and then compare what was seen.
 * A walk needs _StartListScan to succeed first, then any answers or hit condition, then _ScanAt
 * with the page origin. The last tests run drawing and line distances over the same layout, so
 * their numbers come from the same line positions.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/format/PlvPaginateTo.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

// Paragraphs compare by address, so a match means the very same paragraph object and not one with
// equal text.
struct SeenLine {
    CPlvPara* para;
    uint32_t line;
    bool last;
    bool operator==(const SeenLine&) const = default;
};

// Records the lines and controls a walk offers and answers as told.
class LineRecorder : public CPlvDrawScanCtx {
public:
    int _OnList(PLVPOSCTX& position, CPlvColDes* colDes) override
    {
        ++lists;
        // A negative listAnswer defers to the base class; a preset answer replaces the base
        // handling altogether.
        return listAnswer >= 0 ? listAnswer : CPlvDrawScanCtx::_OnList(position, colDes);
    }
    int _OnLine(PLVPOSCTX&, CPlvPara* para, uint32_t line, bool last) override
    {
        lines.push_back(SeenLine{para, line, last});
        return lineAnswer;
    }
    int _OnCtrl(PLVPOSCTX& position, const tagPOINT& point, const CPlvListPos& at) override
    {
        // The point arrives in text coordinates and is converted here, while the position still
        // describes the line being walked.
        ctrls.push_back(position._TextToAbs(point));
        ctrlIndex = at._GetPos();
        objects.push_back(static_cast<CPlvPara*>(at._GetPara())->_GetCtrl(at._GetPos()));
        return ctrlAnswer;
    }
    int listAnswer = -1;
    int lineAnswer = PLVSCAN_ENTER;
    int ctrlAnswer = PLVSCAN_ENTER;
    int lists = 0;
    std::vector<SeenLine> lines;
    std::vector<tagPOINT> ctrls;
    // Holds the index of the latest control only, unlike the vectors, which grow with each
    // callback.
    uint32_t ctrlIndex = 0;
    std::vector<CPlvCtrl*> objects;
};

// An object of the text whose inline answer says whether it stands in its line as a box.
class BoxObject : public CPlvTextCtrl {
public:
    explicit BoxObject(bool box) : m_box(box) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &TestOwner::s_shapeInfo; }
    bool _IsInline() override { return m_box; }

private:
    bool m_box;
};

// "Hello world" on two lines, an empty paragraph, and "x" followed by an inline object.
// The column starts at the second line of the first paragraph.
class ListScanTest : public ::testing::Test {
protected:
    // The order matters: the object goes in before its paragraph is laid out, and the column end
    // is taken from the character count that already includes it.
    void SetUp() override
    {
        ASSERT_TRUE(services._IsReady());
        FillList(list, &owner, L"Hello world||x");
        ASSERT_TRUE(list._InsertCtrlEx(list.Para(2), 1, new BoxObject(true)));
        ASSERT_TRUE(LayOutLines(list.Para(0), 0, {0, 6}));
        ASSERT_TRUE(LayOutLines(list.Para(1), 4000, {0}));
        ASSERT_TRUE(LayOutLines(list.Para(2), 8000, {0}));
        list._UpdateParaInfo();
        PLVCOLLO& column = list.des._GetColLayoutAt(0, 0);
        // Character 6 is the "w" of "world", the start of the second line, so the "Hello " line
        // lies before the column.
        column.m_start._Set(list.Para(0), 6);
        column.m_end._Set(list.Para(2), list.Para(2)->_GetCharCount() - 1);
    }
    std::vector<SeenLine> AllLines() const
    {
        return {{list.Para(0), 1, false}, {list.Para(1), 0, false}, {list.Para(2), 0, true}};
    }

    // Members are destroyed in reverse order, so the list goes before its owner, and the services
    // before the designer they point to.
    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    TestOwner owner;
    PagedList list;
    PlvListPaginator::Scoped paginator{&PaginateNothing};
};

TEST_F(ListScanTest, WalksTheColumnsLinesAndInlineObjects)
{
    LineRecorder scan;
    ASSERT_TRUE(scan._StartListScan(&list, 0, PLVSCANF_OBJECTS_ALL, nullptr));
    EXPECT_EQ(scan._GetColDes(), &list.des);
    EXPECT_TRUE(scan._ScanAt(100, 200));
    EXPECT_EQ(scan.lines, AllLines());
    // The object after "x": one character in from the segment, on the base line.
    ASSERT_EQ(scan.ctrls.size(), 1u);
    // Page origin 100, segment start 1000 and the 100 wide "x" give 1200; below, 200 + 8000 + 850
    // puts the base line at 9050.
    EXPECT_EQ(scan.ctrls[0].x, 100 + 1000 + 100);
    EXPECT_EQ(scan.ctrls[0].y, 200 + 8000 + 850);
    EXPECT_EQ(scan.ctrlIndex, 1u);
    // The walk leaves its list as the current one and gives the page back.
    EXPECT_EQ(scan._GetCurList(), &list);
    EXPECT_EQ(scan._GetCurPgNo(), -1);
}

// Only objects that stand in their line as boxes are visited: not a field, an object that
// is not treated as a character, or a control that is no text control.
TEST_F(ListScanTest, VisitsOnlyObjectsStandingAsBoxes)
{
    auto* box = new BoxObject(true);
    CPlvPara* para = list.Para(1);
    // Each insertion point is worked out anew as the place before the paragraph's last character,
    // so the four controls stand in the order listed and the box comes last.
    for (CPlvCtrl* ctrl : std::initializer_list<CPlvCtrl*>{new TestOwner(&TestOwner::s_shapeInfo), new TestField,
                                                           new BoxObject(false), box})
        ASSERT_TRUE(list._InsertCtrlEx(para, para->_GetCharCount() - 1, ctrl));
    // The earlier layout was made for the empty paragraph, so it is redone now that the paragraph
    // holds controls.
    ASSERT_TRUE(LayOutLines(para, 4000, {0}));
    LineRecorder scan;
    ASSERT_TRUE(scan._StartListScan(&list, 0, PLVSCANF_OBJECTS_ALL, nullptr));
    EXPECT_TRUE(scan._ScanAt(0, 0));
    // Of the five controls in the column, two are boxes: the one added here and the one the
    // fixture put after "x".
    ASSERT_EQ(scan.objects.size(), 2u);
    EXPECT_EQ(scan.objects[0], box);
    EXPECT_EQ(scan.objects[1], list.Para(2)->_GetCtrl(1));
}

TEST_F(ListScanTest, AnswersSkipOrAbort)
{
    struct Case {
        int list;
        int line;
        int ctrl;
        bool result;
        size_t lines;
        size_t ctrls;
    };
    // Skipping still lets the scan succeed, while aborting makes it fail. A skipped line drops its
    // objects but not the lines after it, hence 3 lines and 0 controls. Aborting at the control
    // still shows 3 lines because the only object stands on the last one.
    const Case cases[] = {
        {PLVSCAN_SKIP, PLVSCAN_ENTER, PLVSCAN_ENTER, true, 0, 0},
        {PLVSCAN_ABORT, PLVSCAN_ENTER, PLVSCAN_ENTER, false, 0, 0},
        {PLVSCAN_ENTER, PLVSCAN_SKIP, PLVSCAN_ENTER, true, 3, 0},
        {PLVSCAN_ENTER, PLVSCAN_ABORT, PLVSCAN_ENTER, false, 1, 0},
        {PLVSCAN_ENTER, PLVSCAN_ENTER, PLVSCAN_SKIP, true, 3, 1},
        {PLVSCAN_ENTER, PLVSCAN_ENTER, PLVSCAN_ABORT, false, 3, 1},
    };
    for (const Case& c : cases) {
        LineRecorder scan;
        ASSERT_TRUE(scan._StartListScan(&list, 0, PLVSCANF_OBJECTS_ALL, nullptr));
        scan.listAnswer = c.list;
        scan.lineAnswer = c.line;
        scan.ctrlAnswer = c.ctrl;
        EXPECT_EQ(scan._ScanAt(0, 0), c.result) << c.list << c.line << c.ctrl;
        EXPECT_EQ(scan.lines.size(), c.lines) << c.list << c.line << c.ctrl;
        EXPECT_EQ(scan.ctrls.size(), c.ctrls) << c.list << c.line << c.ctrl;
    }
}

TEST_F(ListScanTest, TheTextFlagCountsForTopLevelListsOnly)
{
    LineRecorder top;
    // The flags ask for objects behind and in front but not for text, so the top-level list is not
    // even offered, and the scan still succeeds.
    ASSERT_TRUE(top._StartListScan(&list, 0, PLVSCANF_OBJECTS_BEHIND | PLVSCANF_OBJECTS_FRONT, nullptr));
    EXPECT_TRUE(top._ScanAt(0, 0));
    EXPECT_EQ(top.lists, 0);

    // Mask 0x20 makes the list a nested one, whose lines are walked even with no flags at all.
    list.m_mask = 0x20;
    LineRecorder nested;
    ASSERT_TRUE(nested._StartListScan(&list, 0, 0, nullptr));
    EXPECT_TRUE(nested._ScanAt(0, 0));
    EXPECT_EQ(nested.lines, AllLines());
}

TEST_F(ListScanTest, PreparingNeedsThePage)
{
    LineRecorder scan;
    EXPECT_FALSE(scan._StartListScan(&list, 1, PLVSCANF_OBJECTS_ALL, nullptr));
    EXPECT_EQ(scan._GetList(), nullptr);
    // Replaces the fixture's paginator with none, after which even page 0, which the other tests
    // scan, cannot be prepared.
    PlvListPaginator::Scoped none(nullptr);
    EXPECT_FALSE(scan._StartListScan(&list, 0, PLVSCANF_OBJECTS_ALL, nullptr));
}

TEST_F(ListScanTest, OnlyThePageUnderTheConditionIsEntered)
{
    // The page is 7200 square at (100, 200): its left and top edges belong to it, its
    // right and bottom edges do not.
    struct Case {
        int64_t x;
        int64_t y;
        bool inside;
    };
    // With the origin at 100 and a width of 7200, x = 7299 is the last column inside and 7300 the
    // first outside; vertically the limits are 7399 and 7400.
    const Case cases[] = {
        {100, 200, true}, {7299, 7399, true}, {7300, 300, false}, {300, 7400, false}, {99, 300, false}};
    for (const Case& c : cases) {
        LineRecorder scan;
        ASSERT_TRUE(scan._StartListScan(&list, 0, PLVSCANF_OBJECTS_ALL, nullptr));
        // The condition is set between starting and scanning; missing the page leaves the hit list
        // null but does not make the scan fail.
        scan._InitCondition(c.x, c.y);
        EXPECT_TRUE(scan._ScanAt(100, 200));
        EXPECT_EQ(scan._GetHitList(), c.inside ? &list : nullptr) << c.x << "," << c.y;
        // Without a hit list yet every list is entered.
        EXPECT_EQ(scan.lines.size(), 3u);
    }
}

TEST_F(ListScanTest, DrawingWalksTheSameLines)
{
    ScriptedCalligraphy canvas;
    EXPECT_TRUE(list._DrawColumn(&canvas, 100, 200, 0, nullptr, 0));
    std::vector<std::wstring> runs;
    for (const auto& text : canvas.texts)
        runs.push_back(text.chars);
    // "Hello" lies before the column start and the empty paragraph has no characters to draw, so
    // two runs remain.
    EXPECT_EQ(runs, (std::vector<std::wstring>{L"world", L"x"}));
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].x, 100 + 1000);
    // Both runs sit equally far below their line tops, so the difference is that of the tops, 8000
    // and 2000.
    EXPECT_EQ(canvas.texts[1].y - canvas.texts[0].y, 8000 - 2000);
    EXPECT_FALSE(list._DrawColumn(&canvas, 100, 200, 1, nullptr, 0)) << "no second page";
}

TEST_F(ListScanTest, LineDistanceRunsAlongTheLine)
{
    PLVPOSCTX position;
    position._SetList(CKwzPoint(100, 200), &list, 0, nullptr, 0);
    ASSERT_TRUE(position._SetColumn(&list, 0, 0, 0));
    EXPECT_EQ(position.m_colWidth, 7200);
    // Along is measured from the column's left edge, 150 - 100 = 50, without the segment's 1000.
    // Across is signed: 8100 - 8200 = -100, a point above the line's top.
    const PLVSCANDIST d = CPlvDrawScanCtx::_GetLineDistance(position, list.Para(2), 0, 150, 8100);
    EXPECT_EQ(d.along, 50);
    EXPECT_EQ(d.across, 8100 - (200 + 8000));
    EXPECT_FALSE(position._SetColumn(&list, 0, 1, 0));
    EXPECT_FALSE(position._SetColumn(&list, 3, 0, 0));
}

}  // namespace
