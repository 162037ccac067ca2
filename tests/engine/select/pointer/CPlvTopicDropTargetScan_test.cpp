#include "engine/select/pointer/CPlvTopicDropTargetScan.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/select/range/CPlvRange.h"
#include "tests/engine/select/support/ScanMap.h"

namespace {

TEST(DropZone, ZoneEdgesOfHorizontalTopics)
{
    struct Case {
        uint8_t side;
        int64_t along;
        int64_t across;
        int64_t w;
        int32_t zone;
    };
    // Boxes 100 high; a 2000-wide box reaches 1000 beside it, a 600-wide one 600.
    const Case cases[] = {
        {1, -999, 50, 2000, PLVDROP_BESIDE}, {1, -1000, 50, 2000, PLVDROP_NONE}, {1, 2001, 50, 2000, PLVDROP_NONE},
        {2, 2001, 50, 2000, PLVDROP_BESIDE}, {0, -10, 50, 2000, PLVDROP_BESIDE}, {0, 2010, 50, 2000, PLVDROP_BESIDE},
        {1, -10, 101, 2000, PLVDROP_NONE},   {2, 100, 50, 600, PLVDROP_OVER},    {2, 100, -600, 600, PLVDROP_BEFORE},
        {2, 100, -601, 600, PLVDROP_NONE},   {2, 100, 700, 600, PLVDROP_AFTER},  {2, 100, 701, 600, PLVDROP_NONE},
        {4, -10, 50, 2000, PLVDROP_NONE},
    };
    for (const Case& c : cases) {
        int64_t along = c.along;
        int64_t across = c.across;
        bool inMoveZone = false;
        EXPECT_EQ(PlvGetDropZone(true, c.side, along, across, c.w, 100, nullptr, inMoveZone), c.zone)
            << int{c.side} << " " << c.along << "," << c.across << " w " << c.w;
        EXPECT_FALSE(inMoveZone);
    }
}

TEST(DropZone, ZoneEdgesOfOrgChartTopics)
{
    struct Case {
        uint8_t side;
        int64_t along;
        int64_t across;
        int32_t zone;
    };
    // A box 300 wide and 2000 high: the zones reach 1000 from it.
    const Case cases[] = {
        {5, 100, 2999, PLVDROP_BESIDE}, {5, 100, -10, PLVDROP_NONE},    {4, 100, -10, PLVDROP_BESIDE},
        {3, 100, -10, PLVDROP_BESIDE},  {3, 100, 2010, PLVDROP_BESIDE}, {5, 100, 3000, PLVDROP_NONE},
        {5, -1000, 50, PLVDROP_BEFORE}, {5, 1300, 50, PLVDROP_AFTER},   {5, 1301, 50, PLVDROP_NONE},
    };
    for (const Case& c : cases) {
        int64_t along = c.along;
        int64_t across = c.across;
        bool inMoveZone = false;
        EXPECT_EQ(PlvGetDropZone(false, c.side, along, across, 300, 2000, nullptr, inMoveZone), c.zone)
            << int{c.side} << " " << c.along << "," << c.across;
    }
}

// The view's range has its caret on the dragged topic.
class DropTargetTest : public ::testing::Test, public ScanMap {
protected:
    DropTargetTest() : range(&view.marker)
    {
        view.marker.range = &range;
        Drag(b);
        // The move zones lie far away unless a test puts one under the pointer.
        for (CPlvNeuron* topic : {head, a, b, a1})
            topic->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
    }
    void Drag(CPlvNeuron* topic) { range._GetTopicPos()->_GetNervePos()._Set(&nerve, topic, 0); }
    CPlvNeuron* Target(uint32_t flags, int32_t* zone = nullptr)
    {
        CPlvTopicDropTargetScan scan(&info);
        CPlvNeuron* topic = nullptr;
        return scan._HitTestTopic(&topic, zone, flags) != nullptr ? topic : nullptr;
    }

