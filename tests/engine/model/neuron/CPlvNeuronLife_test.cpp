// The life of a topic: clones and what they take of their source, the reset that blanks
// a topic, its share of the link pass and its properties as a parameter set.
#include "engine/model/neuron/CPlvNeuron.h"

#include <gtest/gtest.h>

#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaTextBox.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "engine/text/list/CPlvSubList.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/QuietMapMasters.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// Gives each test a fresh topic map with a present engine double behind it. The constructor body
// runs once the members are built, so the item kinds are registered after the map exists but
// before a test creates its first item.
class NeuronLifeTest : public ::testing::Test {
protected:
    NeuronLifeTest() { RegisterItemKinds(); }

    // Makes an item of the given kind, widens the topic's list by one place and puts the item
    // there. The count is read again after the reserve, so count - 1 is the place just opened. The
    // checks do not stop the test: the caller gets the pointer even if it is null.
    CPlvSomaComponent* AddItem(CPlvNeuron* topic, uint32_t kind)
    {
        CPlvSomaComponent* item = topic->_CreateSoma(PLVCTRLINFO::_Lookup(kind));
        EXPECT_NE(item, nullptr);
        EXPECT_TRUE(topic->_ReserveSomas(topic->_GetSomaCount(0), 1, false));
        EXPECT_TRUE(topic->_PutSoma(topic->_GetSomaCount(0) - 1, item));
        return item;
    }

    // Null passes through, so a failed clone shows up in the caller's ASSERT_NE instead of
    // crashing here.
    static CPlvNeuron* AsTopic(CPlvCtrl* ctrl) { return ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr; }

    // Frees a topic that the test itself holds, such as a clone or one made with PlvCreateNeuron;
    // topics from map.Add are never passed here. The release comes before the delete and runs
    // without a map context.
    static void Destroy(CPlvNeuron* topic)
    {
        topic->_ReleaseCtrl(nullptr);
        delete topic;
    }

    // The order counts: the engine takes the designer's address, and since members are destroyed
    // in reverse, the map goes first while both are still there.
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    TopicMap map;
};

// ---- Copies ---------------------------------------------------------------------------------------

