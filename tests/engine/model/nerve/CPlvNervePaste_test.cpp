// Pasting branches and items between two maps: relationships re-targeted to the copies
// of their ends, callout topics cloned with their owners, outline numberings duplicated,
// the copy records the paste leaves for undo, exact map copies, branches deeper than a
// map may nest refused (measured without recursion), and pasted callouts tied to a
// relationship or boundary with their undo step.
#include "engine/model/nerve/CPlvNerve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/nerve/CCoEditInsertTopic.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaLabel.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "foundation/KwzCharClass.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/support/PlvSmallStack.h"

namespace {

using Copies = std::vector<CPlvNerve::COPYNEURON>;
using Relations = std::vector<CPlvNerve::COPYRELATIONSHIPITEM>;

// Compares with a value-initialised GUID, which is how these tests recognise a topic or an end
// that has no identity.
bool IsNull(const _GUID& guid)
{
    return PlvIsEqualGUID(guid, _GUID{});
}

// The present engine the maps draw with, set up before them and gone after them.
struct PresentSetup {
    // Declared before the engine scope that points to it, so the designer is built first and
    // destroyed last.
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
};

// A source map H(A(B) X) whose topics have GUIDs, and an empty target map.
struct PasteMaps {
    PasteMaps()
    {
        a = source.Add(source.head, 2, "A");
        b = source.Add(a, 2, "B");
        x = source.Add(source.head, 2, "X");
        source.Settle();
        target.Settle();
    }
    PasteMaps(const PasteMaps&) = delete;
    PasteMaps& operator=(const PasteMaps&) = delete;
    // The vector holds plain entries whose edit records need an explicit release. Releasing resets
    // the pointers but keeps the entries, so a test may already have done it before this runs.
    ~PasteMaps() { CPlvNerve::_ReleaseCopyNeuronCoEdit(&copies); }

    // The end is stored as the GUID of the other topic, not as a pointer, which is why pasting has
    // to translate it. Each new item goes to the front of its topic, so the latest relationship
    // comes first.
    CPlvSomaRelationship* Relate(CPlvNeuron* from, CPlvNeuron* to)
    {
        auto* relationship = new CPlvSomaRelationship;
        source.nerve._InsertSubSoma(source.Ctx(), from, nullptr, relationship);
        relationship->_SetEndNeuronUUID(to->_GetInstUUID());
        return relationship;
    }

    // The first relationship item of a topic.
    static CPlvSomaRelationship* RelationshipOf(CPlvNeuron* topic)
    {
        // The lookup by control ID is what makes the cast valid; a topic without a relationship
        // yields null.
        auto* item = topic->_GetSoma(PLVCTRLID_RELATIONSHIP);
        return item != nullptr ? static_cast<CPlvSomaRelationship*>(item->_GetSoma()) : nullptr;
    }

    // Pastes the source topic's branch as the last child of the target's central topic.
    bool Paste(CPlvNeuron* topic, uint32_t mode, uint32_t options = 0)
    {
        // The mode lives in the context and not in the call, so it is set just for this paste and
        // put back to 0 whether or not the paste succeeds. Mode 2 stands for pasting and mode 1
        // for dragging.
        target.Ctx()->_SetPasteMode(mode);
        // The 0 after the topic selects the topic with its branch; the item tests pass an item's
        // position there instead. Copies and relations are filled by the call and stay in the
        // fixture for the checks.
        const bool pasted = target.nerve._PasteNeuron(target.Ctx(), target.head, nullptr, &source.nerve, topic, 0,
                                                      options, nullptr, &copies, &relations, nullptr);
        target.Ctx()->_SetPasteMode(0);
        return pasted;
    }

