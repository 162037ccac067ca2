// Property changes of topics and controls made through the sheet's controller with the
// real 'nepr' and 'ctpr' items, undone and redone.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemNeuronProperty.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzArchive.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"
#include "tests/engine/support/StubPlvBinDataManager.h"

namespace {

PLVCTRLUNDOMAKER PropertyMakers()
{
    PLVCTRLUNDOMAKER maker;
    maker.newNeuronProperty = []() -> IPlvUndoItemNeuronProperty* {
        return new (std::nothrow) BaseComObject<CPlvUndoItemNeuronProperty>();
    };
    maker.newCtrlProperty = []() -> IPlvUndoItemCtrlProperty* {
        return new (std::nothrow) BaseComObject<CPlvUndoItemCtrlProperty>();
    };
    return maker;
}

class PropertyUndoTest : public MarkerTextTest {
protected:
    // Applies the set through the controller and answers the one item it recorded.
    IPlvUndoItem* Apply(CPlvCtrl* ctrl, const CKwzParameterSet& set)
    {
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
        EXPECT_TRUE(marker->_SetCtrlProperty(false, ctrl, set.GetInterface()));
        EXPECT_EQ(Undo().items.size(), 1u);
        return Undo().items.empty() ? nullptr : Undo().items.back();
    }
    int32_t Topic(uint32_t item)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        EXPECT_TRUE(a->GetProperties(set.GetInterface()));
        return set.GetInt(item);
    }

    PlvCtrlUndoMaker::Scoped realMakers{PropertyMakers()};
};

TEST_F(PropertyUndoTest, ATopicChangeUndoesOnlyTheItemsItSet)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, 3, 500);
    const int32_t horz = Topic(PLVTOPIC_ITEM_HORZ_OFFSET);
    IPlvUndoItem* item = Apply(a, set);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeCode(), PLVUNDO_NEURONPROPERTY);
    ASSERT_EQ(Topic(PLVTOPIC_ITEM_HORZ_OFFSET), 500);
    // A change the item did not record stays through its undo and redo.
    CKwzParameterSet other(KwzCreateParameterSet(PLVSET_TOPIC), false);
    other.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, 3, 900);
    ASSERT_TRUE(a->SetProperties(other.GetInterface()));
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(item->Undo(marker));
        EXPECT_EQ(Topic(PLVTOPIC_ITEM_HORZ_OFFSET), horz);
        EXPECT_EQ(Topic(PLVTOPIC_ITEM_VERT_OFFSET), 900);
        ASSERT_TRUE(item->Redo(marker, 0));
        EXPECT_EQ(Topic(PLVTOPIC_ITEM_HORZ_OFFSET), 500);
        EXPECT_EQ(Topic(PLVTOPIC_ITEM_VERT_OFFSET), 900);
    }
}

TEST_F(PropertyUndoTest, ACatalogueChangeGivesTheInternalZoneBackOnUndoOnly)
{
    for (bool catalogue : {true, false}) {
        SCOPED_TRACE(catalogue);
        a->_SetInternalZoneOffset(30, 40);
        a->_SetInternalZoneSize(300, 400);
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        // The topic's own catalogue: the set applies wherever catalogues are missing.
        if (catalogue)
            set.SetUInt(PLVTOPIC_ITEM_CATALOG, 6, static_cast<uint32_t>(Topic(PLVTOPIC_ITEM_CATALOG)));
        else
            set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, 3, 100);
        IPlvUndoItem* item = Apply(a, set);
        ASSERT_NE(item, nullptr);
        a->_SetInternalZoneOffset(1, 2);
        a->_SetInternalZoneSize(3, 4);
        ASSERT_TRUE(item->Undo(marker));
        EXPECT_EQ(a->_GetInternalZoneOffset(), catalogue ? CKwzPoint(30, 40) : CKwzPoint(1, 2));
        EXPECT_EQ(a->_GetInternalZoneSize().cx, catalogue ? 300 : 3);
        EXPECT_EQ(a->_GetInternalZoneSize().cy, catalogue ? 400 : 4);
        a->_SetInternalZoneOffset(5, 6);
        ASSERT_TRUE(item->Redo(marker, 0));
        EXPECT_EQ(a->_GetInternalZoneOffset(), CKwzPoint(5, 6));
    }
}

