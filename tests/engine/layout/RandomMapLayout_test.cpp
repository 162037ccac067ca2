#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvMapFinishing.h"
#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/layout/PlvCalloutTail.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/layout/support/LayoutMap.h"
#include "tests/engine/layout/support/OutlineDesigner.h"

namespace {

// A map laid out whole by a real formatter.
class LaidOutMap : public LayoutMap {
public:
    LaidOutMap()
    {
        layout.m_nerve = &nerve;
        layout.m_viewIndex = 0;
    }
    void LayOut()
    {
        layout._GrowthMappingView();
        layout._FinishMapping();
    }
    static bool Shown(CPlvNeuron* topic) { return topic->_GetMappingData(0)->IsShow(); }
    static CKwzRect BoxAt(CPlvNeuron* topic)
    {
        CKwzRect box = topic->_GetRect(0);
        box.OffsetRect(topic->_GetOffset(0));
        return box;
    }

    CPlvFormatter layout;
};

// Random maps laid out whole: random families per branch, floating and callout topics,
// boundaries, relationships and collapsed branches. Whatever the map, a shown topic
// child never overlaps its shown parent, the branches of collapsed topics are hidden,
// and nothing overflows (the sanitizers watch the arithmetic).
class RandomMap : public LaidOutMap {
public:
    // deep: each topic's parent is one of the last few topics, so branches nest deeply.
    // calloutsAnywhere: callout topics hang from any topic, not only the central one.
    explicit RandomMap(unsigned seed, bool deep = false, bool calloutsAnywhere = false) : random(seed)
    {
        std::vector<CPlvNeuron*> topics{head};
        const uint32_t directions[] = {0, 0, 0, 0x100, 0x101, 0x102, 0x201, 0x202, 0x301, 0x302, 0x403, 0x404, 0x405};
        const int count = 20 + Pick(60);
        for (int i = 0; i < count; ++i) {
            const int last = static_cast<int>(topics.size());
            CPlvNeuron* parent = topics[static_cast<std::size_t>(deep ? std::max(0, last - 1 - Pick(3)) : Pick(last))];
            const int roll = Pick(20);
            uint32_t kind = PLVNEURON_KIND_TOPIC;
            if (roll == 0)
                kind = PLVNEURON_KIND_FLOATING;
            else if (roll == 1 && (calloutsAnywhere || parent == head))
                kind = PLVNEURON_KIND_CALLOUT;
            CPlvNeuron* topic = Placed(parent, "T" + std::to_string(i), 0, 0, 800 + Pick(3000), 400 + Pick(2000), kind);
            if (kind == PLVNEURON_KIND_FLOATING) {
                topic->_SetHorzLocalOffset(Pick(80000) - 40000);
                topic->_SetVertLocalOffset(Pick(80000) - 40000);
            }
            if (Pick(4) == 0)
                topic->_SetGrowthDir(directions[Pick(static_cast<int>(std::size(directions)))]);
            if (Pick(12) == 0)
                AddBoundary(topic, static_cast<uint32_t>(1 + Pick(4)));
            topics.push_back(topic);
        }
        for (int i = 0; i < 4; ++i) {
            CPlvNeuron* from = topics[static_cast<std::size_t>(Pick(static_cast<int>(topics.size())))];
            CPlvNeuron* to = topics[static_cast<std::size_t>(Pick(static_cast<int>(topics.size())))];
            auto* relationship = new CPlvSomaRelationship;
            EXPECT_TRUE(relationship->_InitCtrl(Ctx(), nullptr));
            nerve._InsertSubSoma(Ctx(), from, nullptr, relationship);
            relationship->_SetEndNeuronUUID(to->_GetInstUUID());
            relationship->_SetCatalog(static_cast<uint32_t>(Pick(4)));
        }
        for (CPlvNeuron* topic : topics) {
            if (topic != head && Pick(10) == 0)
                topic->_SetCollapse(true);
        }
        head->_SetGrowthDir(directions[Pick(static_cast<int>(std::size(directions)))]);
        // Now and then the sheet hides one kind of thing.
        const uint32_t hidden[] = {PLVSHOWHIDE_CALLOUTS, PLVSHOWHIDE_FLOATING, PLVSHOWHIDE_BOUNDARIES,
                                   PLVSHOWHIDE_RELATIONSHIPS};
        if (Pick(3) == 0)
            layout.m_showHide = hidden[Pick(4)];
        nerve._RebuildNeuronInfo();
        nerve._UpdateLink();
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937 random;
};

bool Overlap(const CKwzRect& a, const CKwzRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsTopic(const CPlvNeuron* topic)
{
    return topic->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
}

// Whether what the sheet hides is marked hidden: floating topics with their branches,
// callout topics, boundary and relationship items.
void ExpectSheetHiding(RandomMap& map, CPlvNeuron* topic, bool underFloating, unsigned seed)
{
    const uint32_t hide = map.layout.m_showHide;
    const std::string at = "seed " + std::to_string(seed) + " " + map.names[topic];
    if ((hide & PLVSHOWHIDE_FLOATING) != 0 && underFloating) {
        EXPECT_FALSE(RandomMap::Shown(topic)) << at;
    }
    if ((hide & PLVSHOWHIDE_CALLOUTS) != 0 && topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT) {
        EXPECT_FALSE(RandomMap::Shown(topic)) << at;
    }
    if ((hide & PLVSHOWHIDE_BOUNDARIES) != 0 && topic->_GetBoundaryType() != 0) {
        EXPECT_FALSE(PlvBoundaryItem(topic)->_GetMappingData(0)->IsShow()) << at;
    }
    if ((hide & PLVSHOWHIDE_RELATIONSHIPS) != 0 && topic->_SomaExist(PLVITEM_KIND_RELATIONSHIP)) {
        int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
        while (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_RELATIONSHIP)) {
            EXPECT_FALSE(dynamic_cast<CPlvSoma*>(item)->_GetMappingData(0)->IsShow()) << at;
        }
    }
}

TEST(RandomMapLayout, ChildrenStayOffTheirParentsAndHiddenThingsHide)
{
    std::vector<unsigned> seeds(200);
    std::iota(seeds.begin(), seeds.end(), 1u);
    // An org-chart split that put a child of its upper half back onto its parent.
    seeds.push_back(1097);
    for (const unsigned seed : seeds) {
        RandomMap map(seed);
        map.LayOut();
        std::vector<std::pair<CPlvNeuron*, bool>> topics{{map.head, false}};
        for (std::size_t i = 0; i < topics.size(); ++i) {
            auto [topic, underFloating] = topics[i];
            ExpectSheetHiding(map, topic, underFloating, seed);
            const auto* node = map.Node(topic);
            for (std::size_t k = 0; k < node->size(); ++k) {
                CPlvNeuron* child = *node->child_at(k)->get();
                topics.emplace_back(child, underFloating || child->_GetKindNeuron() == PLVNEURON_KIND_FLOATING);
            }
        }
        std::vector<const CPlvNeuronTreeT::node_type*> work{map.Node(map.head)};
        while (!work.empty()) {
            const auto* node = work.back();
            work.pop_back();
            CPlvNeuron* parent = *node->get();
            for (std::size_t i = 0; i < node->size(); ++i) {
                const auto* childNode = node->child_at(i);
                CPlvNeuron* child = *childNode->get();
                work.push_back(childNode);
                if (parent->_GetCollapse() && IsTopic(child)) {
                    EXPECT_FALSE(RandomMap::Shown(child)) << "seed " << seed << " " << map.names[child];
                    continue;
                }
                if (IsTopic(parent) && IsTopic(child) && RandomMap::Shown(parent) && RandomMap::Shown(child)) {
                    EXPECT_FALSE(Overlap(RandomMap::BoxAt(child), RandomMap::BoxAt(parent)))
                        << "seed " << seed << " " << map.names[child] << " on " << map.names[parent];
                }
            }
        }
    }
}

// Every layout result of a topic in view 0, and the outline of its boundary.
struct Placement {
    uint32_t flags;
    CKwzPoint offset;
    CKwzPoint points[8];
    std::vector<CKwzPoint> outline;

