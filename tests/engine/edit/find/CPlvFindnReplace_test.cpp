/*
 * Checks the find and replace object from its options to the messages at the end of a search. A
 * parameter set goes through _LoadOptions, which tells whether the search has changed and whether
 * it needs the pattern engine; the texts are prepared after that, and the engine then reads the
 * prepared find text. The last search is shared by the whole process, so the loading order across
 * controllers matters. Further tests cover wrapping, message texts, rebinding to another
 * controller, the start of a count and the order of positions.
 */
#include "engine/edit/find/CPlvFindnReplace.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cwchar>
#include <map>
#include <string>

#include "engine/edit/regexp/CKwzRegExp.h"
#include "engine/select/scan/CPlvScan.h"
#include "tests/engine/edit/find/support/FindFixture.h"

namespace {

// Has a short name because it decides how the text is prepared: with it and no other option the
// search is literal, and without it the text becomes a pattern for the engine.
constexpr uint32_t kCase = PLVFNR_ITEM_MATCHCASE;

// One row: the text as typed, the options set with it, and the text expected after preparation. An
// option not listed is absent from the set.
struct PrepareCase {
    const char* name;
    const wchar_t* find;
    std::map<uint32_t, uint32_t> items;
    std::wstring prepared;
};

// Special pairs are replaced first and metacharacters escaped after that, so "^n." becomes a
// return and an escaped dot. In "^^t" the first caret has no known letter after it and stays, and
// the second makes a tab. With wildcards, "?" becomes a class of anything but space and tab, and
// "*" the same class repeated. In regular expressions the metacharacters are left as they are.
const PrepareCase kPrepareCases[] = {
    {"special characters", L"a^tb^l^s^r^nc", {{kCase, 1}}, std::wstring(L"a\tb") + L'\n' + L'\x1F' + L'\x1E' + L"\rc"},
    {"caret before another letter stays", L"^x^", {{kCase, 1}}, L"^x^"},
    {"caret before a special pair", L"^^t", {{kCase, 1}}, L"^\t"},
    {"a literal search keeps metacharacters", L"a.b?(c)", {{kCase, 1}}, L"a.b?(c)"},
    {"ignoring case escapes for the engine", L"a.b", {}, L"a\\.b"},
    {"every metacharacter escaped", L"\\.[]^-+(){}$|!", {}, L"\\\\\\.\\[\\]\\^\\-\\+\\(\\)\\{\\}\\$\\|\\!"},
    {"whole words escape", L"1+1", {{kCase, 1}, {PLVFNR_ITEM_WHOLEWORD, 1}}, L"1\\+1"},
    {"wildcard characters escaped without wildcards", L"a?b*c@", {}, L"a\\?b\\*c\\@"},
    {"wildcards become classes", L"c?t*@", {{PLVFNR_ITEM_WILDCARDS, 1}}, L"c[^ \\t]t[^ \\t]*@"},
    {"special characters before escaping", L"^n.", {}, L"\r\\."},
    {"a regular expression stays", L"a.b+{c}", {{PLVFNR_ITEM_REGEXP, 1}}, L"a.b+{c}"},
    {"a regular expression with wildcards",
     L"x+y?",
     {{PLVFNR_ITEM_REGEXP, 1}, {PLVFNR_ITEM_WILDCARDS, 1}},
     L"x+y[^ \\t]"},
};

class PrepareFindText : public FindTest, public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(PrepareFindText, ConvertsTheFindText)
{
    CPlvFindnReplace* fnr = marker->_GetFindReplaceMgr();
    ASSERT_NE(fnr, nullptr);
    CKwzParameterSet set = Options(GetParam().find, GetParam().items);
    // Loading comes first, since the preparation works on the text and options it stores.
    ASSERT_TRUE(fnr->_LoadOptions(set));
    ASSERT_TRUE(fnr->_PrepareFindText());
    EXPECT_EQ(std::wstring(fnr->_GetFindText()), GetParam().prepared);
}

// Test names may hold only letters, digits and underscores, so other characters become
// underscores. Two rows must not end up with the same name. The cast is needed because isalnum is
// undefined for negative values.
std::string CaseName(const ::testing::TestParamInfo<PrepareCase>& row)
{
    std::string name = row.param.name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, PrepareFindText, ::testing::ValuesIn(kPrepareCases), CaseName);

// What the engine finds with a prepared find text: the escaping and the wildcard classes
// must mean to the engine what the user wrote.
TEST_F(FindTest, PreparedTextsMatchWhatTheUserMeant)
{
    struct Case {
        const wchar_t* find;
        std::map<uint32_t, uint32_t> items;
        const wchar_t* text;
        bool found;
    };
    // An escaped dot finds "A.B" but not "axb", and the case is ignored because no row asks for
    // it. The wildcard classes stop at a space or a tab, so "c*t" finds "cart" and not "c at".
    // Brackets are text, so "[x]" does not find a bare x.
    const Case cases[] = {
        {L"a.b", {}, L"x A.B y", true},
        {L"a.b", {}, L"axb", false},
        {L"c?t", {{PLVFNR_ITEM_WILDCARDS, 1}}, L"the cat", true},
        {L"c?t", {{PLVFNR_ITEM_WILDCARDS, 1}}, L"c t", false},
        {L"c?t", {{PLVFNR_ITEM_WILDCARDS, 1}}, L"c\tt", false},
        {L"c*t", {{PLVFNR_ITEM_WILDCARDS, 1}}, L"a cart", true},
        {L"c*t", {{PLVFNR_ITEM_WILDCARDS, 1}}, L"c at", false},
        {L"(1+1)", {}, L"is (1+1)?", true},
        {L"[x]", {}, L"x", false},
        {L"a^tb", {}, L"A\tB", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.find, c.find + std::wcslen(c.find)) << " in "
                                        << std::string(c.text, c.text + std::wcslen(c.text)));
        // Each row has an object of its own, so nothing is carried over from the row before except
        // the last search of the process.
        CPlvFindnReplace fnr(marker);
        CKwzParameterSet set = Options(c.find, c.items);
        ASSERT_TRUE(fnr._LoadOptions(set));
        ASSERT_TRUE(fnr._PrepareFindText());
        // Holds for each row, as each ignores case. The prepared text is then a pattern, and
        // parsing it is the right way to read it.
        ASSERT_TRUE(fnr._GetRegExp());
        CKwzRegExp<CKwzRECharTraitsW> re;
        ASSERT_EQ(re.Parse(fnr._GetFindText(), fnr._GetMatchCase()), KWZ_REPARSE_OK);
        CKwzREMatchContextW context(KWZ_RE_SHARED_STACK);
        EXPECT_EQ(re.Match(c.text, &context), c.found);
    }
}

