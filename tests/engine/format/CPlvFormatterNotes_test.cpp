/*
 * Checks how the formatter gathers the notes attached to map topics and spreads them over pages.
 * AddNote hangs a note with the given text on a topic and remembers that text, so Collected can
 * turn the formatter's note list into readable labels. Collecting must come before placing,
 * because it leaves m_curNote at the first note. Each placing call then works on from m_curNote,
 * which is null once no note is left.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/format/PlvFormatting.h"
#include "engine/format/PlvListFormatting.h"
#include "engine/model/notes/CPlvNoteBundleList.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "tests/engine/format/support/PagedList.h"

namespace {

class NotesTest : public PagedFixture {
protected:
    ~NotesTest() override { PlvFormatterCache::_Release(nullptr); }

    CPlvSomaNote* AddNote(CPlvNeuron* topic, const std::wstring& text = L"note")
    {
        auto* note = new CPlvSomaNote;
        map.nerve._InsertSubSoma(map.Ctx(), topic, nullptr, note);
        EXPECT_TRUE(note->_InitCtrl(map.Ctx(), nullptr));
        CKwzPara* para = note->_GetNoteList()._GetHeadPara();
        // Each character goes in before the paragraph's last one, which therefore stays last while
        // the text keeps its order.
        for (wchar_t ch : text) {
            const wchar_t cell[2] = {ch, 0};
            para->_InsertText(para->_GetCharCount() - 1, 1, cell, false);
        }
        note->_GetNoteList()._UpdateParaInfo();
        names[note] = std::string(text.begin(), text.end());
        return note;
    }
    std::vector<std::string> Collected()
    {
        formatter._SetList(map.head->_GetMainTextList());
        formatter._CollectNotes();
        std::vector<std::string> out;
        for (CPlvSomaNote* note : formatter.m_notes)
            out.push_back(names[note]);
        return out;
    }

    // Filled by AddNote; a note added any other way would show up in Collected as an empty string.
    std::map<const CPlvSomaNote*, std::string> names;
    PlvListFormatter::Scoped entry{&FormatThroughEntry};
};

// Notes come in map order; a collapsed branch gives the notes of its leading callouts
// and stops at its first ordinary topic.
TEST_F(NotesTest, CollectedInMapOrder)
{
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    CPlvNeuron* a1 = map.Add(a, 2, "A1");
    CPlvNeuron* b = map.Add(map.head, 2, "B");
    CPlvNeuron* callout = map.Add(b, 1, "C", PLVNEURON_KIND_CALLOUT);
    CPlvNeuron* b1 = map.Add(b, 2, "B1");
    // Added out of map order on purpose: b1 goes in first but must come out last, so insertion
    // order cannot pass the test.
    AddNote(b1, L"b1");
    AddNote(callout, L"callout");
    AddNote(a1, L"a1");
    AddNote(map.head, L"head");
    AddNote(b, L"b");
    AddNote(a, L"a");
    EXPECT_EQ(Collected(), (std::vector<std::string>{"head", "a", "a1", "b", "callout", "b1"}));
    EXPECT_EQ(names[formatter.m_curNote], "head");

    b->_SetCollapse(true);
    EXPECT_EQ(Collected(), (std::vector<std::string>{"head", "a", "a1", "b", "callout"}));
    a->_SetCollapse(true);
    EXPECT_EQ(Collected(), (std::vector<std::string>{"head", "a", "b", "callout"}));
}

// A note longer than the room left continues on the next page from its next piece, and
// that page's area records the piece it starts with; the next note follows.
TEST_F(NotesTest, LongNoteContinuesOnTheNextPage)
{
    std::wstring text;
    for (int i = 0; i < 20; ++i)
        text += L"abcd abcd ";
    CPlvSomaNote* first = AddNote(map.head, text);
    CPlvSomaNote* second = AddNote(map.Add(map.head, 2, "A"), L"short");
    formatter._SetList(map.head->_GetMainTextList());
    formatter._CollectNotes();
    ASSERT_EQ(formatter.m_curNote, first);

    CPlvNoteBundleColDes pages[3];
    formatter.m_pageHeight = 4000;
    formatter.m_pageWidth = 4000;
    // Three pages are an upper limit, as the loop stops once m_curNote is null. Every round needs
    // a fresh column description and its page index set before placing, while the position within
    // the notes carries over in the formatter.
    for (uint32_t p = 0; p < 3 && formatter.m_curNote != nullptr; ++p) {
        formatter.m_colDes = &pages[p];
        formatter.m_pageIndex = p;
        ASSERT_TRUE(formatter._PlaceNotes()) << p;
    }
    const CPlvNoteBundleArea& one = pages[0]._GetColLayoutAt(0, 0).m_area;
    const CPlvNoteBundleArea& two = pages[1]._GetColLayoutAt(0, 0).m_area;
    EXPECT_EQ(one._GetNote(0), first);
    EXPECT_EQ(one._GetFirstColumn(), 0);
    EXPECT_GT(one._GetLen(), 0);
    EXPECT_LE(one._GetLen(), 4000);
    ASSERT_EQ(two._GetNote(0), first);
    EXPECT_GT(two._GetFirstColumn(), 0);
    EXPECT_EQ(first->_GetPlacedPage(0), 0u);
    // The first column recorded on page 1 is also the index of the note's piece there, so looking
    // up that piece must give page 1, while piece 0 stays on page 0.
    EXPECT_EQ(first->_GetPlacedPage(two._GetFirstColumn()), 1u);
    // The short note follows the long one once it is complete, on the same page.
    bool secondPlaced = false;
    // Searches every page, since the page on which the long note ends is not fixed here.
    for (CPlvNoteBundleColDes& page : pages) {
        const CPlvNoteBundleArea& area = page._GetColLayoutAt(0, 0).m_area;
        for (uint32_t i = 0; i < area._GetCount(); ++i)
            secondPlaced = secondPlaced || area._GetNote(i) == second;
    }
    EXPECT_TRUE(secondPlaced);
    EXPECT_EQ(formatter.m_curNote, nullptr);
}

}  // namespace
