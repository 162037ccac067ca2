// Origin and shadow lists: shadows copied from the origin per surrounding, their pages,
// the pool that keeps shadows for reuse, and what releasing and destroying the origin
// leaves behind.
#include "engine/text/list/CPlvDLOrgList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/list/CPlvDLShadowList.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/engine/text/support/ListKindFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Text of a list as a standard string, for comparing a shadow with its origin.
std::wstring Plain(const CPlvList& list)
{
    CKwzStringW text;
    EXPECT_TRUE(list._GetText(text, 1));
    return std::wstring(static_cast<const wchar_t*>(text));
}

// Every test starts with an origin of two paragraphs, "first" and "second", owned by a plain
// control. The origin has no context and no top-level list around it at first, which decides
// whether its shadows can be released.
struct DupList : ::testing::Test {
    static inline PLVCTRLINFO s_footInfo{0, nullptr, PlvMakeCtrlID("foot"), 0, nullptr, nullptr, {}};
    static inline PLVCTRLINFO s_turnableInfo{16, nullptr, PlvMakeCtrlID("#tpg"), 0, nullptr, nullptr, {}};

    ParaShapeEnv env;
    TestOwner owner;
    TestList top;
    // Held by pointer so that TearDown can release and delete it while the owner and the top-level
    // list, destroyed after TearDown, still exist.
    CPlvDLOrgList* org = new CPlvDLOrgList();

    void SetUp() override
    {
        ASSERT_TRUE(org->_Init(nullptr, &owner));
        WriteText(*org, org->_GetHeadPara(), L"first");
        CKwzPara* second = org->_CreatePara();
        static_cast<CPlvPara*>(second)->_Reset();
        // The new paragraph has to be in the list before WriteText fills it there.
        org->_InsertPara(nullptr, org->_GetHeadPara(), second);
        WriteText(*org, second, L"second");
    }
    void TearDown() override
    {
        org->_ReleaseList(nullptr);
        delete org;
    }

    // A surrounding told apart from others by its width.
    static CPlvDLRefNode Node(int32_t width)
    {
        CPlvDLRefNode node;
        node._SetSize(width, 3600);
        const int32_t margins[4] = {10, 20, 30, 40};
        node._SetMargins(margins);
        return node;
    }
    // Passes on the null that _AddRefNode answers for a surrounding it already knows, so a test
    // can assert on the shadow directly.
    static CPlvDLShadowList* ShadowOf(const CPlvDLRefNode* node)
    {
        return node != nullptr ? static_cast<CPlvDLShadowList*>(node->_GetShadow()) : nullptr;
    }
    // Places the origin in a top-level list, so that shadows can be destroyed without a
    // context of the caller.
    void AnchorInTopLevel()
    {
        top._Init(nullptr, nullptr);
        owner.m_anchorList = &top;
    }
};

// The origin's mask 8 makes it an on-spot list, while the shadow's 66, that is 64 + 2, makes it a
// top-level list.
TEST_F(DupList, KindsAnswerTheirMasks)
{
    CPlvDLShadowList shadow;
    EXPECT_EQ(org->_GetListAbleMask(), 8u);
    EXPECT_EQ(shadow._GetListAbleMask(), 66u);
    EXPECT_TRUE(org->_IsOnSpotList());
    EXPECT_TRUE(shadow._IsTopLevelList());
    EXPECT_EQ(org->_GetOrgList(), org);
    // Asked for a node, the origin gives its own, whose shadow is the origin itself. Code that
    // goes from a node to its list thus works for both kinds.
    EXPECT_EQ(org->_GetRefNode(3)->_GetShadow(), org);
}

// The owner's control id decides: under "foot" the text is aligned to the bottom, while the
// fixture's ordinary owner leaves it at the top.
TEST_F(DupList, FooterTextSitsAtTheBottom)
{
    TestOwner foot(&s_footInfo);
    CPlvDLOrgList footer;
    ASSERT_TRUE(footer._Init(nullptr, &foot));
    EXPECT_EQ(footer._GetVertAlign(), PLVVERTALIGN_BOTTOM);
    footer._ReleaseList(nullptr);
    EXPECT_EQ(org->_GetVertAlign(), PLVVERTALIGN_TOP);
}

