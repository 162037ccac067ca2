// Fields in text as the controller reads and marks them: the update mode's template bit,
// the text between two places, a field's result text, the unmatched marks and names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/edit/CPlvMarker.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"
#include "tests/engine/support/QuietBookDoubles.h"

namespace {

// Checks the reading side of fields on small texts where brackets stand for field marks and a bar
// for a paragraph end. A mark or a tab fills eight cells, so the indices in the tables count cells
// and not letters. For the update mode a controller finds the document path by asking its sheet
// for the book and the book for its path, and the two doubles here supply that chain. The
// fixture's own controller has no book and shows the answer without one.
class PathBook : public QuietBook {
public:
    // Holds the pointer only, so the text assigned must outlive the calls; the tests use literals.
    const wchar_t* path = L"";
    const wchar_t* GetPathName() override { return path; }
};

class BookSheet : public QuietSheet {
public:
    IPlvBook* book = nullptr;
    IPlvBook* GetBook() override { return book; }
};

using MarkerFieldsTest = MarkerTextTest;

TEST_F(MarkerFieldsTest, TheTemplateBitFollowsTheBookPathInAnyCase)
{
    PathBook book;
    BookSheet bookSheet;
    bookSheet.book = &book;
    // A controller of its own, because the shared one sits on a sheet without a book.
    IPlvMarker* made = engine._NewMarker(&bookSheet, nullptr, PLV_MARKER_SHEET, nullptr);
    ASSERT_NE(made, nullptr);
    auto* onBook = static_cast<CPlvMarker*>(made);
    struct Case {
        const char* name;
        const wchar_t* path;
        uint32_t flags;
        uint32_t answer;
    };
    // The bit added is 0x08000000, so 0x20000000 becomes 0x28000000 and 0x10000000 becomes
    // 0x18000000. The extension counts only at the very end of the path, which is why the longer
    // extension and the folder name leave the flags alone.
    const Case cases[] = {
        {"template", L"C:\\maps\\plan.qdmt", 0x20000000, 0x28000000},
        {"capitals are lower-cased", L"/maps/PLAN.QDMT", 0x20000000, 0x28000000},
        {"mixed case", L"/maps/plan.QdMt", 0x10000000, 0x18000000},
        {"a document", L"/maps/plan.qdm", 0x20000000, 0x20000000},
        {"a longer extension", L"/maps/plan.qdmtx", 0x20000000, 0x20000000},
        {"the extension of a folder", L"/maps.qdmt/plan", 0x20000000, 0x20000000},
        {"no path", L"", 0x40000000, 0x40000000},
    };
    for (const Case& row : cases) {
        // The path changes under a living controller, so the mode has to be worked out from the
        // book at each call.
        book.path = row.path;
        EXPECT_EQ(onBook->_GetFieldUpdateMode(row.flags), row.answer) << row.name;
    }
    EXPECT_EQ(marker->_GetFieldUpdateMode(0x20000000 | PLVFIELD_MODE_TEMPLATE), 0x28000000u)
        << "a set bit is kept, even without a book";
    EXPECT_EQ(marker->_GetFieldUpdateMode(0x20000000), 0x20000000u) << "a controller without a book";
    // Released while the sheet and book it was made on still exist, since both are locals of this
    // test.
    made->Release();
}

TEST_F(MarkerFieldsTest, RangeTextSpellsTabsAndParagraphEndsAndDropsOtherControls)
{
    // Paragraph 0 "a\t": a 0, tab 1-8, end 9; paragraph 1 "[b]c": field 0-7, b 8, end
    // 9-16, c 17, end 18.
    Write(L"a\t|[b]c|last");
    struct Case {
        const char* name;
        CPlvListPos from;
        CPlvListPos to;
        const wchar_t* text;
    };
    // The end place is excluded. Going from 0 to index 0 of paragraph 1 takes in the paragraph end
    // at 9 and so adds the line break, while stopping at 9 does not. A range that starts on a
    // paragraph end begins with its line break.
    const Case cases[] = {
        {"one paragraph", At(0, 0), At(0, 9), L"a\t"},
        {"up to the paragraph end and over it", At(0, 0), At(1, 0), L"a\t\r\n"},
        {"field marks give nothing", At(1, 0), At(1, 17), L"b"},
        {"across paragraphs", At(0, 9), At(2, 2), L"\r\nbc\r\nla"},
        {"an empty range", At(1, 8), At(1, 8), L""},
    };
    for (const Case& row : cases) {
        // The text starts with a character of its own to show that the call appends and does not
        // overwrite.
        CKwzStringW text(L">");
        ASSERT_TRUE(marker->_GetRangeText(row.from, row.to, text)) << row.name;
        EXPECT_EQ(std::wstring(text), std::wstring(L">") + row.text) << row.name;
    }
    CKwzStringW text;
    EXPECT_FALSE(marker->_GetRangeText(At(0, 0), CPlvListPos(head->_GetMainTextList(), nullptr, 0), text))
        << "ends in different lists";
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(MarkerFieldsTest, BufferTextKeepsToItsLimitAndItsParagraph)
{
    Write(L"abcdef");
    struct Case {
        const char* name;
        const wchar_t* before;
        uint32_t index;
        uint32_t count;
        uint32_t limit;
        bool answer;
        const wchar_t* after;
    };
    // The count runs backwards from the index: 3 cells before 4 are 1 to 3, "bcd". The limit is
    // for the whole string, so "xy" with limit 4 has room for two more, and 0 means no limit.
    // Three cells before index 2 would start at -1, which fails and leaves the string as it was.
    const Case cases[] = {
        {"the cells before the place", L"", 4, 3, 0, true, L"bcd"},
        {"cut to the limit", L"xy", 4, 3, 4, true, L"xybc"},
        {"a reached limit fails", L"xyzw", 4, 3, 4, false, L"xyzw"},
        {"nothing to append", L"x", 4, 0, 0, true, L"x"},
        {"before the paragraph's start", L"x", 2, 3, 0, false, L"x"},
    };
    for (const Case& row : cases) {
        CKwzStringW text(row.before);
        EXPECT_EQ(CPlvMarker::_AppendBufText(text, CKwzParaPos(Para(0), row.index), row.count, row.limit), row.answer)
            << row.name;
        EXPECT_EQ(std::wstring(text), std::wstring(row.after)) << row.name;
    }
}

TEST_F(MarkerFieldsTest, AFieldsTextHasItsTabsAndParagraphs)
{
    // "x[a\tb|c|d]y": the field runs over three paragraphs.
    Write(L"x[a\tb|c|d]y");
    CPlvFieldCtrl* field = FieldAt(0, 1);
    ASSERT_NE(field, nullptr);
    // The caller owns the returned buffer and gives it back with std::free, not delete.
    wchar_t* text = marker->_GetFieldText(field);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"a\tb\r\nc\r\nd");
    std::free(text);

    // Writing goes on after the text already there: the leading bar closes paragraph 2, so the new
    // field opens paragraph 3.
    Write(L"|[]");
    text = marker->_GetFieldText(FieldAt(3, 0));
    ASSERT_NE(text, nullptr) << "an empty result";
    EXPECT_EQ(std::wstring(text), L"");
    std::free(text);

    // A field in no text gives null, whereas an empty result gives an empty string, so callers can
    // tell the two apart.
    TestField loose;
    EXPECT_EQ(marker->_GetFieldText(&loose), nullptr) << "a field in no text";
}

TEST_F(MarkerFieldsTest, ClearingUnmatchedMarksCoversTheParagraphsAsked)
{
    // Paragraph 0 "[a]", 1 "b", 2 "[c]": fields begin at 0 and end at 9.
    Write(L"[a]|b|[c]");
    const auto mark = [this](uint32_t n) {
        FieldAt(n, 0)->_SetUnmatched(true);
        // A begin keeps its flag in the control object, an end in its cell. The wrapper is a
        // temporary that writes through to the cell, which is why a fresh one can read the flag
        // back later.
        CPlvFieldEnd(*Para(n)->_GetCtrlCh(9))._SetUnmatched(true);
    };
    const auto marked = [this](uint32_t n) {
        return std::string(FieldAt(n, 0)->_GetUnmatched() ? "B" : "-") +
               (CPlvFieldEnd(*Para(n)->_GetCtrlCh(9))._GetUnmatched() ? "E" : "-");
    };
    CPlvList* list = a->_GetMainTextList();
    mark(0);
    mark(2);
    EXPECT_FALSE(marker->_ClearUnmatched(list, Para(1), Para(1), 24)) << "no field mark in paragraph 1";
    EXPECT_EQ(marked(0) + marked(2), "BEBE");
    // A null last paragraph means up to the end of the list, and two nulls mean the whole list.
    // Paragraph 0 lies before the start and keeps its flags.
    EXPECT_TRUE(marker->_ClearUnmatched(list, Para(1), nullptr, 24)) << "up to the last paragraph";
    EXPECT_EQ(marked(0) + marked(2), "BE--");
    mark(2);
    EXPECT_TRUE(marker->_ClearUnmatched(list, nullptr, nullptr, 24));
    EXPECT_EQ(marked(0) + marked(2), "----");
    mark(0);
    // The mask holds one bit per control code, so a mask with only the tab bit passes over the
    // field marks, and the answer is false because nothing matched.
    EXPECT_FALSE(marker->_ClearUnmatched(list, nullptr, nullptr, 1u << KWZ_CH_TAB)) << "no control of the mask";
    EXPECT_EQ(marked(0), "BE");
}

class NamedField : public TestField {
public:
    static inline PLVCTRLINFO s_namedInfo{3, nullptr, PlvMakeCtrlID("%tst"), PLVCTRL_PROP_NAMED, nullptr, nullptr, {}};
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_namedInfo; }
};

