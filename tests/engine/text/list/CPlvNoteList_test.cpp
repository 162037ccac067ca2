/*
 * Checks a list that starts with a fixed default form, lays itself out at its own or a given
 * width, and hands its text to a formatter page by page. RecordingFormatter is never passed in:
 * constructing one is enough for the list to find it, and it records the requests instead of
 * laying text out. The tests therefore compare the numbers the list asked for and the state it
 * kept afterwards. Page layout reports through two channels, the returned height or -1, and the
 * page argument, which turns to -1 once the note is finished.
 */
#include "engine/text/list/CPlvNoteList.h"

#include <gtest/gtest.h>

#include "tests/engine/text/support/ListKindFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

class NoteListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(note._Init(nullptr, &owner)); }
    void TearDown() override { note._ReleaseList(nullptr); }

    void ExpectDefaultForm() const
    {
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(note._GetMargin(i), 283);
        EXPECT_EQ(note._GetWidth(), 59529);
        EXPECT_EQ(note._GetHeight(), 3200);
    }

    // Members are destroyed in reverse order, so the list goes before the owner and the
    // environment it was initialised with.
    ParaShapeEnv env;
    TestOwner owner;
    CPlvNoteList note;
};

TEST_F(NoteListTest, InitGivesTheDefaultFormAndAutoWrap)
{
    ExpectDefaultForm();
    EXPECT_EQ(note._GetLineWrap(), PLVLINEWRAP_AUTO);
    int32_t width = 0, height = 0, margins[4] = {};
    ASSERT_TRUE(note._GetPaperInfo(0, &width, &height, margins));
    EXPECT_EQ(width, 59529);
    EXPECT_EQ(height, 3200);
    EXPECT_EQ(margins[3], 283);
}

TEST_F(NoteListTest, LayoutWithoutSizeUsesTheNotesOwnWidth)
{
    RecordingFormatter formatter;
    // Without a size the note offers its own width of 59529 less the two side margins, 2 * 283 =
    // 566. The limit is taken from the far larger 3174808, less the same margins.
    note._Formatting(false, nullptr);
    ASSERT_EQ(formatter.calls.size(), 1u);
    const auto& call = formatter.calls[0];
    EXPECT_EQ(call.width, 59529 - 566);
    EXPECT_EQ(call.height, PLVNOTE_PAGE_HEIGHT);
    EXPECT_EQ(call.limit, 3174808 - 566);
    EXPECT_EQ(call.margins[0], 283);
    EXPECT_FALSE(call.fixed);
    // Nothing laid out: the height is the margins alone.
    EXPECT_EQ(note._GetHeight(), 566);
    EXPECT_EQ(note._GetWidth(), 59529);

    // The same size again with nothing stale lays nothing out.
    note._Formatting(false, nullptr);
    EXPECT_EQ(formatter.calls.size(), 1u);
    note._Formatting(true, nullptr);
    EXPECT_EQ(formatter.calls.size(), 2u);
}

TEST_F(NoteListTest, NarrowSizeIsRaisedToTheMinimumWidth)
{
    RecordingFormatter formatter;
    const CKwzSize size(200, 50);
    // A width of 200 is raised to 1000 before the margins come off, so text gets 1000 - 566 = 434.
    // The note then reports that inner width as its own.
    note._Formatting(false, &size);
    ASSERT_EQ(formatter.calls.size(), 1u);
    EXPECT_EQ(formatter.calls[0].width, 1000 - 566);
    EXPECT_EQ(formatter.calls[0].limit, 1000 - 566);
    EXPECT_EQ(note._GetWidth(), 434);
}

TEST_F(NoteListTest, ResetParaEmptiesTextAndRestoresTheForm)
{
    WriteText(note, note._GetHeadPara(), L"abc");
    RecordingFormatter formatter;
    const CKwzSize size(5000, 50);
    // The width must really differ from the default here, otherwise the check after the reset
    // would prove nothing.
    note._Formatting(false, &size);
    ASSERT_NE(note._GetWidth(), 59529);

    note._ResetPara(note._GetHeadPara());
    EXPECT_EQ(note._GetHeadPara()->_GetCharCount(), 1u);
    ExpectDefaultForm();
    // The form's last laid-out size is forgotten: the next layout runs again.
    note._Formatting(false, nullptr);
    EXPECT_EQ(formatter.calls.size(), 2u);
}