    TopicMap source;
    TopicMap target;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* x = nullptr;
    Copies copies;
    Relations relations;
};

// The order of the bases matters: the present engine is constructed ahead of both maps and
// destroyed after them.
class PasteTest : public ::testing::Test, public PresentSetup, public PasteMaps {};

// A points to B and B to A, so both ends lie inside the pasted branch and must move to the copies.
// X stays outside: its GUID survives in the copied relationship when pasting and is cleared when
// dragging.
TEST_F(PasteTest, RelationshipsFollowTheCopiesOfTheirEnds)
{
    struct Case {
        const char* name;
        uint32_t mode;
        bool outsideKept;
        // Pasting gives the copies the map's masters, and records what they gave.
        uint16_t recorded;
    };
    const Case cases[] = {
        {"pasting", 2, true, COEDIT_NEURON_ID | COEDIT_BASE | COEDIT_MASTER_INFO},
        {"dragging", 1, false, COEDIT_NEURON_ID | COEDIT_BASE},
    };
    Relate(a, b);
    Relate(b, a);
    CPlvSomaRelationship* outside = Relate(b, x);
    // With no ID in the source, a nonzero ID in the copy can only have been given by the paste.
    outside->_SetItemID(0);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Released before the vector is cleared, because the release finds the records through its
        // entries. Clearing also makes indexes 0 and 1 belong to this row's copies.
        CPlvNerve::_ReleaseCopyNeuronCoEdit(&copies);
        copies.clear();
        relations.clear();
        ASSERT_TRUE(Paste(a, row.mode));
        // The branch has two topics, recorded parent first: index 0 is the copy of A and index 1
        // the copy of B.
        ASSERT_EQ(copies.size(), 2u);
        CPlvNeuron* copyA = copies[0].m_neuron;
        CPlvNeuron* copyB = copies[1].m_neuron;
        ASSERT_EQ(target.nerve._GetChildNeuron(copyA, 0, 0), copyB);
        EXPECT_FALSE(IsNull(copyA->_GetInstUUID()));
        EXPECT_FALSE(IsNull(copyB->_GetInstUUID()));
        EXPECT_FALSE(PlvIsEqualGUID(copyA->_GetInstUUID(), a->_GetInstUUID()));
        EXPECT_TRUE(PlvIsEqualGUID(RelationshipOf(copyA)->_GetEndNeuronUUID(), copyB->_GetInstUUID()));
        // B holds its relationship to X first, then the one to A.
        auto* outsideCopy = static_cast<CPlvSomaRelationship*>(copyB->_GetSomaAt(1)->_GetSoma());
        // Relate(b, x) ran after Relate(b, a) and put its item in front, so the relationship back
        // to A is at position 2, and the copy keeps that order.
        auto* backCopy = static_cast<CPlvSomaRelationship*>(copyB->_GetSomaAt(2)->_GetSoma());
        EXPECT_TRUE(PlvIsEqualGUID(backCopy->_GetEndNeuronUUID(), copyA->_GetInstUUID()));
        EXPECT_EQ(PlvIsEqualGUID(outsideCopy->_GetEndNeuronUUID(), x->_GetInstUUID()), row.outsideKept);
        EXPECT_EQ(IsNull(outsideCopy->_GetEndNeuronUUID()), !row.outsideKept);
        EXPECT_NE(outsideCopy->_GetItemID(), 0u);
        // The source keeps its own ends.
        EXPECT_TRUE(PlvIsEqualGUID(RelationshipOf(a)->_GetEndNeuronUUID(), b->_GetInstUUID()));

        // One record per copy, each copy numbered as the complement of its source.
        EXPECT_EQ(copies[0].m_base, target.head);
        EXPECT_EQ(copies[1].m_base, copyA);
        EXPECT_EQ(copyB->_GetNeuronID(), ~b->_GetNeuronID());
        ASSERT_NE(copies[1].m_coEdit, nullptr);
        EXPECT_EQ(copies[1].m_coEdit->_GetFlag(), row.recorded);
        // The backup keeps the source's ID as it was, while the copy itself carries the
        // complement; inverting the copy's ID leads back to the same number.
        EXPECT_EQ(copies[1].m_coEdit->_GetBackup()->m_neuronID, b->_GetNeuronID());
    }
    // After the release the entries are still there with null records, so the second release in
    // the fixture's destructor has nothing left to free.
    CPlvNerve::_ReleaseCopyNeuronCoEdit(&copies);
    EXPECT_EQ(copies[0].m_coEdit, nullptr);
    EXPECT_EQ(copies.size(), 2u);
}

