/*
 * Checks which topic or text place a pointer scan finds under or nearest to the pointer, and on
 * which side of it the pointer lies. The topic tests put the pointer into the shared info and
 * build a fresh scan over it; the text tests build the scan first, so they hand it the point
 * through _InitCondition. Some tests use a single hit-test call, others the steps behind a walk:
 * _StartScan, then _ScanPage, then a question about the result. The view's note editor switch, its
 * marker and the range's modes decide whether a scan can start.
 */
#include "engine/select/pointer/CPlvMouseScanCtx.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/format/PlvPaginateTo.h"
#include "engine/select/range/CPlvRange.h"
#include "tests/engine/select/support/ScanMap.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// The central topic H and its children A and B, all drawn.
class MouseScanTest : public ::testing::Test, public ScanMap {
protected:
    // A new scan for each call keeps a candidate from one pointer place out of the next answer;
    // the pointer has to be in info before the call. Null stands for no topic found.
    CPlvNeuron* Hit(int* horz, int* vert, uint32_t flags = 0)
    {
        CPlvMouseScanCtx scan(&info);
        CPlvTopicPos2* found = scan._HitTestTopicSide(horz, vert, flags);
        return found != nullptr ? found->_GetNervePos()._GetNeuron() : nullptr;
    }
};

TEST_F(MouseScanTest, SidesAroundABoxEdge)
{
    // A's box spans x 1000 to 1299 and y 0 to 99.
    struct Case {
        int64_t x;
        int64_t y;
        int horz;
        int vert;
    };
    const Case cases[] = {
        {1000, 0, 0, 0}, {1299, 99, 0, 0}, {1300, 50, 1, 0}, {1301, 50, 1, 0}, {999, 50, -1, 0}, {1100, 150, 0, 1},
    };
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        // 9 is no side value, so an output left unwritten fails the comparison.
        int horz = 9;
        int vert = 9;
        EXPECT_EQ(Hit(&horz, &vert), a) << c.x << "," << c.y;
        EXPECT_EQ(horz, c.horz) << c.x << "," << c.y;
        EXPECT_EQ(vert, c.vert) << c.x << "," << c.y;
    }
}

TEST_F(MouseScanTest, AdjustedDistancesCountFromTheBoxesLastUnit)
{
    // 300 wide: a raw along of 299 is inside, 300 one past, 301 two past.
    PointAt(1000 + 301, 50);
    CPlvMouseScanCtx scan(&info);
    ASSERT_NE(scan._HitTestTopicSide(nullptr, nullptr, 0), nullptr);
    // A topic is returned although the pointer lies outside its box: the hit test answers the
    // nearest one, and exactness is a separate question.
    EXPECT_FALSE(scan._IsTopicHitExact(false));
    PointAt(1000 + 299, 50);
    CPlvMouseScanCtx inside(&info);
    ASSERT_NE(inside._HitTestTopicSide(nullptr, nullptr, 0), nullptr);
    EXPECT_TRUE(inside._IsTopicHitExact(true));
}

TEST_F(MouseScanTest, TheFirstExactTopicWinsAndTheLaterOfEqualOnes)
{
    Place(b, 1000, 0, 300, 100);
    PointAt(1100, 50);
    EXPECT_EQ(Hit(nullptr, nullptr), a) << "both boxes hold the pointer: the walk ends after A";
    // Off both boxes no exact hit ends the walk, so B, reached after A at the same distance,
    // replaces it.
    PointAt(1100, 300);
    EXPECT_EQ(Hit(nullptr, nullptr), b) << "the same distance from both: the later one";
}

TEST_F(MouseScanTest, StoppingAtTheFirstExactTopicAbortsTheWalk)
{
    PointAt(1100, 50);
    CPlvMouseScanCtx scan(&info);
    ASSERT_TRUE(scan._StartScan(PLVSCANF_OBJECTS_ALL | PLVSCANF_STOP_AT_TOPIC, true));
    // True means here that the walk was cut short; the topic stays in the scan and is read from it
    // afterwards.
    EXPECT_TRUE(scan._ScanPage()) << "aborted";
    int horz = 9;
    ASSERT_NE(scan._GetTopicResult(&horz, nullptr), nullptr);
    EXPECT_EQ(scan._GetTopicResult(nullptr, nullptr)->_GetNervePos()._GetNeuron(), a);
}

TEST_F(MouseScanTest, TopicsOutOfSightOrOutOfScopeAreNotHit)
{
    PointAt(1100, 50);
    head->_SetCollapse(true);
    // Collapsing H hides its children, so the pointer on A's box finds H, about 800 units to the
    // left.
    EXPECT_EQ(Hit(nullptr, nullptr), head);

    head->_SetCollapse(false);
    CPlvMouseScanCtx scoped(&info);
    TopicMap other;
    scoped._SetScopeNerve(&other.nerve);
    EXPECT_EQ(scoped._HitTestTopicSide(nullptr, nullptr, 0), nullptr);
}

TEST_F(MouseScanTest, NoTopicScanWithoutAMap)
{
    view.noteEditor = true;
    EXPECT_EQ(Hit(nullptr, nullptr), nullptr);
    // Set back before the map is taken away, so that each null answer has a cause of its own.
    view.noteEditor = false;
    view.marker.map = nullptr;
    EXPECT_EQ(Hit(nullptr, nullptr), nullptr);
    info.m_view = nullptr;
    EXPECT_EQ(Hit(nullptr, nullptr), nullptr);
}