TEST_F(NeuronLifeTest, CloneCopiesLayoutAndItemsButNotPlaceOrIdentity)
{
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    topic->_SetSize(6000, 2500);
    topic->_SetNeuronCatalog(4);
    // Offset and growth split belong to the topic's place. The plain clone must come out with 0
    // and false, and only _CopyIdentityFrom further down brings 900 and true across.
    topic->_SetHorzLocalOffset(900);
    topic->_SetMappingGrowthSplit(true);
    topic->_SetCollapse(true);
    topic->_SetTextWrapWidth(15000);
    AddItem(topic, PLVCTRLID_PICTURE);
    AddItem(topic, PLVCTRLID_ICONMARKER);

    CPlvNeuron* copy = AsTopic(topic->_Clone(map.Ctx()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_GetWidth(), 6000);
    EXPECT_EQ(copy->_GetHeight(), 2500);
    EXPECT_EQ(copy->_GetNeuronCatalog(), 4u);
    EXPECT_EQ(copy->_GetTextWrapWidth(), 15000);
    EXPECT_TRUE(copy->_GetCollapse());
    EXPECT_FALSE(copy->_GetMappingGrowthSplit());
    EXPECT_EQ(copy->_GetHorzLocalOffset(), 0);
    EXPECT_NE(copy->_GetInstUUID(), topic->_GetInstUUID());
    ASSERT_TRUE(copy->_HasMainSoma());
    // The list count leaves the title out, while _GetSomaAt numbers the added items from 1, so two
    // items are found at 1 and 2.
    ASSERT_EQ(copy->_GetSomaListCount(), 2);
    EXPECT_EQ(copy->_GetSomaAt(1)->_GetCtrlID(), PLVCTRLID_PICTURE);
    // The copied items must point to the copy. A parent pointer left on the source would tie them
    // to a topic with a life of its own.
    EXPECT_EQ(copy->_GetSomaAt(2)->_GetSoma()->_GetParentNeuron(), copy);
    EXPECT_EQ(copy->_GetMainSoma()->_GetSoma()->_GetParentNeuron(), copy);

    // A clone that keeps identities takes the GUID, offsets and item ids of its source.
    topic->_GetSomaAt(1)->_SetItemID(0x1234);
    // The item id was set on the source after the clone was made, so 0x1234 can reach the copy
    // only through this call.
    copy->_CopyIdentityFrom(*topic);
    EXPECT_EQ(copy->_GetInstUUID(), topic->_GetInstUUID());
    EXPECT_EQ(copy->_GetHorzLocalOffset(), 900);
    EXPECT_TRUE(copy->_GetMappingGrowthSplit());
    EXPECT_EQ(copy->_GetSomaAt(1)->_GetItemID(), 0x1234u);
    Destroy(copy);
}

TEST_F(NeuronLifeTest, CloneOfACalloutBoundToItsItemKeepsTheGuid)
{
    CPlvNeuron* callout = map.Add(map.head, 1, "C", PLVNEURON_KIND_CALLOUT);
    TestSoma link(PLVCTRLID_CALLOUT);
    // With the link set, _Clone alone keeps the GUID and no _CopyIdentityFrom is needed, unlike
    // the unbound topic above, whose clone gets a new one.
    callout->_SetRootCalloutLink(&link);
    CPlvNeuron* copy = AsTopic(callout->_Clone(map.Ctx()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_GetInstUUID(), callout->_GetInstUUID());
    Destroy(copy);
    // The link is a local of this test while the callout stays in the fixture's map, so the
    // pointer is taken back before the link goes out of scope.
    callout->_SetRootCalloutLink(nullptr);
}

// ---- Reset --------------------------------------------------------------------------------------

TEST_F(NeuronLifeTest, ResetDeletesItemsAndKeepsTitleAndSize)
{
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    topic->_SetSize(6000, 2500);
    topic->_SetInsideMargins(0, 300);
    topic->_SetNeuronCatalog(5);
    topic->_SetOutlineLevel(2);
    // Kept to compare the pointer later: the reset must leave the same title object in place, not
    // build a new one.
    CPlvSomaComponent* title = topic->_GetMainSoma();
    AddItem(topic, PLVCTRLID_PICTURE);
    AddItem(topic, PLVCTRLID_NOTE);
    topic->_Reset(map.Ctx());
    EXPECT_EQ(topic->_GetSomaListCount(), 0);
    EXPECT_EQ(topic->_GetMainSoma(), title);
    EXPECT_EQ(topic->_GetWidth(), 6000);
    EXPECT_EQ(topic->_GetInsideMargin(0), 300);
    // Size and margin stay, but these fall back to their start values: catalogue 5 becomes 1 and
    // outline level 2 becomes 0. A blank master info is all ones, not zero.
    EXPECT_EQ(topic->_GetNeuronCatalog(), 1u);
    EXPECT_EQ(topic->_GetOutlineLevel(), 0);
    EXPECT_EQ(topic->_GetInstUUID(), _GUID{});
    EXPECT_EQ(topic->_GetTopicMasterInfo(), 0xFFFFFFFFu);
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(topic->_GetPresentShapeID(type), 1u) << type;
    // Only the title's kind is left.
    EXPECT_EQ(topic->_SomaExistMask(0xFFFFFFFF), 1u << 1);
}

// ---- Link pass ------------------------------------------------------------------------------------

TEST_F(NeuronLifeTest, ValidateIdChainsControlsAndLeavesTheTemporaryNoteOut)
{
    map.Settle();
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    CPlvSomaComponent* picture = AddItem(topic, PLVCTRLID_PICTURE);
    CPlvSomaComponent* note = AddItem(topic, PLVCTRLID_NOTE);
    static_cast<CPlvSomaNote*>(note->_GetSoma())->_SetTemporary(true);
    // The picture starts with serial 0 in the first pass and 0x80000001 in the second; both times
    // the pass must leave it with an assigned number.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The items already carry ids; only control numbers are renewed: no change.
        picture->_SetItemID(0x11);
        topic->_GetMainSoma()->_SetItemID(0x12);
        static_cast<CPlvCtrl*>(picture)->_SetCtrlSerial(pass == 0 ? 0 : 0x80000001);
        CPlvRootNerveCtx* ctx = map.Ctx();
        // The chain ends are cleared so that each pass builds its own chain; otherwise the
        // controls linked by the first pass could show up again in the second.
        ctx->m_linkHead = nullptr;
        ctx->m_linkTail = nullptr;
        PLVCTRLLINKINFO info;
        info.m_pCtx = ctx;
        // List ids are handed out from here. The title draws before the note, so the note's list
        // must end up above 100.
        info.m_nNextListID = 100;
        // False means that no item id had to change: picture and title got theirs, 0x11 and 0x12,
        // just above. A renewed control serial does not count as a change.
        EXPECT_FALSE(topic->_ValidateID(&info));
        EXPECT_GT(note->_GetFirstList(0)->_GetListID(), 100u) << "the draft's text is linked after the title";
        EXPECT_EQ(info.m_nNoteCounter, 0u) << "but the draft is not numbered";
        EXPECT_TRUE(PlvIsAssignedID(static_cast<CPlvCtrl*>(picture)->_GetCtrlSerial()));
        std::vector<CPlvCtrl*> chain;
        for (CPlvCtrl* ctrl = ctx->m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext())
            chain.push_back(ctrl);
        // The order is the topic itself, its title, then the items; the temporary note is missing
        // although its text got a list id. The cast picks the base through which the topic is seen
        // as a CPlvCtrl.
        const std::vector<CPlvCtrl*> expected{static_cast<CPlvSomaComponent*>(topic), topic->_GetMainSoma(), picture};
        EXPECT_EQ(chain, expected);
    }
}

// ---- Properties ---------------------------------------------------------------------------------

class NeuronPropsTest : public NeuronLifeTest {
protected:
    static CKwzParameterSet NewSet() { return CKwzParameterSet(KwzCreateParameterSet(0), false); }
};

TEST_F(NeuronPropsTest, TheCreationSetReachesTheTitleButNotTheItems)
{
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    AddItem(topic, PLVCTRLID_PICTURE);
    CKwzParameterSet set = NewSet();
    CKwzParameterSet text;
    // The new set hangs inside the outer one, so values written to it afterwards still reach
    // _InitCtrl through the outer set's interface.
    ASSERT_TRUE(set.CreateItemSet(PLVSET_TEXT_LIST, PLVSET_TEXT_LIST, text));
    text.SetUInt(PLVSUBLIST_ITEM_VERTALIGN, KWZ_PARAM_UINT8, 2);
    CKwzParameterSet own;
    ASSERT_TRUE(set.CreateItemSet(PLVSET_CTRL_PROPERTY, PLVSET_CTRL_PROPERTY, own));
    own.SetUInt(0x4100, KWZ_PARAM_ULONG, 7);
    // The picture is already in the topic at this point, so its empty property set below shows
    // that the creation values were not passed on to it.
    ASSERT_TRUE(topic->_InitCtrl(map.Ctx(), set.GetInterface()));
    auto* title = dynamic_cast<CPlvSubList*>(topic->_GetMainTextList());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->_GetVertAlign(), 2u);
    EXPECT_EQ(topic->_GetMainSoma()->_GetPropertySet().GetUInt(0x4100), 7u);
    EXPECT_TRUE(topic->_GetSomaAt(1)->_GetPropertySet().IsEmpty()) << "items start blank";
}

