// Undoing and redoing item insertions and deletions through the real controller and
// undo manager.
#include "engine/undo/topic/CPlvUndoItemInsertSoma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/PlvPresentShapes.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/topic/CPlvUndoItemDeleteSoma.h"
#include "engine/undo/topic/CPlvUndoItemInsertDeleteSoma.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/support/SignTestKit.h"
#include "tests/engine/undo/support/MapUndoFixture.h"

namespace {

// Checks that items attached to a topic (labels, comments, notes, relationships, callouts,
// pictures, icon markers) leave and come back through undo and redo. The helpers reduce a topic to
// an ordered list of control id and item id pairs, so one comparison covers kind, identity and
// place. A typical test edits inside Command, confirms the class of the newest undo item, then
// steps back and forth and compares the lists. Where objects may be made anew they are looked up
// again after a step; pointers are compared only where the same object must return.
class SomaUndoTest : public MapUndoTest {
public:
    // The items after the topic's title: control id and item id.
    static std::vector<std::pair<uint32_t, uint32_t>> Items(CPlvNeuron* topic)
    {
        std::vector<std::pair<uint32_t, uint32_t>> items;
        for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index)
            if (CPlvSomaComponent* item = topic->_GetSomaAt(index))
                items.emplace_back(item->_GetCtrlID(), item->_GetItemID());
        return items;
    }
    CPlvSomaComponent* ItemOf(CPlvNeuron* topic, uint32_t ctrlID)
    {
        // Gives the first item of that kind, so a topic under test should hold one of a kind at
        // most; null means there is none.
        for (int32_t index = 1; index < topic->_GetSomaCount(0); ++index)
            if (topic->_GetSomaAt(index) != nullptr && topic->_GetSomaAt(index)->_GetCtrlID() == ctrlID)
                return topic->_GetSomaAt(index);
        return nullptr;
    }
    int32_t IndexOf(CPlvNeuron* topic, uint32_t ctrlID) { return topic->_FindSomaComponentPos(ItemOf(topic, ctrlID)); }
    bool DeleteItem(CPlvNeuron* topic, uint32_t ctrlID)
    {
        const int32_t index = IndexOf(topic, ctrlID);
        // Index 0 is the topic's title. Refusing it here, before Command starts, means a failed
        // lookup runs no deletion and fails the caller's assertion.
        return index > 0 && Command([&] { return marker->_DeleteSoma(root, topic, index); });
    }
};

TEST_F(SomaUndoTest, AnInsertedItemLeavesOnUndoAndComesBackWithItsId)
{
    struct Case {
        const char* name;
        uint32_t ctrlID;
        // An item the topic holds before, so the new one is not the last.
        bool between;
    };
    const Case cases[] = {
        {"label, last", PLVCTRLID_LABEL, false},
        {"comment, last", PLVCTRLID_COMMENT, false},
        {"note, before a label", PLVCTRLID_NOTE, true},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // Each case gets a topic of its own, so items left by an earlier case cannot enter the
        // compared lists.
        CPlvNeuron* topic = Add(head);
        root->_UpdateLink();
        Caret(topic);
        if (one.between) {
            ASSERT_TRUE(Command([&] { return marker->_InsertSoma(0, PLVCTRLID_LABEL, nullptr, 0); }));
        }
        // The caret is set again so that the insertion under test starts from the topic itself,
        // whether or not a label went in first.
        Caret(topic);
        ASSERT_TRUE(Command([&] { return marker->_InsertSoma(0, one.ctrlID, nullptr, 0); }));
        const auto after = Items(topic);
        CPlvSomaComponent* item = ItemOf(topic, one.ctrlID);
        ASSERT_NE(item, nullptr);
        auto* note = dynamic_cast<CPlvSomaNote*>(item);
        // Taken now because the note leaves on undo. Other kinds get a zero GUID, which is not
        // read later.
        const _GUID listUUID = note != nullptr ? note->_GetFirstList(0)->_GetListUUID() : _GUID{};
        ASSERT_NE(dynamic_cast<CPlvUndoItemInsertSoma*>(NewestItem()), nullptr);

        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(ItemOf(topic, one.ctrlID), nullptr);
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Items(topic), after);
        // Here the old pointer only tells whether the case is about a note. Redo makes a new note,
        // so it must not be followed; the new one is looked up and has to carry the recorded list
        // GUID.
        if (note != nullptr) {
            auto* back = dynamic_cast<CPlvSomaNote*>(ItemOf(topic, one.ctrlID));
            ASSERT_NE(back, nullptr);
            EXPECT_TRUE(back->_GetFirstList(0)->_GetListUUID() == listUUID);
        }
    }
}

