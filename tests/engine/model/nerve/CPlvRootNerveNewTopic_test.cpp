// A topic inserted alone into a map whose links were up to date is linked alone: the
// state it leaves (topic numbers and chain, control chain with ids, list chain with ids,
// note numbers, outline numbers) must be what a pass over the whole map computes, at every
// kind of place; any other change pending makes the pass link the whole map.
#include "engine/model/nerve/CPlvRootNerve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzClock.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// A code no text holds: kept in the control-code mask by a pass that links the new topic
// alone, cleared by a pass over the whole map, which gathers the mask afresh.
constexpr uint32_t kProbeCode = 1u << 31;

// Insertion types of _InsertNewNeuron.
constexpr int kFirstChild = 1;
constexpr int kLastChild = 2;
constexpr int kNextSibling = 3;
constexpr int kFloating = 4;
constexpr int kCallout = 5;

// H(F A(A1 A2(A21)) B(K B1) Z(Z1)), F floating, K a callout, with notes on A1, B and Z1
// and a plain item on B, so that the controls and lists around a new topic are not only
// titles (a topic added after Z1 follows a topic with two lists).
class NewTopicLinkTest : public ::testing::Test, public TopicMap {
public:
    NewTopicLinkTest()
    {
        shape._Init(0);
        shape._SetStartNumber(1);
        a = Insert(head, kLastChild, "A");
        a1 = Insert(a, kLastChild, "A1");
        a2 = Insert(a, kLastChild, "A2");
        a21 = Insert(a2, kLastChild, "A21");
        b = Insert(head, kLastChild, "B");
        b1 = Insert(b, kLastChild, "B1");
        callout = Insert(b, kCallout, "K");
        floating = Insert(head, kFloating, "F");
        z = Insert(head, kLastChild, "Z");
        z1 = Insert(z, kLastChild, "Z1");
        AttachNote(a1);
        AttachNote(b);
        AttachNote(z1);
        nerve._InsertSubSoma(Ctx(), b, nullptr, new TestSoma(PLVCTRLID_LABEL));
        Settle();
    }

    CPlvNeuron* Insert(CPlvNeuron* base, int type, const std::string& name)
    {
        CPlvNeuron* topic = nerve._InsertNewNeuron(base, type, nullptr);
        EXPECT_NE(topic, nullptr) << name;
        names[topic] = name;
        return topic;
    }

    void AttachNote(CPlvNeuron* topic)
    {
        auto* note = new CPlvSomaNote;
        ASSERT_TRUE(note->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), topic, nullptr, note);
    }

    // The link pass that the map owes, with the probe in the mask; answers whether the
    // pass linked the new topic alone.
    bool LinkOwed()
    {
        Ctx()->m_ctrlCodeMask |= kProbeCode;
        EXPECT_NE(nerve._UpdateLink(), nullptr);
        const bool alone = (Ctx()->m_ctrlCodeMask & kProbeCode) != 0;
        Ctx()->m_ctrlCodeMask &= ~kProbeCode;
        return alone;
    }

    // A pass over the whole map.
    void LinkWhole()
    {
        nerve._AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING, 0, Ctx());
        nerve._UpdateLink();
    }

    // What the link pass computes, one line for each topic, control and list in chain
    // order, then the map's control-code mask and pending bits.
    std::vector<std::string> LinkState()
    {
        std::vector<std::string> out;
        CPlvNeuron* previous = nullptr;
        for (auto it = TheTree().pre_order_begin(); it != TheTree().pre_order_end(); ++it) {
            CPlvNeuron* topic = *it;
            if (topic == nullptr)
                continue;
            if (previous != nullptr && previous->_GetNext() != topic)
                out.push_back(Name(previous) + " is not chained to " + Name(topic));
            out.push_back("topic " + Name(topic) + " #" + std::to_string(topic->_GetNeuronID()) +
                          (topic->_GetInstUUID() == _GUID{} ? " no guid" : "") + " level " +
                          std::to_string(topic->_GetOutlineLevel()) + "." + std::to_string(topic->_GetLevNumber()));
            previous = topic;
        }
        if (previous != nullptr && previous->_GetNext() != nullptr)
            out.push_back("the last topic has a next one");
        CPlvCtrl* before = nullptr;
        for (CPlvCtrl* ctrl = Ctx()->m_linkHead; ctrl != nullptr; before = ctrl, ctrl = ctrl->_GetChainNext()) {
            std::string line = "ctrl " + Name(ctrl->_GetOwnerNeuron()) + ":" + std::to_string(ctrl->_GetCtrlID()) +
                               " id " + std::to_string(ctrl->_GetItemID()) + " serial " +
                               std::to_string(ctrl->_GetCtrlSerial());
            if (auto* note = dynamic_cast<CPlvSomaNote*>(ctrl))
                line += " note " + std::to_string(note->_GetNoteID());
            if (ctrl->_GetChainPrev() != before)
                line += " bad prev";
            out.push_back(line);
        }
        if (Ctx()->m_linkTail != before)
            out.push_back("the chain's tail is not its last control");
        CPlvList* last = nullptr;
        for (CPlvList* list = head->_GetMainTextList(); list != nullptr; last = list, list = list->_GetNextList()) {
            CPlvCtrl* holder = list->_GetParentCtrl();
            out.push_back("list " + Name(holder != nullptr ? holder->_GetOwnerNeuron() : nullptr) + " #" +
                          std::to_string(list->_GetListID()) + (list->_GetPrevList() != last ? " bad prev" : "") +
                          (list->_GetListUUID() == _GUID{} ? " no guid" : ""));
        }
        out.push_back("codes " + std::to_string(Ctx()->m_ctrlCodeMask) + " pending " +
                      std::to_string(nerve._GetUpdateFlags()));
        return out;
    }

    ParaShapeEnv env;
    CPlvNumberingShape shape;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* a1 = nullptr;
    CPlvNeuron* a2 = nullptr;
    CPlvNeuron* a21 = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* b1 = nullptr;
    CPlvNeuron* callout = nullptr;
    CPlvNeuron* floating = nullptr;
    CPlvNeuron* z = nullptr;
    CPlvNeuron* z1 = nullptr;
};

