/*
 * Checks the text box that serves as a topic's title: creating its text list, measuring and
 * wrapping the text, storing and cloning it, and mapping its position for drawing and scanning.
 * The fixture takes the title from the central topic, so topic settings such as wrap width, a
 * user-defined area or an unrolled note affect the results. Sizes come from a formatter double
 * that must exist while layout runs, and scans read the lines that layout left behind. Two sets of
 * margins add up throughout: those of the item and those of its text list.
 */
#include "engine/model/soma/CPlvSomaTextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/ListKindFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/TextLayoutFormatter.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Copies the text into a standard string, so that the result does not depend on the local
// CKwzStringW.
std::wstring TextOf(const CPlvList* list)
{
    CKwzStringW text;
    list->_GetText(text, 1);
    return static_cast<const wchar_t*>(text);
}

// The central topic's title is the real text box, its figure without a line.
class TextBoxTest : public ::testing::Test, public TopicMap {
protected:
    // The cast gives null if the topic's main item is of another type; the first test asserts that
    // it is not.
    TextBoxTest()
    {
        head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, present.table.Find(ShapeValue{PRESENT_FILL_NONE, 0}), false);
        box = dynamic_cast<CPlvSomaTextBox*>(head->_GetMainSoma());
    }
    void Write(const std::wstring& text) { WriteText(*box->_GetTextList(), box->_GetTextList()->_GetHeadPara(), text); }

    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    CPlvSomaTextBox* box = nullptr;
};

TEST_F(TextBoxTest, TopicsTitleIsATextBoxWithAnInitialisedList)
{
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_GetItemID(), 1u);
    EXPECT_TRUE(box->IsTextItem());
    ASSERT_NE(box->_GetTextList(), nullptr);
    EXPECT_NE(box->_GetTextList()->_GetHeadPara(), nullptr);
    EXPECT_EQ(box->_GetTextList()->_GetBaseCtrl(), box);
    EXPECT_EQ(box->_GetSubList(0), box->_GetTextList());
    // Index -1 is accepted as another way to ask for the text list, while 1 finds nothing because
    // the box has a single list.
    EXPECT_EQ(box->_GetSubList(-1), box->_GetTextList());
    EXPECT_EQ(box->_GetSubList(1), nullptr);
}

TEST(TextBox, CreatingAndRemovingTheList)
{
    CPlvSomaTextBox box;
    // The first argument asks whether the step is possible without doing it, the second is the
    // list's index and the third chooses between creating and removing. Index 1 is refused, as is
    // removing a list that does not exist or creating a second one.
    EXPECT_FALSE(box._CreateList(false, 1, true, nullptr));
    EXPECT_FALSE(box._CreateList(false, 0, false, nullptr)) << "nothing to remove";
    EXPECT_TRUE(box._CreateList(true, 0, true, nullptr));
    EXPECT_FALSE(box._HasText()) << "a test creates nothing";
    ASSERT_TRUE(box._CreateList(false, 0, true, nullptr));
    EXPECT_TRUE(box._HasText());
    EXPECT_NE(box._GetTextList()->_GetListUUID(), _GUID{});
    EXPECT_FALSE(box._CreateList(false, 0, true, nullptr)) << "one list only";
    EXPECT_TRUE(box._CreateList(false, 0, false, nullptr));
    EXPECT_EQ(box._GetTextList(), nullptr);
}

TEST(TextBox, WithoutAListNothingIsLaidOut)
{
    CPlvSomaTextBox box;
    TextLayoutFormatter formatter;
    // Without a list the size must stay as passed in, and the formatter must not be called,
    // whatever _FormatText answers.
    CKwzSize size(3000, 500);
    EXPECT_EQ(box._GetEmptyTextHeight(), 1800);
    EXPECT_FALSE(box._FormatText(100, &size, false));
    EXPECT_TRUE(box._FormatText(100, &size, true));
    EXPECT_FALSE(box._LayoutText(0, 100, &size));
    EXPECT_EQ(size.cx, 3000);
    EXPECT_TRUE(formatter.calls.empty());
}

TEST_F(TextBoxTest, EmptyTitleHeightFollowsItsFirstCharacter)
{
    // While the title is empty, its height depends on the shape of the character at position 0,
    // the paragraph end; a height of 1200 gives 1600.
    CPlvCharShape shape;
    shape._SetHeight(1200);
    ASSERT_TRUE(static_cast<CPlvPara*>(box->_GetTextList()->_GetHeadPara())->_SetCharShape(0, 1, shape));
    EXPECT_EQ(box->_GetEmptyTextHeight(), 1600);

    Write(L"abc");
    box->_InitSize(3000, 2000);
    // Once there is text, the height set by _InitSize counts instead of the character: 2000 plus
    // 566.
    EXPECT_EQ(box->_GetEmptyTextHeight(), 2000 + 566);
}