TEST_F(MarkerFieldsTest, ANameIsUniqueWhenNoOtherNamedControlHasIt)
{
    CPlvList* list = Write(L"ab");
    auto* first = new NamedField();
    auto* second = new NamedField();
    auto* unnamedKind = new TestField();
    // Three begins without ends, eight cells apart, are enough here, as only the names are
    // compared.
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 0, first));
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 8, second));
    ASSERT_TRUE(list->_InsertCtrlEx(Para(0), 16, unnamedKind));
    Relink();
    // A control without a name is not unique, and neither is a null control below, so a true
    // answer always means that there is a name.
    EXPECT_FALSE(marker->_IsUniqueCtrlName(first)) << "no name";
    ASSERT_TRUE(first->SetName(L"total"));
    ASSERT_TRUE(unnamedKind->SetName(L"total"));
    EXPECT_TRUE(marker->_IsUniqueCtrlName(first)) << "only a control of a named kind counts";
    ASSERT_TRUE(second->SetName(L"Total"));
    EXPECT_TRUE(marker->_IsUniqueCtrlName(first)) << "names compare with case";
    ASSERT_TRUE(second->SetName(L"total"));
    EXPECT_FALSE(marker->_IsUniqueCtrlName(first));
    EXPECT_FALSE(marker->_IsUniqueCtrlName(nullptr));
}

}  // namespace