struct Place {
    const char* what;
    const char* base;
    int type;
};

// First and last child, deep leaf, main topic, beside a callout, a callout, a floating
// topic, and the last topic of the map, which has no topic, control or list after it.
constexpr Place kPlaces[] = {
    {"first child of a main topic", "A", kFirstChild},
    {"last child of a main topic", "A", kLastChild},
    {"deep leaf", "A21", kLastChild},
    {"main topic", "A", kNextSibling},
    {"child of a callout's parent", "B", kFirstChild},
    {"callout", "B", kCallout},
    {"floating topic", "H", kFloating},
    {"last topic of the map", "Z1", kLastChild},
};

TEST_F(NewTopicLinkTest, NewTopicAloneLinksAsTheWholeMap)
{
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.what);
        CPlvNeuron* base = nullptr;
        for (const auto& [topic, name] : names)
            base = name == place.base ? const_cast<CPlvNeuron*>(topic) : base;
        CPlvNeuron* topic = Insert(base, place.type, "N");
        ASSERT_NE(topic, nullptr);
        EXPECT_TRUE(LinkOwed());
        const std::vector<std::string> alone = LinkState();
        LinkWhole();
        EXPECT_EQ(alone, LinkState());
        ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), topic, 1, nullptr));
        Settle();
    }
}

TEST_F(NewTopicLinkTest, OutlineNumbersTheNewTopicAsTheWholeMap)
{
    head->_SetOutline(true);
    head->_SetOutlineDepth(2);
    ASSERT_TRUE(head->_SetOutlineShape(&shape));
    LinkWhole();
    Settle();
    for (const Place& place :
         {Place{"first child of a main topic", "A", kFirstChild}, Place{"main topic", "A", kNextSibling}}) {
        SCOPED_TRACE(place.what);
        CPlvNeuron* topic = Insert(a, place.type, "N");
        EXPECT_TRUE(LinkOwed());
        const std::vector<std::string> alone = LinkState();
        LinkWhole();
        EXPECT_EQ(alone, LinkState());
        EXPECT_GT(topic->_GetOutlineLevel(), 0);
        ASSERT_TRUE(nerve._DeleteNeuron(Ctx(), topic, 1, nullptr));
        Settle();
    }
}

TEST_F(NewTopicLinkTest, OtherChangesLinkTheWholeMap)
{
    struct Change {
        const char* what;
        void (*make)(NewTopicLinkTest&, CPlvNeuron* added);
    } changes[] = {
        {"a second new topic", [](NewTopicLinkTest& t, CPlvNeuron*) { t.Insert(t.z, kFirstChild, "M"); }},
        {"an item on another topic",
         [](NewTopicLinkTest& t, CPlvNeuron*) {
             t.nerve._InsertSubSoma(t.Ctx(), t.a2, nullptr, new TestSoma(PLVCTRLID_LABEL));
         }},
        {"topic GUIDs cleared", [](NewTopicLinkTest& t, CPlvNeuron*) { t.nerve._ClearNeuronInstIDs(); }},
        // Without a context the deletion asks for no update, and the topic is freed.
        {"the new topic deleted again",
         [](NewTopicLinkTest& t, CPlvNeuron* added) { t.nerve._DeleteNeuron(nullptr, added, 1, nullptr); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make(*this, Insert(a, kFirstChild, "N"));
        EXPECT_FALSE(LinkOwed());
        const std::vector<std::string> whole = LinkState();
        LinkWhole();
        EXPECT_EQ(whole, LinkState());
        Settle();
    }
}

TEST_F(NewTopicLinkTest, TopicInsertedWhileAPassWasDueLinksTheWholeMap)
{
    nerve._Remap(0, nullptr);
    Insert(a, kFirstChild, "N");
    EXPECT_FALSE(LinkOwed());
}

// The clock the generated ids start from, stood still.
int64_t StillClock()
{
    return 488809011;
}

// A topic linked alone checks its new id against every control of the map, also when an
// id was written into the chain since the last pass: here the very id the generator
// gives next, written after a first topic was linked alone.
TEST_F(NewTopicLinkTest, ANewTopicMissesAnIdWrittenIntoTheChainSinceTheLastPass)
{
    Insert(a, kLastChild, "N1");
    ASSERT_TRUE(LinkOwed());
    CPlvNeuron* topic = Insert(a, kLastChild, "N2");
    const KwzClockFunction previous = KwzSetClock(&StillClock);
    PlvResetGeneratedID();
    const uint32_t next = PlvGenerateID();
    PlvResetGeneratedID();
    b1->_SetItemID(next | PLVCTRL_ID_LINKED);
    EXPECT_TRUE(LinkOwed());
    EXPECT_NE(topic->_GetItemID() & PLVCTRL_ID_MASK, next);
    EXPECT_TRUE(PlvIsAssignedID(topic->_GetItemID()));
    KwzSetClock(previous);
    PlvResetGeneratedID();
}

}  // namespace