TEST_F(FindTest, ReplaceTextTakesOnlyTheSpecialCharacters)
{
    CPlvFindnReplace* fnr = marker->_GetFindReplaceMgr();
    CKwzParameterSet set = Options(L"x");
    // The replace text is no pattern, so the dot and the star stay unescaped; "^t" and "^n" become
    // a tab and a return.
    set.SetString(PLVFNR_ITEM_REPLACETEXT, L"a.^t*^n");
    ASSERT_TRUE(fnr->_LoadOptions(set));
    ASSERT_TRUE(fnr->_PrepareReplaceText());
    EXPECT_EQ(std::wstring(fnr->_GetReplaceText()), L"a.\t*\r");
}

// Runs one after another on one object: whether each counts as changed.
TEST_F(FindTest, LoadingOptionsTellsAChangedSearch)
{
    // The regExp value is checked only when the options were loaded, so for refused steps it has
    // no meaning.
    struct Step {
        const char* name;
        const wchar_t* find;
        std::map<uint32_t, uint32_t> items;
        bool loaded;
        bool changed;
        bool regExp;
    };
    // The order matters, as each step is compared with the one before it. Asking for silence does
    // not change the search, while a new direction, text, case rule or place to look does. The
    // engine comes in with whole words and stays in use when case is ignored.
    const Step steps[] = {
        {"the first run", L"cat", {{kCase, 1}}, true, true, false},
        {"the same again", L"cat", {{kCase, 1}}, true, false, false},
        {"only silent", L"cat", {{kCase, 1}, {PLVFNR_ITEM_IGNOREMESSAGE, 1}}, true, false, false},
        {"another direction", L"cat", {{kCase, 1}, {PLVFNR_ITEM_DIRECTION, 1}}, true, true, false},
        {"whole words", L"cat", {{kCase, 1}, {PLVFNR_ITEM_DIRECTION, 1}, {PLVFNR_ITEM_WHOLEWORD, 1}}, true, true, true},
        {"another text",
         L"dog",
         {{kCase, 1}, {PLVFNR_ITEM_DIRECTION, 1}, {PLVFNR_ITEM_WHOLEWORD, 1}},
         true,
         true,
         true},
        {"ignoring case", L"dog", {{PLVFNR_ITEM_DIRECTION, 1}, {PLVFNR_ITEM_WHOLEWORD, 1}}, true, true, true},
        {"notes",
         L"dog",
         {{PLVFNR_ITEM_DIRECTION, 1}, {PLVFNR_ITEM_WHOLEWORD, 1}, {PLVFNR_ITEM_NOTE, 1}},
         true,
         true,
         true},
        // Refused, but marked changed: the next run starts afresh.
        {"an empty text", L"", {}, false, true, false},
        {"no text at all", nullptr, {}, false, true, false},
    };
    CPlvFindnReplace* fnr = marker->_GetFindReplaceMgr();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CKwzParameterSet set = Options(step.find, step.items);
        EXPECT_EQ(fnr->_LoadOptions(set), step.loaded);
        EXPECT_EQ(fnr->_GetOptionChange(), step.changed);
        if (step.loaded) {
            EXPECT_EQ(fnr->_GetRegExp(), step.regExp);
        }
    }
    // Items missing from a set leave their fields cleared, the replace text empty.
    CKwzParameterSet set = Options(L"cat", {{PLVFNR_ITEM_DIRECTION, 3}, {PLVFNR_ITEM_TOPIC, 1}});
    ASSERT_TRUE(fnr->_LoadOptions(set));
    // The whole-word and note options of the earlier steps are gone, and direction 3 comes out as
    // PLVFNR_ALLMAP. An exact comparison is needed to show that no old flag is left.
    EXPECT_EQ(fnr->_GetOptions(), PLVFNR_ALLMAP | PLVFNR_OPT_TOPIC);
    EXPECT_TRUE(fnr->_GetReplaceText().IsEmpty());
}