// The item changes nothing exactly while the topic holds what its undo would give
// back: a set of the values the topic had, its catalogue among them, is no change.
TEST_F(PropertyUndoTest, ATopicChangeChangesNothingWhileTheTopicHoldsItsOldValues)
{
    const int32_t horz = Topic(PLVTOPIC_ITEM_HORZ_OFFSET);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, 3, horz + 500);
    IPlvUndoItem* item = Apply(a, set);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->ChangesNothing(marker));
    ASSERT_TRUE(item->Undo(marker));
    EXPECT_TRUE(item->ChangesNothing(marker)) << "undone, the topic holds the old values";
    ASSERT_TRUE(item->Redo(marker, 0));
    EXPECT_FALSE(item->ChangesNothing(marker));
    EXPECT_FALSE(item->ChangesNothing(nullptr)) << "without a controller nothing is known";

    CKwzParameterSet same(KwzCreateParameterSet(PLVSET_TOPIC), false);
    same.SetUInt(PLVTOPIC_ITEM_CATALOG, 6, static_cast<uint32_t>(Topic(PLVTOPIC_ITEM_CATALOG)));
    same.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, 3, Topic(PLVTOPIC_ITEM_HORZ_OFFSET));
    item = Apply(a, same);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ChangesNothing(marker));
    // The zone an undo of a catalogue change puts back counts too.
    a->_SetInternalZoneSize(a->_GetInternalZoneSize().cx + 10, 40);
    EXPECT_FALSE(item->ChangesNothing(marker));
}

TEST_F(PropertyUndoTest, AnInlineObjectChangeIsFoundAgainAtItsPlace)
{
    CPlvList* list = Write(L"ab");
    auto* object = new CPlvGenShapeObject();
    ASSERT_TRUE(object->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
    object->_SetHorzOffset(10);
    object->_SetVertOffset(20);
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 1, object));
    Relink();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL), false);
    set.SetInt(0x4007, 3, 900);
    IPlvUndoItem* item = Apply(object, set);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeCode(), PLVUNDO_CTRLPROPERTY);
    ASSERT_EQ(object->_GetHorzOffset(), 900);
    ASSERT_TRUE(item->Undo(marker));
    EXPECT_EQ(object->_GetHorzOffset(), 10);
    EXPECT_EQ(object->_GetVertOffset(), 20);
    ASSERT_TRUE(item->Redo(marker, 0));
    EXPECT_EQ(object->_GetHorzOffset(), 900);
    // Text typed before it: the place holds a character, not the object.
    Para(0)->_InsertText(0, 1, L"x", false);
    EXPECT_FALSE(item->Undo(marker));
    EXPECT_EQ(object->_GetHorzOffset(), 900);
}

// A kind undone through its snapshot whose snapshot cannot be read back: undo answers
// false rather than success, and the item keeps its buffer for another try.
class ShortSnapshotCtrl : public CPlvTextCtrl {
public:
    static inline PLVCTRLINFO s_info{11, nullptr, PlvMakeCtrlID("xtss"), PLVCTRL_PROP_SNAPSHOT, nullptr, nullptr, {}};
    int restores = 0;
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    bool _SetProperty(CKwzParameterSet&) override { return true; }
    // A text of 500 characters announced, none written.
    void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet&) override { archive << uint16_t{500}; }
    // Two payloads, as a picture and its fill would name them.
    void _EnumBinData(IKwzShapeMapperCtx* collector) override
    {
        collector->AddID(KWZ_IDMAP_BINDATA, 7);
        collector->AddID(KWZ_IDMAP_BINDATA, 9);
    }
    void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet&) override
    {
        ++restores;
        CKwzStringW text;
        archive._ReadStringW(text);
    }
};

TEST_F(PropertyUndoTest, ASnapshotThatCannotBeReadBackFailsTheUndo)
{
    CPlvList* list = Write(L"ab");
    auto* ctrl = new ShortSnapshotCtrl();
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 1, ctrl));
    Relink();
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetInt(0x4001, 3, 1);
    IPlvUndoItem* item = Apply(ctrl, set);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->Undo(marker));
    EXPECT_FALSE(item->Undo(marker));
    EXPECT_EQ(ctrl->restores, 2) << "the snapshot was there to read both times";
    EXPECT_TRUE(item->Redo(marker, 0));
}

// The payloads the archived state names stay alive while the item may give it back.
TEST_F(PropertyUndoTest, AnArchivedStateHoldsItsPayloadsUntilTheItemGoes)
{
    StubPlvBinDataManager payloads;
    // The engine answers the payload manager for this test only.
    struct EngineEntry {
        EngineEntry(TestEngine& entered, IPlvBinDataManager* manager) : engine(entered)
        {
            engine.binData = manager;
            g_pPlvEngine = &engine;
        }
        ~EngineEntry()
        {
            g_pPlvEngine = nullptr;
            engine.binData = nullptr;
        }
        TestEngine& engine;
    } entry(engine, &payloads);
    CPlvList* list = Write(L"ab");
    auto* ctrl = new ShortSnapshotCtrl();
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 1, ctrl));
    Relink();
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetInt(0x4001, 3, 1);
    ASSERT_NE(Apply(ctrl, set), nullptr);
    EXPECT_EQ(payloads.refs[7], 1);
    EXPECT_EQ(payloads.refs[9], 1);
    for (IPlvUndoItem* item : Undo().items)
        item->Release();
    Undo().items.clear();
    EXPECT_EQ(payloads.refs[7], 0);
    EXPECT_EQ(payloads.refs[9], 0);
}

