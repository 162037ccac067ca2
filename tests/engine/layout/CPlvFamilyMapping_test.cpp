#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/support/PlvSmallStack.h"

namespace {

// A map laid out whole by a formatter whose passes are the real ones; topic boxes are
// preset (the head 4200 x 2000 with its line, children 2200 x 1000), spacings are 0.
class FamilyMap : public LayoutMap {
public:
    FamilyMap()
    {
        layout.m_nerve = &nerve;
        layout.m_viewIndex = 0;
    }
    CPlvNeuron* Child(CPlvNeuron* parent, const std::string& name, int32_t height = 1000,
                      uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        return Placed(parent, name, 0, 0, 2000, height, kind);
    }
    void LayOut()
    {
        nerve._RebuildNeuronInfo();
        nerve._UpdateLink();
        layout._GrowthMappingView();
    }
    static bool Shown(CPlvNeuron* topic) { return topic->_GetMappingData(0)->IsShow(); }
    static CKwzRect BoxAt(CPlvNeuron* topic)
    {
        CKwzRect box = topic->_GetRect(0);
        box.OffsetRect(At(topic));
        return box;
    }
    static bool Overlap(const CKwzRect& a, const CKwzRect& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    // 'R' or 'L' by the side of the head a main branch was placed on.
    std::string Sides(const std::vector<CPlvNeuron*>& topics)
    {
        std::string sides;
        for (CPlvNeuron* topic : topics)
            sides += At(topic).x > 0 ? 'R' : 'L';
        return sides;
    }

    CPlvFormatter layout;
};

class FamilyTest : public ::testing::Test, public FamilyMap {};

TEST_F(FamilyTest, BalancedMapSplitsByCountAndHeight)
{
    struct Case {
        std::vector<int32_t> heights;
        std::string sides;
    };
    // One child goes right, the second of two left; more are split where the running
    // height passes half the branch (a tie keeps the current child on the right while
    // its index is at most (n + 1) / 2).
    const std::vector<Case> cases = {
        {{1000}, "R"},
        {{1000, 1000}, "RL"},
        {{1000, 1000, 1000}, "RRL"},
        {{3000, 1000, 1000, 1000}, "RLLL"},
        {{1000, 1000, 1000, 3000}, "RRRL"},
    };
    for (const Case& c : cases) {
        FamilyMap map;
        std::vector<CPlvNeuron*> children;
        for (int32_t height : c.heights)
            children.push_back(map.Child(map.head, "C" + std::to_string(children.size()), height));
        map.LayOut();
        EXPECT_EQ(map.Sides(children), c.sides);
        for (CPlvNeuron* child : children) {
            const uint8_t expected = At(child).x > 0 ? PLVSIDE_RIGHT : PLVSIDE_LEFT;
            EXPECT_EQ(child->_GetMappingGrowthSide(), expected) << c.sides;
            EXPECT_FALSE(Overlap(BoxAt(child), BoxAt(map.head))) << c.sides;
        }
    }
}

TEST_F(FamilyTest, HalvesAreCentredOnTheHead)
{
    // Right: A and B (2000 together, as high as the head); left: C, centred on the head.
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* b = Child(head, "B");
    CPlvNeuron* c = Child(head, "C");
    CPlvNeuron* a1 = Child(a, "A1");
    LayOut();
    EXPECT_EQ(At(a), CKwzPoint(4200 + 1500, 0));
    EXPECT_EQ(At(b), CKwzPoint(4200 + 1500, 1000));
    EXPECT_EQ(At(c), CKwzPoint(-2200 - 1500, 500));
    EXPECT_EQ(At(a1), CKwzPoint(5700 + 2200 + 1500, 0));
    EXPECT_EQ(a1->_GetLevel(), 2);
    EXPECT_EQ(head->_GetMappingGrowthSide(), PLVSIDE_SPLIT_HORZ);
}

TEST_F(FamilyTest, HandMovedChildKeepsTheSplitMarks)
{
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* b = Child(head, "B");
    CPlvNeuron* c = Child(head, "C");
    a->_SetVertLocalOffset(300);
    b->_SetMappingGrowthSplit(true);
    LayOut();
    EXPECT_EQ(Sides({a, b, c}), "RLL");
    EXPECT_TRUE(c->_GetMappingGrowthSplit());
    EXPECT_FALSE(a->_GetMappingGrowthSplit());
}

TEST_F(FamilyTest, OneSidedMapCentresItsChildren)
{
    head->_SetGrowthDir(PLVGROWTH_DIR_MAP_RIGHT);
    std::vector<CPlvNeuron*> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(Child(head, "C" + std::to_string(i)));
    LayOut();
    EXPECT_EQ(Sides(children), "RRRR");
    // Four children (4000) beside a head of 2000 stick out 1000 above and below.
    EXPECT_EQ(At(children.front()).y, -1000);
    EXPECT_EQ(At(children.back()).y, 2000);
}

TEST_F(FamilyTest, TreeStacksBelowAndNeverSplits)
{
    head->_SetGrowthDir(0x202);
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* b = Child(head, "B");
    CPlvNeuron* c = Child(head, "C");
    CPlvNeuron* a1 = Child(a, "A1");
    LayOut();
    // The first level stands 7000 off the head's left edge, a deeper one 1500 off its
    // parent; siblings are 500 apart below their parent.
    EXPECT_EQ(At(a), CKwzPoint(7000, 2000 + 500));
    EXPECT_EQ(At(a1), CKwzPoint(7000 + 1500, 3500 + 500));
    EXPECT_EQ(At(b), CKwzPoint(7000, 5000 + 500));
    EXPECT_EQ(At(c), CKwzPoint(7000, 6500 + 500));
    for (CPlvNeuron* topic : {a, b, c, a1})
        EXPECT_EQ(topic->_GetMappingGrowthSide(), PLVSIDE_RIGHT) << names[topic];
}

TEST_F(FamilyTest, ClassStacksBesideTheParent)
{
    head->_SetGrowthDir(0x301);
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* b = Child(head, "B");
    LayOut();
    EXPECT_EQ(At(a), CKwzPoint(-1500 - 2200, 0));
    EXPECT_EQ(At(b), CKwzPoint(-1500 - 2200, 1000));
}

TEST_F(FamilyTest, LeftTreeInsideARightClassStaysOnTheClassSide)
{
    head->_SetGrowthDir(0x302);
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* b = Child(head, "B");
    a->_SetGrowthDir(0x201);
    b->_SetGrowthDir(0x201);
    CPlvNeuron* a1 = Child(a, "A1");
    b->_SetCollapse(true);
    Child(b, "B1");
    LayOut();
    // The left-growing tree is indented and clamped right of where the class's children
    // start, its child below it; a collapsed one keeps its place in the class.
    EXPECT_GT(At(a).x, 4200 + 1500);
    EXPECT_GE(At(a1).x, 4200 + 1500 + 1200);
    EXPECT_LT(At(a1).x, At(a).x);
    EXPECT_GE(At(a1).y, BoxAt(a).bottom);
    EXPECT_EQ(At(b).x, 4200 + 1500);
    EXPECT_GE(At(b).y, BoxAt(a1).bottom);
}

TEST_F(FamilyTest, OneSidedPassWritesTheExcessIntoTheHint)
{
    struct Case {
        bool org;
        int children;
        CKwzPoint hint;
    };
    // Children together 1000 higher (wider) than their topic: half the excess goes to
    // the hint, for the enclosing pass to move the topic by; a lower group is centred and
    // leaves the hint at 0.
    const std::vector<Case> cases = {
        {false, 3, CKwzPoint(0, 500)}, {false, 1, CKwzPoint(0, 0)}, {true, 2, CKwzPoint((2 * 2200 + 0 - 4200) / 2, 0)}};
    for (const Case& c : cases) {
        FamilyMap map;
        const uint32_t direction = c.org ? PLVGROWTH_DIR_ORG_DOWN : PLVGROWTH_DIR_MAP_RIGHT;
        map.head->_SetGrowthDir(direction);
        for (int i = 0; i < c.children; ++i)
            map.Child(map.head, "C" + std::to_string(i));
        map.LayOut();
        CPlvGrowthMappingCtx ctx(0);
        CKwzRect bound = map.head->_GetRect(0);
        CKwzPoint hint(0, 0);
        ctx._SetGrowthMappingCtx(direction, PlvGrowthSide(direction), direction, map.Node(map.head), &bound, 0, 1, 1,
                                 &hint);
        if (c.org)
            CPlvFamilyMapping(map.layout)._OrgChartMapping(ctx)._Run();
        else
            CPlvFamilyMapping(map.layout)._MapSideMapping(ctx)._Run();
        EXPECT_EQ(hint, c.hint) << c.org << " " << c.children;
    }
}

TEST_F(FamilyTest, OrgChartSplitPutsTheFirstBelowAndTheSecondAbove)
{
    head->_SetGrowthDir(PLVGROWTH_DIR_ORG_SPLIT);
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* b = Child(head, "B");
    LayOut();
    EXPECT_GE(At(a).y, 2000);
    EXPECT_LE(BoxAt(b).bottom, 0);
    EXPECT_EQ(a->_GetMappingGrowthSide(), PLVSIDE_DOWN);
    EXPECT_EQ(b->_GetMappingGrowthSide(), PLVSIDE_UP);
    EXPECT_EQ(head->_GetMappingGrowthSide(), PLVSIDE_SPLIT_VERT);
}

TEST_F(FamilyTest, OrgChartDownStandsChildrenSideBySide)
{
    head->_SetGrowthDir(PLVGROWTH_DIR_ORG_DOWN);
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* b = Child(head, "B");
    LayOut();
    EXPECT_EQ(At(a).y, At(b).y);
    EXPECT_GE(At(a).y, 2000);
    EXPECT_GE(At(b).x, BoxAt(a).right);
    // The pair (4400 wide) is centred under the head (4200 wide).
    EXPECT_EQ(At(a).x, (4200 - 4400) / 2);
}

TEST_F(FamilyTest, SubBranchOfAnotherFamilyGrowsInItsOwn)
{
    CPlvNeuron* a = Child(head, "A");
    a->_SetGrowthDir(PLVGROWTH_DIR_ORG_DOWN);
    CPlvNeuron* a1 = Child(a, "A1");
    CPlvNeuron* a2 = Child(a, "A2");
    LayOut();
    EXPECT_GE(At(a1).y, BoxAt(a).bottom);
    EXPECT_EQ(At(a1).y, At(a2).y);
    EXPECT_GE(At(a2).x, BoxAt(a1).right);
    EXPECT_EQ(a1->_GetTopicMasterInfo() >> 16, 0u);
    EXPECT_EQ(a->_GetTopicMasterInfo() >> 16, 4u);
}

TEST_F(FamilyTest, FloatingTopicIsLaidOutAtItsOwnPlace)
{
    CPlvNeuron* f = Child(head, "F", 1000, PLVNEURON_KIND_FLOATING);
    CPlvNeuron* f1 = Child(f, "F1");
    f->_SetHorzLocalOffset(20000);
    f->_SetVertLocalOffset(-8000);
    LayOut();
    EXPECT_EQ(At(f), CKwzPoint(0, 0));
    EXPECT_EQ(f->_GetLevel(), 0);
    EXPECT_EQ(f->_GetTopicMasterInfo() >> 16, 2u);
    // Its branch grows from the floating topic's own place.
    EXPECT_EQ(At(f1).x, 20000 + 2200 + 1500);
    EXPECT_TRUE(Shown(f1));
}

TEST_F(FamilyTest, FloatingTopicsOfEitherHalfAreLaidOut)
{
    // B is the split topic: F1 comes before it (near half), F2 after it (far half), and
    // L's floating child F3 lies inside a left half a sub-branch inherits.
    for (uint32_t direction : {PLVGROWTH_DIR_MAP, PLVGROWTH_DIR_ORG_SPLIT}) {
        FamilyMap map;
        map.head->_SetGrowthDir(direction);
        map.Child(map.head, "A");
        CPlvNeuron* f1 = map.Child(map.head, "F1", 1000, PLVNEURON_KIND_FLOATING);
        CPlvNeuron* b = map.Child(map.head, "B");
        CPlvNeuron* f2 = map.Child(map.head, "F2", 1000, PLVNEURON_KIND_FLOATING);
        CPlvNeuron* f3 = map.Child(b, "F3", 1000, PLVNEURON_KIND_FLOATING);
        std::vector<CPlvNeuron*> hidden;
        for (CPlvNeuron* floating : {f1, f2, f3}) {
            Place(floating, 123, 456);
            floating->_SetCollapse(true);
            hidden.push_back(map.Child(floating, map.names[floating] + "a"));
        }
        map.LayOut();
        for (CPlvNeuron* floating : {f1, f2, f3}) {
            EXPECT_EQ(At(floating), CKwzPoint(0, 0)) << direction << " " << map.names[floating];
            EXPECT_EQ(floating->_GetTopicMasterInfo() >> 16, 2u) << direction << " " << map.names[floating];
        }
        for (CPlvNeuron* child : hidden)
            EXPECT_FALSE(Shown(child)) << direction << " " << map.names[child];
    }
}

TEST_F(FamilyTest, ChildrenAfterACalloutOfTheCentreKeepStacking)
{
    head->_SetGrowthDir(0x302);
    CPlvNeuron* a = Child(head, "A");
    Child(head, "K", 800, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* b = Child(head, "B");
    LayOut();
    EXPECT_EQ(At(a), CKwzPoint(4200 + 1500, 0));
    EXPECT_EQ(At(b), CKwzPoint(4200 + 1500, 1000));
    EXPECT_FALSE(Overlap(BoxAt(b), BoxAt(head)));
}

TEST_F(FamilyTest, HiddenFloatingTopicsHideTheirBranchAndKeepOffsets)
{
    CPlvNeuron* f = Child(head, "F", 1000, PLVNEURON_KIND_FLOATING);
    CPlvNeuron* f1 = Child(f, "F1");
    Place(f, 123, 456);
    layout.m_showHide = PLVSHOWHIDE_FLOATING;
    LayOut();
    EXPECT_FALSE(Shown(f));
    EXPECT_FALSE(Shown(f1));
    EXPECT_EQ(At(f), CKwzPoint(123, 456));
    // Showing them again shows the branch.
    layout.m_showHide = 0;
    LayOut();
    EXPECT_TRUE(Shown(f));
    EXPECT_TRUE(Shown(f1));
}

TEST_F(FamilyTest, CollapsedBranchHidesItsDescendantsOnly)
{
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* a1 = Child(a, "A1");
    CPlvNeuron* a11 = Child(a1, "A11");
    a->_SetCollapse(true);
    LayOut();
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(a1));
    EXPECT_FALSE(Shown(a11));
    // Hidden topics still carry the level of their place.
    EXPECT_EQ(a1->_GetLevel(), 2);
    EXPECT_EQ(a11->_GetLevel(), 3);
    a->_SetCollapse(false);
    LayOut();
    EXPECT_TRUE(Shown(a1));
    EXPECT_TRUE(Shown(a11));
}

TEST_F(FamilyTest, CollapsedWithOnlyCalloutsKeepsThemShown)
{
    CPlvNeuron* a = Child(head, "A");
    CPlvNeuron* k = Child(a, "K", 800, PLVNEURON_KIND_CALLOUT);
    a->_SetCollapse(true);
    LayOut();
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(k));
    // A topic child after the leading callout is hidden, the callout still comments on
    // the collapsed topic.
    CPlvNeuron* a1 = Child(a, "A1");
    LayOut();
    EXPECT_FALSE(Shown(a1));
    EXPECT_TRUE(Shown(k));
}

TEST_F(FamilyTest, CalloutOfTheCentreGoesWithItsOwnersSide)
{
    struct Case {
        uint32_t direction;
        bool right;
    };
    // K comments on A's boundary: it ends beside the boundary, on A's side, in every
    // family.
    const std::vector<Case> cases = {{0x100, true}, {0x101, false}, {0x302, true}, {0x201, false}};
    for (const Case& c : cases) {
        FamilyMap map;
        CPlvNeuron* k = map.Child(map.head, "K", 800, PLVNEURON_KIND_CALLOUT);
        CPlvNeuron* a = map.Child(map.head, "A");
        map.Child(map.head, "B");
        map.AddBoundary(a, PLVBOUNDARY_TYPE_RECTANGLE);
        auto* item = new CPlvSomaCallout;
        ASSERT_TRUE(item->_InitCtrl(map.Ctx(), nullptr));
        map.nerve._InsertSubSoma(map.Ctx(), a, nullptr, item);
        item->_SetCalloutUUID(k->_GetInstUUID());
        map.head->_SetGrowthDir(c.direction);
        map.LayOut();
        map.LayOut();
        EXPECT_EQ(k->_GetRootCalloutLink(), item) << c.direction;
        EXPECT_EQ(At(k).x > 0, c.right) << c.direction;
        EXPECT_EQ(At(a).x > 0, c.right) << c.direction;
    }
}

TEST_F(FamilyTest, HidingModesTakeItemsAndTheirCallouts)
{
    struct Case {
        int mode;
        bool boundary;
        bool relationship;
        bool boundaryCallout;
        bool relationshipCallout;
    };
    // What each mode hides of a topic with a boundary, a relationship and one callout
    // on each.
    const std::vector<Case> cases = {
        {0, true, true, true, true},      {1, true, true, false, true},     {3, false, false, false, false},
        {0x10, true, false, true, false}, {0x21, false, true, false, true},
    };
    for (const Case& c : cases) {
        FamilyMap map;
        CPlvNeuron* a = map.Child(map.head, "A");
        CPlvNeuron* b = map.Child(map.head, "B");
        CPlvNeuron* onBoundary = map.Child(map.head, "K1", 800, PLVNEURON_KIND_CALLOUT);
        CPlvNeuron* onRelationship = map.Child(map.head, "K2", 800, PLVNEURON_KIND_CALLOUT);
        map.AddBoundary(a, PLVBOUNDARY_TYPE_RECTANGLE);
        auto* relationship = new CPlvSomaRelationship;
        ASSERT_TRUE(relationship->_InitCtrl(map.Ctx(), nullptr));
        map.nerve._InsertSubSoma(map.Ctx(), a, nullptr, relationship);
        relationship->_SetEndNeuronUUID(b->_GetInstUUID());
        for (CPlvNeuron* callout : {onBoundary, onRelationship}) {
            auto* item = new CPlvSomaCallout;
            ASSERT_TRUE(item->_InitCtrl(map.Ctx(), nullptr));
            map.nerve._InsertSubSoma(map.Ctx(), a, nullptr, item);
            item->_SetConnectType(callout == onBoundary ? PLVCALLOUT_CONNECT_BOUNDARY
                                                        : PLVCALLOUT_CONNECT_RELATIONSHIP);
            item->_SetCalloutUUID(callout->_GetInstUUID());
        }
        CPlvFamilyMapping(map.layout)._HideSomaDiagrams(a, c.mode);
        EXPECT_EQ(!PlvBoundaryItem(a)->_GetMappingData(0)->IsShow(), c.boundary) << c.mode;
        EXPECT_EQ(!relationship->_GetMappingData(0)->IsShow(), c.relationship) << c.mode;
        EXPECT_EQ(!Shown(onBoundary), c.boundaryCallout) << c.mode;
        EXPECT_EQ(!Shown(onRelationship), c.relationshipCallout) << c.mode;
        EXPECT_TRUE(Shown(a)) << c.mode;
    }
}

TEST_F(FamilyTest, CalloutsNamingEachOtherEndTheHiding)
{
    // A damaged map: each of two callout topics carries a callout item on the other.
    CPlvNeuron* k1 = Child(head, "K1", 800, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* k2 = Child(head, "K2", 800, PLVNEURON_KIND_CALLOUT);
    for (auto [owner, named] : {std::pair{k1, k2}, std::pair{k2, k1}}) {
        auto* item = new CPlvSomaCallout;
        ASSERT_TRUE(item->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), owner, nullptr, item);
        item->_SetCalloutUUID(named->_GetInstUUID());
    }
    CPlvFamilyMapping(layout)._HideNeuronBranch(k1, Node(k1), 2, 0);
    EXPECT_FALSE(Shown(k1));
    EXPECT_FALSE(Shown(k2));
}

// A text import can nest a chain as deep as it likes: the passes are held on a work
// list, not the call stack, so a chain deeper than a small stack could follow with one
// call per level is laid out whole, in every family.
TEST_F(FamilyTest, DeepChainIsLaidOutWholeInEveryFamily)
{
    CPlvNeuron* last = head;
    std::vector<CPlvNeuron*> chain;
    for (int i = 0; i < kPlvDeeperThanSmallStack; ++i) {
        last = Child(last, "D" + std::to_string(i));
        chain.push_back(last);
    }
    for (uint32_t direction : {0x100u, 0x102u, 0x202u, 0x301u, 0x403u, 0x405u}) {
        head->_SetGrowthDir(direction);
        PlvOnSmallStack([&] { LayOut(); });
        for (std::size_t i : {std::size_t{0}, std::size_t{600}, chain.size() - 1}) {
            EXPECT_TRUE(Shown(chain[i])) << direction << " level " << i;
            CPlvNeuron* parent = i == 0 ? head : chain[i - 1];
            EXPECT_FALSE(Overlap(BoxAt(chain[i]), BoxAt(parent))) << direction << " level " << i;
        }
    }
}

}  // namespace