TEST_F(DupList, EachSurroundingGetsItsOwnCopyOfTheText)
{
    CPlvDLRefNode* a = org->_AddRefNode(Node(1000));
    CPlvDLRefNode* b = org->_AddRefNode(Node(2000));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    CPlvDLShadowList* shadowA = ShadowOf(a);
    CPlvDLShadowList* shadowB = ShadowOf(b);
    ASSERT_NE(shadowA, nullptr);
    ASSERT_NE(shadowB, nullptr);
    EXPECT_NE(shadowA, shadowB);
    EXPECT_EQ(Plain(*shadowA), Plain(*org));
    // Equal text with different head paragraphs shows that the shadow owns a copy and does not
    // share the origin's ring.
    EXPECT_NE(shadowA->_GetHeadPara(), org->_GetHeadPara());
    EXPECT_EQ(shadowA->_GetParaCount(), 2u);
    EXPECT_EQ(shadowA->_GetBaseCtrl(), &owner);
    // Node and shadow refer to each other: the node leads to the shadow, and the shadow answers
    // with the node it was made for.
    EXPECT_EQ(shadowA->_GetRefNode(0), a);
    EXPECT_EQ(shadowA->_GetOrgList(), org);
    // The first node is still valid and unchanged after the second was added.
    EXPECT_EQ(a->_GetWidth(), 1000);

    // A surrounding is registered once.
    EXPECT_EQ(org->_AddRefNode(Node(1000)), nullptr);
    EXPECT_EQ(ShadowOf(a), shadowA);
}

// The node supplies size and margins. Its rotation counts only under a turnable parent, where 7200
// by 3600 becomes 3600 by 7200; the margins are not turned along.
TEST_F(DupList, PaperComesFromTheNode)
{
    TestOwner turnable(&s_turnableInfo);
    CPlvDLRefNode node = Node(7200);
    node._SetRotated(1);
    CPlvDLShadowList* shadow = ShadowOf(org->_AddRefNode(node));
    ASSERT_NE(shadow, nullptr);

    struct Case {
        CPlvCtrl* parent;
        int32_t width, height;
    };
    const Case cases[] = {{&owner, 7200, 3600}, {&turnable, 3600, 7200}};
    for (const Case& c : cases) {
        shadow->_SetParentCtrl(c.parent);
        int32_t width = 0;
        int32_t height = 0;
        int32_t margins[4] = {};
        EXPECT_TRUE(shadow->_GetPaperInfo(0, &width, &height, margins));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(margins[0], 10);
        EXPECT_EQ(margins[3], 40);
        // A caller that needs no margins may pass null.
        EXPECT_TRUE(shadow->_GetPaperInfo(0, &width, &height, nullptr));
    }
    // The turnable control ends with this test, but the shadow lives on in the origin until
    // TearDown, so it must not keep that parent.
    shadow->_SetParentCtrl(&owner);

    // The origin takes its paper from its own node, independently of the surroundings registered
    // with it.
    org->_GetRefNode(0)->_SetSize(500, 600);
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_TRUE(org->_GetPaperInfo(0, &width, &height, nullptr));
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 600);

    // A pooled shadow shows no surrounding.
    org->_ClearCache(false);
    ASSERT_EQ(org->_GetFreeCount(), 1u);
    // Filled with ones, to show that the failing call clears its outputs and does not leave old
    // values behind.
    int32_t margins[4] = {1, 1, 1, 1};
    EXPECT_FALSE(shadow->_GetPaperInfo(0, &width, &height, margins));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(margins[2], 0);
}

TEST_F(DupList, PageRectGrowsDownToTheLaidOutText)
{
    CPlvDLShadowList* shadow = ShadowOf(org->_AddRefNode(Node(7200)));
    ASSERT_NE(shadow, nullptr);
    struct Case {
        bool laidOut;
        int32_t extent;
        int64_t bottom;
    };
    // Content 7200 × 3600 at (1000, 2000) with margins 10, 20, 30, 40: 990, 1970 to
    // 8220, 5640.
    const Case cases[] = {{false, 9000, 5640}, {true, 1000, 5640}, {true, 9000, 1970 + 9000}};
    // Asked through the list base, as the formatter asks.
    CPlvList* asList = shadow;
    for (const Case& c : cases) {
        shadow->_SetInvalidPage(!c.laidOut);
        // Sets the extent of the laid-out column directly, so no formatter has to run.
        static_cast<CPlvColDes1*>(shadow->_GetColDes(0))->_GetColLayout(0, 0).m_nExtent = c.extent;
        CKwzRect rect;
        EXPECT_TRUE(asList->_GetPageRect(0, 1000, 2000, &rect, 0));
        EXPECT_EQ(rect.left, 990);
        EXPECT_EQ(rect.top, 1970);
        EXPECT_EQ(rect.right, 8220);
        EXPECT_EQ(rect.bottom, c.bottom) << c.laidOut << " " << c.extent;
    }
}

