#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/CPlvCalloutMapping.h"
#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/layout/PlvCurveGeometry.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/PLVMAPPINGDATARELATIONSHIP.h"
#include "tests/engine/layout/support/LayoutMap.h"

namespace {

// A beside the head with a boundary and a relationship (item id 7) to B; C, a callout
// topic under the head, comments on one of them.
class CalloutMap : public LayoutMap {
public:
    CalloutMap()
    {
        a = Placed(head, "A", 10000, 0, 1800, 1000);
        b = Placed(head, "B", 20000, 10000, 1800, 1000);
        c = Placed(head, "C", 0, 0, 1800, 800, PLVNEURON_KIND_CALLOUT);
        formatter.m_mainBranches = Node(head);
    }
    CPlvSomaCallout* Comment(uint32_t type)
    {
        auto* item = new CPlvSomaCallout;
        EXPECT_TRUE(item->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), a, nullptr, item);
        item->_SetConnectType(type);
        item->_SetCalloutUUID(c->_GetInstUUID());
        item->_SetConnectNeuronUUID(a->_GetInstUUID());
        item->_SetConnectSomaInstID(7);
        return item;
    }
    // A rectangle boundary on A whose points span the rectangle, on the summary side.
    CPlvSoma* Bound(const CKwzRect& rect, uint8_t side, int32_t type = PLVBOUNDARY_TYPE_RECTANGLE)
    {
        PLVMAPPINGDATABOUNDARY& result = AddBoundary(a, static_cast<uint32_t>(type));
        result.GetBoundaryPt() = {CKwzPoint(rect.left, rect.top), CKwzPoint(rect.right, rect.top),
                                  CKwzPoint(rect.right, rect.bottom), CKwzPoint(rect.left, rect.bottom)};
        result.SetSummarySide(side);
        return PlvBoundaryItem(a);
    }
    // A relationship from A to B whose result holds the points.
    void Relate(uint32_t catalog, const std::vector<CKwzPoint>& points)
    {
        auto* relationship = new CPlvSomaRelationship;
        EXPECT_TRUE(relationship->_InitCtrl(Ctx(), nullptr));
        relationship->_SetItemID(7);
        nerve._InsertSubSoma(Ctx(), a, nullptr, relationship);
        relationship->_SetEndNeuronUUID(b->_GetInstUUID());
        relationship->_SetCatalog(catalog);
        dynamic_cast<PLVMAPPINGDATARELATIONSHIP*>(relationship->_GetMappingData(0))->SetRelationshipPt(points.data());
    }
    static CKwzPoint Tail(CPlvNeuron* topic) { return topic->_GetMappingData(0)->GetCalloutTailPt(); }

    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* c = nullptr;
};

class CalloutMappingTest : public ::testing::Test, public CalloutMap {};

TEST_F(CalloutMappingTest, BoundaryCalloutSitsBesideTheSummarySide)
{
    CPlvSoma* boundary = Bound(CKwzRect(9000, -1000, 13000, 2000), 1);
    CPlvSomaCallout* item = Comment(PLVCALLOUT_CONNECT_BOUNDARY);
    const int64_t half = boundary->_GetOutlineWidth() / 2;
    const CKwzRect box = c->_GetRect(0);
    CPlvCalloutMapping(formatter)._MapBoundaryCallout(item, a, PLVCALLOUT_PLACE | PLVCALLOUT_LINK, nullptr);
    // The tail at the middle of the grown right edge, the box 1000 beyond it, centred.
    const CKwzPoint anchor(13000 + half, -1000 - half + (3000 + 2 * half) / 2);
    EXPECT_EQ(Tail(c), anchor);
    EXPECT_EQ(At(c), CKwzPoint(anchor.x + 1000, anchor.y - box.Height() / 2));
    EXPECT_EQ(c->_GetRootCalloutLink(), item);
}

TEST_F(CalloutMappingTest, PolygonCalloutCentresOnTheExtremeEdge)
{
    PLVMAPPINGDATABOUNDARY& result = AddBoundary(a, PLVBOUNDARY_TYPE_POLYGON);
    // The bottom edge is the segment from (8000, 3000) to (12000, 3000); the bounding box
    // is wider (6000 to 14000).
    result.GetBoundaryPt() = {CKwzPoint(6000, 0), CKwzPoint(14000, 0), CKwzPoint(12000, 3000), CKwzPoint(8000, 3000)};
    result.SetSummarySide(3);
    CPlvCalloutMapping(formatter)._MapBoundaryCallout(Comment(PLVCALLOUT_CONNECT_BOUNDARY), a, PLVCALLOUT_PLACE,
                                                      nullptr);
    EXPECT_EQ(Tail(c), CKwzPoint(10000, 3000));
    EXPECT_EQ(At(c), CKwzPoint(10000 - c->_GetRect(0).Width() / 2, 4000));
}

