#include "engine/model/nerve/CPlvDrawScanCtx.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/PlvMappingTo.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// The central topic H with A (and A's child A1) and two callout topics C and D of H.
class CollapsedTest : public ::testing::Test, public TopicMap {
protected:
    CollapsedTest()
    {
        a = Add(head, 2, "A");
        a1 = Add(a, 2, "A1");
        c = Add(head, 1, "C", PLVNEURON_KIND_CALLOUT);
        d = Add(head, 1, "D", PLVNEURON_KIND_CALLOUT);
    }
    // A callout item of the connect type on owner, tied to the callout topic.
    CPlvSomaCallout* Link(CPlvNeuron* callout, CPlvNeuron* owner, uint32_t type)
    {
        auto* item = new CPlvSomaCallout;
        EXPECT_TRUE(item->_InitCtrl(Ctx(), nullptr));
        item->_SetConnectType(type);
        nerve._InsertSubSoma(Ctx(), owner, nullptr, item);
        callout->_SetRootCalloutLink(item);
        return item;
    }

    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    CPlvNeuron* a = nullptr;
    CPlvNeuron* a1 = nullptr;
    CPlvNeuron* c = nullptr;
    CPlvNeuron* d = nullptr;
};

TEST_F(CollapsedTest, ACollapsedAncestorHidesEveryDescendant)
{
    EXPECT_FALSE(PlvIsCollapsedNeuron(nullptr));
    EXPECT_FALSE(PlvIsCollapsedNeuron(a1));
    a->_SetCollapse(true);
    EXPECT_FALSE(PlvIsCollapsedNeuron(a));
    EXPECT_TRUE(PlvIsCollapsedNeuron(a1));
}

TEST_F(CollapsedTest, ACalloutFollowsItsLink)
{
    // Without its link a callout of the central topic has nothing to show beside.
    EXPECT_TRUE(PlvIsCollapsedNeuron(c));

    Link(c, a1, PLVCALLOUT_CONNECT_BOUNDARY);
    EXPECT_FALSE(PlvIsCollapsedNeuron(c));
    a->_SetCollapse(true);
    EXPECT_TRUE(PlvIsCollapsedNeuron(c));
}

TEST_F(CollapsedTest, CalloutLinksInACircleEnd)
{
    // C comments on D and D on C: a damaged document, walked once round.
    Link(c, d, PLVCALLOUT_CONNECT_BOUNDARY);
    Link(d, c, PLVCALLOUT_CONNECT_BOUNDARY);
    EXPECT_FALSE(PlvIsCollapsedNeuron(c));
    EXPECT_FALSE(PlvIsCollapsedNeuron(d));
}

TEST_F(CollapsedTest, ARelationshipCalloutIsHiddenWithItsEnd)
{
    // The relationship runs from H to A1; the callout comments on it.
    auto* relationship = new CPlvSomaRelationship;
    relationship->_SetItemID(7);
    relationship->_SetEndNeuronUUID(a1->_GetInstUUID());
    nerve._InsertSubSoma(Ctx(), head, nullptr, relationship);
    CPlvSomaCallout* link = Link(c, a, PLVCALLOUT_CONNECT_RELATIONSHIP);
    link->_SetConnectNeuronUUID(head->_GetInstUUID());
    link->_SetConnectSomaInstID(7);
    Settle();
    ASSERT_EQ(relationship->_GetEndNeuron(), a1);
    EXPECT_FALSE(PlvIsCollapsedNeuron(c));
    a->_SetCollapse(true);
    EXPECT_TRUE(PlvIsCollapsedNeuron(c));
}

// Records the topics a map walk offers.
class TopicRecorder : public CPlvDrawScanCtx {
public:
    int _ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic) override
    {
        seen.push_back(topic);
        origin = position.m_origin;
        return PLVSCAN_CONTINUE;
    }
    std::vector<CPlvNeuron*> seen;
    CKwzPoint origin;
};

