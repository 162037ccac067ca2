// Whole runs of find and replace over a small map with the real scan and search pass:
// the steps from match to match, wrapping with its messages, replacing and counting.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/edit/find/CPlvFindnReplace.h"
#include "engine/model/sign/CPlvTextMarker.h"
#include "engine/model/soma/CPlvSomaComment.h"
#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "tests/engine/edit/find/support/FindFixture.h"

namespace {

using Items = std::map<uint32_t, uint32_t>;

class FindRunTest : public FindTest {
protected:
    FindRunTest()
    {
        s_texts["ENGINE_IDS_FNR_NOTFOUND"] = L"Not found";
        s_texts["ENGINE_IDS_FNR_COUNT_FORMAT"] = L"%d in all";
        fnr = viewMarker->_GetFindReplaceMgr();
    }
    // Topic text, case-sensitive, in the direction, unless the items say otherwise.
    static Items In(uint32_t direction, Items more = {})
    {
        more.try_emplace(PLVFNR_ITEM_TOPIC, 1);
        more.try_emplace(PLVFNR_ITEM_MATCHCASE, 1);
        more.try_emplace(PLVFNR_ITEM_DIRECTION, direction);
        return more;
    }
    bool Find(const wchar_t* text, const Items& items)
    {
        CKwzParameterSet set = Options(text, items);
        return viewMarker->_GetFindReplaceMgr()->Find(set.GetInterface());
    }
    bool Replace(const wchar_t* text, const wchar_t* with, const Items& items)
    {
        CKwzParameterSet set = Options(text, items);
        set.SetString(PLVFNR_ITEM_REPLACETEXT, with);
        return viewMarker->_GetFindReplaceMgr()->Replace(set.GetInterface());
    }
    bool ReplaceAll(const wchar_t* text, const wchar_t* with, const Items& items)
    {
        CKwzParameterSet set = Options(text, items);
        set.SetString(PLVFNR_ITEM_REPLACETEXT, with);
        return viewMarker->_GetFindReplaceMgr()->ReplaceAll(set.GetInterface());
    }

    struct Step {
        bool found;
        const char* selection;
        std::vector<std::wstring> shown;
    };
    // Each Find of a run in turn: its answer, the selection it leaves, the messages.
    void Steps(const wchar_t* text, const Items& items, const std::vector<Step>& steps)
    {
        int n = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << "find " << ++n);
            s_shown.clear();
            EXPECT_EQ(Find(text, items), step.found);
            EXPECT_EQ(Selection(viewMarker), step.selection);
            EXPECT_EQ(Shown(), step.shown);
        }
    }

    CPlvFindnReplace* fnr = nullptr;
};

TEST_F(FindRunTest, ForwardFindStepsThenWrapsWithAMessage)
{
    Title(head, L"a cat and a dog");
    Title(first, L"cat nap");
    Title(second, L"no pets");
    CaretAt(viewMarker, head);
    const std::vector<Step> steps = {
        {true, "head 0:2-0:5", {}},
        {true, "first 0:0-0:3", {}},
        // The end of the map: told, and on from the central topic back round to the
        // first match, where the search ends with its end message.
        {false, "none", {L"Not found", L"Not found"}},
        // The next Find starts afresh.
        {true, "head 0:2-0:5", {}},
    };
    Steps(L"cat", In(PLVFNR_FORWARD), steps);
}

// A search that ends leaves no last match behind: with the caret back at the start of
// the central topic's text (whose record reads like "no match" does) the next find still
// searches the map.
TEST_F(FindRunTest, AnEndedSearchSearchesAgain)
{
    Title(head, L"a dog");
    Title(first, L"no pets");
    CaretAt(viewMarker, head);
    Steps(L"cat", In(PLVFNR_FORWARD), {{false, "none", {L"Not found", L"Not found"}}});
    EXPECT_EQ(Caret(viewMarker), "head 0:0");
    CPlvListPos start(first->_GetMainTextList(), first->_GetMainTextList()->_GetHeadPara(), 0);
    ASSERT_TRUE(marker->_InsertTextEx(&start, L"cat ", -1));
    Steps(L"cat", In(PLVFNR_FORWARD), {{true, "first 0:0-0:3", {}}});
}

