/*
 * Checks the note, an item that owns a text list, from creation and numbering through storage,
 * layout and drawing. The fixture gives the sheet a note style and the topic a plain shape, and
 * Attach makes a note, writes its text and hangs it on the topic. _InitCtrl has to run before text
 * is written, since it gives the list its first paragraph. The temporary flag marks a draft, which
 * is left out of the numbering and of the save count.
 */
#include "engine/model/soma/CPlvSomaNote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/model/soma/CPlvSomaTextBox.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/engine/model/support/DocumentRun.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/QuietMapMasters.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/CharShapeFixtures.h"
#include "tests/engine/text/support/ListKindFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/TextLayoutFormatter.h"
#include "tests/support/XmlTestDoc.h"

namespace {

std::wstring TextOf(const CPlvList& list)
{
    CKwzStringW text;
    list._GetText(text, 1);
    return static_cast<const wchar_t*>(text);
}

// The sheet's note style: character shape 5, paragraph shape 0.
class NoteMasters : public QuietMapMasters {
public:
    // Reads charShapeID at the time of the call, so a test can change the sheet's style after a
    // note has been made with the old one.
    bool _GetNoteTextShape(uint32_t* charShape, uint32_t* paraShape) override
    {
        *charShape = charShapeID;
        *paraShape = 0;
        return true;
    }
    uint32_t charShapeID = 0;
};

class NoteTest : public ::testing::Test, public TopicMap {
protected:
    // The members are complete when this body runs, so the shape table can be used here. The
    // topic's shape has no fill and a line width of 0. The masters are set before a test makes a
    // note, so that _InitCtrl finds the style.
    NoteTest()
    {
        head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, present.table.Find(ShapeValue{PRESENT_FILL_NONE, 0}), false);
        sheet._SetMapMasterManager(&masters);
    }
    CPlvSomaNote* Attach(const std::wstring& text = L"")
    {
        auto* note = new CPlvSomaNote;
        EXPECT_TRUE(note->_InitCtrl(Ctx(), nullptr));
        // The new list already has one paragraph, and the text goes into it. Inserting the note
        // comes last, when its content is ready.
        WriteText(note->_GetNoteList(), note->_GetNoteList()._GetHeadPara(), text);
        nerve._InsertSubSoma(Ctx(), head, nullptr, note);
        return note;
    }

    CharShapeEnv shapes;
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    NoteMasters masters;
};

TEST_F(NoteTest, NewNoteHasOneParagraphAGuidAndIdTen)
{
    CPlvSomaNote* note = Attach();
    EXPECT_EQ(note->_GetItemID(), 10u);
    EXPECT_EQ(note->_GetNoteList()._GetParaCount(), 1u);
    EXPECT_NE(note->_GetNoteList()._GetListUUID(), _GUID{});
    EXPECT_EQ(note->_GetNoteList()._GetMargin(0), PLVNOTE_DEFAULT_MARGIN);
    EXPECT_EQ(note->GetKindInterface(), static_cast<IPlvSomaNote*>(note));
    EXPECT_EQ(note->_GetSubList(0), &note->_GetNoteList());

    // _ValidateID hands out the note number. The item ID is a separate value and stays at 10.
    PLVCTRLLINKINFO info;
    note->_ValidateID(&info);
    EXPECT_EQ(note->_GetItemID(), 10u);
}

TEST_F(NoteTest, NotesAreNumberedInPassOrderButDraftsAreNot)
{
    CPlvSomaNote first;
    CPlvSomaNote draft;
    CPlvSomaNote second;
    draft._SetTemporary(true);
    PLVCTRLLINKINFO info;
    // The counter holds the next free number. The first note takes 4 and moves it to 5, the draft
    // takes nothing, the second note takes 5, and 6 is left for the next one.
    info.m_nNoteCounter = 4;
    first._ValidateID(&info);
    draft._ValidateID(&info);
    second._ValidateID(&info);
    EXPECT_EQ(first._GetNoteID(), 4u);
    EXPECT_EQ(draft._GetNoteID(), 0u);
    EXPECT_EQ(second._GetNoteID(), 5u);
    EXPECT_EQ(info.m_nNoteCounter, 6u);
}

// Emptiness is judged against the style the sheet has now, not the one the note was made with. The
// bold paragraph counts as empty while the style is bold too, and stops doing so when the style
// changes, although the note itself was not touched.
TEST_F(NoteTest, EmptyMeansNoTextAndNoFormattingBeyondTheNoteStyle)
{
    CPlvCharShape bold;
    bold._SetBold(true);
    const uint32_t boldID = GetPlvCharShapeTbl()->_New(bold);
    // Set before Attach, because the note picks up its style while it is initialised.
    masters.charShapeID = boldID;

    CPlvSomaNote* note = Attach();
    EXPECT_EQ(note->_GetNoteList()._GetHeadPara()->_GetCharShapeID(0), boldID) << "the style is applied";
    EXPECT_TRUE(note->_IsEmptyNote());
    masters.charShapeID = 0;
    EXPECT_FALSE(note->IsEmpty()) << "bold beyond the style";
    WriteText(note->_GetNoteList(), note->_GetNoteList()._GetHeadPara(), L"x");
    EXPECT_FALSE(note->IsEmpty());
}