TEST_F(SomaUndoTest, ANoteComingBackWhereATemporaryNoteStandsInsertsNothing)
{
    Caret(b);
    ASSERT_TRUE(Command([&] { return marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0); }));
    ASSERT_TRUE(UndoStep());
    // The temporary note must stay out of the history, or it would be a new change and the undone
    // insertion would no longer be the step to redo.
    Undo().SuspendRecord(true);
    ASSERT_TRUE(marker->_InsertTemporaryNote(b));
    Undo().SuspendRecord(false);
    const auto before = Items(b);
    // Redo reports success although it adds nothing: the topic already shows a note, and the item
    // list must stay as it was.
    EXPECT_TRUE(RedoStep());
    EXPECT_EQ(Items(b), before);
    auto* note = dynamic_cast<CPlvSomaNote*>(ItemOf(b, PLVCTRLID_NOTE));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->_GetTemporary()) << "the note shown for editing stays uncommitted";
}

TEST_F(SomaUndoTest, ADeletedItemComesBackWithItsIdAndPlace)
{
    Caret(b);
    // Both insertions form one step, so the deletion that follows is a step of its own and the
    // rounds below move across the deletion alone.
    ASSERT_TRUE(Command([&] {
        return marker->_InsertSoma(0, PLVCTRLID_LABEL, nullptr, 0) &&
               marker->_InsertSoma(0, PLVCTRLID_COMMENT, nullptr, 0);
    }));
    const auto before = Items(b);
    ASSERT_TRUE(DeleteItem(b, PLVCTRLID_LABEL));
    ASSERT_NE(dynamic_cast<CPlvUndoItemDeleteSoma*>(NewestItem()), nullptr);
    const auto after = Items(b);
    ASSERT_EQ(after.size(), before.size() - 1);

    // The second round starts from an item that undo restored, which shows that the restored item
    // can be found and deleted again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Items(b), before);
        ASSERT_TRUE(RedoStep());
        EXPECT_EQ(Items(b), after);
    }
}

TEST_F(SomaUndoTest, ADeletedRelationshipKeepsItsDrawingShape)
{
    ScopedPresentEngine present;
    auto* relationship = new CPlvSomaRelationship;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, relationship);
    // The relationship is placed directly on the map, not through the controller, so its end topic
    // and its item id are set by hand. The id is masked to the bits allowed for control ids.
    relationship->_SetEndNeuronUUID(c->_GetInstUUID());
    relationship->_SetItemID(PlvGenerateID() & PLVCTRL_ID_MASK);
    uint32_t shape = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 77, PRESENT_FILL_NONE, 0});
    relationship->_SetPresentShapeID(shape, false);
    // Drops the reference that Find gave, leaving the relationship's own as the only one. The
    // counts checked later rest on this: deletion adds the item's reference and frees the
    // relationship's, so 1 remains; undo makes it 2; emptying the history makes it 1 again.
    PlvReleaseShape(shape);
    root->_UpdateLink();
    const auto before = Items(a);

    ASSERT_TRUE(DeleteItem(a, PLVCTRLID_RELATIONSHIP));
    auto* item = dynamic_cast<CPlvUndoItemDeleteSoma*>(NewestItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_GetShapeID(), shape);
    // The relationship is freed; the item's reference keeps the shape in the table.
    EXPECT_EQ(present.table.refs[shape], 1);

    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Items(a), before);
    auto* back = dynamic_cast<CPlvSoma*>(ItemOf(a, PLVCTRLID_RELATIONSHIP));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->_GetPresentShapeID(), shape);
    // Destroys the item, and with it the item's reference, while the shape table still exists.
    Undo().TrimSteps(-1);
    EXPECT_EQ(present.table.refs[shape], 1) << "the relationship's own reference";
}