TEST_F(DupList, ClearedNodesPoolTheirShadowsForReuse)
{
    TestList other;
    FillList(other, &owner, L"x");
    CPlvDLRefNode linked = Node(1000);
    // A position in another list is what distinguishes this node from the plain one when the cache
    // is cleared selectively.
    linked._SetPos(0, CPlvListPos(&other, other._GetHeadPara(), 0));
    CPlvDLShadowList* linkedShadow = ShadowOf(org->_AddRefNode(linked));
    CPlvDLShadowList* plainShadow = ShadowOf(org->_AddRefNode(Node(2000)));
    ASSERT_NE(linkedShadow, nullptr);
    ASSERT_NE(plainShadow, nullptr);

    // With true, just the node that holds a position is cleared. The plain node stays registered,
    // so adding its equal again answers null.
    org->_ClearCache(true);
    EXPECT_EQ(org->_GetFreeCount(), 1u);
    EXPECT_EQ(org->_AddRefNode(Node(2000)), nullptr);
    // A pooled shadow has lost its node.
    EXPECT_EQ(linkedShadow->_GetRefNode(0), nullptr);

    // The next surrounding takes the pooled shadow instead of a new copy.
    CPlvDLRefNode* reused = org->_AddRefNode(Node(3000));
    EXPECT_EQ(ShadowOf(reused), linkedShadow);
    EXPECT_EQ(linkedShadow->_GetRefNode(0), reused);
    EXPECT_EQ(org->_GetFreeCount(), 0u);

    // With false, the remaining nodes are cleared too, and both shadows end up in the pool.
    org->_ClearCache(false);
    EXPECT_EQ(org->_GetFreeCount(), 2u);
    EXPECT_EQ(org->_GetFreeList(), plainShadow);  // the shadow pooled last comes first
    // The shadow is already at the head of the pool here; the pool must still be able to serve the
    // next node after being given it again.
    org->_PutFreeList(nullptr, plainShadow);
    EXPECT_NE(org->_AddRefNode(linked), nullptr);
}

// The cache holds 64 nodes. None of the first 64 disturbs another, so the pool stays empty until
// the next one arrives.
TEST_F(DupList, TheOldestSurroundingMakesRoomAfterSixtyFour)
{
    CPlvDLShadowList* first = ShadowOf(org->_AddRefNode(Node(1)));
    for (int32_t w = 2; w <= 64; ++w)
        ASSERT_NE(org->_AddRefNode(Node(w)), nullptr);
    EXPECT_EQ(org->_GetFreeCount(), 0u);
    // The 65th node pushes out the first, and takes over its shadow.
    EXPECT_EQ(ShadowOf(org->_AddRefNode(Node(65))), first);
    // The node is accepted again, which shows that it was really dropped; a registered one would
    // answer null.
    EXPECT_NE(org->_AddRefNode(Node(1)), nullptr);
}

TEST_F(DupList, PoolKeepsFifteenWhenShadowsCanBeDestroyed)
{
    for (int32_t w = 1; w <= 20; ++w)
        ASSERT_NE(org->_AddRefNode(Node(w)), nullptr);
    // No context and no top-level list: nothing can release a shadow, so all are kept.
    org->_ClearCache(false);
    EXPECT_EQ(org->_GetFreeCount(), 20u);

    // The second round is served from the pool: twenty new nodes use up the twenty kept shadows
    // and leave it empty.
    for (int32_t w = 1; w <= 20; ++w)
        ASSERT_NE(org->_AddRefNode(Node(w)), nullptr);
    EXPECT_EQ(org->_GetFreeCount(), 0u);
    AnchorInTopLevel();
    // The same twenty shadows are cleared again, but now the owner is anchored in a top-level
    // list, so the pool can shed those above its limit.
    org->_ClearCache(false);
    EXPECT_EQ(org->_GetFreeCount(), CPlvDLOrgList::kPoolLimit);
}

