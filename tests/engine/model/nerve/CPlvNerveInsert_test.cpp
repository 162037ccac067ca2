/*
 * Checks how a map takes in new topics and items and lets them go again: the place and kind that
 * each insertion type yields, the calls that are turned down, and who owns an item once it is
 * removed. Each test starts from the tree H(C A(A1) B), which the fixture's constructor builds,
 * and shapes are compared as text. The text box kind registered for the fixture's lifetime reads a
 * static flag, so a test can switch failure on after the tree has been built with working boxes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvViewContainer.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// The main text box of these tests can be told to refuse its initialisation, which
// makes the initialisation of a new topic fail after it was placed in the tree.
class RefusingTextBox : public TestSoma {
public:
    RefusingTextBox() : TestSoma(PLVCTRLID_TEXTBOX) {}
    bool _InitCtrl(CPlvRootNerveCtx*, IKwzParameterSet*) override { return !s_refuse; }
    // Static because the registered maker creates the boxes, so a test holds no instance on which
    // it could set the flag.
    static inline bool s_refuse = false;
};

// Puts RefusingTextBox in the text box's place for as long as it lives, and whatever had
// the place back after: the other tests of the program make real text boxes.
class RefusingTextBoxKind {
public:
    RefusingTextBoxKind() : m_previous(PLVCTRLINFO::_Lookup(PLVCTRLID_TEXTBOX))
    {
        // The former entry leaves before the new one comes in, since both carry the same control
        // ID.
        PLVCTRLINFO::_Unregister(m_previous);
        EXPECT_TRUE(PLVCTRLINFO::_Register(&s_info));
    }
    // A copy would run the destructor a second time and so unregister and restore the kinds twice.
    RefusingTextBoxKind(const RefusingTextBoxKind&) = delete;
    RefusingTextBoxKind& operator=(const RefusingTextBoxKind&) = delete;
    ~RefusingTextBoxKind()
    {
        PLVCTRLINFO::_Unregister(&s_info);
        // Null means that no text box kind was registered before, so there is nothing to put back.
        if (m_previous != nullptr)
            PLVCTRLINFO::_Register(m_previous);
    }

private:
    static inline const PLVCTRLINFO s_info =
        PlvMakeCtrlInfo(PLVCTRLID_TEXTBOX, [](const PLVCTRLINFO*) -> CPlvCtrl* { return new RefusingTextBox; });
    const PLVCTRLINFO* m_previous;
};

class CountingDiagrams : public CPlvDiagrams {
public:
    bool _IsDiagramAlive(int) override { return false; }
    // Adds up the modes rather than the calls, so one release with mode 1 reads as 1.
    void _ReleaseDiagram(uint32_t mode) override { freed += mode; }
    IPresentObject* _GetDiagram(int) override { return nullptr; }
    void _SetDiagram(IPresentObject*, int) override {}
    uint32_t freed = 0;
};

class CountedItem : public TestSoma {
public:
    explicit CountedItem(uint32_t id) : TestSoma(id) {}
    CPlvDiagrams* _GetDiagrams() override { return &diagrams; }
    CountingDiagrams diagrams;
};

class Views : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return count; }
    IPlvMapView* _GetViewAt(int32_t) override { return nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
    int32_t count = 1;
};

// The refusing text box is in place before the map makes its central topic.
class InsertTest : public ::testing::Test, public RefusingTextBoxKind, public TopicMap {
protected:
    InsertTest()
    {
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        a1 = Add(a, 2, "A1");
        c = Add(head, 1, "C", PLVNEURON_KIND_CALLOUT);
        // The refusal tests expect update flags of 0, so what building the tree left behind has to
        // be settled first.
        Settle();
    }
    // The flag outlives the fixture; left set, it would make the next test's own topics fail.
    ~InsertTest() override { RefusingTextBox::s_refuse = false; }

    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* a1 = nullptr;
    CPlvNeuron* c = nullptr;
};

TEST_F(InsertTest, NewTopicIsPlacedByItsType)
{
    // Types 1 and 2 give the first and last child of the base, 3 its next sibling, 4 a floating
    // topic and 5 a callout. The central topic has no siblings, so type 3 on H gives its last
    // child instead.
    struct Case {
        int type;
        const char* base;
        const char* expected;
        uint32_t kind;
    } cases[] = {
        {1, "A", "H(C A(N A1) B)", PLVNEURON_KIND_TOPIC},    {2, "A", "H(C A(A1 N) B)", PLVNEURON_KIND_TOPIC},
        {3, "A", "H(C A(A1) N B)", PLVNEURON_KIND_TOPIC},    {3, "H", "H(C A(A1) B N)", PLVNEURON_KIND_TOPIC},
        {4, "H", "H(C N A(A1) B)", PLVNEURON_KIND_FLOATING}, {5, "A", "H(C A(N A1) B)", PLVNEURON_KIND_CALLOUT},
    };
    std::map<std::string, CPlvNeuron*> byName{{"H", head}, {"A", a}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + " " + k.base);
        // Settled in each round so that the flags checked below come from this insertion and not
        // from the previous deletion.
        Settle();
        CPlvNeuron* topic = nerve._InsertNewNeuron(byName[k.base], k.type, nullptr);
        ASSERT_NE(topic, nullptr);
        names[topic] = "N";
        EXPECT_EQ(Shape(), k.expected);
        EXPECT_EQ(topic->_GetKindNeuron(), k.kind);
        EXPECT_EQ(topic->_GetParentNerve(), &nerve);
        EXPECT_EQ(nerve._GetUpdateFlags(), PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING);
        if (k.type == 5) {
            EXPECT_GE(topic->_GetNeuronCatalog(), 7u);
        }
        // Takes N out again because each expected shape assumes the starting tree; a failure here
        // ends the test, as later rows would compare against a wrong tree.
        ASSERT_TRUE(nerve._DeleteNeuron(nullptr, topic, 1, nullptr));
    }
}

TEST_F(InsertTest, RefusedPlacesCreateNothing)
{
    EXPECT_EQ(nerve._InsertNewNeuron(a, 4, nullptr), nullptr) << "floating topics belong to the central topic";
    EXPECT_EQ(nerve._InsertNewNeuron(a, 6, nullptr), nullptr);
    EXPECT_EQ(nerve._InsertNewNeuron(nullptr, 1, nullptr), nullptr);
    EXPECT_EQ(Shape(), "H(C A(A1) B)");
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);
}

TEST_F(InsertTest, FailedInitialisationTakesTheTopicOutBeforeDestroyingIt)
{
    RefusingTextBox::s_refuse = true;
    EXPECT_EQ(nerve._InsertNewNeuron(a, 2, nullptr), nullptr);
    EXPECT_EQ(Shape(), "H(C A(A1) B)");
    // H, A, B, A1 and C make five; a sixth would be the failed topic still counted.
    EXPECT_EQ(TheTree()._GetNeuronCount(), 5u);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);
    // Walking the map visits only live topics (the sanitizer sees any destroyed one).
    for (auto it = TheTree().pre_order_begin(); it != TheTree().pre_order_end(); ++it) {
        if (*it != nullptr) {
            EXPECT_NE(Name(*it), "?");
        }
    }
}

TEST_F(InsertTest, ItemsGoInAfterTheirPredecessor)
{
    auto* first = new TestSoma(PLVCTRLID_NOTE);
    // A null predecessor means the front. The list grows from (first) to (second, first) and then,
    // with third placed after second, to (second, third, first); positions count from 1.
    nerve._InsertSubSoma(Ctx(), a, nullptr, first);
    auto* second = new TestSoma(PLVCTRLID_LABEL);
    nerve._InsertSubSoma(Ctx(), a, nullptr, second);
    auto* third = new TestSoma(PLVCTRLID_HYPERLINK);
    nerve._InsertSubSoma(Ctx(), a, second, third);
    EXPECT_EQ(a->_GetSomaAt(1), second);
    EXPECT_EQ(a->_GetSomaAt(2), third);
    EXPECT_EQ(a->_GetSomaAt(3), first);
    EXPECT_EQ(third->_GetParentNeuron(), a);
    EXPECT_EQ(a->_GetInvalidFlags() & 0x3u, 0x3u);
    EXPECT_EQ(nerve._GetUpdateFlags() & PLVNERVE_UPDATE_REMAPPING, PLVNERVE_UPDATE_REMAPPING);

    // An item that is not the topic's own is no place to insert after.
    TestSoma stranger(PLVCTRLID_NOTE);
    // Both items live on the stack, so the topic must not take ownership of the refused one.
    TestSoma refused(PLVCTRLID_NOTE);
    nerve._InsertSubSoma(Ctx(), a, &stranger, &refused);
    EXPECT_EQ(a->_GetSomaListCount(), 3);
}

TEST_F(InsertTest, DeletingItemsDestroysOrDetachesByMode)
{
    Views views;
    viewSlot.target = &views;
    auto* kept = new CountedItem(PLVCTRLID_NOTE);
    auto* doomed = new CountedItem(PLVCTRLID_LABEL);
    nerve._InsertSubSoma(Ctx(), a, nullptr, kept);
    nerve._InsertSubSoma(Ctx(), a, nullptr, doomed);

    // The item inserted last stands at position 1, so this removes doomed. Mode 4 destroys it, and
    // kept moves up to position 1.
    nerve._DeleteSoma(CPlvNervePos(&nerve, a, 1), 1, 4);
    EXPECT_EQ(a->_GetSomaListCount(), 1);
    EXPECT_EQ(a->_GetSomaAt(1), kept);

    // Mode 1 only detaches: the item releases its diagrams and then belongs to the test, which
    // deletes it.
    nerve._DeleteSoma(CPlvNervePos(&nerve, a, 1), 1, 1);
    EXPECT_EQ(a->_GetSomaListCount(), 0);
    EXPECT_EQ(kept->diagrams.freed, 1u) << "the sheet has a view";
    delete kept;
    viewSlot.target = nullptr;
}

TEST_F(InsertTest, PresentShapeChangesOnlyWhenDifferent)
{
    a->_SetInvalidFlags(0, false);
    nerve._ChangeNeuronPresentShapeID(a, 0, a->_GetPresentShapeID(0));
    EXPECT_EQ(a->_GetInvalidFlags(), 0u);
    nerve._ChangeNeuronPresentShapeID(a, 1, 42);
    EXPECT_EQ(a->_GetPresentShapeID(1), 42u);
    EXPECT_TRUE(a->_HasInvalidMap());
}

}  // namespace
