// The text sort's paragraph walk over a real controller's text selection.
#include "engine/edit/sort/CPlvSortScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/edit/sort/CPlvSortManager.h"
#include "engine/edit/sort/CSortHandler.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerMapFixture.h"
#include "tests/engine/edit/support/TextUndoDoubles.h"
#include "tests/engine/text/support/ListTextFixture.h"

namespace {

// Puts the caret into the title of topic B, which is filled with known paragraphs, and offers
// helpers that select in it and turn the walk's pieces and the selection's bounds into strings
// that are easy to compare.
class SortScanTest : public MarkerMapTest {
protected:
    SortScanTest()
    {
        title = b->_GetMainTextList();
        // Each bar ends a paragraph, so there are four: 'ab', 'cd', 'ef' and an empty one, number
        // 3, that serves as an end position after all the text.
        WriteListText(title, L"ab|cd|ef|");
        EXPECT_TRUE(marker->_MoveToList(false, b, 0));
    }
    // Selects B's title from paragraph and index to paragraph and index.
    void Select(uint32_t fromPara, uint32_t fromIndex, uint32_t toPara, uint32_t toIndex)
    {
        CPlvRange* range = marker->_GetRange();
        // A test may select several times; the old selection has to go before a new start is set.
        range->_CancelSelection();
        CPlvListPos2 from;
        from._Set(title, NthPara(title, fromPara), fromIndex);
        range->_SetListPosEx(false, &from, 1);
        // The selection starts at the position the caret has now, so the start must be set before
        // this call and the end after it, with the first argument true.
        ASSERT_TRUE(range->_BeginTextSelection(PLV_SELKIND_TEXT));
        CPlvListPos2 to;
        to._Set(title, NthPara(title, toPara), toIndex);
        range->_SetListPosEx(true, &to, 1);
    }
    // The pieces the walk gives, each as "[text]@paragraph:index".
    std::wstring Pieces()
    {
        CPlvSortScan scan(marker, 1, true);
        // The walk refuses to begin without a text selection. The words returned then cannot be
        // mistaken for an empty walk, which gives an empty string.
        if (!scan._Begin())
            return L"not begun";
        std::wstring out;
        const wchar_t* text = nullptr;
        uint32_t length = 0;
        tagPLVTEXTPOS pos;
        while (scan._NextPara(&text, &length, &pos))
            out += L"[" + std::wstring(text, length) + L"]@" + std::to_wstring(pos.m_paraNum) + L":" +
                   std::to_wstring(pos.m_index);
        // The call that ends the walk must also leave the length at 0, not at that of the last
        // piece.
        EXPECT_EQ(length, 0u);
        return out;
    }
    // The selection as "paragraph:index-paragraph:index", or "none" without a text selection.
    std::string Bounds()
    {
        tagPLVTEXTPOS begin;
        tagPLVTEXTPOS end;
        if (!marker->_GetRange()->_GetTextSelBounds(&begin, &end))
            return "none";
        return std::to_string(begin.m_paraNum) + ":" + std::to_string(begin.m_index) + "-" +
               std::to_string(end.m_paraNum) + ":" + std::to_string(end.m_index);
    }

    // The list that Select works on. Tests that make their own topics point it at the new title
    // before they select.
    CPlvList* title = nullptr;
};

TEST_F(SortScanTest, WalksTheSelectedPiecesOfEachParagraph)
{
    // From index 1 of 'ab' to index 1 of 'ef': the first piece loses its 'a', the last its 'f',
    // and the paragraph between is whole. Each position is where the piece starts, hence 0:1 for
    // 'b'.
    Select(0, 1, 2, 1);
    EXPECT_EQ(Pieces(), L"[b]@0:1[cd]@1:0[e]@2:0");
    // Whole paragraphs give their text without the paragraph end; a selection that ends
    // at the start of a paragraph ends before it.
    Select(0, 0, 3, 0);
    EXPECT_EQ(Pieces(), L"[ab]@0:0[cd]@1:0[ef]@2:0");
}

TEST_F(SortScanTest, CountsTheSelectedParagraphsAndSelectsThemAgain)
{
    struct Case {
        uint32_t fromPara, fromIndex, toPara, toIndex;
        uint32_t count;
    };
    const Case cases[] = {
        {0, 1, 2, 1, 3},
        {0, 0, 1, 0, 2},  // the end's paragraph has text: counted
        {1, 1, 3, 0, 2},  // the end's paragraph is empty: not counted
        {1, 1, 1, 2, 1},
    };
    IPlvSortManager* manager = marker->_GetSortManager();
    for (const Case& selection : cases) {
        Select(selection.fromPara, selection.fromIndex, selection.toPara, selection.toIndex);
        // Taken before the count, so that the check after it shows that counting gives back the
        // same selection, including ends that lie inside paragraphs.
        const std::string bounds = Bounds();
        EXPECT_EQ(manager->TestSortText(marker), selection.count) << bounds;
        EXPECT_EQ(Bounds(), bounds);
    }
    // Without a text selection there is nothing to count, and nothing to walk.
    marker->_GetRange()->_CancelSelection();
    EXPECT_EQ(manager->TestSortText(marker), 0u);
    EXPECT_EQ(Pieces(), L"not begun");
    // A null controller counts as nothing selected.
    EXPECT_EQ(manager->TestSortText(nullptr), 0u);
}

// Adds what sorting the text itself needs: the option set with its keys, and undo items that can
// be counted by their code.
class TextSortTest : public SortScanTest {
protected:
    static CKwzParameterSet Options(std::vector<uint32_t> kinds)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SORT), false);
        // The array is made even for an empty list of kinds, so the case without keys passes an
        // array of length 0 rather than none.
        CKwzParameterArray array;
        EXPECT_TRUE(set.CreateItemArray(PLVSORT_ITEM_KEYS, static_cast<int64_t>(kinds.size()), array));
        for (size_t k = 0; k < kinds.size(); ++k)
            array.SetUInt(static_cast<int64_t>(k), KWZ_PARAM_UINT32, kinds[k]);
        return set;
    }
    // Records pile up over a whole test, so callers compare the count before and after a sort.
    size_t Count(uint32_t code)
    {
        size_t count = 0;
        for (uint32_t recorded : Codes())
            count += recorded == code ? 1 : 0;
        return count;
    }

    PlvTextUndoMaker::Scoped textUndo{ReplayingTextUndoMaker()};
};