TEST_F(CalloutMappingTest, RelationshipCalloutSitsOnTheMiddleOfItsLine)
{
    struct Case {
        uint32_t catalog;
        CKwzPoint middle;
    };
    // Begin (10000, 0), controls (13000, -2000) and (19000, 14000), end (20000, 10000):
    // a straight line's middle is its ends', an angled one's its middle leg's.
    const std::vector<Case> cases = {{1, CKwzPoint(15000, 5000)}, {2, CKwzPoint(16000, 6000)}};
    for (const Case& k : cases) {
        CalloutMap map;
        map.Relate(k.catalog, {CKwzPoint(0, 0), CKwzPoint(3000, -2000), CKwzPoint(-1000, 4000), CKwzPoint(0, 0)});
        CPlvSomaCallout* item = map.Comment(PLVCALLOUT_CONNECT_RELATIONSHIP);
        CPlvCalloutMapping(map.formatter)._MapRelationshipCallout(item, map.a, PLVCALLOUT_PLACE);
        const CKwzRect box = map.c->_GetRect(0);
        EXPECT_EQ(Tail(map.c), k.middle) << k.catalog;
        EXPECT_EQ(At(map.c), CKwzPoint(k.middle.x - box.Width() / 2, k.middle.y - box.Height() / 2)) << k.catalog;
    }
}

TEST_F(CalloutMappingTest, LinkOnlyMovesNothing)
{
    Bound(CKwzRect(9000, -1000, 13000, 2000), 1);
    CPlvSomaCallout* item = Comment(PLVCALLOUT_CONNECT_BOUNDARY);
    CPlvCalloutMapping(formatter)._MapNeuronCallouts(a, PLVCALLOUT_LINK, nullptr);
    EXPECT_EQ(At(c), CKwzPoint(0, 0));
    EXPECT_EQ(Tail(c), CKwzPoint(0, 0));
    EXPECT_EQ(c->_GetRootCalloutLink(), item);
}

TEST_F(CalloutMappingTest, CalloutOfALineToAHiddenTopicIsHidden)
{
    Relate(1, {CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0)});
    CPlvSomaCallout* item = Comment(PLVCALLOUT_CONNECT_RELATIONSHIP);
    c->_SetRootCalloutLink(item);
    CPlvNeuron* c1 = Placed(c, "C1", 0, 0);
    b->_GetMappingData(0)->ShowDiagram(false);
    CPlvCalloutMapping(formatter)._MapCalloutNeurons();
    EXPECT_FALSE(c->_GetMappingData(0)->IsShow());
    EXPECT_FALSE(c1->_GetMappingData(0)->IsShow());
    EXPECT_EQ(At(c), CKwzPoint(0, 0));
    // Shown again, the callout goes to the line's middle.
    b->_GetMappingData(0)->ShowDiagram(true);
    c->_GetMappingData(0)->ShowDiagram(true);
    CPlvCalloutMapping(formatter)._MapCalloutNeurons();
    EXPECT_EQ(Tail(c), CKwzPoint(15000, 5000));
}

TEST_F(CalloutMappingTest, CalloutsOnEachOthersBoundariesEnd)
{
    // A damaged map: two callout topics, each with a boundary and a callout on the
    // other's; placing one places the other, which places the first again.
    CPlvNeuron* k2 = Placed(head, "K2", 0, 0, 1800, 800, PLVNEURON_KIND_CALLOUT);
    std::vector<std::pair<CPlvNeuron*, CPlvNeuron*>> pairs = {{c, k2}, {k2, c}};
    for (auto [owner, named] : pairs) {
        PLVMAPPINGDATABOUNDARY& result = AddBoundary(owner, PLVBOUNDARY_TYPE_RECTANGLE);
        result.GetBoundaryPt() = {CKwzPoint(0, 0), CKwzPoint(2000, 0), CKwzPoint(2000, 1000), CKwzPoint(0, 1000)};
        auto* item = new CPlvSomaCallout;
        ASSERT_TRUE(item->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), owner, nullptr, item);
        item->_SetCalloutUUID(named->_GetInstUUID());
    }
    formatter.m_showHide = PLVSHOWHIDE_BOUNDARIES;
    CPlvCalloutMapping(formatter)._MapNeuronCallouts(c, PLVCALLOUT_PLACE, nullptr);
    EXPECT_NE(At(k2), CKwzPoint(0, 0));
}

TEST(CurveGeometry, MiddlesOfCurvesAndEdges)
{
    // The cubic at one half is (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_EQ(_GetBezierMidPoint(CKwzPoint(0, 0), CKwzPoint(0, 1000), CKwzPoint(1000, 1000), CKwzPoint(1000, 0)),
              CKwzPoint(500, 750));
    // A smooth curve through evenly spaced knots on a line is that line: its middle
    // segment's middle lies half way between the middle knots.
    const CKwzPoint mid =
        _GetCurveMidPoint(CKwzPoint(0, 0), CKwzPoint(1000, 0), CKwzPoint(2000, 0), CKwzPoint(3000, 0));
    EXPECT_NEAR(static_cast<double>(mid.x), 1500.0, 1.0);
    EXPECT_EQ(mid.y, 0);
    // The edge facing a side: the extreme point, or the segment of points sharing it.
    const std::vector<CKwzPoint> polygon = {CKwzPoint(4000, 1000), CKwzPoint(4000, 3000), CKwzPoint(1000, 5000),
                                            CKwzPoint(0, 0)};
    EXPECT_EQ(_GetSummaryEdgeRect(polygon, 1), CKwzRect(4000, 1000, 4000, 3000));
    EXPECT_EQ(_GetSummaryEdgeRect(polygon, 3), CKwzRect(1000, 5000, 1000, 5000));
    EXPECT_EQ(_GetSummaryEdgeRect(polygon, 0), CKwzRect(0, 0, 0, 0));
    EXPECT_EQ(_GetSummaryEdgeRect({CKwzPoint(5, 5)}, 1), CKwzRect(0, 0, 0, 0));
}

}  // namespace
