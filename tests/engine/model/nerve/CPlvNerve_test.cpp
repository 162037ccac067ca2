/*
 * Checks a map container together with its topic tree, sheet and host double, from a fresh object
 * to the freeing of a very deep map. Topics go straight into the tree, so a test that reads the
 * numbered chain or the ids first raises update flag 0x1000 and then lets the container renumber.
 * Changes travel from a topic or the container to the map's update flags and invalid state, and
 * from there to the host double, whose static lists record what arrived. Tests that count those
 * records or look for new flags start from a clean map, so what they see comes from their own
 * calls.
 */
#include "engine/model/nerve/CPlvNerve.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/RecordingHost.h"
#include "tests/support/PlvSmallStack.h"

namespace {

// A sheet's map container, on its own so that a test can also make one where it likes.
struct NerveMap {
    NerveMap() : nerve(&sheet) {}

    // A clean, initialised map: links and numbering done, layout consumed.
    void InitClean()
    {
        // A failed ASSERT leaves only this function, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(nerve._Init(nullptr, nullptr));
        // Uses up the numbering and link flags that a new container starts with. Without this step
        // they would show up in the flag checks of the tests.
        nerve._UpdateLink();
        nerve._SetInvalidMap(0);
        sheet._SetModifiedFlag(0);
        // Cleared last, so that requests made by the steps above are not counted. The lists are
        // static and would otherwise also carry entries over from an earlier test.
        RecordingHost::s_calls.clear();
        RecordingHost::s_updates.clear();
    }

    // Puts a new topic of the given kind into the tree relative to base. Position 2 makes it the
    // last child: two such calls on the head give siblings in the order of the calls. The kind is
    // set before the insertion. Ids and the topic chain are not renewed here.
    CPlvNeuron* Add(CPlvNeuron* base, int position, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = nerve._CreateNeuron();
        topic->_SetKindNeuron(kind);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function has to return the topic.
        EXPECT_TRUE(nerve._GetTree()._Insert(nerve._GetRootNerveCtx(), base, topic, position));
        return topic;
    }

    // Members are built in this order and destroyed in reverse. The container is given the sheet's
    // address, so the sheet must come before it and outlive it.
    RecordingHost host;
    BaseComObject<CPlvSheet> sheet;
    CPlvSheetNerve nerve;
};

// GoogleTest builds a new fixture for each test, so every test gets its own sheet and container
// and can use the members of NerveMap directly.
class NerveTest : public ::testing::Test, public NerveMap {};

TEST_F(NerveTest, FreshContainerIsInvalidWithPendingNumbering)
{
    EXPECT_TRUE(nerve._HasInvalidMap());
    EXPECT_TRUE(nerve._UpdateRequired());
    // 0x1000 and 0x2000 together: the first is cleared by _UpdateNeuronInfo, the second is the one
    // that _Remap raises.
    EXPECT_EQ(nerve._GetUpdateFlags(), 0x3000);
    EXPECT_EQ(nerve._GetNerveAbleFlags(), 0x23u);
    EXPECT_TRUE(nerve._IsRootNerve() && nerve._IsTopLevelNerve());
    EXPECT_EQ(nerve._GetHeadNeuron(), nullptr);
}

TEST_F(NerveTest, InitMakesTheCentralTopic)
{
    ASSERT_TRUE(nerve._Init(nullptr, nullptr));
    CPlvNeuron* head = nerve._GetHeadNeuron();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->_GetGrowthDir(), PLVNEURON_GROWTH_MAP_AUTO);
    EXPECT_EQ(head->_GetParentNerve(), &nerve);
    EXPECT_NE(nerve._GetInstUUID(), _GUID{});
    EXPECT_NE(head->_GetInstUUID(), _GUID{});
    EXPECT_EQ(nerve._GetNerveWidth(), 1);
    EXPECT_EQ(nerve._GetSheet(), &sheet);
    ASSERT_NE(head->_GetMainSoma(), nullptr);
    EXPECT_EQ(head->_GetMainSoma()->_GetSoma()->_GetParentNeuron(), head);
}