// Code of the undo record that one text sort leaves twice.
constexpr uint32_t kIndl = 0x696E646C;

TEST_F(TextSortTest, ReplacesTheSelectedParagraphsByTheirSortedCopies)
{
    // One row: the title's text, the selection, the kinds, then the text and the selection bounds
    // expected after the sort.
    struct Case {
        const wchar_t* text;
        uint32_t fromPara, fromIndex, toPara, toIndex;
        std::vector<uint32_t> kinds;
        const wchar_t* sorted;
        const char* selected;
    };
    const Case cases[] = {
        // Without field numbers every key reads the paragraph's selected text.
        {L"b|c|a", 0, 0, 2, 1, {0}, L"a|b|c", "0:0-2:1"},
        {L"b|c|a", 0, 0, 2, 1, {1}, L"c|b|a", "0:0-2:1"},
        // A selection that starts and ends inside paragraphs moves them whole (the first
        // one's key is empty here, so it goes last) and adds no paragraph.
        {L"b|c|a", 0, 1, 2, 1, {0}, L"a|c|b", "0:0-2:1"},
        // A selection ending at the start of a paragraph leaves that paragraph alone.
        {L"10|9|x|2.5|", 0, 0, 4, 0, {2}, L"2.5|9|10|x|", "0:0-3:1"},
        // Paragraphs outside the selection keep their places.
        {L"z|b|a|0", 1, 0, 2, 1, {0}, L"z|a|b|0", "1:0-2:1"},
    };
    for (const Case& sort : cases) {
        // Each case gets a topic of its own, so no text or selection of an earlier case reaches
        // it.
        CPlvNeuron* topic = Add(head, 2);
        root->_UpdateLink();
        title = topic->_GetMainTextList();
        WriteListText(title, sort.text);
        ASSERT_TRUE(marker->_MoveToList(false, topic, 0));
        const size_t recorded = Count(kIndl);
        Select(sort.fromPara, sort.fromIndex, sort.toPara, sort.toIndex);
        // Read after selecting, so that only steps begun by the sort are counted.
        const int begins = Undo().begins;
        SCOPED_TRACE(testing::Message() << sort.kinds.front() << " " << ListText(title));
        EXPECT_TRUE(marker->_GetSortManager()->SortText(Options(sort.kinds).GetInterface())) << sort.text;
        EXPECT_EQ(ListText(title), sort.sorted);
        // The new selection runs from the start of the first sorted paragraph to the end of the
        // last. In the fourth case it was made up to 4:0 and now ends at 3:1, behind the single
        // character of 'x'.
        EXPECT_EQ(Bounds(), sort.selected) << "the sorted paragraphs are selected";
        EXPECT_EQ(Undo().begins, begins + 1) << "one undo step";
        // Back at 0, the step that was begun has also been closed.
        EXPECT_EQ(Undo().depth, 0);
        EXPECT_EQ(Count(kIndl), recorded + 2) << "the copies' insertion and the originals' deletion";
    }
}