TEST_F(FindRunTest, WholeMapWrapsSilently)
{
    Title(head, L"a cat and a dog");
    Title(first, L"cat nap");
    Title(second, L"no pets");
    CaretAt(viewMarker, first);
    const std::vector<Step> steps = {
        {true, "first 0:0-0:3", {}},
        {true, "head 0:2-0:5", {}},
        {false, "none", {L"Not found"}},
    };
    Steps(L"cat", In(PLVFNR_ALLMAP), steps);
}

TEST_F(FindRunTest, BackwardStopsAtTheHeadUnlessSilent)
{
    Title(head, L"a cat and a dog");
    Title(first, L"cat nap");
    Title(second, L"no pets");
    CaretAt(viewMarker, second);
    const std::vector<Step> steps = {
        {true, "first 0:0-0:3", {}},
        {true, "head 0:2-0:5", {}},
        {false, "none", {}},
    };
    Steps(L"cat", In(PLVFNR_BACKWARD), steps);
}

struct MatchCase {
    const char* name;
    const wchar_t* title;
    const wchar_t* find;
    Items items;
    const char* selection;
};

const MatchCase kMatchCases[] = {
    {"literal_dot_ignoring_case", L"axb A.B", L"a.b", {{PLVFNR_ITEM_MATCHCASE, 0}}, "head 0:4-0:7"},
    {"wildcard_skips_a_space", L"c t cat", L"c?t", {{PLVFNR_ITEM_WILDCARDS, 1}}, "head 0:4-0:7"},
    {"star_wildcard", L"c t cart", L"c*t", {{PLVFNR_ITEM_WILDCARDS, 1}}, "head 0:4-0:8"},
    {"whole_word_ends_only_at_spaces", L"cats cat. the cat", L"cat", {{PLVFNR_ITEM_WHOLEWORD, 1}}, "head 0:14-0:17"},
    {"whole_word_at_paragraph_start", L"cat x", L"cat", {{PLVFNR_ITEM_WHOLEWORD, 1}}, "head 0:0-0:3"},
    {"across_a_paragraph_end", L"xab|cdy", L"ab^ncd", {}, "head 0:1-1:2"},
    {"ending_with_a_paragraph_end", L"xab|cd", L"ab^n", {}, "head 0:1-1:0"},
    {"tab_is_eight_cells", L"x a\tb", L"a^tb", {}, "head 0:2-0:12"},
    {"empty_match_never_selected", L"yyy", L"x*", {{PLVFNR_ITEM_REGEXP, 1}}, "none"},
};

class FindMatch : public FindRunTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(FindMatch, SelectsTheMatch)
{
    // A tab goes in through the controller, which makes it its eight cells.
    const std::wstring title = GetParam().title;
    const size_t tab = title.find(L'\t');
    Title(head, title.substr(0, tab));
    if (tab != std::wstring::npos) {
        CKwzPara* para = head->_GetMainTextList()->_GetHeadPara();
        CPlvListPos end(head->_GetMainTextList(), para, para->_GetCharCount() - 1);
        ASSERT_TRUE(marker->_InsertTextEx(&end, title.c_str() + tab, -1));
    }
    CaretAt(viewMarker, head);
    Find(GetParam().find, In(PLVFNR_FORWARD, GetParam().items));
    EXPECT_EQ(Selection(viewMarker), GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(Table, FindMatch, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase>& row) { return std::string(row.param.name); });

TEST_F(FindRunTest, ReplaceOnlyFindsUnlessTheSelectionIsTheLastMatch)
{
    Title(head, L"a cat and a dog");
    Title(first, L"cat nap");
    CaretAt(viewMarker, head);
    viewMarker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
    EXPECT_TRUE(Replace(L"cat", L"cow", In(PLVFNR_FORWARD)));
    EXPECT_EQ(Title(head), L"a cat and a dog");
    EXPECT_EQ(Selection(viewMarker), "head 0:2-0:5");
    EXPECT_TRUE(Replace(L"cat", L"cow", In(PLVFNR_FORWARD)));
    EXPECT_EQ(Title(head), L"a cow and a dog");
    EXPECT_EQ(Selection(viewMarker), "first 0:0-0:3");
}

// A forward replace all goes on from the start of the map without a word and tells at
// its end what the whole run replaced, wherever it began; "not found" only when nothing
// was.
struct ReplaceAllCase {
    const char* name;
    const wchar_t* find;
    bool fromHead;
    bool replaced;
    std::vector<std::wstring> shown;
};

class ReplaceAllCount : public FindRunTest, public ::testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllCount, TellsTheCountOfTheWholeRun)
{
    const ReplaceAllCase& c = GetParam();
    Title(head, L"cat cat");
    Title(first, L"cat");
    Title(second, L"cat x cat");
    CaretAt(viewMarker, c.fromHead ? head : first);
    EXPECT_EQ(ReplaceAll(c.find, L"dog", In(PLVFNR_FORWARD)), c.replaced);
    const std::wstring pet = c.replaced ? L"dog" : L"cat";
    EXPECT_EQ(Title(head), pet + L" " + pet);
    EXPECT_EQ(Title(second), pet + L" x " + pet);
    EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(FindRuns, ReplaceAllCount,
                         ::testing::Values(ReplaceAllCase{"OnBothSidesOfTheWrap", L"cat", false, true, {L"5 in all"}},
                                           ReplaceAllCase{"AllBeforeTheWrap", L"cat", true, true, {L"5 in all"}},
                                           ReplaceAllCase{"NothingToReplace", L"cow", false, false, {L"Not found"}}),
                         [](const ::testing::TestParamInfo<ReplaceAllCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(FindRunTest, ReplaceAllOverTheWholeMapCountsOnce)
{
    Title(head, L"cat cat");
    Title(first, L"cat");
    Title(second, L"cat x cat");
    CaretAt(viewMarker, first);
    EXPECT_TRUE(ReplaceAll(L"cat", L"dog", In(PLVFNR_ALLMAP)));
    EXPECT_EQ(Title(second), L"dog x dog");
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"5 in all"}));
}