    bool operator==(const Placement&) const = default;
};

std::vector<Placement> Placements(LaidOutMap& map)
{
    std::vector<Placement> all;
    std::vector<CPlvNeuron*> topics{map.head};
    for (std::size_t i = 0; i < topics.size(); ++i) {
        CPlvNeuron* topic = topics[i];
        const PLVMAPPINGDATANEURON* result = topic->_GetMappingData(0);
        Placement placed{result->GetFlag(), RandomMap::At(topic), {}, {}};
        result->GetFiberPt(placed.points);
        placed.points[4] = result->GetCollapsePt(0);
        placed.points[5] = result->GetCollapsePt(1);
        placed.points[6] = result->GetCalloutTailPt();
        placed.points[7] = result->GetNodeOffset();
        if (topic->_GetBoundaryType() != 0)
            placed.outline =
                dynamic_cast<PLVMAPPINGDATABOUNDARY*>(PlvBoundaryItem(topic)->_GetMappingData(0))->GetBoundaryPt();
        all.push_back(placed);
        const auto* node = map.Node(topic);
        for (std::size_t k = 0; k < node->size(); ++k)
            topics.push_back(*node->child_at(k)->get());
    }
    return all;
}

// The branch rectangles a run keeps answer what measuring them again answers: a map laid
// out with them is laid out exactly as one measured afresh at every use, in shallow and
// in deeply nested maps, laid out twice (the second run starts from the first's places).
TEST(RandomMapLayout, KeptBranchRectsLayOutAsMeasuringAgain)
{
    for (const bool deep : {false, true}) {
        for (unsigned seed = 1; seed <= 150; ++seed) {
            RandomMap kept(seed, deep);
            RandomMap measured(seed, deep);
            measured.layout.m_branchRects._SetEnabled(false);
            for (int run = 0; run < 2; ++run) {
                kept.LayOut();
                measured.LayOut();
                EXPECT_TRUE(Placements(kept) == Placements(measured))
                    << "seed " << seed << (deep ? " deep" : "") << " run " << run;
            }
        }
    }
}

// Finishing takes the extent of the shown map in the walk that takes the whole map's: the
// nerve's shown extent is what walking the shown topics alone answers, with collapsed
// branches (whose callouts after a topic child are left out), hidden items and callouts.
TEST(RandomMapLayout, FinishingTakesTheExtentOfTheShownTopics)
{
    for (const bool deep : {false, true}) {
        for (unsigned seed = 1; seed <= 150; ++seed) {
            RandomMap map(seed, deep, true);
            map.LayOut();
            const CPlvNerve& nerve = map.nerve;
            const CKwzRect real(nerve._GetNerveRealHorzOffset(), nerve._GetNerveRealVertOffset(),
                                nerve._GetNerveRealHorzOffset() + nerve._GetNerveRealWidth(),
                                nerve._GetNerveRealVertOffset() + nerve._GetNerveRealHeight());
            EXPECT_EQ(real, CPlvMapFinishing(map.layout)._GetMapExtent(0)) << "seed " << seed << (deep ? " deep" : "");
        }
    }
}

// A callout has no branch line: no run places its branch-line points, and none moves
// them, also when the callout hangs from an ordinary topic whose branch each run shifts.
TEST(RandomMapLayout, CalloutsKeepNoBranchLinePoints)
{
    for (const bool deep : {false, true}) {
        for (unsigned seed = 1; seed <= 150; ++seed) {
            RandomMap map(seed, deep, true);
            map.LayOut();
            map.LayOut();
            std::vector<CPlvNeuron*> topics{map.head};
            for (std::size_t i = 0; i < topics.size(); ++i) {
                const auto* node = map.Node(topics[i]);
                for (std::size_t k = 0; k < node->size(); ++k)
                    topics.push_back(*node->child_at(k)->get());
                if (topics[i]->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT)
                    continue;
                CKwzPoint points[4];
                topics[i]->_GetMappingData(0)->GetFiberPt(points);
                for (const CKwzPoint& point : points)
                    EXPECT_EQ(point, CKwzPoint(0, 0))
                        << "seed " << seed << (deep ? " deep " : " ") << map.names[topics[i]];
            }
        }
    }
}

// What a view shows of the placements: a hidden topic only as hidden (the shifts of a
// run still carry the records under a collapsed topic along, and nothing draws them),
// and collapse points only for a topic with a topic child (no button otherwise).
std::vector<Placement> ShownPlacements(LaidOutMap& map)
{
    std::vector<Placement> all = Placements(map);
    std::vector<CPlvNeuron*> topics{map.head};
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const auto* node = map.Node(topics[i]);
        bool button = false;
        for (std::size_t k = 0; k < node->size(); ++k) {
            CPlvNeuron* child = *node->child_at(k)->get();
            button = button || IsTopic(child);
            topics.push_back(child);
        }
        if (!RandomMap::Shown(topics[i]))
            all[i] = Placement{all[i].flags, {}, {}, {}};
        else if (!button)
            all[i].points[4] = all[i].points[5] = CKwzPoint(0, 0);
    }
    return all;
}

// Layout is a function of the map: a second run, which starts from the places and the
// growth sides the first left, lays every shown topic, branch line, collapse button and
// boundary where the first did, also with callouts on any topic.
TEST(RandomMapLayout, LayingOutAgainGivesTheSamePlaces)
{
    for (const bool calloutsAnywhere : {false, true}) {
        for (const bool deep : {false, true}) {
            for (unsigned seed = 1; seed <= 150; ++seed) {
                RandomMap map(seed, deep, calloutsAnywhere);
                map.LayOut();
                const std::vector<Placement> first = ShownPlacements(map);
                map.LayOut();
                EXPECT_TRUE(ShownPlacements(map) == first)
                    << "seed " << seed << (deep ? " deep" : "") << (calloutsAnywhere ? " callouts anywhere" : "");
            }
        }
    }
}

// Under a collapsed topic only the callouts before its first topic child show; the
// topics from there on are hidden and keep stale places, which no run may measure. A
// second run lays such maps out where the first did, and a callout after the first
// topic child hides with it.
TEST(RandomMapLayout, HiddenTopicsOfACollapsedTopicMoveNothing)
{
    struct Case {
        const char* name;
        uint32_t headDirection;
        // The collapsed topic: an ordinary one, or a leading callout of an ordinary one.
        bool collapsedCallout;
    };
    const Case cases[] = {
        {"collapsed topic, class", 0x301, false},
        {"collapsed topic, map", 0, false},
        {"collapsed callout, org chart", 0x404, true},
        {"collapsed callout, map", 0, true},
    };
    for (const Case& c : cases) {
        LaidOutMap map;
        map.head->_SetGrowthDir(c.headDirection);
        CPlvNeuron* main = map.Placed(map.head, "main", 0, 0, 3000, 1000);
        CPlvNeuron* owner = map.Placed(main, "owner", 0, 0, 2500, 1000);
        CPlvNeuron* lead = map.Placed(owner, "lead", 0, 0, 1800, 1300, PLVNEURON_KIND_CALLOUT);
        CPlvNeuron* collapsed = c.collapsedCallout ? lead : owner;
        if (c.collapsedCallout) {
            map.Placed(owner, "sibling", 0, 0, 2100, 2100);
        } else {
            // A branch on the callout that its owner must make room for.
            map.Placed(lead, "lead child", 0, 0, 2400, 2200);
            map.Placed(lead, "lead child 2", 0, 0, 2200, 2600);
        }
        CPlvNeuron* hidden = map.Placed(collapsed, "hidden", 0, 0, 3000, 1500);
        map.Placed(hidden, "hidden child", 0, 0, 2000, 2000);
        CPlvNeuron* late = map.Placed(collapsed, "late", 0, 0, 1500, 900, PLVNEURON_KIND_CALLOUT);
        map.Placed(main, "after", 0, 0, 2000, 800);
        map.Placed(map.head, "other main", 0, 0, 2600, 1200);
        collapsed->_SetCollapse(true);
        map.nerve._RebuildNeuronInfo();
        map.nerve._UpdateLink();
        map.LayOut();
        const std::vector<Placement> first = ShownPlacements(map);
        EXPECT_FALSE(LaidOutMap::Shown(hidden)) << c.name;
        EXPECT_FALSE(LaidOutMap::Shown(late)) << c.name;
        EXPECT_TRUE(LaidOutMap::Shown(lead)) << c.name;
        for (int run = 0; run < 2; ++run) {
            map.LayOut();
            EXPECT_TRUE(ShownPlacements(map) == first) << c.name << ", run " << run + 2;
        }
    }
}

// A callout placed after topic children in a stacked branch takes the place above its
// owner, which moves down: the children placed before it go with the owner and keep the
// places beside it they have without the callout, and the children after it go on below
// them, whether the callout shows its own branch or is collapsed.
TEST(RandomMapLayout, ACalloutAfterTopicChildrenTakesThemAlongWithItsOwner)
{
    struct Laid {
        // The places of the children before the callout, relative to their owner.
        std::vector<CKwzPoint> before;
        // Whether the child after the callout lies below the children before it and off
        // its owner.
        bool afterBelow = true;
    };
    // The owner is the second main topic, which the callout (when there is one) moves.
    auto layOut = [](uint32_t direction, bool callout, bool collapsed) {
        LaidOutMap map;
        map.head->_SetGrowthDir(direction);
        map.Placed(map.head, "first main", 0, 0, 3000, 1000);
        CPlvNeuron* owner = map.Placed(map.head, "owner", 0, 0, 3500, 1000);
        const std::vector<CPlvNeuron*> children{map.Placed(owner, "first", 0, 0, 2800, 600),
                                                map.Placed(owner, "second", 0, 0, 2400, 900)};
        map.Placed(children[0], "grandchild", 0, 0, 2000, 700);
        if (callout) {
            CPlvNeuron* added = map.Placed(owner, "callout", 0, 0, 3000, 1200, PLVNEURON_KIND_CALLOUT);
            map.Placed(added, "callout child", 0, 0, 1500, 700);
            added->_SetCollapse(collapsed);
        }
        CPlvNeuron* after = map.Placed(owner, "after", 0, 0, 2600, 800);
        map.Placed(map.head, "last main", 0, 0, 2000, 800);
        map.nerve._RebuildNeuronInfo();
        map.nerve._UpdateLink();
        map.LayOut();
        Laid laid;
        for (CPlvNeuron* child : children) {
            laid.before.push_back(CKwzPoint(LaidOutMap::At(child).x - LaidOutMap::At(owner).x,
                                            LaidOutMap::At(child).y - LaidOutMap::At(owner).y));
            laid.afterBelow = laid.afterBelow && LaidOutMap::BoxAt(after).top >= LaidOutMap::BoxAt(child).bottom;
        }
        laid.afterBelow = laid.afterBelow && !Overlap(LaidOutMap::BoxAt(after), LaidOutMap::BoxAt(owner));
        return laid;
    };
    for (const uint32_t direction : {0x201u, 0x202u, 0x301u, 0x302u}) {
        const Laid plain = layOut(direction, false, false);
        ASSERT_TRUE(plain.afterBelow) << direction;
        for (const bool collapsed : {false, true}) {
            const Laid laid = layOut(direction, true, collapsed);
            const std::string at = "direction " + std::to_string(direction) + (collapsed ? ", collapsed" : "");
            EXPECT_EQ(laid.before, plain.before) << at;
            EXPECT_TRUE(laid.afterBelow) << at;
        }
    }
}

// In the map family the children of a topic stand in one column beside it: a callout
// after some of them, narrower or wider than its owner, leaves the ones after it in that
// column, not beside the callout (where a narrow one put them on their owner).
TEST(RandomMapLayout, ChildrenAfterACalloutKeepTheirColumnInAMap)
{
    for (const uint32_t direction : {0x100u, 0x101u, 0x102u}) {
        for (const int32_t width : {1000, 6000}) {
            LaidOutMap map;
            map.head->_SetGrowthDir(direction);
            CPlvNeuron* owner = map.Placed(map.head, "owner", 0, 0, 3500, 1000);
            map.Placed(map.head, "other main", 0, 0, 2000, 800);
            CPlvNeuron* before = map.Placed(owner, "before", 0, 0, 2800, 600);
            map.Placed(owner, "callout", 0, 0, width, 1200, PLVNEURON_KIND_CALLOUT);
            CPlvNeuron* after = map.Placed(owner, "after", 0, 0, 2800, 800);
            map.nerve._RebuildNeuronInfo();
            map.nerve._UpdateLink();
            map.LayOut();
            const CKwzRect first = LaidOutMap::BoxAt(before);
            const CKwzRect last = LaidOutMap::BoxAt(after);
            const bool right = LaidOutMap::At(owner).x > LaidOutMap::At(map.head).x;
            const std::string at = "direction " + std::to_string(direction) + ", callout " + std::to_string(width);
            EXPECT_EQ(right ? last.left : last.right, right ? first.left : first.right) << at;
            EXPECT_FALSE(Overlap(last, LaidOutMap::BoxAt(owner))) << at;
        }
    }
}

// A main topic of an org chart growing a family of its own sideways, with a callout
// before its children: the callout takes the room above the topic once, whatever the
// number of passes that place it. Growing down, the topic moves down by that room;
// growing up (in an org chart growing up, or the upper half of a split one), the topic
// keeps its row above the central topic and the callout goes above it. Either way the
// callout goes along when the row centres the topic.
TEST(RandomMapLayout, ACalloutAboveAnOrgChartsMainTopicTakesItsRoomOnce)
{
    constexpr int64_t kCalloutHeight = 800;
    constexpr int64_t kRoom = kCalloutHeight + 1000;
    struct Boxes {
        CKwzRect head;
        CKwzRect topic;
        CKwzRect callout;
    };
    // In a split org chart the third of four main topics goes to the upper half.
    auto layOut = [](uint32_t headDirection, uint32_t own, bool callout) {
        LaidOutMap map;
        map.head->_SetGrowthDir(headDirection);
        if (headDirection == PLVGROWTH_DIR_ORG_SPLIT) {
            map.Placed(map.head, "first", 0, 0, 3000, 1000);
            map.Placed(map.head, "second", 0, 0, 3000, 1000);
        }
        CPlvNeuron* topic = map.Placed(map.head, "topic", 0, 0, 3000, 1000);
        topic->_SetGrowthDir(own);
        CPlvNeuron* added =
            callout ? map.Placed(topic, "callout", 0, 0, 1500, kCalloutHeight, PLVNEURON_KIND_CALLOUT) : nullptr;
        map.Placed(topic, "child", 0, 0, 2000, 700);
        map.Placed(map.head, "other", 0, 0, 3000, 1000);
        map.nerve._RebuildNeuronInfo();
        map.nerve._UpdateLink();
        map.LayOut();
        return Boxes{LaidOutMap::BoxAt(map.head), LaidOutMap::BoxAt(topic),
                     added != nullptr ? LaidOutMap::BoxAt(added) : CKwzRect(0, 0, 0, 0)};
    };
    const std::vector<uint32_t> sideways{PLVGROWTH_DIR_TREE_LEFT, PLVGROWTH_DIR_TREE_RIGHT, PLVGROWTH_DIR_CLASS_LEFT,
                                         PLVGROWTH_DIR_CLASS_RIGHT};
    std::vector<uint32_t> upwards = sideways;
    upwards.insert(upwards.end(), {PLVGROWTH_DIR_MAP, PLVGROWTH_DIR_MAP_LEFT, PLVGROWTH_DIR_MAP_RIGHT});
    const std::pair<uint32_t, const std::vector<uint32_t>&> cases[] = {
        {PLVGROWTH_DIR_ORG_UP, upwards}, {PLVGROWTH_DIR_ORG_SPLIT, upwards}, {PLVGROWTH_DIR_ORG_DOWN, sideways}};
    for (const auto& [headDirection, owns] : cases) {
        for (const uint32_t own : owns) {
            const std::string at = "head " + std::to_string(headDirection) + ", topic " + std::to_string(own);
            const CKwzRect plain = layOut(headDirection, own, false).topic;
            const Boxes laid = layOut(headDirection, own, true);
            EXPECT_FALSE(Overlap(laid.topic, laid.head)) << at;
            EXPECT_FALSE(Overlap(laid.topic, laid.callout)) << at;
            // The callout, narrower than its topic, stays over it when the topic centres.
            EXPECT_TRUE(laid.callout.left >= laid.topic.left && laid.callout.right <= laid.topic.right) << at;
            if (headDirection == PLVGROWTH_DIR_ORG_DOWN) {
                EXPECT_EQ(laid.topic.top, plain.top + kRoom) << at;
                EXPECT_EQ(laid.callout.top, plain.top) << at;
            } else {
                EXPECT_LT(laid.topic.bottom, laid.head.top) << at;
                EXPECT_EQ(laid.topic.top, plain.top) << at;
                EXPECT_EQ(laid.callout.bottom, laid.topic.top - 1000) << at;
            }
        }
    }
}

// Whether the segment between the points passes through the rectangle's inside.
bool CrossesInside(const CKwzPoint& a, const CKwzPoint& b, const CKwzRect& rect)
{
    constexpr int kSteps = 256;
    for (int i = 0; i <= kSteps; ++i) {
        const int64_t x = a.x + (b.x - a.x) * i / kSteps;
        const int64_t y = a.y + (b.y - a.y) * i / kSteps;
        if (x > rect.left && x < rect.right && y > rect.top && y < rect.bottom)
            return true;
    }
    return false;
}

// A callout beside its owner in an org chart, the owner with a note: neither the callout
// nor its pointer (from the tail point to the callout) covers the note sign, which stands
// in the strip right of the owner's figure. The pointer still reaches the owner's box.
TEST(RandomMapLayout, ACalloutBesideItsOrgChartOwnerLeavesTheOwnersNoteSignClear)
{
    OutlineDesigner designer;
    ScopedPresentDesigner present{&designer};
    int figure = 0;
    for (const uint32_t direction : {PLVGROWTH_DIR_ORG_DOWN, PLVGROWTH_DIR_ORG_UP, PLVGROWTH_DIR_ORG_SPLIT}) {
        SCOPED_TRACE(direction);
        LaidOutMap map;
        map.head->_SetGrowthDir(direction);
        CPlvNeuron* owner = map.Placed(map.head, "owner", 0, 0, 3000, 1000);
        auto* note = new CPlvSomaNote;
        map.nerve._InsertSubSoma(map.Ctx(), owner, nullptr, note);
        ASSERT_TRUE(note->_InitCtrl(map.Ctx(), nullptr));
        owner->_CalcBoundRects(0);
        map.layout.m_curNeuron = owner;
        ASSERT_EQ(map.layout._PlaceNeuronSomas(), 1);
        CPlvNeuron* callout = map.Placed(owner, "callout", 0, 0, 1500, 800, PLVNEURON_KIND_CALLOUT);
        map.Placed(map.head, "next", 0, 0, 3000, 1000);
        map.nerve._RebuildNeuronInfo();
        map.nerve._UpdateLink();
        // The owner's figure is its box for the layout's tail points.
        auto* handle = reinterpret_cast<IPresentObject*>(&figure);
        designer.boxes[handle] = owner->_GetNeuronBoundRect_Lock(0);
        owner->_GetNeuronDiagrams()._SetDiagram(handle, PLVNEURON_DIAGRAM_FIGURE);
        map.LayOut();
        owner->_GetNeuronDiagrams()._SetDiagram(nullptr, PLVNEURON_DIAGRAM_FIGURE);

        // The sign where the measuring placed it.
        const PLVMAPPINGDATA* placed = note->_GetMappingData(0);
        ASSERT_NE(placed, nullptr);
        CKwzRect signs(0, 0, note->_GetWidth(), note->_GetHeight());
        signs.OffsetRect(owner->_GetOffset(0));
        signs.OffsetRect(placed->GetHorzOffset(), placed->GetVertOffset());
        ASSERT_GT(signs.Width(), 0);
        const CKwzRect box = LaidOutMap::BoxAt(callout);
        const CKwzPoint tail = callout->_GetMappingData(0)->GetCalloutTailPt();
        const CKwzPoint centre(box.left + box.Width() / 2, box.top + box.Height() / 2);
        EXPECT_FALSE(Overlap(box, signs));
        EXPECT_FALSE(CrossesInside(tail, centre, signs)) << "tail " << tail.x << "," << tail.y;
        CKwzRect withSigns = LaidOutMap::BoxAt(owner);
        withSigns.right = std::max(withSigns.right, signs.right);
        EXPECT_EQ(_GetRectOutCode(tail.x, tail.y, withSigns), 0) << "the pointer reaches the owner";
    }
}

}  // namespace