// C is a child of the central topic and not of A; only the callout item on A leads to it. Pasting
// A must therefore bring along a topic from outside its branch, together with that topic's own
// child.
TEST_F(PasteTest, CalloutTopicsAreClonedUnderTheCentralTopic)
{
    CPlvNeuron* note = source.Add(source.head, 1, "C", PLVNEURON_KIND_CALLOUT);
    auto* callout = new CPlvSomaCallout;
    ASSERT_TRUE(callout->_InitCtrl(source.Ctx(), nullptr));
    source.nerve._InsertSubSoma(source.Ctx(), a, nullptr, callout);
    // The tie has two directions: the item names the topic by GUID, and the topic points back to
    // the item. Both are set here, and both are checked on the copies.
    callout->_SetCalloutUUID(note->_GetInstUUID());
    note->_SetRootCalloutLink(callout);
    CPlvNeuron* noteChild = source.Add(note, 2, "C1");
    const _GUID noteUUID = note->_GetInstUUID();

    ASSERT_TRUE(Paste(a, 2));
    // The cloned callout topic comes first under the target's central topic, and the copy of A
    // follows as its next sibling.
    CPlvNeuron* copyNote = target.nerve._GetChildNeuron(target.head, 0, 0);
    ASSERT_NE(copyNote, nullptr);
    CPlvNeuron* copyA = target.nerve._GetSiblingNextNeuron(copyNote);
    ASSERT_NE(copyA, nullptr);
    EXPECT_EQ(copyNote->_GetKindNeuron(), PLVNEURON_KIND_CALLOUT);
    EXPECT_FALSE(IsNull(copyNote->_GetInstUUID()));
    EXPECT_FALSE(PlvIsEqualGUID(copyNote->_GetInstUUID(), noteUUID));
    auto* copyCallout = static_cast<CPlvSomaCallout*>(copyA->_GetSoma(PLVCTRLID_CALLOUT)->_GetSoma());
    EXPECT_TRUE(PlvIsEqualGUID(copyCallout->_GetCalloutUUID(), copyNote->_GetInstUUID()));
    EXPECT_EQ(copyNote->_GetRootCalloutLink(), copyCallout);
    EXPECT_EQ(target.nerve._GetChildNeuronCount(copyNote, 0), 1);
    // Together with the count of 1 this shows that the clone has a child of its own and did not
    // take over C1 from the source.
    EXPECT_NE(target.nerve._GetChildNeuron(copyNote, 0, 0), noteChild);
    // The source's callout keeps its topic, which is marked as cloned.
    EXPECT_TRUE(PlvIsEqualGUID(note->_GetInstUUID(), noteUUID));
    // Looks the topic up through the item, so it would fail if the paste had led the source's item
    // to the clone.
    EXPECT_EQ(callout->_GetCalloutNeuron(), note);
    EXPECT_TRUE(note->_GetRepeatClone());
}

// A and B share one numbering entry, O and O1 another. The copies must share in the same pattern
// but with new entries: one for the copies of A and B, a different one for the copies of O and O1.
TEST_F(PasteTest, OutlineTopicsGetNumberingsOfTheirOwn)
{
    ParaShapeEnv env;
    CPlvNumberingShape shape;
    shape._Init(0);
    shape._SetStartNumber(3);
    CPlvNeuron* inner = source.Add(b, 2, "O");
    CPlvNeuron* below = source.Add(inner, 2, "O1");
    a->_SetOutline(true);
    ASSERT_TRUE(a->_SetOutlineShape(&shape));
    // Sharing means having the same shape ID; B gets no shape of its own, and O1 is tied to O in
    // the same way below.
    b->_SetOutlineShapeID(a->_GetOutlineShapeID());
    inner->_SetOutline(true);
    // The second numbering starts at 5 instead of 3, so the start number tells which of the two a
    // copied entry came from.
    shape._SetStartNumber(5);
    ASSERT_TRUE(inner->_SetOutlineShape(&shape));
    below->_SetOutlineShapeID(inner->_GetOutlineShapeID());

    ASSERT_TRUE(Paste(a, 2));
    CPlvNeuron* copyA = copies[0].m_neuron;
    CPlvNeuron* copyB = copies[1].m_neuron;
    // Only the copies of the top topic's own children are recorded.
    ASSERT_EQ(copies.size(), 2u);
    // O and O1 lie too deep to be recorded, so their copies are reached through the tree.
    CPlvNeuron* copyInner = target.nerve._GetChildNeuron(copyB, 0, 0);
    ASSERT_NE(copyInner, nullptr);
    CPlvNeuron* copyBelow = target.nerve._GetChildNeuron(copyInner, 0, 0);
    ASSERT_NE(copyBelow, nullptr);
    EXPECT_NE(copyA->_GetOutlineShapeID(), a->_GetOutlineShapeID());
    EXPECT_EQ(copyB->_GetOutlineShapeID(), copyA->_GetOutlineShapeID());
    EXPECT_NE(copyInner->_GetOutlineShapeID(), inner->_GetOutlineShapeID());
    EXPECT_NE(copyInner->_GetOutlineShapeID(), copyA->_GetOutlineShapeID());
    EXPECT_EQ(copyBelow->_GetOutlineShapeID(), copyInner->_GetOutlineShapeID());
    EXPECT_EQ(copyInner->_GetOutlineShape()->_GetStartNumber(), 5u);
    // Each new entry is named after its topic.
    EXPECT_TRUE(PlvIsEqualGUID(copyA->_GetOutlineShape()->_GetGUID(), copyA->_GetInstUUID()) ||
                IsNull(copyA->_GetInstUUID()));
    EXPECT_FALSE(IsNull(copyA->_GetOutlineShape()->_GetGUID()));
    // The source keeps its entries.
    EXPECT_EQ(b->_GetOutlineShapeID(), a->_GetOutlineShapeID());
}