TEST_F(FindRunTest, ReplaceAllIsUndoneAsAWhole)
{
    Title(head, L"cat cat");
    Title(first, L"a cat");
    Title(second, L"cat^");
    CaretAt(viewMarker, head);
    // Everything is replaced before the wrap: the wrapped pass finds none, and the run
    // still answers that it replaced.
    EXPECT_TRUE(ReplaceAll(L"cat", L"", In(PLVFNR_ALLMAP)));
    EXPECT_FALSE(ReplaceAll(L"cat", L"", In(PLVFNR_ALLMAP))) << "nothing left to replace";
    ASSERT_EQ(Title(head), L" ");
    ReplaceAll(L"^", L"tiger", In(PLVFNR_ALLMAP));
    ASSERT_EQ(Title(second), L"tiger");
    EXPECT_TRUE(Undo().UndoAll(viewMarker));
    EXPECT_EQ(Title(head), L"cat cat");
    EXPECT_EQ(Title(first), L"a cat");
    EXPECT_EQ(Title(second), L"cat^");
}

TEST_F(FindRunTest, CountingStepsEveryMatchSilentlyAndEnds)
{
    Title(head, L"a cat and a dog");
    Title(first, L"cat nap");
    Title(second, L"cat");
    CaretAt(viewMarker, second);
    CKwzParameterSet set = Options(L"cat", In(PLVFNR_FORWARD));
    ASSERT_TRUE(fnr->BeginCount(set.GetInterface()));
    std::vector<std::string> found;
    for (int guard = 0; guard < 10; ++guard) {
        tagPLVTOPICPOS at;
        if (!fnr->CountNext(&at))
            break;
        found.push_back(ListName(at.m_text.m_listID) + " " + std::to_string(at.m_text.m_index));
        EXPECT_EQ(fnr->_GetCount(), found.size());
    }
    EXPECT_EQ(found, (std::vector<std::string>{"head 2", "first 0", "second 0"}));
    EXPECT_EQ(fnr->_GetCount(), 0u);
    EXPECT_TRUE(s_shown.empty());
}

TEST_F(FindRunTest, NoScopeFindsNothingFromAStaleScan)
{
    Title(head, L"a cat and a dog");
    Title(first, L"cat nap");
    CaretAt(viewMarker, head);
    ASSERT_TRUE(Find(L"cat", In(PLVFNR_FORWARD)));
    // Neither topic text nor notes: the scan cannot be set up, and what the last one
    // left is never searched.
    Items none = In(PLVFNR_FORWARD);
    none.erase(PLVFNR_ITEM_TOPIC);
    s_shown.clear();
    EXPECT_FALSE(Find(L"cat", none));
    EXPECT_EQ(Selection(viewMarker), "none");
}

