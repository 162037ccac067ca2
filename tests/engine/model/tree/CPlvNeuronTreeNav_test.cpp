// Moves through the topic tree on small maps drawn as "H(A(A1 A2) B)": children by kind
// and side, neighbours on the same level across branches, the nearest topic inside a
// main branch, the last topic, collapsed ancestors and sibling swaps.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

class NavTest : public ::testing::Test, public TopicMap {
protected:
    // Topics under parent, each with its level one below the parent's.
    CPlvNeuron* Under(CPlvNeuron* parent, const std::string& name, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = Add(parent, 2, name, kind);
        const uint16_t level = static_cast<uint16_t>(parent->_GetLevel() + 1);
        topic->_SetLevelAndMaster(level, level, -1);
        return topic;
    }
    std::string NameOf(const CPlvNeuron* topic) const { return topic != nullptr ? Name(topic) : "-"; }
    CPlvNeuron* Named(const std::string& name) const
    {
        for (const auto& [topic, own] : names) {
            if (own == name)
                return const_cast<CPlvNeuron*>(topic);
        }
        return nullptr;
    }
};

TEST_F(NavTest, ChildByKindAndSide)
{
    CPlvNeuron* c = Under(head, "C", PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* f = Under(head, "F", PLVNEURON_KIND_FLOATING);
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* b = Under(head, "B");
    CPlvNeuron* d = Under(head, "D");
    c->_SetMappingGrowthSide(2);
    f->_SetMappingGrowthSide(2);
    a->_SetMappingGrowthSide(2);
    b->_SetMappingGrowthSide(2);
    d->_SetMappingGrowthSide(1);
    Tree& tree = TheTree();
    struct Case {
        const char* name;
        int flags;
        const char* child;
    };
    const Case cases[] = {
        {"plain: first child whatever its kind", 0, "C"},
        {"skip callouts stops at the floating topic", 4, "F"},
        {"skip both", 12, "A"},
        {"other side of the first child", 2, "D"},
        {"other side after skipping", 14, "D"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(NameOf(tree._GetChild(head, row.flags, 0)), row.child) << row.name;

    d->_SetMappingGrowthSide(2);
    EXPECT_EQ(NameOf(tree._GetChild(head, 14, 0)), "A") << "every later child on the same side";
    EXPECT_EQ(NameOf(tree._GetChild(d, 0, 0)), "-");
    CPlvNeuron* only = Under(d, "D1");
    EXPECT_EQ(NameOf(tree._GetChild(d, 2, 0)), "-") << "the candidate is the last child";
    EXPECT_EQ(tree._GetChild(d, 0, 0), only);
}

TEST_F(NavTest, SameLevelNeighboursCrossBranches)
{
    // H(A(A1(A11) A2) B(B1 B2(B21)) C D(D1))
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* a1 = Under(a, "A1");
    Under(a1, "A11");
    Under(a, "A2");
    CPlvNeuron* b = Under(head, "B");
    Under(b, "B1");
    CPlvNeuron* b2 = Under(b, "B2");
    Under(b2, "B21");
    Under(head, "C");
    CPlvNeuron* d = Under(head, "D");
    Under(d, "D1");
    ASSERT_EQ(Shape(), "H(A(A1(A11) A2) B(B1 B2(B21)) C D(D1))");
    Tree& tree = TheTree();
    struct Case {
        const char* topic;
        const char* prev;
        const char* next;
    };
    const Case cases[] = {
        {"A1", "-", "A2"},    // a topic with children that is not the last: its sibling
        {"A2", "A1", "B1"},   // the last child: the first on the level in a later branch
        {"B1", "A2", "B2"},   // the first child: the last on the level in an earlier branch
        {"D1", "B2", "-"},    // C has no children and is passed over
        {"B21", "A11", "-"},  // two levels down, through the last child that has children
        {"A", "-", "B"},     {"H", "-", "-"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.topic);
        EXPECT_EQ(NameOf(tree._GetSiblingPrevLevel(Named(row.topic))), row.prev);
        EXPECT_EQ(NameOf(tree._GetSiblingNextLevel(Named(row.topic))), row.next);
    }
}

TEST_F(NavTest, NearTopicStaysInItsMainBranch)
{
    // H(A(A1(x y z) A2(p q)) B(B1(r)))
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* a1 = Under(a, "A1");
    Under(a1, "x");
    Under(a1, "y");
    CPlvNeuron* z = Under(a1, "z");
    CPlvNeuron* a2 = Under(a, "A2");
    CPlvNeuron* p = Under(a2, "p");
    Under(a2, "q");
    CPlvNeuron* b = Under(head, "B");
    CPlvNeuron* b1 = Under(b, "B1");
    CPlvNeuron* r = Under(b1, "r");
    Tree& tree = TheTree();
    // Forward from the last child of the first branch: the last child on the level in
    // the next branch of the same main topic.
    EXPECT_EQ(NameOf(tree._ScanNearTopic(z, 3, 0, true)), "q");
    EXPECT_EQ(NameOf(tree._ScanNearTopic(p, 3, 0, false)), "z");
    EXPECT_EQ(NameOf(tree._ScanNearTopic(p, 3, 0, true)), "q");
    // Never into another main branch.
    EXPECT_EQ(NameOf(tree._ScanNearTopic(Named("q"), 3, 0, true)), "-");
    EXPECT_EQ(NameOf(tree._ScanNearTopic(r, 3, 0, false)), "-");
    EXPECT_EQ(NameOf(tree._ScanNearTopic(head, 0, 0, true)), "-");

    // A callout between ordinary children ends the walk in that direction: z is not
    // reached, the search goes on in the next branch.
    CPlvNeuron* y = Named("y");
    EXPECT_EQ(NameOf(tree._ScanNearTopic(y, 3, 0, true)), "z");
    CPlvNeuron* callout = Add(y, 3, "c", PLVNEURON_KIND_CALLOUT);
    callout->_SetLevelAndMaster(3, 3, -1);
    EXPECT_EQ(NameOf(tree._ScanNearTopic(y, 3, 0, true)), "q");
}

TEST_F(NavTest, NearTopicOnADeepChainDoesNotRecurse)
{
    // A chain 20,000 topics deep beside a second branch: both searches run as loops.
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* a1 = Under(a, "A1");
    CPlvNeuron* a2 = Under(a, "A2");
    CPlvNeuron* deep = a2;
    for (int i = 0; i < 20000; ++i)
        deep = Under(deep, "d");
    EXPECT_EQ(TheTree()._ScanNearTopic(a1, deep->_GetLevel(), 0, true), deep);
    EXPECT_EQ(NameOf(TheTree()._GetSiblingNextLevel(Under(a1, "e"))), "d");
    EXPECT_EQ(TheTree()._LastNode(nullptr), deep);
}

TEST_F(NavTest, LastNodeAndCollapsedAncestors)
{
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* a1 = Under(a, "A1");
    CPlvNeuron* b = Under(head, "B");
    Tree& tree = TheTree();
    EXPECT_EQ(tree._LastNode(a), a1);
    EXPECT_EQ(tree._LastNode(b), b);
    EXPECT_EQ(tree._LastNode(nullptr), b);
    a->_SetCollapse(true);
    EXPECT_TRUE(tree._ScanAncestorCollapse(a1, false));
    EXPECT_FALSE(tree._ScanAncestorCollapse(a, false));
    EXPECT_TRUE(tree._ScanAncestorCollapse(a, true));
    EXPECT_FALSE(tree._ScanAncestorCollapse(b, true));
}

TEST_F(NavTest, SwapExchangesSiblingBranchesAndTheirPlacement)
{
    CPlvNeuron* a = Under(head, "A");
    Under(a, "A1");
    CPlvNeuron* b = Under(head, "B");
    CPlvNeuron* c = Under(head, "C");
    Under(c, "C1");
    Settle();
    a->_SetHorzLocalOffset(100);
    a->_SetMappingGrowthSide(1);
    c->_SetHorzLocalOffset(300);
    c->_SetMappingGrowthSide(2);
    Tree& tree = TheTree();

    ASSERT_TRUE(tree._SwapNodeWithID(Ctx(), a->_GetInstUUID(), c->_GetInstUUID()));
    EXPECT_EQ(Shape(), "H(C(C1) B A(A1))");
    EXPECT_EQ(a->_GetHorzLocalOffset(), 300);
    EXPECT_EQ(c->_GetHorzLocalOffset(), 100);
    EXPECT_EQ(a->_GetMappingGrowthSide(), 2);
    ASSERT_TRUE(tree._SwapNodeWithID(Ctx(), b->_GetInstUUID(), a->_GetInstUUID()));
    EXPECT_EQ(Shape(), "H(C(C1) A(A1) B)");

    struct Case {
        const char* name;
        _GUID first;
        _GUID second;
    };
    const Case refused[] = {
        {"the same topic", a->_GetInstUUID(), a->_GetInstUUID()},
        {"not siblings", a->_GetInstUUID(), Named("C1")->_GetInstUUID()},
        {"the central topic", head->_GetInstUUID(), b->_GetInstUUID()},
        {"an unknown topic", _GUID{}, a->_GetInstUUID()},
    };
    for (const Case& row : refused)
        EXPECT_FALSE(tree._SwapNodeWithID(Ctx(), row.first, row.second)) << row.name;
}

}  // namespace