bool LayOutNothing(CPlvRootNerve*, CPlvNeuron*, void*, bool)
{
    return true;
}

class NerveScanTest : public ::testing::Test, public TopicMap {
protected:
    NerveScanTest()
    {
        a = Add(head, 2, "A");
        Settle();
        for (CPlvNeuron* topic : {head, a})
            topic->_GetMappingData(0)->m_flags = PLVMAPPING_SKETCH;
    }
    CPlvNeuron* a = nullptr;
};

TEST_F(NerveScanTest, PreparingNeedsTheLayout)
{
    TopicRecorder scan;
    EXPECT_FALSE(scan._StartNerveScan(&nerve, 0, PLVSCANF_OBJECTS_ALL, nullptr));
    EXPECT_EQ(scan._GetNerve(), nullptr);

    PlvMappingToProc::Scoped layout(&LayOutNothing);
    ASSERT_TRUE(scan._StartNerveScan(&nerve, 2, PLVSCANF_OBJECTS_ALL, nullptr));
    EXPECT_EQ(scan._GetNerve(), &nerve);
    EXPECT_EQ(scan._GetList(), nullptr);
    EXPECT_EQ(scan._GetPageNo(), 2u);
    EXPECT_EQ(scan.m_flags, PLVSCANF_OBJECTS_ALL);
    EXPECT_TRUE(scan._ScanAt(300, 400));
    EXPECT_EQ(scan.seen, (std::vector<CPlvNeuron*>{head, a}));
    EXPECT_EQ(scan.origin, CKwzPoint(300, 400));
    EXPECT_EQ(scan._GetCurPgNo(), -1);
    // Without a view there is no page position to scan at.
    EXPECT_FALSE(scan._ScanPage());
}

TEST_F(NerveScanTest, ObjectsFollowTheFlagsOnTheTopLevelMapOnly)
{
    struct Case {
        uint32_t flags;
        int level;
        bool walked;
    };
    const Case cases[] = {
        {PLVSCANF_OBJECTS_BEHIND, -1, true}, {PLVSCANF_OBJECTS_BEHIND, 0, false}, {PLVSCANF_OBJECTS_TEXT, 0, true},
        {PLVSCANF_OBJECTS_TEXT, 1, false},   {PLVSCANF_OBJECTS_FRONT, 1, true},   {PLVSCANF_OBJECTS_FRONT, -1, false},
    };
    TopicRecorder scan;
    scan.m_curNerve = &nerve;
    for (const Case& c : cases) {
        scan.m_flags = c.flags;
        EXPECT_EQ(scan._WithObjects(c.level), c.walked) << c.flags << " " << c.level;
    }
    scan._SetLevel(-1);
    EXPECT_EQ(scan._GetLevel(), -1);
}

TEST(ScanDistanceTest, MeasuredAlongAndAcrossTheReadingDirection)
{
    PLVPOSCTX position;
    position.m_origin = CKwzPoint(1000, 2000);
    position.m_pageSize = CKwzSize(800, 600);
    // A topic drawn at (0, 0) of the page: its origin is the page's top-left, or for
    // vertical text the page's top-right.
    TopicMap map;
    const PLVSCANDIST flat = CPlvDrawScanCtx::_GetTopicDistance(position, map.head, 1100, 1990);
    EXPECT_EQ(flat.along, 100);
    EXPECT_EQ(flat.across, -10);
    position.m_vertical = true;
    const PLVSCANDIST upright = CPlvDrawScanCtx::_GetTopicDistance(position, map.head, 1500, 2300);
    EXPECT_EQ(upright.along, 300);
    EXPECT_EQ(upright.across, 1600 - 1500);
    // Far from the origin nothing wraps.
    position.m_vertical = false;
    const PLVSCANDIST far = CPlvDrawScanCtx::_GetTopicDistance(position, map.head, int64_t{1} << 40, 0);
    EXPECT_EQ(far.along, (int64_t{1} << 40) - 1000);
}

}  // namespace