TEST_F(NeuronPropsTest, InitialisingPreparesTheLockLabelInTheMapMastersStyle)
{
    struct LockStyle : QuietMapMasters {
        bool _GetLockUserNameTextShape(uint32_t* charShapeID, uint32_t* paraShapeID) override
        {
            *charShapeID = 5;
            *paraShapeID = 7;
            return true;
        }
    } masters;
    // The masters must be in place before _InitCtrl, which asks them for the label's style. The
    // ids 5 and 7 differ, so a swap of character and paragraph shape would be noticed.
    map.sheet._SetMapMasterManager(&masters);
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    ASSERT_TRUE(topic->_InitCtrl(map.Ctx(), nullptr));
    CPlvSomaTextList* lock = topic->_GetLockUserNameList();
    ASSERT_NE(lock, nullptr);
    auto* head = static_cast<CPlvPara*>(lock->_GetHeadPara());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->_GetParaShapeID(), 7u);
    EXPECT_EQ(head->_GetCharShapeID(0), 5u);
    EXPECT_EQ(lock->_GetVertAlign(), 0u);
    EXPECT_EQ(lock->_GetBaseCtrl(), static_cast<CPlvCtrl*>(static_cast<CPlvSomaComponent*>(topic)));
    topic->_ReleaseCtrl(map.Ctx());
    EXPECT_EQ(topic->_GetLockUserNameList(), nullptr);
    // The masters are a local of this test and the sheet belongs to the fixture, so the sheet must
    // let go of them first.
    map.sheet._SetMapMasterManager(nullptr);

    CPlvNeuron* loose = PlvCreateNeuron();
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->_InitCtrl(map.Ctx(), nullptr)) << "outside a map there is no lock label";
    Destroy(loose);
}

