/*
 * Checks which connection sites a relationship between two topics takes, where its ends meet the
 * figures and how its two control points are offset. Some tests call the site and offset functions
 * directly; the others tie topics together with Relate() and run the layout step through Map(),
 * then read the sites, offsets and points back from the relationship. The fake designer answers
 * for the figures of all topics, so a change to its site list affects both ends at once. Sites and
 * growth sides have to be set before Map(), since the layout's choice depends on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/CPlvMapFinishing.h"
#include "engine/layout/PlvCalloutTail.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/PLVMAPPINGDATARELATIONSHIP.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/layout/support/LayoutMap.h"

namespace {

// Figures are boxes from (0, 0) to (4000, 2000); every figure has the sites the test
// gives (none by default) and its outline point is where the line from the centre to
// the aim leaves the box.
class SiteDesigner : public DesignerDouble {
public:
    // The cursor is the 1-based number of the next site, and 0 means there is none: four sites are
    // walked as 1, 2, 3, 4 and then 0.
    int64_t FirstConnectSite(IPresentObject*) override { return sites.empty() ? 0 : 1; }
    tagPOINT NextConnectSite(IPresentObject*, int64_t* cursor) override
    {
        // A cursor outside the list ends the walk with the point (0, 0). That point can also be a
        // real site, so the point alone does not tell the end.
        if (*cursor < 1 || *cursor > static_cast<int64_t>(sites.size())) {
            *cursor = 0;
            return {};
        }
        const CKwzPoint at = sites[static_cast<std::size_t>(*cursor - 1)];
        *cursor = *cursor < static_cast<int64_t>(sites.size()) ? *cursor + 1 : 0;
        return at;
    }
    int32_t GetConnectSiteCount(IPresentObject*) override { return static_cast<int32_t>(sites.size()); }
    tagPOINT SnapToOutline(IPresentObject*, int64_t x, int64_t y) override
    {
        CKwzPoint edge;
        _ClipPointToRect(x, y, CKwzRect(0, 0, 4000, 2000), &edge);
        return edge;
    }

    std::vector<CKwzPoint> sites;
};

// The middle of each side: top, right, bottom, left.
const std::vector<CKwzPoint> kMidSides = {CKwzPoint(2000, 0), CKwzPoint(4000, 1000), CKwzPoint(2000, 2000),
                                          CKwzPoint(0, 1000)};

class RelationshipTest : public ::testing::Test, public LayoutMap {
protected:
    RelationshipTest()
    {
        a = Placed(head, "A", 0, 0, 3800, 1800);
        b = Placed(head, "B", 20000, 10000, 3800, 1800);
        // SiteDesigner's methods ignore the object they are given, so one non-null address can
        // stand as the figure of all three topics.
        for (CPlvNeuron* topic : {head, a, b})
            topic->_GetNeuronDiagrams()._SetDiagram(reinterpret_cast<IPresentObject*>(&handle),
                                                    PLVNEURON_DIAGRAM_FIGURE);
        layout.m_nerve = &nerve;
        layout.m_viewIndex = 0;
    }
    ~RelationshipTest() override
    {
        // The address is no real drawing object, so the figures are taken off before the map and
        // its topics are destroyed.
        for (CPlvNeuron* topic : {head, a, b})
            topic->_GetNeuronDiagrams()._SetDiagram(nullptr, PLVNEURON_DIAGRAM_FIGURE);
    }
    // The relationship is inserted under its begin topic and knows its end only by UUID, so the
    // end topic has to be found again at layout. Tests use the returned pointer without deleting
    // it.
    CPlvSomaRelationship* Relate(CPlvNeuron* from, CPlvNeuron* to)
    {
        auto* relationship = new CPlvSomaRelationship;
        EXPECT_TRUE(relationship->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), from, nullptr, relationship);
        relationship->_SetEndNeuronUUID(to->_GetInstUUID());
        return relationship;
    }
    static std::vector<CKwzPoint> Handles(const CPlvSomaRelationship* relationship)
    {
        CKwzPoint points[2];
        relationship->_GetAdjustHandlerPoint(points);
        return {points[0], points[1]};
    }
    static std::vector<int32_t> Sites(const CPlvSomaRelationship* relationship)
    {
        int32_t sites[2] = {};
        relationship->_GetConnectSite(sites);
        return {sites[0], sites[1]};
    }
    void Map(CPlvNeuron* topic) { CPlvMapFinishing(layout)._MapRelationships(topic); }

    SiteDesigner designer;
    // Declared after designer, so it is destroyed first and never refers to a designer that is
    // gone.
    ScopedPresentDesigner present{&designer};
    int handle = 0;
    CPlvFormatter layout;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
};

TEST_F(RelationshipTest, SideSiteIsTheExtremeOneAndTheMiddleOfSeveral)
{
    designer.sites = kMidSides;
    const std::vector<std::pair<uint32_t, int32_t>> bySide = {
        {PLVSIDE_LEFT, 4}, {PLVSIDE_RIGHT, 2},      {PLVSIDE_SPLIT_HORZ, 2}, {PLVSIDE_UP, 1},
        {PLVSIDE_DOWN, 3}, {PLVSIDE_SPLIT_VERT, 3}, {PLVSIDE_NONE, 1}};
    // Site numbers start at 1 in list order, so the left side gives 4, the point (0, 1000). A
    // split side settles on one of its two edges, right for horizontal and bottom for vertical,
    // and no side at all gives the first site.
    for (const auto& [side, site] : bySide)
        EXPECT_EQ(_GetSideConnectSite(a, side), site) << side;
    // Three on the right edge: the middle one; two: the first in list order.
    designer.sites = {CKwzPoint(4000, 0), CKwzPoint(0, 0), CKwzPoint(4000, 2000), CKwzPoint(4000, 1000)};
    // The middle is taken by place along the edge, not by list order: sites 1, 3 and 4 have y 0,
    // 2000 and 1000, so 4 wins where list order would give 3.
    EXPECT_EQ(_GetSideConnectSite(a, PLVSIDE_RIGHT), 4);
    designer.sites = {CKwzPoint(0, 0), CKwzPoint(4000, 2000), CKwzPoint(4000, 0)};
    EXPECT_EQ(_GetSideConnectSite(a, PLVSIDE_RIGHT), 2);
    designer.sites.clear();
    // 0 is free to mean "no site" because real numbers start at 1.
    EXPECT_EQ(_GetSideConnectSite(a, PLVSIDE_RIGHT), 0);
}

TEST_F(RelationshipTest, ConnectSitePointExistsOnlyForListedSites)
{
    designer.sites = kMidSides;
    // Starts at a point that is no site, so the check below proves the call wrote its result.
    CKwzPoint at(7, 7);
    EXPECT_TRUE(_GetConnectSitePoint(a, 2, &at));
    EXPECT_EQ(at, CKwzPoint(4000, 1000));
    // The numbers just outside the valid range 1 to 4.
    for (int32_t n : {0, 5})
        EXPECT_FALSE(_GetConnectSitePoint(a, n, &at)) << n;
}

TEST_F(RelationshipTest, DefaultOffsetsFollowTheBeginTopicsGrowthAxis)
{
    // The offsets are the begin's x and y, then the end's x and y.
    struct Case {
        uint8_t side;
        CKwzPoint end;
        int64_t offsets[4];
    };
    // B ahead of A on both axes: across the growth axis when the topics lie more across
    // it (ties too), along it otherwise.
    const std::vector<Case> cases = {
        {PLVSIDE_RIGHT, CKwzPoint(20000, 10000), {1000, 9000, 1000, 9000}},
        {PLVSIDE_RIGHT, CKwzPoint(5000, 10000), {9000, -1000, 9000, 1000}},
        {PLVSIDE_LEFT, CKwzPoint(10000, 10000), {-9000, -1000, -9000, 1000}},
        {PLVSIDE_UP, CKwzPoint(20000, 10000), {-1000, -9000, 1000, -9000}},
        {PLVSIDE_DOWN, CKwzPoint(5000, -20000), {9000, 1000, 9000, 1000}},
        {PLVSIDE_NONE, CKwzPoint(20000, 10000), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        a->_SetMappingGrowthSide(c.side);
        Place(b, c.end.x, c.end.y);
        int64_t offsets[4];
        // The long offset, 9000, goes on the axis where the topics lie less far apart: B at
        // (20000, 10000) puts it on y, B at (5000, 10000) on x. A growth side of none leaves all
        // four at 0.
        _GetDefaultAdjustOffsets(a, b, offsets, 0);
        EXPECT_EQ(std::vector<int64_t>(offsets, offsets + 4), std::vector<int64_t>(c.offsets, c.offsets + 4))
            << int{c.side} << " " << c.end.x << "," << c.end.y;
    }
}

TEST_F(RelationshipTest, StraightOffsetsLieOnTheLineBetweenTheCentres)
{
    int64_t offsets[4];
    // Both topics have the same size, so their centres are also (30000, 40000) apart, a distance
    // of 50000. The end's offset is the begin's with its signs turned, so it points back at A.
    Place(b, 30000, 40000);
    _GetStraightAdjustOffsets(a, b, offsets, 0);
    // A 3-4-5 line: 9000 along it is (5400, 7200), less what single precision loses
    // before the truncation.
    EXPECT_EQ(std::vector<int64_t>(offsets, offsets + 4), (std::vector<int64_t>{5400, 7199, -5400, -7199}));
    // To itself: straight down from the begin, up into the end.
    _GetStraightAdjustOffsets(a, a, offsets, 0);
    // The two centres coincide and give no direction to follow, so a fixed vertical one is used.
    EXPECT_EQ(std::vector<int64_t>(offsets, offsets + 4), (std::vector<int64_t>{0, 9000, 0, -9000}));
}

TEST_F(RelationshipTest, LayoutChoosesSitesAndStoresThePoints)
{
    designer.sites = kMidSides;
    a->_SetMappingGrowthSide(PLVSIDE_RIGHT);
    CPlvSomaRelationship* relationship = Relate(a, b);
    Map(a);
    // Both sites from A's growth side; defaults since the user moved nothing.
    EXPECT_EQ(Sites(relationship), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(Handles(relationship), (std::vector<CKwzPoint>{CKwzPoint(1000, 9000), CKwzPoint(1000, 9000)}));
    const auto* result = dynamic_cast<PLVMAPPINGDATARELATIONSHIP*>(relationship->_GetMappingData(0));
    ASSERT_NE(result, nullptr);
    // Each end on its figure's outline toward the centre plus the offset; the control
    // points that end plus the offset.
    const CKwzPoint* points = result->GetRelationshipPt();
    // The points are stored as begin, the begin's control point, the end's control point, end.
    // From A's centre (2000, 1000) the offset (1000, 9000) is steep enough to leave the box
    // through its bottom edge, hence y 2000.
    EXPECT_EQ(points[0].y, 2000);
    EXPECT_EQ(points[1], CKwzPoint(points[0].x + 1000, points[0].y + 9000));
    EXPECT_EQ(points[2], CKwzPoint(points[3].x + 1000, points[3].y + 9000));
}

TEST_F(RelationshipTest, MovedControlPointsSurviveLayoutWithOrWithoutSites)
{
    a->_SetMappingGrowthSide(PLVSIDE_RIGHT);
    const CKwzPoint moved[2] = {CKwzPoint(300, -4000), CKwzPoint(-700, 2500)};
    const std::vector<CKwzPoint> expected(moved, moved + 2);
    // The end's figure has no connection site: its site stays 0 layout after layout.
    CPlvSomaRelationship* withoutSites = Relate(a, b);
    withoutSites->_SetAdjustHandlerPoint(moved);
    // A site of 0 looks the same as one not chosen yet, so the second run starts from the same
    // state as the first and must still not replace the moved points with defaults.
    Map(a);
    Map(a);
    EXPECT_EQ(Sites(withoutSites), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Handles(withoutSites), expected);

    designer.sites = kMidSides;
    CPlvSomaRelationship* withSites = Relate(b, a);
    // With sites already stored the layout keeps them instead of choosing from the growth side.
    const int32_t sites[2] = {1, 3};
    withSites->_SetConnectSite(sites);
    withSites->_SetAdjustHandlerPoint(moved);
    Map(b);
    EXPECT_EQ(Sites(withSites), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Handles(withSites), expected);
}

TEST_F(RelationshipTest, StraightRelationshipTakesStraightOffsetsOnceSitesAreSet)
{
    designer.sites = kMidSides;
    a->_SetMappingGrowthSide(PLVSIDE_RIGHT);
    CPlvSomaRelationship* self = Relate(a, a);
    // Catalog 1 makes the relationship straight, so the offsets come from the rule for a topic
    // tied to itself, down from the begin and up into the end, not from the growth side.
    self->_SetCatalog(1);
    const int32_t sites[2] = {2, 4};
    self->_SetConnectSite(sites);
    Map(a);
    EXPECT_EQ(Handles(self), (std::vector<CKwzPoint>{CKwzPoint(0, 9000), CKwzPoint(0, -9000)}));
}

TEST_F(RelationshipTest, RelationshipWithoutEndTopicIsSkipped)
{
    CPlvSomaRelationship* lost = Relate(a, b);
    lost->_SetEndNeuronUUID(_GUID{});
    Map(a);
    // A skipped relationship still has mapping data for the view; its first point at the origin
    // and both sites at 0 show that the layout filled in neither.
    const auto* result = dynamic_cast<PLVMAPPINGDATARELATIONSHIP*>(lost->_GetMappingData(0));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetRelationshipPt()[0], CKwzPoint(0, 0));
    EXPECT_EQ(Sites(lost), (std::vector<int32_t>{0, 0}));
}

}  // namespace