// Keys with field numbers read that field of each paragraph, split at the delimiters.
TEST_F(TextSortTest, FieldNumbersSortByTheirFields)
{
    // One row of the field test, with one field per kind. Fields count from 1; -1 means the whole
    // paragraph and 0 defers to the next key. In these rows delimiter 1 splits at commas, 2 at
    // spaces and 3 at the user's characters.
    struct Case {
        const char* name;
        const wchar_t* text;
        std::vector<uint32_t> kinds;
        std::vector<int32_t> fields;
        uint32_t delimiter;
        uint32_t merge;
        const wchar_t* sorted;
    };
    // The texts are chosen so that another reading gives another order. With fields 1, 0, 3 the
    // first key ties on 'b' and the second takes field 3, where 'a' precedes 'z'; had it read
    // field 2, 1 before 2 would have kept the order. In 'x,,2' field 2 is 2 when runs are merged
    // and empty when they are not.
    const Case cases[] = {
        {"the second comma field as a number", L"b,10|c,9|a,2", {2}, {2}, 1, 0, L"a,2|c,9|b,10"},
        {"merged runs give no empty field", L"x,,2|y,1", {2}, {2}, 1, 1, L"y,1|x,,2"},
        {"an empty field without merging: no text, which goes first", L"x,,2|y,1", {2}, {2}, 1, 0, L"x,,2|y,1"},
        {"the user's delimiters; one field only: no text", L"b;2|a/3|c;1", {2}, {2}, 3, 0, L"a/3|c;1|b;2"},
        {"a field past the last gives no text: equal, kept", L"b,1|a,2", {0}, {5}, 1, 0, L"b,1|a,2"},
        {"a key without a field reads the whole paragraph", L"b 1|a 2", {0, 0}, {-1, 2}, 2, 0, L"a 2|b 1"},
        {"a key with field 0 takes the next key's field", L"b 1 z|b 2 a", {0, 0, 0}, {1, 0, 3}, 2, 0, L"b 2 a|b 1 z"},
        {"a first key with field 0 leaves them whole", L"b 1|a 2", {0, 0}, {0, 2}, 2, 0, L"a 2|b 1"},
    };
    for (const Case& sort : cases) {
        SCOPED_TRACE(sort.name);
        CPlvNeuron* topic = Add(head, 2);
        root->_UpdateLink();
        title = topic->_GetMainTextList();
        WriteListText(title, sort.text);
        ASSERT_TRUE(marker->_MoveToList(false, topic, 0));
        const std::wstring text = sort.text;
        // Selects the whole text: the number of bars is the last paragraph's number, and what
        // follows the last bar is its length. For 'b,10|c,9|a,2' that is paragraph 2 and 12 - 8 -
        // 1 = 3.
        Select(0, 0, static_cast<uint32_t>(std::count(text.begin(), text.end(), L'|')),
               static_cast<uint32_t>(text.size() - text.rfind(L'|') - 1));
        CKwzParameterSet options = Options(sort.kinds);
        CKwzParameterArray fields;
        ASSERT_TRUE(options.CreateItemArray(PLVSORT_ITEM_FIELDS, static_cast<int64_t>(sort.fields.size()), fields));
        for (size_t k = 0; k < sort.fields.size(); ++k)
            fields.SetInt(static_cast<int64_t>(k), KWZ_PARAM_INT32, sort.fields[k]);
        options.SetUInt(PLVSORT_ITEM_DELIMITER, KWZ_PARAM_UINT32, sort.delimiter);
        // Set in all the rows; those with another delimiter have no semicolon in their texts, so
        // it cannot change their fields.
        options.SetString(PLVSORT_ITEM_USER_DELIMITERS, L";");
        options.SetUInt(PLVSORT_ITEM_MERGE_DELIMITERS, KWZ_PARAM_UINT32, sort.merge);
        EXPECT_TRUE(marker->_GetSortManager()->SortText(options.GetInterface()));
        EXPECT_EQ(ListText(title), sort.sorted);
    }
}

TEST_F(TextSortTest, NeedsTwoSelectedParagraphsAndAKey)
{
    IPlvSortManager* manager = marker->_GetSortManager();
    const CKwzParameterSet byText = Options({0});
    // A complete paragraph is selected, yet one alone leaves nothing to reorder.
    Select(1, 0, 1, 2);
    EXPECT_FALSE(manager->SortText(byText.GetInterface())) << "one paragraph";
    // Three paragraphs from here on, so the next two refusals can only come from the options.
    Select(0, 0, 2, 1);
    EXPECT_FALSE(manager->SortText(Options({}).GetInterface())) << "no keys";
    EXPECT_FALSE(manager->SortText(nullptr));
    marker->_GetRange()->_CancelSelection();
    EXPECT_FALSE(manager->SortText(byText.GetInterface())) << "no text selection";
    EXPECT_EQ(ListText(title), L"ab|cd|ef|");
    // No undo record at all: the refusals come before the sort records anything.
    EXPECT_TRUE(Codes().empty());
}

}  // namespace