// A pasted label takes the place of the label that is there, a relationship cannot be pasted on
// its own, and the pictures-only option refuses a label but lets a topic pass without pasting it.
TEST_F(PasteTest, ItemsReplaceTheirKindOrAreRefused)
{
    auto* label = new CPlvSomaLabel;
    label->_SetText(L"from the source");
    source.nerve._InsertSubSoma(source.Ctx(), a, nullptr, label);
    auto* old = new CPlvSomaLabel;
    old->_SetText(L"old");
    target.nerve._InsertSubSoma(target.Ctx(), target.head, nullptr, old);
    Relate(a, b);

    int32_t index = -1;
    // A nonzero position selects one item of A instead of its branch. The last argument receives
    // the position where the pasted item ended up.
    ASSERT_TRUE(target.nerve._PasteNeuron(target.Ctx(), target.head, nullptr, &source.nerve, a,
                                          a->_FindSomaComponentPos(label), 0, nullptr, nullptr, nullptr, &index));
    EXPECT_EQ(target.head->_GetSomaCount(PLVCTRLID_LABEL), 1);
    EXPECT_EQ(std::wstring(target.head->_GetSomaAt(index)->_GetText()), L"from the source");
    // While pasting, the sheet's editing controller removes the replaced item, as a step
    // that can be undone.
    TestMarker marker;
    MarkerViews views;
    views.view.marker = &marker;
    // The map reaches the editing controller through this slot. The views are local to the test,
    // so the slot is emptied again after the paste.
    target.viewSlot.target = &views;
    target.Ctx()->_SetPasteMode(2);
    ASSERT_TRUE(target.nerve._PasteNeuron(target.Ctx(), target.head, nullptr, &source.nerve, a,
                                          a->_FindSomaComponentPos(label), 0, nullptr, nullptr, nullptr, nullptr));
    target.Ctx()->_SetPasteMode(0);
    target.viewSlot.target = nullptr;
    EXPECT_EQ(marker.deletedSomas, 1);
    // The item replaced this time is the label pasted just before, so its position is the one that
    // the first paste reported.
    EXPECT_EQ(marker.deletedIndex, index);

    const int32_t relationship = a->_FindSomaComponentPos(RelationshipOf(a));
    EXPECT_FALSE(target.nerve._PasteNeuron(target.Ctx(), target.head, nullptr, &source.nerve, a, relationship, 0,
                                           nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(target.nerve._PasteNeuron(target.Ctx(), target.head, nullptr, &source.nerve, a,
                                           a->_FindSomaComponentPos(label), PLVPASTE_PICTURES_ONLY, nullptr, nullptr,
                                           nullptr, nullptr));
    // Only pictures: a topic pastes nothing, and that is no failure.
    const int64_t children = target.nerve._GetChildNeuronCount(target.head, 0);
    // Unlike the label above, which gives false, a topic gives true here, so the unchanged child
    // count is what shows that nothing was pasted.
    EXPECT_TRUE(Paste(a, 2, PLVPASTE_PICTURES_ONLY));
    EXPECT_EQ(target.nerve._GetChildNeuronCount(target.head, 0), children);
}

// Only the top of the pasted branch may stay floating. A keeps its kind, while F below it becomes
// an ordinary topic and loses its offsets of 300 and -200, since it is now placed by its parent.
TEST_F(PasteTest, FloatingChildrenBecomeOrdinaryTopics)
{
    CPlvNeuron* floating = source.Add(a, 2, "F", PLVNEURON_KIND_FLOATING);
    floating->_SetHorzLocalOffset(300);
    floating->_SetVertLocalOffset(-200);
    a->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    ASSERT_TRUE(Paste(a, 2));
    CPlvNeuron* copyA = copies[0].m_neuron;
    // F was added to A after B, so the records run A, B, F and its copy has index 2.
    CPlvNeuron* copyF = copies[2].m_neuron;
    EXPECT_EQ(copyA->_GetKindNeuron(), PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(copyF->_GetKindNeuron(), PLVNEURON_KIND_TOPIC);
    EXPECT_EQ(copyF->_GetHorzLocalOffset(), 0);
    EXPECT_EQ(copyF->_GetVertLocalOffset(), 0);
    EXPECT_EQ(copyF->_GetParentNeuron(), copyA);
}

TEST_F(PasteTest, MapCopyKeepsIdentitiesAndCopyingItselfChangesNothing)
{
    Relate(a, b);
    RelationshipOf(a)->_SetItemID(4242);
    const std::string shape = source.Shape();
    CPlvRootNerve* root = source.Ctx()->_GetRootNerve();
    // Source and destination are the same map: the call must succeed while the shape and even the
    // central topic object stay as they were.
    ASSERT_TRUE(root->_CopyMapFrom(source.Ctx(), root));
    EXPECT_EQ(source.Shape(), shape);
    EXPECT_EQ(source.nerve._GetHeadNeuron(), source.head);

    // The map itself gets a new GUID, but its topics keep theirs. Pasting a branch does the
    // opposite for topics and gives the copies new GUIDs.
    const _GUID before = target.nerve._GetInstUUID();
    ASSERT_TRUE(target.nerve._CopyMapFrom(target.Ctx(), &source.nerve));
    EXPECT_FALSE(PlvIsEqualGUID(target.nerve._GetInstUUID(), before));
    // The fixture's pointer was set before the copy, so the central topic is asked for anew.
    CPlvNeuron* head = target.nerve._GetHeadNeuron();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(PlvIsEqualGUID(head->_GetInstUUID(), source.head->_GetInstUUID()));
    CPlvNeuron* copyA = target.nerve._GetNeuronWithInstID(a->_GetInstUUID());
    ASSERT_NE(copyA, nullptr);
    EXPECT_NE(copyA, a);
    // An exact copy keeps the item's ID, so 4242 must come back unchanged.
    EXPECT_EQ(RelationshipOf(copyA)->_GetItemID(), 4242u);
    EXPECT_NE(target.nerve._GetNeuronWithInstID(b->_GetInstUUID()), nullptr);
    EXPECT_NE(target.nerve._GetNeuronWithInstID(x->_GetInstUUID()), nullptr);
    // Equal counts show that no topic of the target's earlier tree was left over and none was
    // copied twice.
    EXPECT_EQ(target.TheTree()._GetNeuronCount(), source.TheTree()._GetNeuronCount());
}

TEST_F(PasteTest, ABranchDeeperThanAMapMayNestIsRefusedWithoutRecursion)
{
    // Maps of their own, so that the deep branch is also measured and freed on the small
    // stack. No map may nest that deep: the paste measures the branch and copies nothing.
    PlvOnSmallStack([] {
        PasteMaps deep;
        CPlvNeuron* deepest = deep.b;
        // Each round hangs one topic below the last, so the branch is a single chain: A, B and
        // then kPlvDeeperThanSmallStack further levels.
        for (int i = 0; i < kPlvDeeperThanSmallStack; ++i)
            deepest = deep.source.Add(deepest, 2, "");
        const std::size_t count = deep.target.TheTree()._GetNeuronCount();
        // Empties the last error first, so the key found afterwards must come from this paste.
        PlvSetErrorMesgID("", "");
        EXPECT_FALSE(deep.Paste(deep.a, 2));
        // No record and an unchanged topic count mean that the refusal came before anything was
        // copied, with no half-pasted branch left in the target.
        EXPECT_TRUE(deep.copies.empty());
        EXPECT_EQ(deep.target.TheTree()._GetNeuronCount(), count);
        EXPECT_EQ(PlvLastErrorMesgID().key, PLV_TOPIC_TOO_DEEP_KEY);
    });
}

// What the insertion steps were given, and how many are alive.
struct InsertStepState {
    bool refuseMaking = false;
    bool refuseInit = false;
    int alive = 0;
    CPlvNervePos position;
    uint32_t ctrlID = 0;
    uint32_t itemID = 0;
    _GUID calloutUUID{};
};
// Global because the maker is a plain function without arguments: steps are created inside the
// engine, and this is how a test steers them and sees what they received.
InsertStepState g_steps;

class InsertStep : public PlvTestUndoItem<IPlvUndoItemInsertSoma> {
public:
    // Constructor and destructor keep the number of living steps, which shows whether a refused
    // step was really freed.
    InsertStep() { ++g_steps.alive; }
    ~InsertStep() override { --g_steps.alive; }
    uint32_t GetTypeCode() override { return 0x696E7373; }
    // Stores its arguments even when it is told to refuse, so the tests can check what the step
    // was offered in both cases.
    bool _Init(IPlvMarker*, const CPlvNervePos& position, uint32_t ctrlID, IKwzParameterSet* set, uint32_t itemID,
               uint8_t, bool) override
    {
        g_steps.position = position;
        g_steps.ctrlID = ctrlID;
        g_steps.itemID = itemID;
        g_steps.calloutUUID = CKwzParameterSet(set, true).GetGUID(PLVCALLOUT_ITEM_NEURON);
        return !g_steps.refuseInit;
    }
    // The paste records no note.
    bool _InitNote(IPlvMarker*, const CPlvNervePos&, IKwzParameterSet*, uint32_t, uint8_t, const _GUID&) override
    {
        return false;
    }
};

IPlvUndoItemInsertSoma* MakeInsertStep()
{
    // Null tells the caller that no step could be made, which is a different failure from a step
    // whose _Init returns false.
    return g_steps.refuseMaking ? nullptr : new InsertStep;
}

// A target map whose central topic T holds a relationship R and a boundary, with its
// sheet's editing controller, and the undo maker installed.
class AttachCalloutTest : public PasteTest {
protected:
    AttachCalloutTest()
    {
        // The state is global and would otherwise carry over from the previous test.
        g_steps = InsertStepState();
        owner = target.Add(target.head, 2, "T");
        owner->_SetInstUUID(PlvCreateGUID());
        relationship = new CPlvSomaRelationship;
        target.nerve._InsertSubSoma(target.Ctx(), owner, nullptr, relationship);
        relationship->_SetItemID(77);
        boundary = new CPlvSomaBoundary;
        // Inserted after the relationship, so the owner holds the relationship at 1 and the
        // boundary at 2, and new callout items follow from position 3.
        target.nerve._InsertSubSoma(target.Ctx(), owner, relationship, boundary);
        marker.sheet = &facade;
        views.view.marker = &marker;
        target.viewSlot.target = &views;
    }
    // The views are members of this class and die before the maps of the base class, so the slot
    // must be emptied here or the target map would keep a dangling pointer.
    ~AttachCalloutTest() override { target.viewSlot.target = nullptr; }

    // The owner's callout items, in order.
    std::vector<CPlvSomaCallout*> Callouts()
    {
        std::vector<CPlvSomaCallout*> found;
        // Positions count from 1, and the loop ends at the first position that yields no item.
        for (int32_t position = 1; CPlvSomaComponent* item = owner->_GetSomaAt(position); ++position) {
            if (item->_GetCtrlID() == PLVCTRLID_CALLOUT)
                found.push_back(static_cast<CPlvSomaCallout*>(item->_GetSoma()));
        }
        return found;
    }

    PlvSomaUndoMaker::Scoped maker{PLVSOMAUNDOMAKER{MakeInsertStep}};
    TestSheet facade;
    TestMarker marker;
    MarkerViews views;
    CPlvNeuron* owner = nullptr;
    CPlvSomaRelationship* relationship = nullptr;
    CPlvSomaBoundary* boundary = nullptr;
};

TEST_F(AttachCalloutTest, CalloutItemsNameTheTopicAndWhatTheyCommentOn)
{
    CPlvNeuron* callout = target.Add(target.head, 2, "C", PLVNEURON_KIND_CALLOUT);
    // Takes the topic's identity away, so the attachment has to create a GUID before the item can
    // name the topic.
    callout->_SetInstUUID(_GUID{});
    ASSERT_TRUE(target.nerve._AttachCalloutToSoma(target.Ctx(), callout, relationship));
    ASSERT_TRUE(target.nerve._AttachCalloutToSoma(target.Ctx(), callout, boundary));
    const std::vector<CPlvSomaCallout*> made = Callouts();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(owner->_GetSomaAt(3), made[0]);
    EXPECT_FALSE(IsNull(callout->_GetInstUUID()));
    EXPECT_TRUE(PlvIsEqualGUID(made[0]->_GetCalloutUUID(), callout->_GetInstUUID()));
    EXPECT_EQ(made[0]->_GetConnectType(), PLVCALLOUT_CONNECT_RELATIONSHIP);
    // A relationship is named by two values, the GUID of the topic that holds it and its own item
    // ID, here 77.
    EXPECT_TRUE(PlvIsEqualGUID(made[0]->_GetConnectNeuronUUID(), owner->_GetInstUUID()));
    EXPECT_EQ(made[0]->_GetConnectSomaInstID(), 77u);
    EXPECT_EQ(relationship->GetCalloutCount(), 1);
    // A boundary is named by nothing but the topic that holds it.
    EXPECT_TRUE(IsNull(made[1]->_GetConnectNeuronUUID()));
    EXPECT_EQ(made[1]->_GetConnectSomaInstID(), 0u);
    EXPECT_EQ(g_steps.alive, 0);

    const int32_t items = owner->_GetSomaCount(0);
    auto* label = new CPlvSomaLabel;
    target.nerve._InsertSubSoma(target.Ctx(), owner, nullptr, label);
    // A label is neither a relationship nor a boundary, so it cannot carry a callout, and neither
    // can null. The count below grows by one for the label itself and by nothing else.
    EXPECT_FALSE(target.nerve._AttachCalloutToSoma(target.Ctx(), callout, label));
    EXPECT_FALSE(target.nerve._AttachCalloutToSoma(target.Ctx(), callout, nullptr));
    EXPECT_EQ(owner->_GetSomaCount(0), items + 1);
}

TEST_F(AttachCalloutTest, TheNewCalloutIsOneUndoStep)
{
    struct Case {
        const char* name;
        bool refuseMaking;
        bool refuseInit;
        bool refuseAdding;
        bool attached;
        int trims;
    };
    // A false result does not mean that the callout item is missing, only that its step was not
    // recorded. The undo list is trimmed once when no step can be made or the step refuses, but
    // not when the manager refuses it.
    const Case cases[] = {
        {"recorded", false, false, false, true, 0},
        {"the manager refuses the step", false, false, true, false, 0},
        {"no step can be made", true, false, false, false, 1},
        {"the step refuses its record", false, true, false, false, 1},
    };
    marker.recordsUndo = true;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A step recorded in an earlier row is still held by the undo manager, so the living count
        // is carried over the reset. After the first row it is 1, and the refused steps of later
        // rows must bring it back to 1.
        const int alive = g_steps.alive;
        g_steps = InsertStepState();
        g_steps.alive = alive;
        g_steps.refuseMaking = row.refuseMaking;
        g_steps.refuseInit = row.refuseInit;
        facade.undo.refuseItems = row.refuseAdding;
        // The counters run on through all rows, so each row compares the difference.
        const int trims = facade.undo.trims;
        const std::size_t recorded = facade.undo.items.size();
        CPlvNeuron* callout = target.Add(target.head, 2, "C", PLVNEURON_KIND_CALLOUT);
        EXPECT_EQ(target.nerve._AttachCalloutToSoma(target.Ctx(), callout, relationship), row.attached);
        EXPECT_EQ(facade.undo.trims - trims, row.trims);
        // The callout item stays on its topic whatever became of its step.
        CPlvSomaCallout* made = Callouts().back();
        EXPECT_TRUE(PlvIsEqualGUID(made->_GetCalloutUUID(), callout->_GetInstUUID()));
        // No step existed in this row, so there are no recorded arguments to compare.
        if (row.refuseMaking) {
            EXPECT_EQ(facade.undo.items.size(), recorded);
            continue;
        }
        // The step holds the new item's place, kind, id and properties; only the
        // manager keeps a step.
        EXPECT_EQ(g_steps.position._GetNerve(), &target.nerve);
        EXPECT_EQ(g_steps.position._GetNeuron(), owner);
        EXPECT_EQ(owner->_GetSomaAt(g_steps.position._GetIndex()), made);
        EXPECT_EQ(g_steps.ctrlID, PLVCTRLID_CALLOUT);
        // The low 30 bits must hold a number; an ID with nothing but its top two bits set would
        // not pass.
        EXPECT_NE(made->_GetItemID() & 0x3FFFFFFF, 0u);
        EXPECT_EQ(g_steps.itemID, made->_GetItemID());
        EXPECT_TRUE(PlvIsEqualGUID(g_steps.calloutUUID, callout->_GetInstUUID()));
        EXPECT_EQ(g_steps.alive, static_cast<int>(facade.undo.items.size()));
    }
    facade.undo.refuseItems = false;
}

TEST_F(AttachCalloutTest, PastingAsCalloutsOfAnItemTiesEachTopTopicToIt)
{
    struct Case {
        const char* name;
        uint32_t mode;
        std::size_t attached;
    };
    // The source's central topic has two children, A and X: each becomes a callout.
    const Case cases[] = {{"pasting", 2, 2}, {"dragging", 1, 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Callouts of the first row stay on the owner. The second row starts with 2 and must still
        // have 2, because dragging copies the topics without tying them to the item.
        const std::size_t before = Callouts().size();
        target.Ctx()->_SetPasteMode(row.mode);
        // The options join the whole-map flag with place 3, shifted into its own bits; the
        // relationship passed as the second target is what the callouts comment on.
        ASSERT_TRUE(target.nerve._PasteNeuron(target.Ctx(), owner, relationship, &source.nerve, source.head, 0,
                                              PLVPASTE_WHOLE_MAP | (3u << PLVPASTE_PLACE_SHIFT), nullptr, &copies,
                                              &relations, nullptr));
        target.Ctx()->_SetPasteMode(0);
        const std::vector<CPlvSomaCallout*> made = Callouts();
        ASSERT_EQ(made.size() - before, row.attached);
        for (std::size_t i = before; i < made.size(); ++i) {
            // Follows the GUID in the item to a topic of the target map, which proves that the
            // item names the pasted copy and not the source topic.
            CPlvNeuron* copy = target.nerve._GetNeuronWithInstID(made[i]->_GetCalloutUUID());
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->_GetKindNeuron(), PLVNEURON_KIND_CALLOUT);
            EXPECT_EQ(made[i]->_GetConnectSomaInstID(), 77u);
        }
    }
}

// An empty record has no flags and no backup, and copying from it fails. Each setter adds its own
// flag, so the flags tell which backup fields carry a value.
TEST(CCoEditInsertTopic, FieldsAreGivenOneByOneAndCopiedWhole)
{
    CCoEditInsertTopic record;
    EXPECT_EQ(record._GetFlag(), 0);
    EXPECT_EQ(record._GetBackup(), nullptr);
    CCoEditInsertTopic copy;
    EXPECT_FALSE(copy._CopyFrom(record));
    ASSERT_TRUE(record.SetKindNeuron(2));
    // A negative place is stored as 0. The second call replaces it with 3, so setting a field
    // again overwrites it and leaves the flags as they are.
    ASSERT_TRUE(record.SetBaseNeuronInstUUID(_GUID{7, 0, 0, {}}, -1));
    EXPECT_EQ(record._GetFlag(), COEDIT_KIND | COEDIT_BASE);
    EXPECT_EQ(record._GetBackup()->m_basePlace, 0);
    ASSERT_TRUE(record.SetBaseNeuronInstUUID(_GUID{7, 0, 0, {}}, 3));
    ASSERT_TRUE(copy._CopyFrom(record));
    EXPECT_EQ(copy._GetFlag(), record._GetFlag());
    EXPECT_EQ(copy._GetBackup()->m_kind, 2u);
    EXPECT_EQ(copy._GetBackup()->m_basePlace, 3);
    EXPECT_EQ(copy._GetBackup()->m_baseUUID.Data1, 7u);
}

}  // namespace