TEST_F(NeuronPropsTest, SizeItemsResizeFromTheBoundRectangle)
{
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    ASSERT_TRUE(topic->_InitCtrl(map.Ctx(), nullptr));
    topic->_CalcBoundRects(PLVNEURON_SHEET_FLAGS);
    // Taken by value, so it still holds the old rectangle after _SetProperty has resized the
    // figure.
    const CKwzRect bound = topic->_GetNeuronBoundRect_Lock(0);
    CKwzParameterSet set = NewSet();
    // Only the height is given. The width item 0x4001 is left out, so the figure has to take its
    // width from the bound rectangle.
    set.SetInt(0x4002, KWZ_PARAM_INT32, 4000);
    ASSERT_TRUE(topic->_SetProperty(set));
    EXPECT_EQ(topic->_GetHeight(), 4000);
    EXPECT_EQ(topic->_GetWidth(), 500);
    // The figure was resized to the bound width and the new height.
    EXPECT_EQ(topic->_GetNeuronBoundRect_Lock(1).Width(), bound.Width());

    CKwzParameterSet filled = NewSet();
    ASSERT_TRUE(topic->_GetProperty(filled));
    // Read again because the resize has changed it: _GetProperty reports the bound rectangle as it
    // is now, not the stored size.
    const CKwzRect after = topic->_GetNeuronBoundRect_Lock(0);
    EXPECT_EQ(filled.GetType(0x4001), KWZ_PARAM_ULONG);
    EXPECT_EQ(filled.GetInt(0x4001), static_cast<int32_t>(after.Width()));
    EXPECT_EQ(filled.GetInt(0x4002), static_cast<int32_t>(after.Height()));
    EXPECT_TRUE(filled.ItemExist(541));
}

TEST_F(NeuronPropsTest, CatalogueItemsSuitTheKindOrChangeNothing)
{
    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t value;
        uint32_t expected;
    };
    const Case cases[] = {
        {"plain takes a plain catalogue", PLVNEURON_KIND_TOPIC, 5, 5},
        {"plain refuses a callout catalogue", PLVNEURON_KIND_TOPIC, 8, 1},
        {"callout takes a callout catalogue", PLVNEURON_KIND_CALLOUT, 9, 9},
        {"callout refuses a plain catalogue", PLVNEURON_KIND_CALLOUT, 3, 7},
        {"callout refuses an undrawn catalogue", PLVNEURON_KIND_CALLOUT, 11, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlvNeuron* topic = map.Add(map.head, 2, "T", c.kind);
        // Brings the topic to a catalogue that suits its kind, 1 for a plain topic and 7 for a
        // callout. A refused value leaves that in place, so a callout given 3 still reads 7.
        topic->_ValidateNeuronCatalog();
        CKwzParameterSet set = NewSet();
        set.SetUInt(0x4007, KWZ_PARAM_ULONG, c.value);
        // The call succeeds for refused values too; only the catalogue read back tells whether the
        // value was taken.
        EXPECT_TRUE(topic->_SetProperty(set));
        EXPECT_EQ(topic->_GetNeuronCatalog(), c.expected);
    }
}

TEST_F(NeuronPropsTest, OutlineOffKeepsTheDepthAndAsksForNumbering)
{
    map.Settle();
    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    topic->_SetOutline(true);
    topic->_SetOutlineDepth(3);
    topic->_SetOutlineShapeID(0);
    map.Settle();
    CKwzParameterSet set = NewSet();
    // Both items travel in one set: 0x400C turns the outline off, and the depth of 5 in 0x400D is
    // then ignored, so the earlier 3 remains.
    set.SetUInt(0x400C, KWZ_PARAM_UINT8, 0);
    set.SetUInt(0x400D, KWZ_PARAM_UINT8, 5);
    ASSERT_TRUE(topic->_SetProperty(set));
    EXPECT_FALSE(topic->_GetOutline());
    EXPECT_EQ(topic->_GetOutlineDepth(), 3u);
    EXPECT_EQ(topic->_GetOutlineShapeID(), 0u);
    EXPECT_NE(map.nerve._GetUpdateFlags() & PLVNERVE_UPDATE_NUMBERING, 0);
}

TEST_F(NeuronPropsTest, PlaceItemsFollowTheTopicsPlace)
{
    CKwzParameterSet collapse = NewSet();
    collapse.SetUInt(0x4012, KWZ_PARAM_UINT8, 1);
    // The head reports success but does not collapse. The very same set collapses the topic below,
    // so the topic's place decides and not the value.
    ASSERT_TRUE(map.head->_SetProperty(collapse));
    EXPECT_FALSE(map.head->_GetCollapse());

    CPlvNeuron* topic = map.Add(map.head, 2, "A");
    topic->_SetMappingGrowthSplit(true);
    topic->_SetHorzLocalOffset(500);
    CKwzParameterSet move = NewSet();
    move.SetInt(0x4013, KWZ_PARAM_INT32, 0);
    ASSERT_TRUE(topic->_SetProperty(move));
    EXPECT_FALSE(topic->_GetMappingGrowthSplit());
    ASSERT_TRUE(topic->_SetProperty(collapse));
    EXPECT_TRUE(topic->_GetCollapse());
}

}  // namespace