// An attached item's change is found again at its topic's item index by its id.
class ItemPropertyUndoTest : public MarkerMapTest {
protected:
    PlvCtrlUndoMaker::Scoped realMakers{PropertyMakers()};
};

TEST_F(ItemPropertyUndoTest, ARelationshipChangeIsFoundAgainAmongItsTopicsItems)
{
    CPlvSomaRelationship* relationship = Relate(a, b);
    relationship->_SetZorder(0);
    root->_UpdateLink();
    ClearHistory();
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    set.SetInt(PLVRELATIONSHIP_ITEM_ZORDER, 6, 1);
    ASSERT_TRUE(marker->_SetCtrlProperty(false, relationship, set.GetInterface()));
    ASSERT_EQ(Undo().items.size(), 1u);
    IPlvUndoItem* item = Undo().items.back();
    EXPECT_EQ(item->GetTypeCode(), PLVUNDO_CTRLPROPERTY);
    ASSERT_EQ(relationship->_GetZorder(), 1u);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(item->Undo(marker));
        EXPECT_EQ(relationship->_GetZorder(), 0u);
        ASSERT_TRUE(item->Redo(marker, 0));
        EXPECT_EQ(relationship->_GetZorder(), 1u);
    }
    // The item deleted: nothing of that id stands at its index any more.
    int32_t index = 0;
    while (a->_GetSomaAt(index) != relationship)
        ++index;
    ASSERT_TRUE(marker->_DeleteSoma(root, a, index));
    EXPECT_FALSE(item->Undo(marker));
}

TEST_F(ItemPropertyUndoTest, ARelationshipSetToItsOwnValueChangesNothing)
{
    CPlvSomaRelationship* relationship = Relate(a, b);
    relationship->_SetZorder(0);
    root->_UpdateLink();
    for (uint32_t zorder : {0u, 1u}) {
        SCOPED_TRACE(zorder);
        ClearHistory();
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
        set.SetInt(PLVRELATIONSHIP_ITEM_ZORDER, 6, zorder);
        ASSERT_TRUE(marker->_SetCtrlProperty(false, relationship, set.GetInterface()));
        ASSERT_EQ(Undo().items.size(), 1u);
        EXPECT_EQ(Undo().items.back()->ChangesNothing(marker), zorder == 0);
    }
}

// The old-values set keeps only what the new set names, nested sets pruned by their
// own items.
TEST(CtrlPropertyOldValues, PruningKeepsTheNewSetsItemsAtEveryLevel)
{
    CKwzParameterSet newSet(KwzCreateParameterSet(7), false);
    newSet.SetInt(0x4001, 3, 1);
    CKwzParameterSet newNested;
    ASSERT_TRUE(newSet.CreateItemSet(0x4002, PLVSET_NUMBERING, newNested));
    newNested.SetInt(0x4010, 3, 1);
    CKwzParameterSet old(CPlvUndoItemCtrlProperty::_NewOldValues(newSet.GetInterface()), false);
    ASSERT_FALSE(old.IsEmpty());
    EXPECT_EQ(old.GetSetID(), 7u);
    EXPECT_EQ(old.GetUInt(5), 1u) << "plain items asked for";
    ASSERT_NE(old.GetSet(0x4002), nullptr);
    EXPECT_EQ(old.GetSet(0x4002)->GetSetID(), PLVSET_NUMBERING);
    // As a control fills it: more than was asked for.
    old.SetInt(0x4001, 3, 10);
    old.SetInt(0x4003, 3, 11);
    CKwzParameterSet oldNested;
    ASSERT_TRUE(old.GetItemSet(0x4002, oldNested));
    oldNested.SetInt(0x4010, 3, 12);
    oldNested.SetInt(0x4011, 3, 13);
    CPlvUndoItemCtrlProperty::_PruneToItems(old.GetInterface(), newSet.GetInterface());
    EXPECT_TRUE(old.ItemExist(0x4001));
    EXPECT_FALSE(old.ItemExist(0x4003));
    EXPECT_FALSE(old.ItemExist(5));
    EXPECT_TRUE(oldNested.ItemExist(0x4010));
    EXPECT_FALSE(oldNested.ItemExist(0x4011));

    CKwzParameterSet nestedOnly(KwzCreateParameterSet(7), false);
    CKwzParameterSet inner;
    ASSERT_TRUE(nestedOnly.CreateItemSet(0x4002, PLVSET_NUMBERING, inner));
    CKwzParameterSet second(CPlvUndoItemCtrlProperty::_NewOldValues(nestedOnly.GetInterface()), false);
    EXPECT_EQ(second.GetUInt(5), 2u) << "only nested sets asked for";
    CPlvUndoItemCtrlProperty::_PruneToItems(nullptr, newSet.GetInterface());
}

}  // namespace