TEST_F(TextBoxTest, TitleSizeComesFromTheLaidOutText)
{
    TextLayoutFormatter formatter;
    Write(L"abcdef");
    box->_GetTextList()->_SetMargin(0, 50);
    box->_GetTextList()->_SetMargin(1, 70);
    // Starts with a size that does not fit the text in either direction, so the call has to
    // correct both values and answer true.
    CKwzSize size(9000, 100);
    ASSERT_TRUE(box->_LayoutText(0, 0, &size));
    // The formatter double makes a character 100 wide, so six give 600, and the list margins of 50
    // and 70 bring the width to 720. The second call gets that size back, has nothing to change
    // and answers false.
    EXPECT_EQ(size.cx, 600 + 120) << "six characters and both margins";
    EXPECT_EQ(size.cy, 1000);
    EXPECT_FALSE(box->_LayoutText(0, 0, &size)) << "the size fits now";
}

TEST_F(TextBoxTest, UserDefinedAreaWrapsTheTitleAtItsWidth)
{
    TextLayoutFormatter formatter;
    head->_SetUserDefinedLayout(true);
    // The zone's width of 20000 has to win over the 5000 passed in below, which shows where the
    // limit comes from.
    head->_SetInternalZoneSize(20000, 3000);
    // Marks the title's text as out of date before it is formatted.
    head->_SetInvalidFlags(PLVNEURON_INVALID_MAIN_TEXT, false);
    CKwzSize size(5000, 1000);
    box->_FormatText(100, &size, true);
    ASSERT_EQ(formatter.calls.size(), 1u);
    EXPECT_EQ(formatter.calls[0].limit, 20000);
    EXPECT_TRUE(formatter.calls[0].fixed);
}

TEST_F(TextBoxTest, AutomaticWrapLimitsAWideTitle)
{
    TextLayoutFormatter formatter;
    head->_SetAutoTextWrap(true);
    // The wrap width lies below the title's 6000, so it becomes the limit: the formatter is asked
    // for 4000, fixed.
    head->_SetTextWrapWidth(4000);
    box->_InitSize(6000, 1000);
    CKwzSize size(6000, 1000);
    box->_FormatText(100, &size, true);
    ASSERT_EQ(formatter.calls.size(), 1u);
    EXPECT_EQ(formatter.calls[0].limit, 4000);
    EXPECT_TRUE(formatter.calls[0].fixed);
}

TEST_F(TextBoxTest, ShownNoteAddsItsTextBelowTheTitle)
{
    TextLayoutFormatter formatter;
    Write(L"title");
    auto* note = new CPlvSomaNote;
    ASSERT_TRUE(note->_InitCtrl(Ctx(), nullptr));
    WriteText(note->_GetNoteList(), note->_GetNoteList()._GetHeadPara(), L"n");
    nerve._InsertSubSoma(Ctx(), head, nullptr, note);
    // The note's text counts towards the title's size once it is unrolled; inserting the note is
    // not enough.
    head->_SetNoteUnroll(true);
    head->_SetInternalZoneSize(8000, 3000);
    // A title gets its frame from the topic master.
    const CKwzPoint corners[4] = {CKwzPoint(0, 0), CKwzPoint(100, 0), CKwzPoint(100, 100), CKwzPoint(0, 100)};
    box->_SetCorners(corners);

    CKwzSize size(0, 0);
    ASSERT_TRUE(box->_Layout(nullptr, -1, 20000, &size, false, nullptr));
    // One line of 1000 for the note plus its margin above and below. The title's total is its own
    // line of 1000, this height and the gap between the two.
    const int32_t noteHeight = 1000 + 2 * PLVNOTE_DEFAULT_MARGIN;
    EXPECT_EQ(size.cy, 1000 + noteHeight + PLVTEXTBOX_NOTE_GAP);
    EXPECT_EQ(note->_GetTextListSize().cy, noteHeight);
    // A finished layout clears the invalid mark; a title just read from a record has it set until
    // then.
    EXPECT_FALSE(box->_GetHasInvalidSize());
}

