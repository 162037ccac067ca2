/*
 * Checks which topic a pointer scan picks and on which side of that topic's box the pointer lies.
 * Hit builds a fresh scan context over the fixture's shared info for each query, so the pointer,
 * the boxes and the view are set up before it is called. Tests that need the context afterwards,
 * for exactness, scope or an aborted walk, build their own.
 */
#include "engine/select/CPlvMouseScanCtx.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/select/support/ScanMap.h"

namespace {

// The central topic H and its children A and B, all drawn.
class MouseScanTest : public ::testing::Test, public ScanMap {
protected:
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
    // x 1299 is still on A and gives 0, while 1300 is the first unit past it and gives 1. y 150
    // lies below the box within its width, so only vert changes.
    const Case cases[] = {
        {1000, 0, 0, 0}, {1299, 99, 0, 0}, {1300, 50, 1, 0}, {1301, 50, 1, 0}, {999, 50, -1, 0}, {1100, 150, 0, 1},
    };
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        // 9 is not a side value, so outputs left unwritten would fail the checks below.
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
    EXPECT_FALSE(scan._IsTopicHitExact(false));
    PointAt(1000 + 299, 50);
    CPlvMouseScanCtx inside(&info);
    ASSERT_NE(inside._HitTestTopicSide(nullptr, nullptr, 0), nullptr);
    EXPECT_TRUE(inside._IsTopicHitExact(true));
}

TEST_F(MouseScanTest, TheFirstExactTopicWinsAndTheLaterOfEqualOnes)
{
    // B now covers exactly A's box, so the two tie at every point and only the order of the walk
    // decides.
    Place(b, 1000, 0, 300, 100);
    PointAt(1100, 50);
    EXPECT_EQ(Hit(nullptr, nullptr), a) << "both boxes hold the pointer: the walk ends after A";
    PointAt(1100, 300);
    EXPECT_EQ(Hit(nullptr, nullptr), b) << "the same distance from both: the later one";
}

TEST_F(MouseScanTest, StoppingAtTheFirstExactTopicAbortsTheWalk)
{
    PointAt(1100, 50);
    CPlvMouseScanCtx scan(&info);
    ASSERT_TRUE(scan._StartScan(PLVSCANF_OBJECTS_ALL | PLVSCANF_STOP_AT_TOPIC, true));
    EXPECT_TRUE(scan._ScanPage()) << "aborted";
    int horz = 9;
    // An aborted walk keeps the topic it stopped at, so the result can still be read.
    ASSERT_NE(scan._GetTopicResult(&horz, nullptr), nullptr);
    EXPECT_EQ(scan._GetTopicResult(nullptr, nullptr)->_GetNervePos()._GetNeuron(), a);
}

TEST_F(MouseScanTest, TopicsOutOfSightOrOutOfScopeAreNotHit)
{
    PointAt(1100, 50);
    // With its parent collapsed A is out of sight, so even a pointer inside A's box goes to the
    // central topic.
    head->_SetCollapse(true);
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
    // Reset first, so that the next miss can come only from the missing map.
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
    // Signs are ignored: -3 is nearer than 4, and -4 ties with 4. INT64_MIN has a magnitude one
    // larger than INT64_MAX, so it is the farther one, and negating it as int64_t would overflow.
    const Case cases[] = {
        {0, 5, -1}, {5, 0, 1}, {0, 0, 0}, {-3, 4, -1}, {4, -3, 1}, {-4, 4, 0}, {INT64_MIN, INT64_MAX, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlvMouseScanCtx::_Compare(c.a, c.b), c.answer) << c.a << " " << c.b;
}

}  // namespace