TEST_F(FindRunTest, TranslatedFormatTextIsShownAsItStands)
{
    s_texts["ENGINE_IDS_FNR_COUNT_FORMAT"] = L"%s replaced";
    Title(head, L"cat");
    CaretAt(viewMarker, head);
    ReplaceAll(L"cat", L"dog", In(PLVFNR_ALLMAP));
    EXPECT_EQ(Title(head), L"dog");
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"%s replaced"}));
}

TEST_F(FindRunTest, PatternTooComplexIsToldAndSelectsNothing)
{
    Title(head, L"a cat");
    CaretAt(viewMarker, head);
    std::wstring deep(300, L'(');
    deep += L"cat";
    deep += std::wstring(300, L')');
    EXPECT_FALSE(Find(deep.c_str(), In(PLVFNR_FORWARD, {{PLVFNR_ITEM_REGEXP, 1}})));
    EXPECT_EQ(Selection(viewMarker), "none");
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"Pattern too complex"}));
    EXPECT_FALSE(ReplaceAll(deep.c_str(), L"dog", In(PLVFNR_FORWARD, {{PLVFNR_ITEM_REGEXP, 1}})));
    EXPECT_EQ(Title(head), L"a cat");
}

// Notes are searched and replaced only when asked for, and replacing never reaches
// beyond topic text and notes.
TEST_F(FindRunTest, NotesAreSearchedWhenAsked)
{
    Title(head, L"x");
    CaretAt(marker, second);
    ASSERT_TRUE(marker->_InsertTemporaryNote(second));
    auto* note = dynamic_cast<CPlvSomaNote*>(second->_GetSoma(PLVCTRLID_NOTE));
    ASSERT_NE(note, nullptr);
    WriteListText(&note->_GetNoteList(), L"a cat");
    root->_UpdateLink();
    CaretAt(viewMarker, head);

    ReplaceAll(L"cat", L"dog", In(PLVFNR_ALLMAP));
    EXPECT_EQ(ListText(&note->_GetNoteList()), L"a cat") << "topic text only";
    ReplaceAll(L"cat", L"dog", In(PLVFNR_ALLMAP, {{PLVFNR_ITEM_NOTE, 1}}));
    EXPECT_EQ(ListText(&note->_GetNoteList()), L"a dog");
}

TEST_F(FindRunTest, RunawayPatternStopsAtTheBudgetKeepingWhatWasReplaced)
{
    Title(head, L"cat");
    Title(first, std::wstring(40, L'a'));
    CaretAt(viewMarker, head);
    const Items pattern = In(PLVFNR_ALLMAP, {{PLVFNR_ITEM_REGEXP, 1}});
    EXPECT_FALSE(ReplaceAll(L"(cat)|((a+)+b)", L"dog", pattern));
    EXPECT_EQ(Title(head), L"dog");
    EXPECT_EQ(Title(first), std::wstring(40, L'a'));
    EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"Pattern too complex"}));
}

