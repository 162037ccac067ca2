#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"
#include "foundation/UnionMaxRect.h"
#include "tests/engine/layout/support/LayoutMap.h"

namespace {

using Points = std::vector<CKwzPoint>;

class BoundaryTest : public ::testing::Test, public LayoutMap {
protected:
    BoundaryTest()
    {
        a = Placed(head, "A", 6000, 0, 1800, 1000);
        Placed(a, "A1", 10000, -3000, 1800, 1000);
        Placed(a, "A2", 10000, 3000, 1800, 1000);
        Placed(a, "A3", 14000, 6000, 1800, 1000);
    }
    static CKwzRect Grown(CPlvNeuron* topic, int64_t by)
    {
        CKwzRect box = topic->_GetRect(0);
        box.OffsetRect(At(topic));
        box.InflateRect(by, by);
        return box;
    }
    static CKwzRect Bounds(const Points& points) { return CKwzRect(points.data(), static_cast<int>(points.size())); }

    CPlvNeuron* a = nullptr;
};

TEST_F(BoundaryTest, EveryOutlineOfAChildlessTopicIsItsGrownBox)
{
    CPlvNeuron* lone = Placed(head, "L", -9000, 0, 1800, 1000);
    for (uint32_t type : {1u, 2u, 3u}) {
        PLVMAPPINGDATABOUNDARY& result = AddBoundary(lone, type);
        formatter._MapBoundary(lone, Node(lone), 2);
        EXPECT_EQ(result.GetBoundaryPt().size(), 4u) << type;
        EXPECT_EQ(Bounds(result.GetBoundaryPt()), Grown(lone, 1000)) << type;
        EXPECT_EQ(result.GetSummarySide(), 1) << type;
        nerve._DeleteSubSoma(lone, 1, 1, true);
    }
}

TEST_F(BoundaryTest, TrumpetWidensTowardTheFarEndOfTheBranch)
{
    PLVMAPPINGDATABOUNDARY& trumpet = AddBoundary(a, 1);
    formatter._MapBoundary(a, Node(a), 2);
    const Points& outline = trumpet.GetBoundaryPt();
    const CKwzRect bounds = Bounds(outline);
    EXPECT_GT(outline.size(), 4u);
    EXPECT_NE(std::find(outline.begin(), outline.end(), CKwzPoint(bounds.right, bounds.top)), outline.end());
    EXPECT_NE(std::find(outline.begin(), outline.end(), CKwzPoint(bounds.right, bounds.bottom)), outline.end());
    // Growing left, the left corners join instead.
    formatter._MapBoundary(a, Node(a), 1);
    EXPECT_EQ(trumpet.GetSummarySide(), 0);
    EXPECT_NE(std::find(outline.begin(), outline.end(), CKwzPoint(Bounds(outline).left, Bounds(outline).top)),
              outline.end());
}

TEST_F(BoundaryTest, RectangleTakesTheHullsBoundingBox)
{
    PLVMAPPINGDATABOUNDARY& rectangle = AddBoundary(a, 3);
    formatter._MapBoundary(a, Node(a), 2);
    const CKwzRect bounds = Bounds(rectangle.GetBoundaryPt());
    const Points expected{{bounds.left, bounds.top},
                          {bounds.right, bounds.top},
                          {bounds.right, bounds.bottom},
                          {bounds.left, bounds.bottom}};
    EXPECT_EQ(rectangle.GetBoundaryPt(), expected);
    CKwzRect branch = Grown(a, 1000);
    for (const char* name : {"A1", "A2", "A3"}) {
        for (std::size_t i = 0; i < Node(a)->size(); ++i) {
            CPlvNeuron* child = *Node(a)->child_at(i)->get();
            if (Name(child) == name)
                UnionMaxRect(branch, Grown(child, 1000));
        }
    }
    EXPECT_EQ(bounds, branch);
}

TEST_F(BoundaryTest, SummaryDepthIsClamped)
{
    PLVMAPPINGDATABOUNDARY& summary = AddBoundary(a, 4);
    formatter._MapBoundary(a, Node(a), 2);
    ASSERT_EQ(summary.GetBoundaryPt().size(), 2u);
    const CKwzPoint top = summary.GetBoundaryPt()[0];
    const CKwzPoint far = summary.GetBoundaryPt()[1];
    // The branch is 10000 high: a quarter is 2500, clamped to 2000.
    EXPECT_EQ(far.x - top.x, 2000);
    EXPECT_EQ(far.y - top.y, 10000);
    EXPECT_EQ(summary.GetSummarySide(), 1);

    CPlvNeuron* lone = Placed(head, "L", -9000, 0, 1800, 1000);
    PLVMAPPINGDATABOUNDARY& small = AddBoundary(lone, 4);
    formatter._MapBoundary(lone, Node(lone), 5);
    ASSERT_EQ(small.GetBoundaryPt().size(), 2u);
    // 2000 wide below the topic: a quarter is 500, raised to 600; 1000 away from it.
    EXPECT_EQ(small.GetBoundaryPt()[0].y, At(lone).y + lone->_GetRect(0).Height() + 1000);
    EXPECT_EQ(small.GetBoundaryPt()[1].y - small.GetBoundaryPt()[0].y, 600);
    EXPECT_EQ(small.GetSummarySide(), 3);
}

TEST_F(BoundaryTest, CalloutsNeverAddToABoundaryFloatingTopicsDo)
{
    PLVMAPPINGDATABOUNDARY& rectangle = AddBoundary(a, 3);
    formatter._MapBoundary(a, Node(a), 2);
    const CKwzRect before = Bounds(rectangle.GetBoundaryPt());
    Placed(a, "K", 6000, -20000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    formatter._MapBoundary(a, Node(a), 2);
    EXPECT_EQ(Bounds(rectangle.GetBoundaryPt()), before);
    CPlvNeuron* floating = Placed(a, "F", 6000, 20000, 1000, 500, PLVNEURON_KIND_FLOATING);
    formatter._MapBoundary(a, Node(a), 2);
    EXPECT_EQ(Bounds(rectangle.GetBoundaryPt()).bottom, Grown(floating, 1000).bottom);
}

TEST_F(BoundaryTest, HiddenBoundariesKeepNoPoints)
{
    PLVMAPPINGDATABOUNDARY& polygon = AddBoundary(a, 2);
    formatter._MapBoundary(a, Node(a), 2);
    ASSERT_FALSE(polygon.GetBoundaryPt().empty());
    formatter.m_showHide = PLVSHOWHIDE_BOUNDARIES;
    formatter._MapBoundary(a, Node(a), 2);
    EXPECT_TRUE(polygon.GetBoundaryPt().empty());
}

TEST_F(BoundaryTest, CollapsedTopicsBoundarySurroundsOnlyItself)
{
    PLVMAPPINGDATABOUNDARY& rectangle = AddBoundary(a, 3);
    a->_SetCollapse(true);
    formatter._MapBoundary(a, Node(a), 2);
    EXPECT_EQ(Bounds(rectangle.GetBoundaryPt()), Grown(a, 1000));
}

TEST_F(BoundaryTest, NestedBoundariesJoinTheirParents)
{
    CPlvNeuron* a3 = *Node(a)->child_at(2)->get();
    PLVMAPPINGDATABOUNDARY& inner = AddBoundary(a3, 2);
    formatter._MapBoundary(a3, Node(a3), 2);
    PLVMAPPINGDATABOUNDARY& outer = AddBoundary(a, 3);
    formatter._MapBoundary(a, Node(a), 2);
    // The nested polygon's points move out by another 1000.
    EXPECT_EQ(Bounds(outer.GetBoundaryPt()).bottom, Grown(a3, 2000).bottom);

    // A nested rectangle of more than four points adds nothing of its own; one with more
    // points than a boundary may hold is passed over.
    inner.GetBoundaryPt().assign(PLVBOUNDARY_MAX_POINTS + 1, CKwzPoint(0, 100000));
    formatter._MapBoundary(a, Node(a), 2);
    EXPECT_EQ(Bounds(outer.GetBoundaryPt()).bottom, Grown(a3, 1000).bottom);
}

TEST_F(BoundaryTest, SizeModeAddsTheChildrensSizes)
{
    CPlvNeuron* p = Placed(head, "P", 0, 0);
    CPlvNeuron* first = Placed(p, "P1", 500, 900);
    CPlvNeuron* second = Placed(p, "P2", 700, 300);
    Box(first, 800, 500);
    Box(second, 1800, 700);
    ASSERT_EQ(first->_GetRect(0), CKwzRect(0, 0, 1000, 500));
    CKwzRect out;
    ASSERT_TRUE(_GetBranchBoundRect(0, 0, &out, 0, Node(p), PLVBRANCH_SIZES | PLVBRANCH_NO_MARGINS, 0, nullptr, 0));
    EXPECT_EQ(out.Width(), 3000);
    EXPECT_EQ(out.Height(), 1200);
}

TEST_F(BoundaryTest, BoundaryCalloutJoinsTheRectanglesOfItsTopic)
{
    // K comments on A's boundary: it stands above A with a child of its own.
    CPlvNeuron* callout = Placed(a, "K", 6000, -9000, 1000, 500, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* k1 = Placed(callout, "K1", 9000, -12000, 1000, 500);
    AddBoundary(a, 3);
    auto* item = new CPlvSomaCallout();
    item->_SetConnectType(0);
    item->_SetCalloutUUID(callout->_GetInstUUID());
    nerve._InsertSubSoma(Ctx(), a, nullptr, item);
    ASSERT_EQ(item->_GetCalloutNeuron(), callout);

    CKwzRect rect;
    ASSERT_TRUE(formatter._GetBoundaryCalloutRect(a, &rect));
    CKwzRect expected = Grown(callout, 0);
    UnionMaxRect(expected, Grown(k1, 0));
    EXPECT_EQ(rect, expected);

    // The branch rectangle of a grows upward by it along a vertical side only.
    CKwzRect branch(0, 0, 0, 0);
    formatter._ExtendByBoundaryCallout(a, 2, &branch);
    EXPECT_EQ(branch.bottom, std::max<int64_t>(0, expected.bottom + At(a).y));
    formatter._ExtendByBoundaryCallout(a, 5, &branch);
    EXPECT_EQ(branch.right, expected.right + At(a).x);

    // A boundary around A's parent takes the callout's rectangle, grown by 1000.
    PLVMAPPINGDATABOUNDARY& outer = AddBoundary(head, 3);
    formatter._MapBoundary(head, Node(head), 2);
    EXPECT_EQ(Bounds(outer.GetBoundaryPt()).top, expected.top - 1000);

    // The node offset the callout keeps reaches its owner.
    callout->_GetMappingData(0)->SetNodeOffset(CKwzPoint(-300, 40));
    EXPECT_EQ(formatter._GetCalloutNodeOffset(a), CKwzPoint(-300, 40));
    formatter.m_showHide = PLVSHOWHIDE_CALLOUTS;
    CKwzRect hidden(0, 0, 0, 0);
    formatter._ExtendByBoundaryCallout(a, 5, &hidden);
    EXPECT_EQ(hidden, CKwzRect(0, 0, 0, 0));
}

TEST(ConvexHullTest, PointsOnAStraightEdgeAreDropped)
{
    const Points square{{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {400, 400}, {0, 500}};
    Points hull;
    _ConvexHull(square, hull);
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_EQ(CKwzRect(hull.data(), 4), CKwzRect(0, 0, 1000, 1000));
    EXPECT_EQ(hull.front(), CKwzPoint(0, 0));
}

// What keeps the outline from being the hull of the points; empty when it is: its
// corners are points, it starts at the topmost point (the leftmost of those) and runs
// clockwise on the page, every point lies inside or on each edge, and no corner stands
// on a straight line between its neighbours.
std::string HullFault(const Points& in, const Points& hull)
{
    if (hull.empty())
        return in.empty() ? "" : "no outline";
    for (const CKwzPoint& corner : hull) {
        if (std::find(in.begin(), in.end(), corner) == in.end())
            return "a corner that is no point";
    }
    const CKwzPoint top = *std::min_element(in.begin(), in.end(), [](const CKwzPoint& a, const CKwzPoint& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    if (hull.front() != top)
        return "does not start at the topmost point";
    const std::size_t n = hull.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CKwzPoint& from = hull[i];
        const CKwzPoint& to = hull[(i + 1) % n];
        for (const CKwzPoint& p : in) {
            if (n == 1 ? p != from : _Orientation(from, to, p) < 0)
                return "a point outside the edge from corner " + std::to_string(i);
        }
        if (n >= 3 && _Orientation(hull[(i + n - 1) % n], from, to) <= 0)
            return "corner " + std::to_string(i) + " is no corner";
    }
    return "";
}

// The five points of a branch whose hull once cut a corner: the wrapping stepped onto the
// middle point of the top edge, then turned inside before it reached the far end.
TEST(ConvexHullTest, CornerFurtherAlongAStraightEdgeStaysInTheOutline)
{
    const Points points{{0, 0}, {10, 0}, {20, 0}, {15, 5}, {20, 20}};
    Points hull;
    _ConvexHull(points, hull);
    EXPECT_EQ(hull, (Points{{0, 0}, {20, 0}, {20, 20}}));
}

TEST(ConvexHullTest, OutlineIsTheHullOfThePoints)
{
    // Coarse coordinates make duplicates and straight runs common; corners along a
    // slope, a unit or two off the line, at map distances make nearly straight runs
    // where a single-precision turn test would round; rows and columns of points on the
    // sides of their bounding box make long straight edges.
    struct Case {
        const char* name;
        Points (*make)(std::mt19937& random);
    };
    const Case cases[] = {
        {"coarse grid",
         [](std::mt19937& random) {
             std::uniform_int_distribution<int64_t> coordinate(-2000, 2000);
             Points points;
             const int count = 3 + static_cast<int>(random() % 60);
             for (int i = 0; i < count; ++i)
                 points.emplace_back(coordinate(random) / 250 * 250, coordinate(random) / 250 * 250);
             return points;
         }},
        {"nearly straight",
         [](std::mt19937& random) {
             Points points;
             const int count = 3 + static_cast<int>(random() % 40);
             for (int i = 0; i < count; ++i) {
                 const int64_t step = random() % 50;
                 points.emplace_back(step * 64000 + random() % 3, step * 44800 + random() % 3);
             }
             return points;
         }},
        {"rows and columns",
         [](std::mt19937& random) {
             Points points;
             const int64_t width = 1000 + random() % 1000000;
             const int64_t height = 1000 + random() % 1000000;
             const int count = 3 + static_cast<int>(random() % 200);
             for (int i = 0; i < count; ++i) {
                 const bool coarse = random() % 2 == 0;
                 const int64_t x = coarse ? width / 8 * (random() % 9) : random() % (width + 1);
                 const int64_t y = coarse ? height / 8 * (random() % 9) : random() % (height + 1);
                 // Points on the sides come first, before the points off them: an order
                 // in which the wrapping meets points of an edge before inner ones.
                 switch (random() % (i < count / 4 ? 4 : 5)) {
                     case 0: points.emplace_back(x, 0); break;
                     case 1: points.emplace_back(x, height); break;
                     case 2: points.emplace_back(0, y); break;
                     case 3: points.emplace_back(width, y); break;
                     default: points.emplace_back(x, y); break;
                 }
             }
             return points;
         }},
    };
    for (const Case& test : cases) {
        std::mt19937 random(20261214);
        for (int round = 0; round < 3000; ++round) {
            const Points points = test.make(random);
            Points hull;
            _ConvexHull(points, hull);
            EXPECT_EQ(HullFault(points, hull), "") << test.name << " round " << round;
        }
    }
}

TEST(ConvexHullTest, NearlyStraightBranchKeepsItsFarthestCorner)
{
    const Points corners{{23002, 16100}, {3002, 2100},   {6002, 4202},   {43002, 30100}, {34001, 23800},
                         {7000, 4902},   {36001, 25201}, {40000, 28001}, {35002, 24501}, {5000, 3502}};
    Points hull;
    _ConvexHull(corners, hull);
    EXPECT_NE(std::find(hull.begin(), hull.end(), CKwzPoint(43002, 30100)), hull.end());
    EXPECT_EQ(HullFault(corners, hull), "");
}

}  // namespace