TEST_F(NoteTest, XmlHoldsElementThenParagraphs)
{
    CPlvSomaNote* note = Attach(L"remember");
    XmlTestDoc out;
    note->_XMLArchive(out.block);
    const std::string text = out.Out();
    const size_t start = text.find("<m:note>");
    const size_t element = text.find("<m:element");
    const size_t elementEnd = text.find("</m:element>");
    EXPECT_LT(start, element) << text;
    // The 12 is the length of the closing element tag and the 13 below that of the closing
    // paraList tag. Comparing right behind them shows that nothing stands in between.
    EXPECT_EQ(text.compare(elementEnd + 12, 11, "<m:paraList"), 0) << text;
    EXPECT_EQ(text.compare(text.find("</m:paraList>") + 13, 9, "</m:note>"), 0) << text;

    // A second note under the same parent is not read.
    CPlvSomaNote other;
    ASSERT_TRUE(other._InitCtrl(nullptr, nullptr));
    WriteText(other._GetNoteList(), other._GetNoteList()._GetHeadPara(), L"ignored");
    other._XMLArchive(out.block);

    // The same block is switched from writing to reading, so its parent now holds two notes and
    // the reader has to take the first.
    out.block.SetAccessMode(1);
    CPlvSomaNote read;
    read._XMLArchive(out.block);
    EXPECT_EQ(TextOf(read._GetNoteList()), L"remember");
}

// Runs without the topic fixture and so sets up its own paragraph shapes. The document holds no
// note element at all, yet the load must leave one paragraph, so that code which asks for the head
// paragraph does not get null.
TEST(Note, ReadWithoutItsElementHasOneEmptyParagraph)
{
    ParaShapeEnv env;
    XmlTestDoc in;
    in.block.SetAccessMode(1);
    CPlvSomaNote read;
    read._XMLArchive(in.block);
    ASSERT_NE(read._GetNoteList()._GetHeadPara(), nullptr);
    EXPECT_EQ(read._GetNoteList()._GetParaCount(), 1u);
    EXPECT_TRUE(read._IsEmptyNote());
}

TEST_F(NoteTest, RecordsKeepTheText)
{
    CPlvSomaNote* note = Attach(L"first");
    MemArchive record;
    // As with the other items, the first pass belongs inside the topic record and the second after
    // its end. The reader below follows the same order.
    record.Write<CKwzDataBlock>([&](CKwzDataBlock& b) {
        b.BeginRecord(PLVNERVE_RECORD_TOPIC);
        note->_Archive(b, true);
        b.EndRecord();
        note->_Archive(b, false);
    });
    // This note is never initialised. Loading alone has to give it its text, its size and the link
    // from the list back to the note.
    CPlvSomaNote read;
    record.Read<CKwzDataBlock>([&](CKwzDataBlock& b) {
        ASSERT_EQ(b.ReadRecord(PLVNERVE_RECORD_TOPIC), PLVNERVE_RECORD_TOPIC);
        read._Archive(b, true);
        b.EndRecord();
        read._Archive(b, false);
    });
    EXPECT_EQ(TextOf(read._GetNoteList()), L"first");
    EXPECT_EQ(read._GetNoteList()._GetBaseCtrl(), &read);
    EXPECT_EQ(read._GetWidth(), PLVSOMAMINI_SIZE);
}

TEST_F(NoteTest, PropertiesCarryTheDraftFlagAndTheListSet)
{
    CPlvSomaNote* note = Attach();
    // Both values are tried, so a property that was always reported as 1 or always as 0 would be
    // noticed.
    for (const bool temporary : {true, false}) {
        note->_SetTemporary(temporary);
        CKwzParameterSet out(KwzCreateParameterSet(1), false);
        ASSERT_TRUE(note->_GetProperty(out));
        EXPECT_EQ(out.GetInt(PLVSOMANOTE_ITEM_TEMPORARY), temporary ? 1 : 0);
        CKwzParameterSet listSet;
        ASSERT_TRUE(out.GetItemSet(PLVSET_TEXT_LIST, listSet));
        EXPECT_TRUE(listSet.ItemExist(PLVSUBLIST_ITEM_LINEWRAP));
    }
    CKwzParameterSet in(KwzCreateParameterSet(1), false);
    // The loop above left the flag off. The value 5 shows that a number other than 1 turns it on
    // as well.
    in.SetInt(PLVSOMANOTE_ITEM_TEMPORARY, 5, 1);
    ASSERT_TRUE(note->_SetProperty(in));
    EXPECT_TRUE(note->IsTemporary());
}

