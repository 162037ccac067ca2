/*
 * Checks the list that sets a sheet's notes on pages: its page descriptions, its reset, the areas
 * that place notes below each other, and how a sheet and its notes find the list. An area is first
 * filled with notes in order, then asked for a note's position or walked line by line. The heights
 * come from laid-out text, so notes must be formatted before they are added; in these tests a line
 * is 1000 high.
 */
#include "engine/model/notes/CPlvNoteBundleList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/list/CPlvNoteList.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/TextLayoutFormatter.h"

namespace {

class NoteBundleTest : public ::testing::Test {
protected:
    // Releases the list's content for each test, including those that never called _Init and the
    // one that has already reset it.
    ~NoteBundleTest() override { bundle._ReleaseList(nullptr); }

    // Declared before the list, so it is destroyed after it and still there while the list goes
    // away.
    ParaShapeEnv env;
    CPlvNoteBundleList bundle;
};

TEST_F(NoteBundleTest, NewPageShowsAnEmptyArea)
{
    bundle._SetColDesCount(1);
    CPlvNoteBundleColDes* page = bundle._GetColDesPtr(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_GetDivCount(), 1u);
    EXPECT_EQ(page->_GetColCount(0), 1u);
    const CPlvNoteBundleArea& area = page->_GetColLayoutAt(0, 0).m_area;
    EXPECT_TRUE(area._IsEmpty());
    EXPECT_EQ(area._GetLen(), 0);
    EXPECT_EQ(area._GetCount(), 0);
    EXPECT_EQ(bundle._GetListAbleMask(), 0x92u);
    EXPECT_EQ(bundle._GetColDef(nullptr), PlvGetDefaultColDef());
}

TEST_F(NoteBundleTest, DisplayNameIsCutToTheCallersBuffer)
{
    struct Case {
        uint32_t capacity;
        std::wstring expected;
    };
    for (const Case& c : {Case{4, L"Not"}, Case{1, L""}, Case{10, L"Note Edit"}, Case{2000, L"Note Edit"}}) {
        // One element more than the capacity, filled with a marker that a write past the end would
        // destroy. The capacity includes the closing zero: 4 leaves room for three letters, and 1
        // gives an empty string.
        std::wstring buffer(c.capacity + 1, L'#');
        bundle._GetUserDesc(buffer.data(), c.capacity);
        EXPECT_EQ(std::wstring(buffer.c_str()), c.expected) << c.capacity;
        EXPECT_EQ(buffer[c.capacity], L'#') << "nothing past the capacity";
    }
}

TEST_F(NoteBundleTest, PagesTakeTheContentOfTheirPageSetup)
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    ASSERT_TRUE(bundle._GetPaperInfo(0, &width, &height, margins));
    int32_t expectedWidth = 0;
    int32_t expectedHeight = 0;
    int32_t expectedMargins[4] = {};
    // The expected numbers are read from the page setup itself, so the test does not depend on
    // particular default sizes.
    bundle._GetPageDef()._GetContentSize(0, &expectedWidth, &expectedHeight, expectedMargins, false);
    EXPECT_EQ(width, expectedWidth);
    EXPECT_EQ(height, expectedHeight);
    EXPECT_EQ(margins[0], expectedMargins[0]);
}

TEST_F(NoteBundleTest, ResetLeavesOneEmptyParagraphAndNoPages)
{
    TestOwner owner;
    ASSERT_TRUE(bundle._Init(nullptr, &owner));
    // From here on, each thing a reset has to undo is put in place: text, a second paragraph, two
    // pages and a link to a previous list.
    WriteText(bundle, bundle._GetHeadPara(), L"stray");
    CKwzPara* second = bundle._NewParaAfter(nullptr, bundle._GetHeadPara(), 1, 0, 0, 0);
    ASSERT_NE(second, nullptr);
    static_cast<CPlvPara*>(bundle._GetHeadPara())->_SetParaShapeID(0);
    bundle._SetColDesCount(2);
    CPlvNoteBundleList before;
    PLVCTRLLINKINFO pass;
    // The pass object carries the chain from one call to the next, so the list updated first
    // becomes the previous list of the second.
    before._UpdateCtrlLink(&pass);
    bundle._UpdateCtrlLink(&pass);
    ASSERT_EQ(bundle._GetPrevList(), &before);

    bundle._Reset(nullptr);
    EXPECT_EQ(bundle._GetPrevList(), nullptr) << "out of the map's chain of lists";
    EXPECT_EQ(bundle._GetNextList(), nullptr);
    EXPECT_EQ(bundle._GetParaCount(), 1u);
    EXPECT_TRUE(bundle._IsEmpty());
    const auto* head = static_cast<const CPlvPara*>(bundle._GetHeadPara());
    EXPECT_EQ(head->_GetCharShapeID(0), 0u);
    EXPECT_EQ(head->_GetParaShapeID(), 0u);
    EXPECT_EQ(head->_GetParaStyle(), 0);
    EXPECT_EQ(bundle._GetColDesCount(), 0u);
    // The link to the owner given to _Init is gone too, so the list needs a new _Init before it
    // has a base control again.
    EXPECT_EQ(bundle._GetBaseCtrl(), nullptr);
}

// Three notes of one, two and three lines.
class NoteAreaTest : public ::testing::Test {
protected:
    // Note i gets i paragraphs besides its first one. EXPECT is used because the ASSERT macros
    // return from the function, which a constructor does not allow.
    NoteAreaTest()
    {
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(notes[i]._InitCtrl(nullptr, nullptr));
            CPlvNoteList& list = notes[i]._GetNoteList();
            for (int line = 0; line < i; ++line)
                list._NewParaAfter(nullptr, list._GetHeadPara(), 1, 0, 0, 0);
            const CKwzSize size(5000, 0);
            list._Formatting(true, &size);
        }
    }

    ParaShapeEnv env;
    TextLayoutFormatter formatter;
    // Declared last, so the notes are destroyed before the environment and the formatter they were
    // laid out with.
    CPlvSomaNote notes[3];
};