// The last options and find text belong to the process: a second controller's search
// continues from what the first one used.
TEST_F(FindTest, ControllersShareTheLastSearch)
{
    CPlvFindnReplace* one = marker->_GetFindReplaceMgr();
    CPlvFindnReplace* two = viewMarker->_GetFindReplaceMgr();
    ASSERT_NE(one, two);
    CKwzParameterSet cat = Options(L"cat", {{kCase, 1}});
    ASSERT_TRUE(one->_LoadOptions(cat));
    ASSERT_TRUE(two->_LoadOptions(cat));
    // The second controller has loaded nothing before, yet "cat" is no change, because the first
    // one's load counts for it too.
    EXPECT_FALSE(two->_GetOptionChange());
    CKwzParameterSet dog = Options(L"dog", {{kCase, 1}});
    ASSERT_TRUE(two->_LoadOptions(dog));
    ASSERT_TRUE(one->_LoadOptions(dog));
    // The first controller's own last text was "cat", but the second has loaded "dog" since, so
    // "dog" is not new.
    EXPECT_FALSE(one->_GetOptionChange());
    EXPECT_EQ(std::wstring(PlvFnrLastSearch().findText), L"dog");
}

TEST(PlvFnrFormatCount, FillsOnlyOneIntegerDirective)
{
    // One integer directive with flags and a width up to 255 is filled in, and "%%" then becomes
    // one percent sign. A format with a second directive, another type, a precision, a star or a
    // length letter comes back unchanged, and the call still succeeds. Filling such a format would
    // make the formatter read arguments that were not passed.
    const struct {
        const wchar_t* format;
        const wchar_t* text;
    } cases[] = {
        {L"%d replaced", L"12 replaced"},
        {L"[%5d]", L"[   12]"},
        {L"[%-4u]", L"[12  ]"},
        {L"%+i", L"+12"},
        {L"100%% and %d", L"100% and 12"},
        {L"no count", L"no count"},
        {L"", L""},
        {L"%s replaced", L"%s replaced"},
        {L"%d of %d", L"%d of %d"},
        {L"%d %n", L"%d %n"},
        {L"%.3d", L"%.3d"},
        {L"%*d", L"%*d"},
        {L"%ld", L"%ld"},
        {L"%256d", L"%256d"},
        {L"ends in %", L"ends in %"},
    };
    for (const auto& c : cases) {
        CKwzStringW out;
        ASSERT_TRUE(PlvFnrFormatCount(c.format, 12, out));
        EXPECT_EQ(std::wstring(out), c.text) << std::string(c.format, c.format + std::wcslen(c.format));
    }
    CKwzStringW wide;
    ASSERT_TRUE(PlvFnrFormatCount(L"%255d", 7, wide));
    // 255 is the widest field accepted: the single digit is padded to the full width and not cut.
    // One more, as in the "%256d" row, leaves the format as it is.
    EXPECT_EQ(wide.GetLength(), 255);
}

