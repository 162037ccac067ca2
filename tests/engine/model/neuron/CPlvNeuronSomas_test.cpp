/*
 * Checks how a topic keeps its attached items and answers questions about them: lookup by instance
 * id, insert positions, priority and completion signs, the shown note and the kind mask. The
 * fixture's helper puts each new item behind the last one through the nerve, so the order of calls
 * in a test is the order of the items. In lookups, position 0 is the main text box and attached
 * items follow from 1, while insert positions count the attached items alone, from 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/KwzCharClass.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// Signs by number: 101 to 109 priorities, 200 to 300 completions.
_GUID Sign(uint32_t number)
{
    return _GUID{number, 0, 0, {}};
}

class SomasTest : public ::testing::Test, public TopicMap {
protected:
    template <class T = TestSoma, class... Args>
    T* AddItem(Args... args)
    {
        auto* item = new T(args...);
        nerve._InsertSubSoma(Ctx(), head, Last(), item);
        return item;
    }
    // The count includes the main text box, so a count of 1 means nothing is attached and the
    // answer is null. With two attached items the count is 3 and the last one is at position 2.
    CPlvSomaComponent* Last()
    {
        const int32_t count = head->_GetSomaCount(0);
        return count > 1 ? head->_GetSomaAt(count - 1) : nullptr;
    }
};

TEST_F(SomasTest, InstanceIdOneNamesTheMainTextBox)
{
    TestSoma* picture = AddItem(PLVCTRLID_PICTURE);
    TestSoma* note = AddItem(PLVCTRLID_NOTE);
    picture->_SetItemID(1);
    note->_SetItemID(77);
    // Starts at a value that no lookup here answers, so each check below also proves that the call
    // wrote the position, even on a miss.
    int32_t position = 9;
    // The picture carries id 1 as well, yet the main text box wins.
    EXPECT_EQ(head->_GetSomaWithInstID(1, &position), head->_GetMainSoma());
    EXPECT_EQ(position, 0);
    EXPECT_EQ(head->_GetSomaWithInstID(77, &position), note);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(head->_GetSomaWithInstID(5, &position), nullptr);
    EXPECT_EQ(position, -1);
}

TEST(NeuronSomas, PositionsWithoutAMainTextBoxStartAtTheFirstItem)
{
    CPlvNeuron topic;
    EXPECT_EQ(topic._GetSomaAt(0), nullptr);
    EXPECT_EQ(topic._GetSomaInsertPos(PLVCTRLID_PICTURE, _GUID{}), -1);
    // Two slots are reserved from index 1 but only the first is filled, so position 2 answers null
    // like an index outside the list.
    ASSERT_TRUE(topic._ReserveSomas(1, 2, false));
    auto item = std::make_unique<TestSoma>(PLVCTRLID_NOTE);
    ASSERT_TRUE(topic._PutSoma(1, item.get()));
    EXPECT_EQ(topic._GetSomaAt(0), nullptr);
    EXPECT_EQ(topic._GetSomaAt(1), item.get());
    EXPECT_EQ(topic._GetSomaAt(2), nullptr);
    EXPECT_EQ(topic._GetSomaInsertPos(PLVCTRLID_PICTURE, _GUID{}), 0);
    // Detaching gives the slots up without deleting the item. The unique_ptr still owns it and is
    // destroyed before the topic, which must not be left holding the pointer.
    topic._DetachSomas(0, 2, false);
}

// One row: the kind and sign of an item that might be inserted, and the position expected for it.
// The name becomes the suffix of the test's name.
struct InsertCase {
    const char* name;
    uint32_t ctrlID;
    uint32_t sign;
    int32_t position;
};

class InsertPos : public SomasTest, public ::testing::WithParamInterface<InsertCase> {};

// Attached items: a priority icon, an icon, a hyperlink, a note.
TEST_P(InsertPos, KeepsKindsInOrderAndPrioritiesFirst)
{
    AddItem<TestIconMarker>(Sign(103));
    AddItem<TestIconMarker>(Sign(7));
    AddItem(PLVCTRLID_HYPERLINK);
    AddItem(PLVCTRLID_NOTE);
    EXPECT_EQ(head->_GetSomaInsertPos(GetParam().ctrlID, Sign(GetParam().sign)), GetParam().position);
}

// With the four items at 0 to 3, a new priority goes in front of the one with 103, a completion
// right behind it at 1, and other icons behind the last icon at 2. Position 4 is behind the note.
// A text box has no place among attached items and gets -1.
INSTANTIATE_TEST_SUITE_P(Cases, InsertPos,
                         ::testing::Values(InsertCase{"Priority", PLVCTRLID_ICONMARKER, 105, 0},
                                           InsertCase{"CompletionAfterPriority", PLVCTRLID_ICONMARKER, 250, 1},
                                           InsertCase{"OtherIcon", PLVCTRLID_ICONMARKER, 9, 2},
                                           InsertCase{"NoSign", PLVCTRLID_ICONMARKER, 0, 2},
                                           InsertCase{"Picture", PLVCTRLID_PICTURE, 0, 0},
                                           InsertCase{"Bookmark", PLVCTRLID_BOOKMARK, 0, 2},
                                           InsertCase{"Note", PLVCTRLID_NOTE, 0, 4},
                                           InsertCase{"Boundary", PLVCTRLID_BOUNDARY, 0, 4},
                                           InsertCase{"TextBox", PLVCTRLID_TEXTBOX, 0, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SomasTest, CompletionGoesFirstWithoutAPriorityIcon)
{
    AddItem<TestIconMarker>(Sign(7));
    EXPECT_EQ(head->_GetSomaInsertPos(PLVCTRLID_ICONMARKER, Sign(200)), 0);
    EXPECT_EQ(head->_GetPrioritySign().Data1, 0u);
    EXPECT_EQ(head->_GetCompletionSign().Data1, 0u);
    AddItem<TestIconMarker>(Sign(300));
    AddItem<TestIconMarker>(Sign(109));
    // The icons now stand in the order 7, 300, 109, so both signs are found by their number and
    // not by their place.
    EXPECT_EQ(head->_GetPrioritySign().Data1, 109u);
    EXPECT_EQ(head->_GetCompletionSign().Data1, 300u);
    // A sign whose last eight bytes are not zero is neither.
    _GUID odd = Sign(101);
    // The number alone would make this a priority, which goes to 0. It is placed at 3 instead,
    // behind all three icons, like an ordinary one.
    odd.Data4[7] = 1;
    EXPECT_EQ(head->_GetSomaInsertPos(PLVCTRLID_ICONMARKER, odd), 3);
}

TEST_F(SomasTest, NoteIsShownOnlyWhenUnrolledAndNotHidden)
{
    EXPECT_EQ(head->_GetSomaNote(false), nullptr);
    auto* note = AddItem<CPlvSomaNote>();
    // The argument true also demands that the note is unrolled, while false ignores the rolled
    // state.
    EXPECT_EQ(head->_GetSomaNote(true), nullptr);
    EXPECT_EQ(head->_GetSomaNote(false), note);
    head->_SetNoteUnroll(true);
    EXPECT_EQ(head->_GetSomaNote(true), note);
    // Hiding notes on the sheet outranks both: even the lenient query answers null now.
    sheet._SetShowHideFlag(PLVSHEET_HIDE_NOTES);
    EXPECT_EQ(head->_GetSomaNote(false), nullptr);
    EXPECT_EQ(head->_GetShowHideFlags(), PLVSHEET_HIDE_NOTES);

    EXPECT_EQ(head->_GetTemporaryNote(), nullptr);
    // The sheet still hides notes here, and the temporary note is found all the same.
    note->_SetTemporary(true);
    EXPECT_EQ(head->_GetTemporaryNote(), note);
}

TEST_F(SomasTest, KindMaskAnswersAbsentKinds)
{
    AddItem(PLVCTRLID_CALLOUT);
    // Inserting an item only marks the mask as stale. The existence queries that follow bring it
    // up to date, after which it reads clean.
    EXPECT_TRUE(head->_IsSomaMaskDirty());
    EXPECT_TRUE(head->_SomaExist(14));
    EXPECT_TRUE(head->_SomaExist(1));
    EXPECT_FALSE(head->_SomaExist(10));
    EXPECT_FALSE(head->_IsSomaMaskDirty());
    EXPECT_EQ(head->_GetSoma(PLVCTRLID_NOTE), nullptr);
    EXPECT_EQ(head->_GetSomaRect(PLVCTRLID_NOTE, 0), CKwzRect(0, 0, 0, 0));
    EXPECT_NE(head->_GetSoma(PLVCTRLID_CALLOUT), nullptr);
}

}  // namespace