TEST_F(TextBoxTest, RecordsKeepTheTitle)
{
    Write(L"Hello");
    MemArchive record;
    record.Write<CKwzDataBlock>([&](CKwzDataBlock& b) {
        b.BeginRecord(PLVNERVE_RECORD_TOPIC);
        // Storing takes two passes: true writes the part inside the topic's record, false the part
        // that follows once that record is closed. Reading must make the same calls in the same
        // order around EndRecord.
        box->_Archive(b, true);
        b.EndRecord();
        box->_Archive(b, false);
    });
    // The flag is up to date after writing and is found again on the item read back.
    EXPECT_NE(box->_GetSomaFlags() & PLVSOMA_HAS_TEXTLIST, 0u);

    CPlvSomaTextBox read;
    record.Read<CKwzDataBlock>([&](CKwzDataBlock& b) {
        ASSERT_EQ(b.ReadRecord(PLVNERVE_RECORD_TOPIC), PLVNERVE_RECORD_TOPIC);
        read._Archive(b, true);
        b.EndRecord();
        read._Archive(b, false);
    });
    ASSERT_NE(read._GetTextList(), nullptr);
    EXPECT_EQ(TextOf(read._GetTextList()), L"Hello");
    EXPECT_EQ(read._GetItemID(), 1u);
    // The size has to be worked out again after loading, so the title comes back marked for
    // layout.
    EXPECT_TRUE(read._GetHasInvalidSize());
    EXPECT_NE(read._GetSomaFlags() & PLVSOMA_HAS_TEXTLIST, 0u);
}

TEST_F(TextBoxTest, XmlNestsElementMarginsAndParagraphs)
{
    Write(L"Hi");
    box->_GetTextList()->_SetMargin(2, 283);
    TextLayoutFormatter formatter;
    // Formatting at a width of 2834 gives the list the maximum width that is written as 10mm;
    // reading must turn it back into 2834.
    box->_GetTextList()->_Formatting(-1, CKwzSize(2834, 1000), false, false);
    XmlTestDoc out;
    box->_XMLArchive(out.block);
    const std::string text = out.Out();
    const size_t element = text.find("<m:element");
    const size_t margins = text.find("<m:textMargin");
    const size_t paragraphs = text.find("<m:paraList");
    // The positions grow from the text box to the element, then the margins, then the paragraphs,
    // which fixes the order in which the parts are written.
    EXPECT_LT(text.find("<m:textBox"), element) << text;
    EXPECT_LT(element, margins) << text;
    EXPECT_LT(margins, paragraphs) << text;
    EXPECT_NE(text.find("m:maxWidth=\"10mm\""), std::string::npos) << text;

    // Switches the same block from writing to reading, so the second box loads what the first one
    // wrote.
    out.block.SetAccessMode(1);
    CPlvSomaTextBox read;
    read._XMLArchive(out.block);
    ASSERT_NE(read._GetTextList(), nullptr);
    EXPECT_EQ(TextOf(read._GetTextList()), L"Hi");
    EXPECT_EQ(read._GetTextList()->_GetMargin(2), 283);
    EXPECT_EQ(read._GetTextList()->_GetMaxWidth(), 2834);
}