TEST_F(FindTest, WrapAtTheEndTellsTheViewAndGoesOn)
{
    s_texts["ENGINE_IDS_FNR_NOTFOUND"] = L"Not found";
    CPlvFindnReplace* fnr = viewMarker->_GetFindReplaceMgr();
    CKwzParameterSet set = Options(L"cat");
    ASSERT_TRUE(fnr->_LoadOptions(set));
    // True means that the search goes on from the other end. The message only informs and does not
    // ask.
    EXPECT_TRUE(fnr->_AskWrapAtEnd());
    ASSERT_EQ(s_shown.size(), 1u);
    EXPECT_EQ(s_shown[0].window, 77);
    EXPECT_EQ(s_shown[0].text, L"Not found");

    // Silent: nothing shown, the search still goes on.
    s_shown.clear();
    CKwzParameterSet silent = Options(L"cat", {{PLVFNR_ITEM_IGNOREMESSAGE, 1}});
    ASSERT_TRUE(fnr->_LoadOptions(silent));
    EXPECT_TRUE(fnr->_AskWrapAtEnd());
    EXPECT_TRUE(s_shown.empty());

    // A controller without a view shows nothing.
    CPlvFindnReplace* noView = marker->_GetFindReplaceMgr();
    // Loads the set without the silent option, so it is the missing view that keeps the message
    // away.
    ASSERT_TRUE(noView->_LoadOptions(set));
    EXPECT_TRUE(noView->_AskWrapAtEnd());
    EXPECT_TRUE(s_shown.empty());
}

TEST_F(FindTest, WrapAtTheBeginOnlyWhenSilent)
{
    CPlvFindnReplace* fnr = viewMarker->_GetFindReplaceMgr();
    CKwzParameterSet set = Options(L"cat", {{PLVFNR_ITEM_DIRECTION, PLVFNR_BACKWARD}});
    ASSERT_TRUE(fnr->_LoadOptions(set));
    // Going backward, a search that is not silent stops at the beginning and returns false without
    // a message. The empty list at the end of the test covers both calls.
    EXPECT_FALSE(fnr->_AskWrapAtBegin());
    CKwzParameterSet silent =
        Options(L"cat", {{PLVFNR_ITEM_DIRECTION, PLVFNR_BACKWARD}, {PLVFNR_ITEM_IGNOREMESSAGE, 1}});
    ASSERT_TRUE(fnr->_LoadOptions(silent));
    EXPECT_TRUE(fnr->_AskWrapAtBegin());
    EXPECT_TRUE(s_shown.empty());
}

TEST_F(FindTest, EndMessageLeavesTextEditing)
{
    CPlvFindnReplace* fnr = viewMarker->_GetFindReplaceMgr();
    CKwzParameterSet set = Options(L"cat");
    ASSERT_TRUE(fnr->_LoadOptions(set));
    viewMarker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
    // The host has no text for the key: the empty text is still sent.
    fnr->_ShowEndMessage();
    // The mode changes even though the host has no text for the message, so leaving text editing
    // does not depend on finding one.
    EXPECT_EQ(viewMarker->_GetRange()->_GetEditMode(), PLV_EDITMODE_TOPIC);
    ASSERT_EQ(s_shown.size(), 1u);
    EXPECT_EQ(s_shown[0].text, L"");

    s_shown.clear();
    CKwzParameterSet silent = Options(L"cat", {{PLVFNR_ITEM_IGNOREMESSAGE, 1}});
    ASSERT_TRUE(fnr->_LoadOptions(silent));
    viewMarker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
    fnr->_ShowEndMessage();
    // Silence holds back the message but not the change of mode.
    EXPECT_EQ(viewMarker->_GetRange()->_GetEditMode(), PLV_EDITMODE_TOPIC);
    EXPECT_TRUE(s_shown.empty());
}

TEST_F(FindTest, PatternTooComplexIsNeverAnEmptyMessage)
{
    CPlvFindnReplace* fnr = viewMarker->_GetFindReplaceMgr();
    CKwzParameterSet silent = Options(L"cat", {{PLVFNR_ITEM_IGNOREMESSAGE, 1}});
    // The silent option is loaded on purpose: both messages below still appear, so this one is not
    // held back by it.
    ASSERT_TRUE(fnr->_LoadOptions(silent));
    fnr->_ShowPatternTooComplex();
    s_texts["ENGINE_IDS_FNR_PATTERN_TOO_COMPLEX"] = L"Muster zu komplex";
    fnr->_ShowPatternTooComplex();
    ASSERT_EQ(s_shown.size(), 2u);
    // Without a text from the host the built-in English one is used. Once the host has a text for
    // the key, the second call shows that one.
    EXPECT_EQ(s_shown[0].text, L"Pattern too complex");
    EXPECT_EQ(s_shown[1].text, L"Muster zu komplex");
}