TEST_F(NoteAreaTest, NotesFollowEachOtherWithTheGap)
{
    CPlvNoteBundleArea area;
    EXPECT_TRUE(area._IsEmpty());
    area._Add(&notes[0], 0);
    area._Add(&notes[1], 0);
    EXPECT_FALSE(area._IsEmpty());
    EXPECT_EQ(area._GetCount(), 2);
    EXPECT_EQ(area._GetVertPos(&notes[0], 50), -PLVNOTEBUNDLE_LEAD);
    // The first note begins above the area's top by the lead. The second follows after its one
    // line of 1000 and the gap of 50.
    EXPECT_EQ(area._GetVertPos(&notes[1], 50), -PLVNOTEBUNDLE_LEAD + 50 + 1000);
    // A note that was never added gets the place behind the last one, here past the second note's
    // two lines and another gap.
    EXPECT_EQ(area._GetVertPos(&notes[2], 50), -PLVNOTEBUNDLE_LEAD + 50 + 1000 + 50 + 2000) << "not in the area";

    area._Reset();
    EXPECT_TRUE(area._IsEmpty());
    EXPECT_EQ(area._GetCount(), 0);
}

TEST_F(NoteAreaTest, AnAreaThatContinuesANoteStartsAtTheTop)
{
    CPlvNoteBundleArea area;
    area._Add(&notes[2], 1);
    area._Add(&notes[0], 0);
    EXPECT_EQ(area._GetFirstColumn(), 1);
    // An area that begins in column 1 of a note has no lead, so the position is 0 and not
    // negative.
    EXPECT_EQ(area._GetVertPos(&notes[2], 0), 0);
    EXPECT_EQ(area._GetVertPos(&notes[0], 0), 0) << "the continued note has no text in column 1";
}

// Records the list and page origin of every line a walk offers.
class LineOrigins : public CPlvDrawScanCtx {
public:
    LineOrigins() { m_flags = PLVSCANF_OBJECTS_ALL; }
    int _OnLine(PLVPOSCTX& position, CPlvPara*, uint32_t, bool) override
    {
        seen.emplace_back(_GetCurList(), position.m_origin.y);
        return seen.size() == stopAt ? PLVSCAN_ABORT : PLVSCAN_ENTER;
    }
    std::vector<std::pair<CPlvList*, int64_t>> seen;
    size_t stopAt = 0;
};

TEST_F(NoteAreaTest, AScanWalksTheNotesOneBelowTheOther)
{
    CPlvNoteBundleArea area;
    area._Add(&notes[0], 0);
    area._Add(&notes[2], 0);
    LineOrigins scan;
    EXPECT_TRUE(area._Scan(scan, 100, 200));
    CPlvList* first = &notes[0]._GetNoteList();
    CPlvList* third = &notes[2]._GetNoteList();
    // The third note's lines share one origin, since what is recorded is where its list starts and
    // not the single line. It lies 1000 below the first note's, the height of that note's one
    // line.
    const std::vector<std::pair<CPlvList*, int64_t>> expected{
        {first, 200}, {third, 200 + 1000}, {third, 200 + 1000}, {third, 200 + 1000}};
    EXPECT_EQ(scan.seen, expected);

    LineOrigins stopped;
    stopped.stopAt = 1;
    EXPECT_FALSE(area._Scan(stopped, 100, 200));
    EXPECT_EQ(stopped.seen.size(), 1u);
}

TEST(NoteBundle, TheSheetsBundleListIsMadeOnce)
{
    EXPECT_EQ(PlvGetNoteBundleList(nullptr), nullptr);
    BaseComObject<CPlvSheet> sheet;
    // The sheet's own getter only reports the list. It is PlvGetNoteBundleList that creates it on
    // first use and hands out the same one later.
    EXPECT_EQ(sheet._GetNoteBundleList(), nullptr);
    CPlvNoteBundleList* list = PlvGetNoteBundleList(&sheet);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(PlvGetNoteBundleList(&sheet), list);
    EXPECT_EQ(sheet._GetNoteBundleList(), list);
}

TEST_F(NoteBundleTest, ANoteIsPaginatedByItsSheetsBundleList)
{
    TopicMap map;
    TestOwner owner;
    // The owner's nerve is the note's way to the sheet. The loose owner below is given none, so
    // the same request ends in null.
    owner.m_nerve = &map.nerve;
    CPlvNoteList note;
    ASSERT_TRUE(note._Init(nullptr, &owner));
    CPlvList* paging = note._GetListAble(PLVLISTABLE_NOTEBUNDLE, 0);
    ASSERT_NE(paging, nullptr);
    EXPECT_EQ(paging, map.sheet._GetNoteBundleList());
    EXPECT_EQ(note._GetListAble(PLVLISTABLE_NOTEBUNDLE, 0), paging) << "one bundle list per sheet";
    // Other kinds climb as before.
    EXPECT_EQ(note._GetTopLevelList(), &note);

    // A note of no sheet has no bundle list.
    TestOwner loose;
    CPlvNoteList alone;
    ASSERT_TRUE(alone._Init(nullptr, &loose));
    EXPECT_EQ(alone._GetListAble(PLVLISTABLE_NOTEBUNDLE, 0), nullptr);
    // The fixture releases only its own bundle list, so these two lists have to be released here.
    note._ReleaseList(nullptr);
    alone._ReleaseList(nullptr);
}

}  // namespace