// Items beside a topic's title whose text find reads when their kind is asked for: text
// markers and resource items show theirs in a list of their own, hyperlinks and comments
// keep theirs as a field text.
class FindItemTextTest : public FindRunTest {
protected:
    template <class Item>
    Item* Attach(CPlvNeuron* topic)
    {
        auto* item = new Item;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
        EXPECT_TRUE(item->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
        return item;
    }
    // Only the one kind of item text, not the topics' titles.
    static Items Only(uint32_t kind, uint32_t direction = PLVFNR_FORWARD)
    {
        return In(direction, {{PLVFNR_ITEM_TOPIC, 0}, {kind, 1}});
    }
    // The list of the caret.
    const CPlvList* CaretList() const { return viewMarker->_GetRange()->_GetTopicPos()->_GetListPos()._GetList(); }
    // The position of an item among its topic's items.
    static int32_t IndexOf(CPlvNeuron* topic, const CPlvSomaComponent* item)
    {
        for (int32_t i = 0; topic->_GetSomaAt(i) != nullptr; ++i)
            if (topic->_GetSomaAt(i) == item)
                return i;
        return -1;
    }
    // The caret's item as "topic item", its topic by name.
    std::string CaretItem() const
    {
        const CPlvNervePos& at = viewMarker->_GetRange()->_GetTopicPos()->_GetNervePos();
        const std::pair<CPlvNeuron*, const char*> topics[] = {{head, "head"}, {first, "first"}, {second, "second"}};
        for (const auto& [topic, name] : topics)
            if (at._GetNeuron() == topic)
                return std::string(name) + " " + std::to_string(at._GetIndex());
        return "none";
    }
};

TEST_F(FindItemTextTest, ListTextOfMarkersAndResourcesIsSelected)
{
    Title(head, L"a flag");
    auto* marker1 = Attach<CPlvTextMarker>(first);
    WriteListText(&marker1->_GetTextList(), L"red flag");
    auto* resource = Attach<CPlvSomaResource>(second);
    WriteListText(&resource->_GetTextList(), L"flag team");
    root->_UpdateLink();

    // The selection's list is named by its id, which these lists share with the titles.
    CaretAt(viewMarker, head);
    EXPECT_TRUE(Find(L"flag", Only(PLVFNR_ITEM_TEXTMARKER)));
    EXPECT_EQ(CaretList(), &marker1->_GetTextList());
    EXPECT_EQ(Selection(viewMarker).substr(Selection(viewMarker).find(' ')), " 0:4-0:8");
    CaretAt(viewMarker, head);
    EXPECT_TRUE(Find(L"flag", Only(PLVFNR_ITEM_RESOURCE)));
    EXPECT_EQ(CaretList(), &resource->_GetTextList());
    EXPECT_EQ(Selection(viewMarker).substr(Selection(viewMarker).find(' ')), " 0:0-0:4");
}

TEST_F(FindItemTextTest, AFieldMatchSelectsItsItemAndTheNextFindGoesOn)
{
    Title(head, L"wiki");
    auto* link = Attach<CPlvSomaHyperlink>(first);
    link->_SetText(L"see the wiki");
    auto* comment = Attach<CPlvSomaComment>(second);
    // A tab in a field text is a character, not a control of eight cells.
    comment->_SetText(L"a\tb wiki notes");
    Attach<CPlvSomaComment>(first)->_SetText(L"nothing here");
    root->_UpdateLink();
    const std::string firstLink = "first " + std::to_string(IndexOf(first, link));
    const std::string secondComment = "second " + std::to_string(IndexOf(second, comment));

    // Not asked for: the fields are not read.
    CaretAt(viewMarker, head);
    EXPECT_FALSE(Find(L"wiki", Only(PLVFNR_ITEM_RESOURCE)));

    CaretAt(viewMarker, head);
    const Items both =
        In(PLVFNR_FORWARD, {{PLVFNR_ITEM_TOPIC, 0}, {PLVFNR_ITEM_HYPERLINK, 1}, {PLVFNR_ITEM_COMMENT, 1}});
    EXPECT_TRUE(Find(L"wiki", both));
    EXPECT_EQ(CaretItem(), firstLink);
    EXPECT_EQ(viewMarker->_GetRange()->_GetEditMode(), PLV_EDITMODE_TOPIC);
    EXPECT_EQ(Selection(viewMarker), "none");
    EXPECT_TRUE(Find(L"wiki", both));
    EXPECT_EQ(CaretItem(), secondComment);

    // Whole words hold in field texts too: "wik" is inside a word everywhere.
    CaretAt(viewMarker, head);
    EXPECT_FALSE(Find(L"wik", In(PLVFNR_FORWARD, {{PLVFNR_ITEM_TOPIC, 0},
                                                  {PLVFNR_ITEM_COMMENT, 1},
                                                  {PLVFNR_ITEM_WHOLEWORD, 1},
                                                  {PLVFNR_ITEM_DIRECTION, PLVFNR_ALLMAP}})));
}

TEST_F(FindItemTextTest, BackwardFindsTheFieldBeforeTheCaret)
{
    auto* comment = Attach<CPlvSomaComment>(first);
    comment->_SetText(L"wiki notes");
    root->_UpdateLink();
    CaretAt(viewMarker, second);
    EXPECT_TRUE(Find(L"wiki", Only(PLVFNR_ITEM_COMMENT, PLVFNR_BACKWARD)));
    EXPECT_EQ(CaretItem(), "first " + std::to_string(IndexOf(first, comment)));
}

}  // namespace