TEST_F(SomaUndoTest, ADeletedNoteComesBackAsTheSameObject)
{
    Caret(b);
    ASSERT_TRUE(Command([&] {
        return marker->_InsertSoma(0, PLVCTRLID_LABEL, nullptr, 0) &&
               marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0);
    }));
    // The address stays valid after the deletion because the undo item keeps the note alive, so
    // comparing pointers below is meaningful.
    CPlvSomaComponent* note = ItemOf(b, PLVCTRLID_NOTE);
    const int32_t index = IndexOf(b, PLVCTRLID_NOTE);
    ASSERT_TRUE(DeleteItem(b, PLVCTRLID_NOTE));
    auto* item = dynamic_cast<CPlvUndoItemInsertDeleteSoma*>(NewestItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_GetHeldSoma(), note);
    EXPECT_EQ(ItemOf(b, PLVCTRLID_NOTE), nullptr);

    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(ItemOf(b, PLVCTRLID_NOTE), note);
    EXPECT_EQ(IndexOf(b, PLVCTRLID_NOTE), index);
    // Ownership has passed back to the topic. The note has one owner at a time, the topic or the
    // item; if both kept it, it would be freed twice.
    EXPECT_EQ(item->_GetHeldSoma(), nullptr);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(ItemOf(b, PLVCTRLID_NOTE), nullptr);
    // The sheet goes with the note held by the item: freed with it.
}

// The step that inserted a note, undone and redone, makes the note anew: the deletion
// recorded after it takes the new note on redo, and the new one comes back on undo.
TEST_F(SomaUndoTest, ANoteMadeAnewIsDeletedAgainOnRedo)
{
    Caret(b);
    ASSERT_TRUE(Command([&] { return marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 0); }));
    ASSERT_TRUE(DeleteItem(b, PLVCTRLID_NOTE));
    // The first undo puts the deleted note back, the second takes out the insertion, so both steps
    // now wait for redo.
    ASSERT_TRUE(UndoStep());
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(ItemOf(b, PLVCTRLID_NOTE), nullptr);
    ASSERT_TRUE(RedoStep());
    CPlvSomaComponent* remade = ItemOf(b, PLVCTRLID_NOTE);
    ASSERT_NE(remade, nullptr);
    // The deletion has to find the note by its place in the map, as the object it once held is not
    // the one standing there now.
    EXPECT_TRUE(RedoStep());
    EXPECT_EQ(ItemOf(b, PLVCTRLID_NOTE), nullptr);
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(ItemOf(b, PLVCTRLID_NOTE), remade);
}

TEST_F(SomaUndoTest, ACalloutItemTheMapAttachedLeavesOnUndoAndComesBack)
{
    // The map records the callout item of a callout topic attached to a relationship,
    // as a paste of a callout does.
    auto* relationship = new CPlvSomaRelationship;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), a, nullptr, relationship);
    relationship->_SetEndNeuronUUID(c->_GetInstUUID());
    relationship->_SetItemID(PlvGenerateID() & PLVCTRL_ID_MASK);
    CPlvNeuron* callout = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
    root->_UpdateLink();
    // The map is called directly, with no controller method in between, so the item found next was
    // recorded by the map itself. The callout item lands on A, the topic that holds the
    // relationship.
    ASSERT_TRUE(Command([&] { return root->_AttachCalloutToSoma(root->_GetRootNerveCtx(), callout, relationship); }));
    ASSERT_NE(dynamic_cast<CPlvUndoItemInsertSoma*>(NewestItem()), nullptr);
    const auto with = Items(a);
    ASSERT_NE(ItemOf(a, PLVCTRLID_CALLOUT), nullptr);

    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(ItemOf(a, PLVCTRLID_CALLOUT), nullptr);
    ASSERT_TRUE(RedoStep());
    EXPECT_EQ(Items(a), with);
}