TEST_F(NoteListTest, InitWithoutParaKeepsTheText)
{
    WriteText(note, note._GetHeadPara(), L"keep");
    // Set away from the default so that finding PLVLINEWRAP_AUTO below proves the wrap was reset.
    note._SetLineWrap(PLVLINEWRAP_NORMAL);
    TestOwner other;
    note._InitWithoutPara(nullptr, &other);
    EXPECT_EQ(note._GetBaseCtrl(), &other);
    // Four letters and the paragraph's end mark.
    EXPECT_EQ(note._GetHeadPara()->_GetCharCount(), 5u);
    EXPECT_EQ(note._GetUpdateFlags(), KWZ_LISTUPDATE_PARAINFO);
    EXPECT_EQ(note._GetLineWrap(), PLVLINEWRAP_AUTO);
    ExpectDefaultForm();
}

TEST_F(NoteListTest, PageLayoutFollowsTheFormattersAnswer)
{
    struct Case {
        int32_t answer;
        bool continues;
        int32_t result;
        int32_t page;
    };
    const Case cases[] = {
        {-1, false, -1, 0},
        {3, false, 0, 0},
        {2, false, 0, -1},  // laid out, nothing left: the note ends on this page
        {2, true, 0, 1},    // a page is still invalid: the note continues
    };
    for (const Case& c : cases) {
        RecordingFormatter formatter;
        formatter.answer = c.answer;
        // The formatter clears the invalid page only in the cases that do not continue; whether
        // one remains decides between page -1 and the next page.
        formatter.clearInvalidPage = !c.continues;
        // All cases share one note, so the pagination left by the previous case has to go first.
        note._ResetPagination(0);
        int32_t page = 0;
        EXPECT_EQ(PlvFormatSomaNoteTextPage(&note, c.continues, 4000, 900, page), c.result) << c.answer;
        EXPECT_EQ(page, c.page) << c.answer;
        ASSERT_EQ(formatter.calls.size(), 1u);
        // A continued layout asks for mode 10, which is the mode 2 of a first layout with 8 added.
        EXPECT_EQ(formatter.calls[0].mode, c.continues ? 10u : 2u);
        EXPECT_EQ(formatter.calls[0].width, 4000);
        EXPECT_EQ(formatter.calls[0].height, 900);
        EXPECT_EQ(formatter.calls[0].margins[0], 0);
        EXPECT_EQ(formatter.calls[0].limit, -1);
    }
}

TEST_F(NoteListTest, UnchangedFirstPageIsNotLaidOutAgain)
{
    RecordingFormatter formatter;
    note._SetColDesCount(1);
    int32_t page = 0;
    ASSERT_EQ(PlvFormatSomaNoteTextPage(&note, false, 4000, 900, page), 0);
    ASSERT_EQ(note._GetColDesPtr(0)->_GetWidth(), 4000);
    // The recording formatter lays nothing out, so the extent that the next request compares with
    // its room is set by hand.
    note._GetColDesPtr(0)->_GetColLayout(0, 0).m_nExtent = 700;

    page = 0;
    // Room of exactly 700 still fits an extent of 700, so the stored extent is returned and the
    // page becomes -1 without a formatter call. At 699 the layout has to run again.
    EXPECT_EQ(PlvFormatSomaNoteTextPage(&note, false, 4000, 700, page), 700);
    EXPECT_EQ(page, -1);
    EXPECT_EQ(formatter.calls.size(), 1u);

    page = 0;  // too little room: laid out again
    PlvFormatSomaNoteTextPage(&note, false, 4000, 699, page);
    EXPECT_EQ(formatter.calls.size(), 2u);
}

TEST_F(NoteListTest, PageOfAFinishedNoteIsRefused)
{
    RecordingFormatter formatter;
    // Page -1 marks a finished note, so the request fails before it reaches the formatter and
    // leaves the page as it was.
    int32_t page = -1;
    EXPECT_EQ(PlvFormatSomaNoteTextPage(&note, false, 4000, 900, page), -1);
    EXPECT_EQ(page, -1);
    EXPECT_TRUE(formatter.calls.empty());
    EXPECT_EQ(PlvFormatSomaNoteTextPage(nullptr, false, 4000, 900, page), -1);
}

TEST(NoteListFormatter, WithoutFormatterTheRequestFails)
{
    // A precondition: a formatter still installed from another test would answer the request, and
    // the failure below would not show.
    ASSERT_EQ(PlvListFormatter::Get(), nullptr);
    CPlvNoteList note;
    int32_t page = 0;
    EXPECT_EQ(PlvFormatSomaNoteTextPage(&note, false, 4000, 900, page), -1);
}

}  // namespace
