// The step walks of the topic tree on small maps: pre-order and level order, topics that
// a collapsed topic hides passed over unless all are asked for, the callout rule, a deep
// chain walked without recursion, and the invalidation of a topic's children.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// A container held by a control of another map (as a map inside an item would be).
class InnerNerve : public CPlvNerve {
public:
    InnerNerve(CPlvRootNerveCtx* ctx, CPlvCtrl* holder) : m_ctx(ctx) { EXPECT_TRUE(_Init(ctx, holder)); }
    ~InnerNerve() override { _DestroyTree(m_ctx); }
    uint32_t _GetNerveAbleFlags() const override { return 0; }
    bool _GetPageInfo(int32_t, int32_t*, int32_t*, int32_t*) override { return false; }

private:
    CPlvRootNerveCtx* m_ctx;
};

class WalkTest : public ::testing::Test, public TopicMap {
protected:
    // A last child with a layout result in view 0.
    CPlvNeuron* Under(CPlvNeuron* parent, const std::string& name, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = Add(parent, 2, name, kind);
        topic->_GetMappingData(0);
        return topic;
    }
    std::string NameOf(const CPlvNeuron* topic) const { return topic != nullptr ? Name(topic) : "-"; }
    // An item attached to the topic, which may hold a map of its own.
    CPlvSoma* ItemOf(CPlvNeuron* topic)
    {
        auto* item = new TestSoma(PLVCTRLID_PICTURE);
        EXPECT_TRUE(topic->_ReserveSomas(topic->_GetSomaListCount() + 1, 1, false));
        EXPECT_TRUE(topic->_PutSoma(topic->_GetSomaListCount(), item));
        item->_OnParentChange(nullptr, topic->_GetParentNerve(), topic, 2);
        return item;
    }
    // Every topic after `from` in the order, as names.
    std::string WalkFrom(const CPlvNeuron* from, int mode, bool all)
    {
        std::string out;
        for (const CPlvNeuron* at = TheTree()._GetNext(from, mode, all); at != nullptr;
             at = TheTree()._GetNext(at, mode, all))
            out += Name(at) + " ";
        return out;
    }
    std::string WalkBackFrom(const CPlvNeuron* from, bool plain)
    {
        std::string out;
        for (const CPlvNeuron* at = TheTree()._GetPrev(from, PLVNEURON_ORDER_PRE, plain); at != nullptr;
             at = TheTree()._GetPrev(at, PLVNEURON_ORDER_PRE, plain))
            out += Name(at) + " ";
        return out;
    }
};

TEST_F(WalkTest, OrdersAndCollapsedBranches)
{
    // H(A(A1 A2(A21)) B(B1))
    CPlvNeuron* a = Under(head, "A");
    Under(a, "A1");
    CPlvNeuron* a2 = Under(a, "A2");
    Under(a2, "A21");
    CPlvNeuron* b = Under(head, "B");
    CPlvNeuron* b1 = Under(b, "B1");

    EXPECT_EQ(WalkFrom(head, PLVNEURON_ORDER_PRE, false), "A A1 A2 A21 B B1 ");
    EXPECT_EQ(WalkBackFrom(b1, false), "B A21 A2 A1 A H ");
    EXPECT_EQ(WalkFrom(head, PLVNEURON_ORDER_LEVEL, true), "A B A1 A2 B1 A21 ");

    a2->_SetCollapse(true);
    a->_SetCollapse(true);
    EXPECT_EQ(WalkFrom(head, PLVNEURON_ORDER_PRE, false), "A B B1 ") << "the hidden topics are passed";
    EXPECT_EQ(WalkBackFrom(b1, false), "B A H ");
    EXPECT_EQ(WalkFrom(head, PLVNEURON_ORDER_PRE, true), "A A1 A2 A21 B B1 ") << "all: hidden ones too";
    EXPECT_EQ(WalkBackFrom(b1, true), "B A21 A2 A1 A H ");

    struct Case {
        const char* name;
        CPlvNeuron* from;
        int mode;
        bool all;
    };
    const Case none[] = {
        {"level order without all", head, PLVNEURON_ORDER_LEVEL, false},
        {"an unknown order", head, 1, true},
        {"after the last topic", b1, PLVNEURON_ORDER_PRE, true},
    };
    for (const Case& row : none)
        EXPECT_EQ(NameOf(TheTree()._GetNext(row.from, row.mode, row.all)), "-") << row.name;
    EXPECT_EQ(NameOf(TheTree()._GetPrev(head, PLVNEURON_ORDER_PRE, true)), "-") << "before the central topic";
    EXPECT_EQ(NameOf(TheTree()._GetPrev(b, PLVNEURON_ORDER_LEVEL, true)), "-") << "no backward level order";
    EXPECT_EQ(NameOf(b1->_GetPrevNeuron(PLVNEURON_ORDER_PRE, false)), "B") << "the topic asks its container";
    EXPECT_EQ(NameOf(a->_GetNextNeuron(PLVNEURON_ORDER_PRE, false)), "B");
}