TEST_F(SomaUndoTest, ADeletedPictureComesBackInItsLook)
{
    ScopedPresentEngine present;
    Caret(b);
    ASSERT_TRUE(Command([&] { return marker->_InsertSoma(0, PLVCTRLID_PICTURE, nullptr, 0); }));
    CPlvSoma* picture = ItemOf(b, PLVCTRLID_PICTURE)->_GetSoma();
    ASSERT_NE(picture, nullptr);
    const uint32_t look = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 333, PRESENT_FILL_NONE, 0});
    picture->_SetPresentShapeID(look, false);
    PlvReleaseShape(look);
    ASSERT_TRUE(DeleteItem(b, PLVCTRLID_PICTURE));

    ASSERT_TRUE(UndoStep());
    // Looked up afresh, since the earlier picture pointer may not outlive the deletion.
    CPlvSomaComponent* back = ItemOf(b, PLVCTRLID_PICTURE);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->_GetSoma(), nullptr);
    // Compares the line width behind the shape id and not the id, so what counts is the look.
    EXPECT_EQ(present.table.Value(back->_GetSoma()->_GetPresentShapeID()).lineWidth, 333);
    // The shape table ends with the test body, before the fixture and its history, so the history
    // is emptied while the table still stands.
    Undo().TrimSteps(-1);
}

// The engine's binary-data manager, made before the sheet and gone after it, as the
// sheet's pictures and the history's kept pictures hold references of it.
struct WithBinData {
    BinDataTestEnv data;
};
// The order of the bases matters: C++ builds WithBinData first and destroys it last. Swapped, the
// manager would be gone before the sheet and history that hold references of it.
class IconMarkerUndoTest : public WithBinData, public SomaUndoTest {};

TEST_F(IconMarkerUndoTest, AnIconMarkerWhoseSignLeftComesBackFromItsPicture)
{
    CPlvSignManager& signs = *sheet.GetSignManager();
    CPlvSignGroup* group = AddUserGroup(signs, 50, PLVSIGN_TYPE_ICON, {});
    CKwzParameterSet signSet = NewSignSet(TestGuid(7), L"star", group->_GetType());
    const uint32_t picture = data.manager.AddEmbeddedFile(data.WriteFile("star.png", "STAR").c_str(), 0);
    signSet.SetBinData(PLVSIGN_ITEM_IMAGE, picture, &data.manager);
    ASSERT_NE(group->_NewSignItem(signSet), nullptr);
    CKwzParameterSet markerSet(KwzCreateParameterSet(0), false);
    // The marker names its sign by GUID alone; the picture belongs to the sign.
    markerSet.SetGUID(PLVICONMARKER_ITEM_SIGN, TestGuid(7));
    Caret(b);
    ASSERT_TRUE(Command([&] { return marker->_InsertSoma(0, PLVCTRLID_ICONMARKER, markerSet.GetInterface(), 0); }));
    ASSERT_NE(ItemOf(b, PLVCTRLID_ICONMARKER), nullptr);
    ASSERT_TRUE(DeleteItem(b, PLVCTRLID_ICONMARKER));
    ASSERT_NE(dynamic_cast<CPlvUndoItemDeleteSoma*>(NewestItem()), nullptr);
    // The sign leaves the document while only the undo history still shows it.
    ASSERT_TRUE(group->_RemoveSignItem(TestGuid(7), false, signs, false));
    // Undo can no longer find the sign by the marker's GUID, so the marker can only come back from
    // the picture kept with the deletion.
    ASSERT_EQ(signs._GetSignItem(TestGuid(7)), nullptr);

    ASSERT_TRUE(UndoStep());
    auto* back = dynamic_cast<CPlvIconMarker*>(ItemOf(b, PLVCTRLID_ICONMARKER));
    ASSERT_NE(back, nullptr);
    // Searched by the GUID the restored marker carries, not by the old one, which no longer leads
    // to a sign.
    CPlvSignItem* sign = signs._GetSignItem(back->_GetSignGUID());
    ASSERT_NE(sign, nullptr) << "a sign of the document's own shows the kept picture";
    // Asks for equivalence and not for equal ids, as the new sign may hold the same picture under
    // another id.
    EXPECT_TRUE(data.manager.IsEquivalent(sign->_GetBinID(), picture));
}

}  // namespace