    CPlvRange range;
};

TEST_F(DropTargetTest, BesideABoxOnlyTouchDragTargetsIt)
{
    // One unit right of A's box (x 1000 to 1300), at its height.
    PointAt(1301, 50);
    EXPECT_NE(Target(0), a);
    int32_t zone = -1;
    EXPECT_EQ(Target(PLVSCANF_TOUCH_DRAG, &zone), a);
    EXPECT_EQ(zone, PLVDROP_NONE);
    PointAt(1100, 50);
    EXPECT_EQ(Target(0, &zone), a);
    EXPECT_EQ(zone, PLVDROP_NONE) << "without drag side no zone is given";
}

TEST_F(DropTargetTest, TheMoveZoneEndsTheWalk)
{
    a->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-300, 50));
    // B's box is exactly under the pointer, but A comes first and its move zone holds it.
    Place(b, 700, 0, 300, 100);
    PointAt(750, 50);
    CPlvTopicDropTargetScan scan(&info);
    CPlvNeuron* topic = nullptr;
    int32_t zone = -1;
    ASSERT_NE(scan._HitTestTopic(&topic, &zone, PLVSCANF_DRAG_SIDE), nullptr);
    EXPECT_EQ(topic, a);
    EXPECT_EQ(zone, PLVDROP_OVER);
    EXPECT_TRUE(scan._IsInMoveZone());
}

TEST_F(DropTargetTest, DraggedTopicsAndTheirDescendantsAreNoTargets)
{
    PointAt(2100, 50);
    Drag(a);
    EXPECT_EQ(Target(0), a1) << "without validation";
    EXPECT_NE(Target(PLVSCANF_VALIDATE_DRAG), a1);
    a->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(Target(PLVSCANF_VALIDATE_DRAG), a1) << "a floating topic may drop onto its own branch";

    PointAt(1100, 50);
    EXPECT_EQ(Target(PLVSCANF_VALIDATE_DRAG), a) << "a topic is not its own ancestor";
    Drag(head);
    EXPECT_EQ(Target(PLVSCANF_VALIDATE_DRAG), nullptr) << "the central topic drops nowhere";
}

TEST_F(DropTargetTest, EqualDistanceKeepsTheEarlierCandidate)
{
    // Between A (y 0 to 100) and B (y 500 to 600): after A or before B, 250 from both
    // tops; a little lower B is nearer.
    int32_t zone = -1;
    PointAt(1100, 250);
    EXPECT_EQ(Target(PLVSCANF_DRAG_SIDE, &zone), a);
    EXPECT_EQ(zone, PLVDROP_AFTER);
    PointAt(1100, 260);
    EXPECT_EQ(Target(PLVSCANF_DRAG_SIDE, &zone), b);
    EXPECT_EQ(zone, PLVDROP_BEFORE);
}

// The canvas draws the zone, 975 units across at 100 %, beside the move-zone point towards
// the parent; the test holds within 700 units of the middle of what it draws.
TEST_F(DropTargetTest, MoveZoneNeedsAShownTopicOtherThanTheCentre)
{
    a->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(100, 100));
    struct Case {
        CPlvNeuron* topic;
        uint32_t side;
        uint32_t zoom;
        int64_t along;
        int64_t across;
        bool in;
    };
    const Case cases[] = {
        {a, 2, 100, -175, -600, true}, {a, 2, 100, -174, 100, false},    {a, 2, 100, -1575, 800, true},
        {a, 2, 100, -875, 801, false}, {a, 2, 50, -2550, 100, true},     {a, 2, 100, -2550, 100, false},
        {a, 1, 100, 1775, 100, true},  {a, 1, 100, 100, 100, false},     {a, 5, 100, 100, -875, true},
        {a, 4, 200, 100, 587, true},   {head, 2, 100, -875, 100, false},
    };
    for (const Case& c : cases) {
        c.topic->_SetMappingGrowthSide(c.side);
        EXPECT_EQ(PlvIsInMoveZone(c.topic, c.along, c.across, 0, c.zoom), c.in)
            << "side " << c.side << " at " << c.zoom << " %: " << c.along << "," << c.across;
    }
    a->_GetMappingData(0)->ShowDiagram(false);
    EXPECT_TRUE(PlvIsInMoveZone(a, 5000, 5000, 0));
}

}  // namespace