TEST_F(TextBoxTest, ListPropertiesTravelAsANestedSet)
{
    box->_GetTextList()->_SetMargin(3, 77);
    CKwzParameterSet out(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(box->_GetProperty(out));
    CKwzParameterSet listSet;
    ASSERT_TRUE(out.GetItemSet(PLVSET_TEXT_LIST, listSet));
    EXPECT_EQ(listSet.GetSetID(), PLVSET_TEXT_LIST);
    // The four margins have consecutive item ids starting at the left one, so margin 3 is read at
    // the left id plus 3.
    EXPECT_EQ(listSet.GetInt(PLVSOMATEXT_ITEM_MARGIN_LEFT + 3), 77);

    CKwzParameterSet in(KwzCreateParameterSet(1), false);
    CKwzParameterSet nested;
    ASSERT_TRUE(in.CreateItemSet(PLVSET_TEXT_LIST, PLVSET_TEXT_LIST, nested));
    // The way back uses the same nested set: 12 under the left id reaches margin 0 of the list.
    nested.SetInt(PLVSOMATEXT_ITEM_MARGIN_LEFT, 3, 12);
    ASSERT_TRUE(box->_SetProperty(in));
    EXPECT_EQ(box->_GetTextList()->_GetMargin(0), 12);
}

TEST_F(TextBoxTest, CloneCopiesTextAndCornersButNotItemMargins)
{
    Write(L"copy me");
    const int32_t margins[4] = {10, 20, 30, 40};
    box->_SetSomaMargins(margins);
    const CKwzPoint corners[4] = {CKwzPoint(0, 0), CKwzPoint(900, 0), CKwzPoint(900, 400), CKwzPoint(0, 400)};
    box->_SetCorners(corners);
    EXPECT_EQ(box->_GetRect(0), CKwzRect(0, 0, 900, 400));

    auto* copy = dynamic_cast<CPlvSomaTextBox*>(box->_Clone(Ctx()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextOf(copy->_GetTextList()), L"copy me");
    // The copied list must point back to the copy; if it kept the original box, it would refer to
    // an item with a separate lifetime.
    EXPECT_EQ(copy->_GetTextList()->_GetBaseCtrl(), copy);
    EXPECT_EQ(copy->_GetCorners()[2], CKwzPoint(900, 400));
    // The item's own margins start at 0 in the copy, although its text and corners are taken over.
    EXPECT_EQ(copy->_GetSomaMargin(0), 0);
    // Not inserted into the map, so the test releases and deletes the copy itself, in that order.
    copy->_ReleaseCtrl(Ctx());
    delete copy;
}

TEST_F(TextBoxTest, ResetKeepsOneEmptyParagraph)
{
    Write(L"one");
    // A second paragraph shows that a reset removes whole paragraphs and does not merely empty the
    // first one.
    CKwzPara* second = box->_GetTextList()->_NewParaAfter(Ctx(), box->_GetTextList()->_GetHeadPara(), 1, 0, 0, 0);
    ASSERT_NE(second, nullptr);
    box->_Reset(Ctx());
    EXPECT_EQ(box->_GetTextList()->_GetParaCount(), 1u);
    EXPECT_TRUE(box->_GetTextList()->_IsEmpty());
}

TEST_F(TextBoxTest, MarginsFoldIntoTheSizeWhenTheSizeChanges)
{
    box->_InitSize(3000, 1000);
    // Margins 0 and 1 count horizontally and 2 and 3 vertically. The width shrinks by 100 + 200 to
    // 2700 and the height by 50 + 50 to 900. The margins are zeroed in the same step, so a later
    // size change cannot subtract them again.
    const int32_t margins[4] = {100, 200, 50, 50};
    box->_SetSomaMargins(margins);
    EXPECT_EQ(box->_GetTextIndentX(), 300);
    box->_OnSizeChanged();
    EXPECT_EQ(box->_GetRect(0), CKwzRect(0, 0, 2700, 900));
    EXPECT_EQ(box->_GetTextIndentX(), 0);
    EXPECT_EQ(box->_GetTextIndentY(), 0);
}

TEST_F(TextBoxTest, TextPlacementStartsInsideTheMargins)
{
    const int32_t margins[4] = {100, 0, 40, 0};
    box->_SetSomaMargins(margins);
    box->_GetTextList()->_SetMargin(0, 7);
    box->_GetTextList()->_SetMargin(2, 3);
    int64_t x = 1000;
    int64_t y = 2000;
    // Moves the given position to where the text starts: item margin plus list margin, 100 + 7
    // across and 40 + 3 down. The text record below adds the same 107 and 43 to its own start of
    // (10, 20), which gives (117, 63).
    box->_OnPlacementChanged(0, &x, &y);
    EXPECT_EQ(x, 1000 + 107);
    EXPECT_EQ(y, 2000 + 43);

    TextData record;
    box->_GetTextData(record, 10, 20);
    EXPECT_EQ(record.m_list, box->_GetTextList());
    EXPECT_EQ(record.m_x, 117);
    EXPECT_EQ(record.m_y, 63);
}

TEST_F(TextBoxTest, TitlePaperIsTheTopicsTextAreaWhenAPageIsAsked)
{
    const CKwzPoint corners[4] = {CKwzPoint(0, 0), CKwzPoint(900, 0), CKwzPoint(900, 400), CKwzPoint(0, 400)};
    box->_SetCorners(corners);
    // Measures the topic while the title is still 900 by 400; this area is what page 0 reports
    // later.
    head->_CalcBoundRects(PLVNEURON_SHEET_FLAGS);
    CKwzRect area;
    head->_GetTextAlignBoundRect(&area, 0, false);
    // The title shrinks; the topic keeps the area it measured.
    const CKwzPoint smaller[4] = {CKwzPoint(0, 0), CKwzPoint(500, 0), CKwzPoint(500, 200), CKwzPoint(0, 200)};
    box->_SetCorners(smaller);
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    // Page 0 asks for the topic's measured area, so the width stays at least 900 after the title
    // has shrunk. Page -1 gives the box as it is now, 500 by 200.
    ASSERT_TRUE(box->_GetTextList()->_GetPaperInfo(0, &width, &height, margins));
    EXPECT_EQ(width, area.Width());
    EXPECT_EQ(height, area.Height());
    EXPECT_GE(width, 900);
    ASSERT_TRUE(box->_GetTextList()->_GetPaperInfo(-1, &width, &height, margins));
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 200);
}

}  // namespace