TEST_F(WalkTest, CalloutsEndTheCollapseClimb)
{
    // H(A(C(C1) A1) K(K1)) with C a callout on A and K a callout on the central topic.
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* c = Under(a, "C", PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* c1 = Under(c, "C1");
    Under(a, "A1");
    CPlvNeuron* k = Under(head, "K", PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* k1 = Under(k, "K1");
    a->_SetCollapse(true);
    head->_SetCollapse(true);
    Tree& tree = TheTree();

    CPlvNeuron* callout = nullptr;
    EXPECT_TRUE(tree._ScanAncestorCollapseWithCallout(c, &callout, false)) << "its own topic is collapsed";
    EXPECT_EQ(callout, nullptr);
    EXPECT_FALSE(tree._ScanAncestorCollapseWithCallout(c1, &callout, false)) << "the climb stops at the callout";
    EXPECT_EQ(callout, c);
    EXPECT_TRUE(tree._ScanAncestorCollapseWithCallout(c, &callout, true) && a->_GetCollapse());
    c->_SetCollapse(true);
    EXPECT_TRUE(tree._ScanAncestorCollapseWithCallout(c, nullptr, true)) << "itself, with includeSelf";
    EXPECT_TRUE(tree._ScanAncestorCollapseWithCallout(c1, &callout, false)) << "a collapsed callout hides its own";
    c->_SetCollapse(false);

    // Inside a callout on a topic below the centre the topics count; inside one on the
    // central topic only while that callout is shown.
    EXPECT_EQ(WalkFrom(head, PLVNEURON_ORDER_PRE, false), "C1 K1 ");
    k->_GetMappingData(0)->ModifyFlag(PLVMAPPING_HIDDEN);
    EXPECT_EQ(WalkFrom(head, PLVNEURON_ORDER_PRE, false), "C1 ");
    EXPECT_EQ(WalkBackFrom(k1, false), "C1 H ");
}

TEST_F(WalkTest, DeepChainIsWalkedWithoutRecursion)
{
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* deep = a;
    for (int i = 0; i < 20000; ++i)
        deep = Under(deep, "d");
    CPlvNeuron* b = Under(head, "B");
    Tree& tree = TheTree();
    EXPECT_EQ(tree._GetNext(deep, PLVNEURON_ORDER_PRE, false), b);
    EXPECT_EQ(tree._GetPrev(b, PLVNEURON_ORDER_PRE, false), deep);
    a->_SetCollapse(true);
    EXPECT_TRUE(tree._ScanAncestorCollapseWithCallout(deep, nullptr, false));
    EXPECT_EQ(tree._GetPrev(b, PLVNEURON_ORDER_PRE, true), deep);
}

TEST_F(WalkTest, InvalidatingChildrenReachesOnlyTheChildrenAndTheMapOnce)
{
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* a1 = Under(a, "A1");
    CPlvNeuron* a11 = Under(a1, "A11");
    CPlvNeuron* a2 = Under(a, "A2");
    Settle();
    for (CPlvNeuron* topic : {a, a1, a11, a2})
        topic->_SetInvalidFlags(0, false);

    nerve._SetInvalidMapChild(a, PLVNEURON_INVALID_MAP | 0x2);
    EXPECT_EQ(a1->_GetInvalidFlags(), PLVNEURON_INVALID_MAP | 0x2);
    EXPECT_EQ(a2->_GetInvalidFlags(), PLVNEURON_INVALID_MAP | 0x2);
    EXPECT_EQ(a->_GetInvalidFlags(), 0u) << "the topic itself";
    EXPECT_EQ(a11->_GetInvalidFlags(), 0u) << "grandchildren";
    EXPECT_TRUE(nerve._HasInvalidMap());
}

TEST_F(WalkTest, ContainerSwapsByIdentityAndKnowsWhatEnclosesIt)
{
    CPlvNeuron* a = Under(head, "A");
    CPlvNeuron* b = Under(head, "B");
    CPlvNeuron* b1 = Under(b, "B1");
    Settle();
    EXPECT_EQ(NameOf(nerve._GetChildEndNeuron(head, 0)), "B");
    EXPECT_EQ(NameOf(nerve._GetChildEndNeuron(a, 0)), "-");

    ASSERT_TRUE(nerve._SwapTopicWithID(a->_GetInstUUID(), b->_GetInstUUID()));
    EXPECT_EQ(Shape(), "H(B(B1) A)");
    EXPECT_TRUE(nerve._HasInvalidMap()) << "the map is laid out again";
    nerve._UpdateLink();
    EXPECT_EQ(nerve._GetNeuronWithID(1), b) << "and renumbered in its new order";
    EXPECT_EQ(NameOf(nerve._GetLastNeuron(nullptr)), "A");
    // Asked as controls, topics link to the next topic in pre-order.
    EXPECT_EQ(head->_GetNextLink(), b);
    EXPECT_EQ(b1->_GetNextLink(), a);
    EXPECT_EQ(a->_GetNextLink(), nullptr);
    EXPECT_FALSE(nerve._SwapTopicWithID(a->_GetInstUUID(), a->_GetInstUUID()));

    // A map held by an item of topic A, and one held by an item of that map's centre.
    InnerNerve inner(Ctx(), ItemOf(a));
    InnerNerve innermost(Ctx(), ItemOf(inner._GetHeadNeuron()));
    EXPECT_TRUE(inner._IsChildOf(&nerve));
    EXPECT_TRUE(innermost._IsChildOf(&nerve));
    EXPECT_TRUE(innermost._IsChildOf(&inner));
    EXPECT_FALSE(nerve._IsChildOf(&inner));
    EXPECT_FALSE(inner._IsChildOf(&innermost));
    EXPECT_FALSE(inner._IsChildOf(&inner));
}

}  // namespace