// Sets up one pooled shadow and one registered node, then shows that both stay when nothing can
// release them and both go when something can.
TEST_F(DupList, ReleasingNeedsAContextOrATopLevelList)
{
    ASSERT_NE(org->_AddRefNode(Node(1000)), nullptr);
    ASSERT_NE(org->_AddRefNode(Node(2000)), nullptr);
    org->_ClearCache(false);
    ASSERT_NE(org->_AddRefNode(Node(1000)), nullptr);

    // Without a context this call has no effect: the pool keeps its shadow, and the node of width
    // 1000 is still registered.
    org->_ReleaseShadows(nullptr);
    EXPECT_EQ(org->_GetFreeCount(), 1u);
    EXPECT_EQ(org->_AddRefNode(Node(1000)), nullptr);

    AnchorInTopLevel();
    // Invalidating the origin makes its copies outdated. With the top-level list in reach it
    // empties the pool and forgets the nodes, so width 1000 can be registered anew.
    org->_InvalidateAll(0, nullptr);
    EXPECT_EQ(org->_GetFreeCount(), 0u);
    EXPECT_NE(org->_AddRefNode(Node(1000)), nullptr);

    // TearDown releases the same origin once more, so _ReleaseList must cope with a list that is
    // already empty.
    org->_ReleaseList(nullptr);
    EXPECT_EQ(org->_GetFreeCount(), 0u);
    EXPECT_EQ(org->_GetHeadPara(), nullptr);
}

TEST_F(DupList, DestroyingTheOriginDestroysShadowsItCouldNotRelease)
{
    // A separate origin, as the test has to delete it itself; the fixture's own is deleted in
    // TearDown.
    auto* kept = new CPlvDLOrgList();
    ASSERT_TRUE(kept->_Init(nullptr, &owner));
    WriteText(*kept, kept->_GetHeadPara(), L"kept");
    ASSERT_NE(kept->_AddRefNode(Node(1000)), nullptr);
    ASSERT_NE(kept->_AddRefNode(Node(2000)), nullptr);
    kept->_ClearCache(true);
    ASSERT_NE(kept->_AddRefNode(Node(3000)), nullptr);
    // Without a context the owner's release leaves the shadows; the leak check of the
    // sanitised run fails if destruction does not take them.
    kept->_ReleaseList(nullptr);
    delete kept;
}

TEST_F(DupList, RecordCarriesTheOwnSizeAfterTheSubListFields)
{
    org->_GetRefNode(0)->_SetSize(12345, -6789);
    org->_SetLineWrap(PLVLINEWRAP_AUTO);
    MemArchive record;
    record.Write<CKwzDataBlock>([&](CKwzDataBlock& b) {
        b.BeginRecord(122);
        org->_ArchiveProperty(b, &owner);
        b.EndRecord();
    });
    // A shadow writes the fields that both kinds share, so its record serves as the baseline. The
    // origin's is 18 bytes longer, which includes its own width and height.
    CPlvDLShadowList shadow;
    MemArchive shadowRecord;
    shadowRecord.Write<CKwzDataBlock>([&](CKwzDataBlock& b) {
        b.BeginRecord(122);
        shadow._ArchiveProperty(b, &owner);
        b.EndRecord();
    });
    EXPECT_EQ(record.Size(), shadowRecord.Size() + 4 + 4 + 1 + 1 + 4 + 4);

    // Read into a list without _Init. The negative height has to come back with its sign.
    CPlvDLOrgList read;
    record.Read<CKwzDataBlock>([&](CKwzDataBlock& b) {
        ASSERT_EQ(b.ReadRecord(122), 122u);
        read._ArchiveProperty(b, &owner);
    });
    EXPECT_EQ(read._GetRefNode(0)->_GetWidth(), 12345);
    EXPECT_EQ(read._GetRefNode(0)->_GetHeight(), -6789);
    EXPECT_EQ(read._GetLineWrap(), PLVLINEWRAP_AUTO);
}

}  // namespace
