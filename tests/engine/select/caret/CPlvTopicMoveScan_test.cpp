#include "engine/select/caret/CPlvTopicMoveScan.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"
#include "tests/engine/select/support/ScanMap.h"

namespace {

TEST(TopicMoveCollision, SpansOverlapHalfOpen)
{
    struct Case {
        int64_t a, b, c, d;
        bool collided;
    };
    const Case cases[] = {
        {0, 10, 10, 20, false}, {0, 10, 9, 20, true}, {5, 6, 0, 10, true}, {10, 20, 0, 10, false}, {0, 10, 0, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlvIsCollided(c.a, c.b, c.c, c.d), c.collided) << c.a << " " << c.b << " " << c.c << " " << c.d;
}

// H at (0, 0), A at (1000, 0), B at (1000, 500), A1 at (2000, 0), all 300 by 100; the
// caret leaves H.
class TopicMoveTest : public ::testing::Test, public ScanMap {
protected:
    TopicMoveTest() { start._Set(&nerve, head, 0); }
    // The topic found from the reference point (x, y) of page 0, which the view shows at
    // its origin.
    CPlvNeuron* Move(int64_t x, int64_t y, int32_t axis, int32_t direction, CPlvNeuron* leaving = nullptr)
    {
        CPlvTopicMoveScan scan;
        if (leaving != nullptr) {
            CPlvTopicPos2 from;
            from._Clear();
            from._GetNervePos()._Set(&nerve, leaving, 0);
            scan._SetMoveTopic(&view, from, axis);
        }
        if (!scan._ScanAt(&view, &start, 0, 0, 0, x, y, axis, direction))
            return nullptr;
        return scan._GetFoundNeuron();
    }

    CPlvNervePos start;
};

TEST_F(TopicMoveTest, TheDirectionFilterTakesTheOriginOnlyGoingOn)
{
    // The reference point at A's origin: moving right A is distance 0, moving left it is
    // not before the point.
    EXPECT_EQ(Move(1000, 0, 0, 2, head), a);
    EXPECT_EQ(Move(1000, 0, 0, -2, head), head);
    EXPECT_EQ(Move(1000, 500, 1, 2, b), b) << "moving down from B's own origin";
}

TEST_F(TopicMoveTest, WithoutADirectionEveryTopicCounts)
{
    // No overlap is asked for and both sides count: the nearest origin wins.
    EXPECT_EQ(Move(1900, 450, 0, 1), a1);
    EXPECT_EQ(Move(1000, 450, 1, 0), b);
}

TEST_F(TopicMoveTest, AMoveNeedsOverlapAcrossIt)
{
    // Moving right from H (y 0 to 100): B (y 500 to 600) does not overlap, A does.
    Place(a, 3000, 0, 300, 100);
    EXPECT_EQ(Move(300, 50, 0, 2, head), a1);
    Place(a1, 5000, 200, 300, 100);
    EXPECT_EQ(Move(300, 50, 0, 2, head), a);
}

TEST_F(TopicMoveTest, ANestedBoxWinsAndTiesKeepTheFirst)
{
    // B's box holds A's: the inner one wins though B's origin is nearer.
    Place(b, 900, -100, 2000, 1000);
    EXPECT_EQ(Move(950, 0, 0, 1), a);
    // A and A1 at the same distance along, A1 nearer across.
    Place(b, 1000, 5000, 300, 100);
    Place(a1, 1000, 30, 300, 100);
    EXPECT_EQ(Move(900, 40, 0, 1), a1);
    // Both the same on both axes: the first walked stays.
    Place(a1, 1000, 0, 300, 100);
    EXPECT_EQ(Move(900, 50, 0, 1), a);
}

TEST_F(TopicMoveTest, NothingFoundWithoutALayout)
{
    PlvMappingToProc::Scoped none(nullptr);
    EXPECT_EQ(Move(0, 0, 0, 1), nullptr);
}

}  // namespace