namespace {

// The lines a scan offers, as distances of the condition point from each line's start.
class LineDistances : public CPlvDrawScanCtx {
public:
    // Records the distance to the line and answers PLVSCAN_ENTER without choosing one, so the scan
    // goes on and the tests see the later lines too.
    int _OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool) override
    {
        seen.push_back(_GetLineDistance(position, para, line, _GetConditionX(), _GetConditionY()));
        return PLVSCAN_ENTER;
    }
    std::vector<PLVSCANDIST> seen;
};

}  // namespace

TEST_F(TextBoxTest, TitleIsScannedWhereTheItemShowsIt)
{
    TextLayoutFormatter formatter;
    Write(L"ab");
    // Splitting after the first character makes two paragraphs of one line each.
    box->_GetTextList()->_SplitPara(box->_GetTextList()->_GetHeadPara(), 1);
    const int32_t margins[4] = {100, 0, 40, 0};
    box->_SetSomaMargins(margins);
    CKwzSize size(9000, 100);
    ASSERT_TRUE(box->_LayoutText(0, 0, &size));

    // The paginator is replaced by one that does nothing, so the scan works on the lines as the
    // layout above left them.
    PlvListPaginator::Scoped paginator(&PaginateNothing);
    LineDistances scan;
    ASSERT_TRUE(scan._StartListScan(box->_GetTextList(), 0, PLVSCANF_OBJECTS_ALL, nullptr));
    // The point is the scan origin (1000, 2000), plus the item margins 100 and 40, plus (30, 1500)
    // within the text. The first line therefore sees 30 along and 1500 across. The second starts
    // 1000 lower and sees 500 across. If the scan ignored the item margins, the distances would be
    // 130 and 1540.
    scan._InitCondition(1000 + 100 + 30, 2000 + 40 + 1500);
    EXPECT_TRUE(scan._ScanAt(1000, 2000));
    ASSERT_EQ(scan.seen.size(), 2u);
    EXPECT_EQ(scan.seen[0].along, 30);
    EXPECT_EQ(scan.seen[0].across, 1500);
    EXPECT_EQ(scan.seen[1].across, 500);
}

TEST_F(TextBoxTest, TheCompanionOfATitleIsItsShownNote)
{
    TextLayoutFormatter formatter;
    Write(L"title");
    auto* note = new CPlvSomaNote;
    ASSERT_TRUE(note->_InitCtrl(Ctx(), nullptr));
    WriteText(note->_GetNoteList(), note->_GetNoteList()._GetHeadPara(), L"n");
    nerve._InsertSubSoma(Ctx(), head, nullptr, note);
    CKwzSize size(9000, 100);
    ASSERT_TRUE(box->_LayoutText(0, 0, &size));
    // The title was laid out while the note was rolled up, so the note's list is formatted here to
    // give the scan a line to visit.
    note->_GetNoteList()._Formatting(true, &size);

    PlvListPaginator::Scoped paginator(&PaginateNothing);
    LineDistances scan;
    ASSERT_TRUE(scan._StartListScan(box->_GetTextList(), 0, PLVSCANF_OBJECTS_ALL, nullptr));
    // Visibility is checked at the time of the call: the same scan finds the note after it is
    // unrolled, without being restarted.
    EXPECT_FALSE(scan._ScanCompanionList(0, 0)) << "the note is rolled up";
    head->_SetNoteUnroll(true);
    EXPECT_TRUE(scan._ScanCompanionList(0, 0));
    ASSERT_EQ(scan.seen.size(), 1u) << "the note's one line";
    // After the move the scan stands in the note's list, so later steps work there and no longer
    // in the title.
    EXPECT_EQ(scan._GetCurList(), &note->_GetNoteList());

    LineDistances back;
    // The link works both ways: a scan started in the note's list moves to the title's list.
    ASSERT_TRUE(back._StartListScan(&note->_GetNoteList(), 0, PLVSCANF_OBJECTS_ALL, nullptr));
    EXPECT_TRUE(back._ScanCompanionList(0, 0));
    EXPECT_EQ(back._GetCurList(), box->_GetTextList());
}