TEST_F(NerveTest, UpdateFlagsReachTheRootWord)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    // Start from an empty mask, so that a bit found later can only come from the calls below.
    ctx->m_changedItemMask = 0;

    // 0x03 does not contain 0x100, so the flags are stored but the item mask 0x40 is not passed
    // on.
    nerve._AddUpdateFlags(0x03, 0x40, nullptr);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0x03);
    EXPECT_EQ(ctx->m_changedItemMask, 0u);

    nerve._ClearUpdateFlags(0xFFFF);
    // Sent without 0x100, neither 0x8000 nor 0x4200 leaves a bit in the word. The next step sends
    // 0x8000 together with 0x100 and the context, and there it is kept.
    nerve._AddUpdateFlags(0x8000, 0x40, nullptr);
    nerve._AddUpdateFlags(0x4200, 0x40, nullptr);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);

    nerve._AddUpdateFlags(0x8100, 0x40, ctx);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0x8100);
    EXPECT_EQ(ctx->m_changedItemMask, 0x40u);

    // Without 0x100 the item mask stays out.
    nerve._AddUpdateFlags(0x1000, 0x80, nullptr);
    // Flags add up over calls: 0x8100 from before and 0x1000 now give 0x9100.
    EXPECT_EQ(nerve._GetUpdateFlags(), 0x9100);
    EXPECT_EQ(ctx->m_changedItemMask, 0x40u);
}

TEST_F(NerveTest, OneHostRequestPerCleanMap)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    nerve._SetInvalidMap(0x100);
    // The first call turned a clean map invalid and sent the request. This one finds the map
    // invalid already, so both lists stay at one entry.
    nerve._SetInvalidMap(0x100);
    ASSERT_EQ(RecordingHost::s_calls.size(), 1u);
    EXPECT_EQ(RecordingHost::s_calls[0].code, 0x40013u);
    EXPECT_EQ(RecordingHost::s_calls[0].pointer, nullptr);
    EXPECT_EQ(RecordingHost::s_calls[0].word, sheet.GetSheetID());
    ASSERT_EQ(RecordingHost::s_updates.size(), 1u);
    EXPECT_EQ(RecordingHost::s_updates[0].nerve, &nerve);
    EXPECT_TRUE(sheet._IsModified());

    // Cleared by the layout, then invalid again: one more request.
    nerve._SetInvalidMap(0);
    EXPECT_FALSE(nerve._HasInvalidMap());
    EXPECT_EQ(RecordingHost::s_calls.size(), 1u);
    CPlvNeuron* head = nerve._GetHeadNeuron();
    // Invalid flags set on a topic reach its container. The two calls together raise the request
    // count by one, from 1 to 2, because the map was clean only once.
    head->_SetInvalidFlags(0x100, false);
    head->_SetInvalidFlags(0x100, true);
    EXPECT_EQ(RecordingHost::s_calls.size(), 2u);
}

TEST_F(NerveTest, PrivateMapTellsTheEngineButNotTheHost)
{
    CPlvMarkerNerve marker;
    ASSERT_TRUE(marker._Init(nullptr, nullptr));
    // Made valid first, so that the later call is a real change from clean to invalid and has
    // something to report.
    marker._SetInvalidMap(0);
    RecordingHost::s_calls.clear();
    RecordingHost::s_updates.clear();
    marker._SetInvalidMap(0x100);
    EXPECT_TRUE(marker._HasInvalidMap());
    EXPECT_TRUE(RecordingHost::s_calls.empty());
    EXPECT_EQ(RecordingHost::s_updates.size(), 1u);
}

TEST_F(NerveTest, RemapMarksModifiedAndInvalid)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    // Making a clean map invalid already records one update and one host call, as
    // OneHostRequestPerCleanMap shows. Remapping adds one more update, placed first and carrying
    // the 6 passed here, but no second host call.
    nerve._Remap(6, nullptr);
    EXPECT_TRUE(nerve._HasInvalidMap());
    EXPECT_EQ(nerve._GetUpdateFlags() & 0x2000, 0x2000);
    ASSERT_EQ(RecordingHost::s_updates.size(), 2u);
    EXPECT_EQ(RecordingHost::s_updates[0].flags, 6u);
    EXPECT_EQ(RecordingHost::s_calls.size(), 1u);
    EXPECT_TRUE(sheet._IsModified());
}