TEST(MouseScanCompare, ZeroIsNearestThenTheSmallerMagnitude)
{
    struct Case {
        int64_t a;
        int64_t b;
        int answer;
    };
    // Signs are dropped before comparing: -3 against 4 is 3 against 4. The magnitude of INT64_MIN
    // is one more than INT64_MAX and does not fit an int64_t, yet b must still come out nearer.
    const Case cases[] = {
        {0, 5, -1}, {5, 0, 1}, {0, 0, 0}, {-3, 4, -1}, {4, -3, 1}, {-4, 4, 0}, {INT64_MIN, INT64_MAX, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlvMouseScanCtx::_Compare(c.a, c.b), c.answer) << c.a << " " << c.b;
}

}  // namespace

namespace {

// "Hello world" on two lines at y 0 and 2000 and "x" at y 4000, text from x 1000, in the
// one column of the list's only page, which the view shows at its origin; the view's
// range edits text.
class TextHitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillList(list, &owner, L"Hello world|x");
        ASSERT_TRUE(LayOutLines(list.Para(0), 0, {0, 6}));
        ASSERT_TRUE(LayOutLines(list.Para(1), 4000, {0}));
        list.Column().m_start._Set(list.Para(0), 0);
        list.Column().m_end._Set(list.Para(1), list.Para(1)->_GetCharCount() - 1);
        view.marker.list = &list;
        view.marker.range = &range;
        range._SetEditMode(PLV_EDITMODE_TEXT);
        info.m_view = &view;
    }
    // The text place under the pointer at (x, y) of the page, with its sides.
    CPlvListPos2* Hit(CPlvMouseScanCtx& scan, int64_t x, int64_t y, int* horz, int* vert, uint32_t flags = 0)
    {
        info.m_x = x;
        info.m_y = y;
        scan._InitCondition(x, y);
        return scan._HitTestText(horz, vert, flags);
    }

    ParaShapeEnv env;
    TestOwner owner;
    PagedList list;
    ScanView view;
    // Built on the marker inside view, so view has to be declared before it.
    CPlvRange range{&view.marker};
    PLVMOUSEINFO info;
    PlvListPaginator::Scoped paginator{&PaginateNothing};
};

TEST_F(TextHitTest, ThePointerLandsOnTheCharacterUnderIt)
{
    struct Case {
        int64_t x;
        int64_t y;
        CPlvPara* (*para)(const PagedList&);
        uint32_t pos;
        int horz;
        int vert;
    };
    auto first = [](const PagedList& l) { return l.Para(0); };
    auto second = [](const PagedList& l) { return l.Para(1); };
    // With letters 100 wide, "o" of the second line covers x 1100 to 1199; 1160 is past its
    // middle, so the place moves from cell 7 to 8.
    const Case cases[] = {
        {1020, 2500, first, 6, 0, 0},   // on "w" of the second line
        {1160, 2500, first, 8, 0, 0},   // right half of "o": after it
        {1000, 4100, second, 0, 0, 0},  // on "x"
        {1000, 5500, second, 0, 0, 1},  // below the last line
        {-500, 100, first, 0, 0, 0},    // 500 left of the column: still on the line
        {-501, 100, first, 0, -1, 0},   // beyond that: left of it
    };
    for (const Case& c : cases) {
        CPlvMouseScanCtx scan(&info);
        int horz = 9;
        int vert = 9;
        CPlvListPos2* found = Hit(scan, c.x, c.y, &horz, &vert);
        ASSERT_NE(found, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(found->_GetPara(), c.para(list)) << c.x << "," << c.y;
        EXPECT_EQ(found->_GetPos(), c.pos) << c.x << "," << c.y;
        EXPECT_EQ(horz, c.horz) << c.x << "," << c.y;
        EXPECT_EQ(vert, c.vert) << c.x << "," << c.y;
    }
}

TEST_F(TextHitTest, StoppingAtTheFirstExactLineAbortsTheWalk)
{
    CPlvMouseScanCtx scan(&info);
    info.m_x = 1020;
    info.m_y = 100;
    scan._InitCondition(info.m_x, info.m_y);
    ASSERT_TRUE(scan._StartScan(PLVSCANF_OBJECTS_ALL | PLVSCANF_STOP_AT_LINE, false));
    EXPECT_TRUE(scan._ScanPage()) << "aborted";
    EXPECT_TRUE(scan._IsTextHitExact(true));
}

TEST_F(TextHitTest, TextIsScannedOnlyWhileTheRangeEditsIt)
{
    CPlvMouseScanCtx editing(&info);
    EXPECT_TRUE(editing._StartScan(PLVSCANF_OBJECTS_ALL, false));
    // Topic mode alone does not refuse the scan; it takes selection mode 1 as well. The note
    // editor then lifts the refusal with both modes left as they are.
    range._SetEditMode(PLV_EDITMODE_TOPIC);
    CPlvMouseScanCtx topicNoSelection(&info);
    EXPECT_TRUE(topicNoSelection._StartScan(PLVSCANF_OBJECTS_ALL, false));
    range._SetSelectionMode(1);
    CPlvMouseScanCtx textSelected(&info);
    EXPECT_FALSE(textSelected._StartScan(PLVSCANF_OBJECTS_ALL, false));
    view.noteEditor = true;
    CPlvMouseScanCtx noteEditor(&info);
    EXPECT_TRUE(noteEditor._StartScan(PLVSCANF_OBJECTS_ALL, false)) << "the note editor scans its text always";
}

}  // namespace