TEST_F(NoteTest, ShownTextStartsBelowTheTitleOnlyWhileUnrolled)
{
    CPlvSomaNote* note = Attach();
    // The starting values are not zero, to show that a rolled-up note writes 0 to both and does
    // not just leave them alone.
    int64_t x = 1234;
    int64_t y = 5678;
    note->_OnPlacementChanged(0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    head->_SetNoteUnroll(true);
    int32_t nx = 0;
    int32_t ny = 0;
    ASSERT_TRUE(head->_GetNoteOffset(&nx, &ny, note));
    x = 1000;
    y = 2000;
    note->_OnPlacementChanged(0, &x, &y);
    // From the given place the text moves by the note offset, half the topic's line width and 283.
    // Downwards the line width plays no part.
    EXPECT_EQ(x, 1000 + nx + head->_GetPresentLineWidth(0) / 2 + 283);
    EXPECT_EQ(y, 2000 + ny + 283);
}

TEST_F(NoteTest, NarrowNotesAreLaidOutAtTheMinimumWidth)
{
    TextLayoutFormatter formatter;
    CPlvSomaNote* note = Attach(L"abc");
    head->_SetInsideMargins(0, 100);
    CKwzSize size(200, 0);
    ASSERT_TRUE(note->_FormatText(0, &size, false));
    ASSERT_EQ(formatter.calls.size(), 1u);
    // The 200 asked for is less than the minimum width, so the minimum is used, and the formatter
    // gets what remains after the margin on both sides.
    EXPECT_EQ(formatter.calls[0].width, PLVNOTE_MIN_WIDTH - 2 * PLVNOTE_DEFAULT_MARGIN);
    // The formatter reports "abc" as 300 wide and 1000 high. Both margins are added to each, but
    // the topic's own inside margin of 100 is taken off the width, since the topic already
    // provides that space.
    EXPECT_EQ(size.cx, 300 + 2 * PLVNOTE_DEFAULT_MARGIN - 100);
    EXPECT_EQ(size.cy, 1000 + 2 * PLVNOTE_DEFAULT_MARGIN);
    EXPECT_EQ(note->_GetTextListSize().cy, size.cy);
}

TEST_F(NoteTest, CloneCopiesTheTextOnly)
{
    CPlvSomaNote* note = Attach(L"one");
    note->_SetTemporary(true);
    note->_SetNoteID(7);
    // The test owns this copy, which is never attached. It starts as a committed note without a
    // number, although the original is a draft with number 7.
    auto* copy = dynamic_cast<CPlvSomaNote*>(note->_Clone(Ctx()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextOf(copy->_GetNoteList()), L"one");
    EXPECT_FALSE(copy->IsTemporary());
    EXPECT_EQ(copy->_GetNoteID(), 0u);
    EXPECT_EQ(copy->_GetTextListSize().cx, 0);
    copy->_ReleaseCtrl(Ctx());
    delete copy;
}

// _MakePlaced records a page for a column. _MakeUnplaced forgets the given column and those after
// it: from column 2 on, page 5 is dropped while column 1 keeps page 4.
TEST_F(NoteTest, PlacedPagesAreForgottenFromAColumnOn)
{
    TextLayoutFormatter formatter;
    CPlvSomaNote* note = Attach(L"abc");
    note->_GetNoteList()._SetColDesCount(3);
    note->_MakePlaced(1, 4);
    note->_MakePlaced(2, 5);
    EXPECT_EQ(note->_GetPlacedPage(2), 5u);
    note->_MakeUnplaced(2, 0);
    EXPECT_EQ(note->_GetPlacedPage(1), 4u);
    EXPECT_EQ(note->_GetPlacedPage(2), PLVSOMANOTE_UNPLACED);
}

TEST_F(NoteTest, DrawRecordStartsInsideTheTitleMargins)
{
    CPlvSomaNote* note = Attach();
    auto* box = dynamic_cast<CPlvSomaTextBox*>(head->_GetMainSoma());
    ASSERT_NE(box, nullptr);
    // Entry 0 is the left margin and entry 2 the top one. The 30 therefore shows up in the x of
    // the record and the 20 in its y.
    const int32_t margins[4] = {30, 0, 20, 0};
    box->_SetSomaMargins(margins);
    TextData record;
    note->_GetTextData(record, 100, 200);
    EXPECT_EQ(record.m_list, &note->_GetNoteList());
    EXPECT_EQ(record.m_x, 100 + head->_GetPresentLineWidth(0) / 2 + 283 + 30);
    EXPECT_EQ(record.m_y, 200 + 283 + 20);
}

TEST_F(NoteTest, SavingCountsCommittedNotesOnly)
{
    DocumentRun document;
    XmlTestDocT<CPlvXMLBlock> out;
    out.block._SetMainCtx(&document);
    out.block._SetCurrentSheet(&document.sheet);
    CPlvSomaNote* note = Attach(L"x");
    note->_XMLArchive(out.block);
    EXPECT_EQ(document.Saved(11), 1u);
    note->_SetTemporary(true);
    // The same note is written a second time, now as a draft, into the same document. The count
    // for kind 11 stays at 1.
    note->_XMLArchive(out.block);
    EXPECT_EQ(document.Saved(11), 1u);
}

}  // namespace