TEST_F(NerveTest, NumbersTopicsInPreOrder)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* a = Add(head, 2);
    CPlvNeuron* b = Add(head, 2);
    // Added after b on purpose. Numbering by insertion would give b the id 2, while pre-order
    // finishes the branch of a first: head 0, a 1, a1 2, b 3.
    CPlvNeuron* a1 = Add(a, 2);
    nerve._AddUpdateFlags(0x1000, 0, nullptr);
    nerve._UpdateNeuronInfo();
    EXPECT_EQ(nerve._GetUpdateFlags() & 0x1000, 0);
    std::vector<CPlvNeuron*> chain;
    for (CPlvNeuron* at = head; at != nullptr; at = at->_GetNext())
        chain.push_back(at);
    EXPECT_EQ(chain, (std::vector<CPlvNeuron*>{head, a, a1, b}));
    EXPECT_EQ(head->GetID(), 0u);
    EXPECT_EQ(a->GetID(), 1u);
    EXPECT_EQ(a1->GetID(), 2u);
    EXPECT_EQ(b->GetID(), 3u);
}

// Membership by the node index answers as the walk along the numbered topic chain does,
// after inserts and a deletion, for a topic of another map and for null.
TEST_F(NerveTest, FindNeuronAgreesWithTheTopicChain)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* a = Add(head, 2);
    CPlvNeuron* a1 = Add(a, 2);
    CPlvNeuron* b = Add(head, 2);
    // A second map with its own sheet and container. Its InitClean also empties the static
    // recordings, which does not matter here because this test counts none.
    NerveMap other;
    ASSERT_NO_FATAL_FAILURE(other.InitClean());
    CPlvNeuron* stranger = other.nerve._GetHeadNeuron();
    // Deleted and destroyed: only the addresses are compared from here on.
    ASSERT_TRUE(nerve._DeleteNeuron(nerve._GetRootNerveCtx(), a, 1, nullptr));
    CPlvNeuron* c = Add(b, 2);

    // The walk below follows _GetNext, so the chain has to be renewed after the inserts and the
    // deletion before it can serve as the reference.
    nerve._AddUpdateFlags(0x1000, 0, nullptr);
    nerve._UpdateNeuronInfo();
    const auto walk = [&](const CPlvNeuron* topic) {
        for (CPlvNeuron* at = nerve._GetHeadNeuron(); at != nullptr; at = at->_GetNext())
            if (at == topic)
                return true;
        return false;
    };
    // For null the walk answers false, since its loop ends at null before comparing it.
    const CPlvNeuron* asked[] = {head, a, a1, b, c, stranger, nullptr};
    for (size_t i = 0; i < std::size(asked); ++i)
        EXPECT_EQ(nerve._FindNeuron(asked[i]), walk(asked[i])) << i;
    EXPECT_TRUE(nerve._FindNeuron(c));
    EXPECT_FALSE(nerve._FindNeuron(a1)) << "deleted with its branch";
}

TEST_F(NerveTest, UpdateLinkChainsControlsOnlyWhenPending)
{
    // Not InitClean, which runs _UpdateLink itself and would leave nothing pending for the call
    // under test.
    ASSERT_TRUE(nerve._Init(nullptr, nullptr));
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* a = Add(head, 2);
    // Blanked so that the check after _UpdateLink proves that linking assigns a missing id.
    a->_SetInstUUID(_GUID{});
    // The return value tells whether there was work: the container itself when links were pending,
    // null on the second call, when the flags are already 0.
    EXPECT_EQ(nerve._UpdateLink(), &nerve);
    EXPECT_EQ(nerve._GetUpdateFlags(), 0);
    EXPECT_NE(a->_GetInstUUID(), _GUID{});
    EXPECT_EQ(nerve._UpdateLink(), nullptr);

    // Chain: head, its title, a, its title; the topics' ids assigned and marked as linked,
    // the titles keeping the id of their kind.
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    std::vector<CPlvCtrl*> chain;
    for (CPlvCtrl* at = ctx->m_linkHead; at != nullptr; at = at->_GetChainNext())
        chain.push_back(at);
    ASSERT_EQ(chain.size(), 4u);
    // The cast goes through CPlvSomaComponent to name the base whose CPlvCtrl part stands in the
    // chain; the comparison is between CPlvCtrl pointers.
    EXPECT_EQ(chain[0], static_cast<CPlvCtrl*>(static_cast<CPlvSomaComponent*>(head)));
    EXPECT_EQ(chain[1], head->_GetMainSoma());
    EXPECT_EQ(chain[3], a->_GetMainSoma());
    EXPECT_EQ(ctx->m_linkTail, chain[3]);
    EXPECT_NE(chain[0]->_GetItemID() & 0x40000000u, 0u);
    EXPECT_NE(chain[2]->_GetItemID() & 0x40000000u, 0u);
    EXPECT_EQ(chain[1]->_GetItemID(), 1u);
    EXPECT_EQ(chain[3]->_GetItemID(), 1u);
}