TEST_F(FindTest, ControllerKeepsOneObjectAndRebindsIt)
{
    CPlvFindnReplace* fnr = viewMarker->_GetFindReplaceMgr();
    ASSERT_NE(fnr, nullptr);
    EXPECT_TRUE(viewMarker->_HasFindReplaceMgr());
    // Asking whether a controller has the object does not create it: this one has not been asked
    // for its own yet.
    EXPECT_FALSE(marker->_HasFindReplaceMgr());
    EXPECT_EQ(fnr->_GetCurrentMarker(), viewMarker);
    auto* scan = static_cast<CPlvScan*>(viewMarker->_GetScan());
    EXPECT_EQ(fnr->_GetScan(), scan);

    // Working for another controller retargets the scan; asking again binds it back.
    fnr->_Rebind(marker);
    EXPECT_EQ(scan->_GetMarker(), marker);
    CKwzParameterSet set = Options(L"cat", {{PLVFNR_ITEM_DIRECTION, PLVFNR_ALLMAP}});
    ASSERT_TRUE(fnr->_LoadOptions(set));
    // Returns the same object and, as a side effect, points the scan back to this controller,
    // which the next check relies on.
    EXPECT_EQ(viewMarker->_GetFindReplaceMgr(), fnr);
    EXPECT_EQ(scan->_GetMarker(), viewMarker);
    EXPECT_EQ(fnr->_GetOptions(), PLVFNR_ALLMAP) << "a rebinding with a scan keeps the search";
}

TEST_F(FindTest, BeginCountStartsSilentAtTheCentralTopic)
{
    Title(head, L"centre");
    Title(first, L"one");
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(root, first, 0);
    caret._SetCaretBeginList();
    // The caret starts at another topic than the central one, so the checks below can show that
    // BeginCount moved it.
    viewMarker->_GetRange()->_SetTopicPos(&caret, 1);
    CPlvFindnReplace* fnr = viewMarker->_GetFindReplaceMgr();
    CKwzParameterSet set = Options(L"cat");
    // The call changes the caller's set: it adds the silent item, which Options did not put there,
    // so that counting shows no messages. It also sets the count to 0 and moves the caret to the
    // start of the central topic's text.
    EXPECT_TRUE(fnr->BeginCount(set.GetInterface()));
    EXPECT_EQ(fnr->_GetCount(), 0u);
    EXPECT_EQ(viewMarker->_GetTopicPos()->_GetNervePos()._GetNeuron(), head);
    EXPECT_EQ(viewMarker->_GetPos()->_GetList(), head->_GetMainTextList());
    EXPECT_EQ(viewMarker->_GetPos()->_GetPos(), 0u);
    EXPECT_EQ(set.GetType(PLVFNR_ITEM_IGNOREMESSAGE), KWZ_PARAM_UINT8);
    EXPECT_EQ(set.GetUInt(PLVFNR_ITEM_IGNOREMESSAGE), 1u);
}

TEST(CPlvFindnReplaceCompare, ComparesTheSixFieldsInTurn)
{
    // The base has distinct values in its fields, so a result can be traced to the field that gave
    // it.
    const tagPLVTOPICPOS base{{-1, 5, 0, 9}, {3, 2, 7, 1}};
    EXPECT_EQ(CPlvFindnReplace::_ComparePos(base, base), 0);
    tagPLVTOPICPOS other = base;
    other.m_nerve.m_flags = 0;
    other.m_text.m_flags = 0;
    EXPECT_EQ(CPlvFindnReplace::_ComparePos(base, other), 0) << "the fourth word and the flags take no part";
    other = base;
    other.m_text.m_index = 4;
    // The result is the difference at the first field that is not equal, here 7 - 4 = 3, so
    // callers get a sign and not just 1 or -1.
    EXPECT_EQ(CPlvFindnReplace::_ComparePos(base, other), 3);
    other.m_nerve.m_neuronID = 6;
    // The text index still differs by 3, but the topic id comes earlier in the order and gives 5 -
    // 6 = -1.
    EXPECT_EQ(CPlvFindnReplace::_ComparePos(base, other), -1) << "the topic decides before the text";
    other = base;
    other.m_nerve.m_nerveID = 2;
    // The nerve id is -1 in the base and 2 in the other, which gives -1 - 2 = -3.
    EXPECT_EQ(CPlvFindnReplace::_ComparePos(base, other), -3);
}

}  // namespace