// A scan that notes the topics it is handed and the page number they came with. It asks to go on
// until it meets stopAt, where it returns the chosen answer instead.
class RecordingScan : public CPlvDrawScanCtx {
public:
    int _ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic) override
    {
        visited.push_back(topic);
        pageNo = position.m_pageNo;
        return topic == stopAt ? answer : PLVSCAN_CONTINUE;
    }
    std::vector<CPlvNeuron*> visited;
    CPlvNeuron* stopAt = nullptr;
    int answer = PLVSCAN_DONE;
    int32_t pageNo = -1;
};

TEST_F(NerveTest, DrawScanFollowsTheChain)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* a = Add(head, 2);
    CPlvNeuron* b = Add(head, 2);
    // No _UpdateNeuronInfo call follows, so the scan has to find the new topics while numbering is
    // still pending.
    nerve._AddUpdateFlags(0x1000, 0, nullptr);
    for (CPlvNeuron* topic : {head, a, b})
        topic->_GetMappingData(0)->m_flags = PLVMAPPING_HIDDEN;

    RecordingScan scan;
    EXPECT_TRUE(nerve._DrawScan(scan, 0, 0, 3));
    EXPECT_TRUE(scan.visited.empty());
    // The scan was given page 3, yet afterwards the current page is back at -1.
    EXPECT_EQ(scan.m_curPageNo, -1);

    head->_GetMappingData(0)->m_flags = PLVMAPPING_SKETCH;
    // Neither hidden nor marked as sketched: a plain scan passes this topic over, and
    // PLVSCAN_IGNORE_SKETCH below brings it in.
    a->_GetMappingData(0)->m_flags = 0;
    b->_GetMappingData(0)->m_flags = PLVMAPPING_SKETCH;
    EXPECT_TRUE(nerve._DrawScan(scan, 0, 0, 3));
    EXPECT_EQ(scan.visited, (std::vector<CPlvNeuron*>{head, b}));
    EXPECT_EQ(scan.pageNo, 3);

    scan.visited.clear();
    scan.m_flags = PLVSCAN_IGNORE_SKETCH;
    // The answer given at a ends the scan, so b is not visited. PLVSCAN_DONE makes _DrawScan
    // return true, while 0 makes it return false.
    scan.stopAt = a;
    EXPECT_TRUE(nerve._DrawScan(scan, 0, 0, 0));
    EXPECT_EQ(scan.visited, (std::vector<CPlvNeuron*>{head, a}));
    scan.answer = 0;
    EXPECT_FALSE(nerve._DrawScan(scan, 0, 0, 0));
}

TEST_F(NerveTest, PaperRectSurroundsThePage)
{
    // The content of the first page, grown by the room the layout asked for, whatever
    // page is asked for.
    CPlvPageDef& page = sheet._GetPageDef();
    page._SetPaperWidth(1030);
    page._SetPaperHeight(2070);
    page._SetLeftMargin(10);
    page._SetRightMargin(20);
    page._SetTopMargin(30);
    page._SetBottomMargin(40);
    page._SetSecondaryWidth(5);
    page._SetSecondaryHeight(7);
    // A mirrored gutter shows which page was taken: page 1 has it on the left.
    page._SetGutterType(1);
    page._SetGutterLen(3);
    CKwzRect rect;
    ASSERT_TRUE(nerve._GetPaperRect(2, 100, 200, &rect, 0));
    // Left is 100 less the margin 10 and the gutter 3, so 87; right is 87 + 1030 + 5 = 1122. Top
    // is 200 - 30 = 170; bottom is 170 + 2070 + 7 = 2247. With the gutter on the right, the left
    // edge would be 90.
    EXPECT_EQ(rect, CKwzRect(87, 170, 1122, 2247));
    CKwzRect queried;
    nerve._QueryPaperRect(2, 100, 200, &queried, 0);
    EXPECT_EQ(queried, rect);

    // The paper is the content and the margins around it.
    page._SetPaperWidth(11000);
    page._SetPaperHeight(15400);
    page._SetLeftMargin(500);
    page._SetRightMargin(500);
    page._SetTopMargin(700);
    page._SetBottomMargin(700);
    page._SetSecondaryWidth(0);
    page._SetSecondaryHeight(0);
    page._SetGutterLen(0);
    PLVPGLO layout;
    ASSERT_EQ(nerve._GetPageLayout(1, &layout), &layout);
    EXPECT_EQ(layout.m_nPaperWidth, 11000);
    EXPECT_EQ(layout.m_nPaperHeight, 15400);
    EXPECT_EQ(layout.m_margins[2], 700);
}

TEST_F(NerveTest, ResetLocalOffsetsSkipsFloatingTopics)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* a = Add(head, 2);
    CPlvNeuron* floating = Add(head, 2, PLVNEURON_KIND_FLOATING);
    CPlvNeuron* under = Add(floating, 2);
    for (CPlvNeuron* topic : {a, floating, under}) {
        topic->_SetHorzLocalOffset(100);
        topic->_SetVertLocalOffset(-50);
    }
    // Starting at the head, the walk leaves out a floating topic together with everything below
    // it, so both keep their offsets.
    nerve._ResetLocalOffsets(head);
    EXPECT_EQ(a->_GetHorzLocalOffset(), 0);
    EXPECT_EQ(a->_GetInvalidFlags(), 0);
    EXPECT_EQ(floating->_GetHorzLocalOffset(), 100);
    EXPECT_EQ(under->_GetVertLocalOffset(), -50);
    EXPECT_TRUE(nerve._HasInvalidMap());

    // With null the topics below a floating one are reset too, but the floating topic itself still
    // keeps its offset of 100.
    nerve._ResetLocalOffsets(nullptr);
    EXPECT_EQ(floating->_GetHorzLocalOffset(), 100);
    EXPECT_EQ(under->_GetHorzLocalOffset(), 0);
    EXPECT_EQ(under->_GetVertLocalOffset(), 0);
}

TEST_F(NerveTest, ShownNotesFollowTheCollapseStates)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* callout = Add(head, 1, PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* a = Add(head, 2);
    CPlvNeuron* a1 = Add(a, 2);
    EXPECT_FALSE(nerve._HasNote(false));

    a1->_ReserveSomas(1, 1, false);
    a1->_PutSoma(1, new TestSoma(PLVCTRLID_NOTE));
    EXPECT_TRUE(nerve._HasNote(false));
    EXPECT_TRUE(nerve._HasNote(true));
    // The argument true counts only notes that are shown, false counts every note. Collapsing a
    // hides a1, so only the first answer changes.
    a->_SetCollapse(true);
    EXPECT_FALSE(nerve._HasNote(true));
    EXPECT_TRUE(nerve._HasNote(false));

    // A collapsed parent still shows its leading callouts.
    head->_SetCollapse(true);
    // The note on a1 is hidden by now, so a true answer can only come from this callout.
    callout->_ReserveSomas(1, 1, false);
    callout->_PutSoma(1, new TestSoma(PLVCTRLID_NOTE));
    EXPECT_TRUE(nerve._HasNote(true));
}

TEST_F(NerveTest, ChildStateReadsCollapseAndKinds)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    // Looks the node up again at each use, because topics are added between the calls.
    auto headNode = [&] { return nerve._GetTree()._FindNode(head); };
    uint32_t mask = 99;
    EXPECT_EQ(CPlvNeuron::_GetChildNeuronState(head, headNode(), &mask), 0);
    Add(head, 2, PLVNEURON_KIND_FLOATING);
    Add(head, 2, PLVNEURON_KIND_CALLOUT);
    Add(head, 2);
    EXPECT_EQ(CPlvNeuron::_GetChildNeuronState(head, headNode(), &mask), 1);
    // One bit for each of the three kinds added: 1 + 2 + 4.
    EXPECT_EQ(mask, 7u);
    head->_SetCollapse(true);
    // Collapsing turns state 1, has children, into 3. The mask is optional and may be null.
    EXPECT_EQ(CPlvNeuron::_GetChildNeuronState(head, headNode(), nullptr), 3);
}

TEST_F(NerveTest, SelectedParentIsMarked)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* a = Add(head, 2);
    CPlvNeuron* a1 = Add(a, 2);
    CPlvNeuron* a11 = Add(a1, 2);
    EXPECT_FALSE(nerve._CheckSelectedParent(head));
    EXPECT_FALSE(nerve._CheckSelectedParent(a11));
    a->_SetSelect(true);
    a1->_SetSelect(true);
    EXPECT_TRUE(nerve._CheckSelectedParent(a11));
    // The check leaves marks on the way up from a11. The topmost selected ancestor, a, is marked
    // as the higher parent; a1 is selected too but lies below it, so it is only marked as checked.
    EXPECT_TRUE(a->_GetSelectHigherParent());
    EXPECT_FALSE(a1->_GetSelectHigherParent());
    EXPECT_TRUE(a1->_GetSelectParentCheck());
}

TEST_F(NerveTest, NavigationGoesThroughTheContainer)
{
    ASSERT_NO_FATAL_FAILURE(InitClean());
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* a = Add(head, 2);
    CPlvNeuron* b = Add(head, 2);
    EXPECT_EQ(head->GetChildCount(), 2);
    EXPECT_TRUE(head->HasChild());
    EXPECT_EQ(a->GetNextSibling(), b);
    EXPECT_EQ(b->GetPrevSibling(), a);
    EXPECT_EQ(b->GetParent(), head);

    // The cursor counts children from 1. Each call returns that child and moves the cursor on, to
    // 0 after the last one.
    int32_t cursor = 1;
    EXPECT_EQ(head->GetNextChild(&cursor), a);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(head->GetNextChild(&cursor), b);
    EXPECT_EQ(cursor, 0);
    // Just outside the valid range 1 to 2 on either side: no child is returned and the cursor
    // becomes 0.
    for (int32_t start : {0, 3}) {
        cursor = start;
        EXPECT_EQ(head->GetNextChild(&cursor), nullptr);
        EXPECT_EQ(cursor, 0);
    }

    std::vector<CPlvNeuronTreeT::iterator> children;
    EXPECT_TRUE(nerve._CollectChildIterators(head->_GetInstUUID(), children));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(*children[1], b);
    // A topic without children answers false, although its id is in the map.
    EXPECT_FALSE(nerve._CollectChildIterators(a->_GetInstUUID(), children));
}

TEST_F(NerveTest, DeepMapIsBuiltNumberedAndFreed)
{
    // A map of its own, so that it is also freed on the small stack.
    PlvOnSmallStack([] {
        NerveMap map;
        ASSERT_NO_FATAL_FAILURE(map.InitClean());
        // More levels than the small stack has room for if a walk used a stack frame per level, so
        // numbering, offset reset, note search and destruction must all manage without such
        // recursion.
        constexpr int kDepth = kPlvDeeperThanSmallStack;
        CPlvNeuron* at = map.nerve._GetHeadNeuron();
        for (int i = 0; i < kDepth; ++i)
            at = map.Add(at, 2);
        map.nerve._AddUpdateFlags(0x1000, 0, nullptr);
        map.nerve._RebuildNeuronInfo();
        // The head has id 0 and every level adds one topic, so the deepest topic's id equals the
        // depth.
        EXPECT_EQ(at->GetID(), static_cast<uint32_t>(kDepth));
        EXPECT_EQ(at->_GetEffectiveGrowthDir(true), PLVNEURON_GROWTH_MAP_AUTO);
        map.nerve._ResetLocalOffsets(map.nerve._GetHeadNeuron());
        EXPECT_FALSE(map.nerve._HasNote(true));
    });
}

}  // namespace
