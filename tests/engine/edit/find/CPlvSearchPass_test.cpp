// One search pass over a real controller's map: literal and pattern matching in runs and
// across paragraph ends, the checks of a match, showing it and replacing every match.
#include "engine/edit/find/CPlvSearchPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/select/scan/CPlvScan.h"
#include "tests/engine/edit/support/TextEditFixture.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr uint32_t kTopicText = 0x2;
constexpr uint32_t kBackwardToCaret = 0x10000700;

// Shows every match it is asked to and records the edits it hears of.
class RecordingHost : public IPlvSearchHost {
public:
    bool _PrepareSelectView(const CPlvListPos&, const CPlvListPos&) override
    {
        ++views;
        return showable;
    }
    void _KeepOrgPos(const tagPLVTOPICPOS& edited) override { kept.push_back(edited.m_text.m_index); }

    bool showable = true;
    int views = 0;
    std::vector<uint32_t> kept;
};

// The central topic's title "abc|def|ghi" and three topics after it, A "the cat sat|x<tab>y",
// B "Cat cats|end" and C "p<field begin>q<field end>r".
class SearchPassTest : public TextEditTest {
protected:
    SearchPassTest()
    {
        a = Topic(L"the cat sat|x\ty");
        b = Topic(L"Cat cats|end");
        c = Topic(L"");
        WriteText(*c->_GetMainTextList(), c->_GetMainTextList()->_GetHeadPara(), L"p[q]r");
        c->_GetMainTextList()->_UpdateParaInfo();
        scan = static_cast<CPlvScan*>(marker->_GetScan());
    }

    CPlvNeuron* Topic(const std::wstring& text)
    {
        CPlvNeuron* topic = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
        CPlvList* title = topic->_GetMainTextList();
        if (title->_GetHeadPara() == nullptr) {
            EXPECT_TRUE(title->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma()));
        }
        // Tabs are whole eight-cell controls.
        size_t from = 0;
        for (size_t tab = text.find(L'\t'); tab != std::wstring::npos; tab = text.find(L'\t', from)) {
            Append(title, text.substr(from, tab - from));
            CKwzPara* para = title->_GetLastPara();
            const uint32_t at = para->_GetCharCount() - 1;
            title->_InsertTextBuf(para, at, KWZ_CTRL_CHAR_UNITS);
            title->_WriteCtrlCh(nullptr, para, at, KWZ_CH_TAB, nullptr, 0);
            from = tab + 1;
        }
        Append(title, text.substr(from));
        title->_UpdateParaInfo();
        root->_UpdateLink();
        return topic;
    }
    // Writes more text at the end of the list's last paragraph.
    static void Append(CPlvList* title, const std::wstring& text)
    {
        CKwzPara* para = title->_GetLastPara();
        for (wchar_t ch : text) {
            if (ch == L'|') {
                ASSERT_TRUE(title->_SplitPara(para, para->_GetCharCount() - 1));
                para = para->_GetNext();
            } else {
                ASSERT_TRUE(para->_InsertText(para->_GetCharCount() - 1, 1, &ch, false));
            }
        }
    }

    // A scan of the stretch, begun as a search begins it.
    void Begin(uint32_t flags, uint32_t mask = kTopicText)
    {
        ASSERT_TRUE(scan->_SetTopicRange(flags | 0x40000000, nullptr, nullptr));
        ASSERT_TRUE(scan->_BeginTopicScan(mask, mask, 0, PLVSEARCH_RUN_CTRLS));
    }
    bool Run(PlvSearchRequest request, const std::wstring& find, const std::wstring& replace = L"")
    {
        request.findText = find.c_str();
        request.findLength = find.size();
        request.replaceText = replace.c_str();
        request.replaceLength = replace.size();
        CPlvSearchPass pass(*scan, host, request);
        const bool found = pass._SearchPass();
        result = pass._GetResult();
        return found;
    }
    // "topic para:index-para:index" of the last match, with H, A, B for the topics.
    std::string Match() const
    {
        if (!result.found)
            return "none";
        auto name = [&](const CPlvListPos& pos) {
            const CPlvList* in = pos._GetList();
            return in == list                    ? "H"
                   : in == a->_GetMainTextList() ? "A"
                   : in == b->_GetMainTextList() ? "B"
                   : in == c->_GetMainTextList() ? "C"
                                                 : "?";
        };
        auto where = [](const CPlvListPos& pos) {
            return std::to_string(pos._GetPara()->_GetParaNum()) + ":" + std::to_string(pos._GetPos());
        };
        return std::string(name(result.matchBegin)) + " " + where(result.matchBegin) + "-" + where(result.matchEnd);
    }
    std::wstring TitleOf(CPlvNeuron* topic) const { return ListText(topic->_GetMainTextList()); }

    ParaShapeEnv env;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* c = nullptr;
    CPlvScan* scan = nullptr;
    RecordingHost host;
    PlvSearchResult result;
};

PlvSearchRequest Literal()
{
    PlvSearchRequest request;
    request.matchCase = true;
    return request;
}

PlvSearchRequest Pattern(bool matchCase, bool wholeWord = false)
{
    PlvSearchRequest request;
    request.regExp = true;
    request.matchCase = matchCase;
    request.wholeWord = wholeWord;
    return request;
}

TEST_F(SearchPassTest, FindsTheFirstMatchFromTheCaret)
{
    struct Case {
        const char* name;
        PlvSearchRequest request;
        std::wstring find;
        const char* match;
    };
    const Case cases[] = {
        {"literal", Literal(), L"ef", "H 1:1-1:3"},
        {"literal, case kept", Literal(), L"Cat", "B 0:0-0:3"},
        {"pattern, case folded", Pattern(false), L"cat", "A 0:4-0:7"},
        {"a tab is one character and eight cells", Literal(), L"x\ty", "A 1:0-1:10"},
        {"a class sees the tab", Pattern(true), L"x[\\t]y", "A 1:0-1:10"},
        {"across a paragraph end", Literal(), L"sat\rx", "A 0:8-1:1"},
        {"up to a paragraph end", Literal(), L"sat\r", "A 0:8-1:0"},
        {"a pattern across a paragraph end", Pattern(true), L"s.t\rx", "A 0:8-1:1"},
        {"the last part stops before its paragraph's end", Pattern(true), L"sat\rx.*", "A 0:8-1:10"},
        {"three paragraphs", Literal(), L"abc\rdef\rghi", "H 0:0-2:3"},
        {"the middle paragraph exactly", Literal(), L"abc\rde\rghi", "none"},
        {"whole words", Pattern(true, true), L"cat", "A 0:4-0:7"},
        {"no whole word inside a word", Pattern(true, true), L"ca", "none"},
        {"a letter after it is no word end", Pattern(true, true), L"sa", "none"},
        {"a paragraph's start and end end words", Pattern(false, true), L"end", "B 1:0-1:3"},
        {"a tab ends a word", Pattern(true, true), L"x", "A 1:0-1:1"},
        {"an empty match is never taken", Pattern(true), L"x*", "A 1:0-1:1"},
        {"a field is eight copies of its code", Pattern(true), L"p........q", "C 0:0-0:10"},
        {"no literal runs through a field", Literal(), L"pq", "none"},
        {"no match ends inside a field", Pattern(true), L"p.", "none"},
        {"no match", Literal(), L"zzz", "none"},
    };
    for (const Case& row : cases) {
        Caret(marker, 0, 0);
        Begin(0x008);
        Run(row.request, row.find);
        EXPECT_EQ(Match(), row.match) << row.name;
        EXPECT_FALSE(result.tooComplex) << row.name;
    }
}

TEST_F(SearchPassTest, AFoundMatchBecomesTheTextSelection)
{
    Caret(marker, 0, 0);
    Begin(0x008);
    ASSERT_TRUE(Run(Literal(), L"sat"));
    EXPECT_EQ(host.views, 1);
    CPlvRange* range = marker->_GetRange();
    EXPECT_EQ(range->_GetEditMode(), PLV_EDITMODE_TEXT);
    tagPLVTEXTPOS begin;
    tagPLVTEXTPOS end;
    ASSERT_TRUE(range->_GetTextSelBounds(&begin, &end));
    EXPECT_EQ(begin.m_index, 8u);
    EXPECT_EQ(end.m_index, 11u);
    EXPECT_EQ(range->_GetPos()->_GetList(), a->_GetMainTextList());
    EXPECT_EQ(range->_GetPos()->_GetPos(), 11u) << "the caret at the match's end";

    // Backwards the caret stands at the match's begin.
    PlvSearchRequest request = Literal();
    request.backward = true;
    Begin(kBackwardToCaret);
    ASSERT_TRUE(Run(request, L"cat"));
    EXPECT_EQ(Match(), "A 0:4-0:7");
    EXPECT_EQ(range->_GetPos()->_GetPos(), 4u);

    // A host that cannot show it leaves the caret where it was, and nothing is found.
    Caret(marker, 0, 0);
    Begin(0x008);
    host.showable = false;
    EXPECT_FALSE(Run(Literal(), L"sat"));
    EXPECT_EQ(range->_GetPos()->_GetList(), list);
}

TEST_F(SearchPassTest, BackwardFindsTheMatchThatStartsLast)
{
    // The caret at the end of B's first paragraph, "Cat cats".
    CPlvListPos2 caret;
    caret._Set(b->_GetMainTextList(), b->_GetMainTextList()->_GetHeadPara(), 8);
    marker->_GetRange()->_SetListPos(&caret, 1);
    PlvSearchRequest request = Literal();
    request.backward = true;
    Begin(kBackwardToCaret);
    Run(request, L"at");
    EXPECT_EQ(Match(), "B 0:5-0:7");
    request = Pattern(false);
    request.backward = true;
    marker->_GetRange()->_SetListPos(&caret, 1);
    Begin(kBackwardToCaret);
    Run(request, L"c.t");
    EXPECT_EQ(Match(), "B 0:4-0:7");
    // Paragraph by paragraph backwards.
    request = Literal();
    request.backward = true;
    Begin(kBackwardToCaret);
    Run(request, L"sat\rx");
    EXPECT_EQ(Match(), "A 0:8-1:1");
}

TEST_F(SearchPassTest, RunawayAndDeepPatternsStopThePassAndSayWhy)
{
    CPlvNeuron* many = Topic(std::wstring(40, L'a'));
    ASSERT_NE(many, nullptr);
    Caret(marker, 0, 0);
    Begin(0x008);
    EXPECT_FALSE(Run(Pattern(true), L"(a+)+z"));
    EXPECT_TRUE(result.tooComplex);

    Begin(0x008);
    EXPECT_FALSE(Run(Pattern(true), std::wstring(300, L'(') + L"a" + std::wstring(300, L')')));
    EXPECT_TRUE(result.tooComplex);
    EXPECT_EQ(static_cast<CPlvRange*>(marker->_GetRange())->_GetSelectionMode(), 0u);

    // A pattern that is only wrong finds nothing and says nothing.
    Begin(0x008);
    EXPECT_FALSE(Run(Pattern(true), L"[b-a]"));
    EXPECT_FALSE(result.tooComplex);
}

TEST_F(SearchPassTest, ReplaceAllReplacesEveryMatchOnce)
{
    PlvSearchRequest request = Literal();
    request.replaceAll = true;
    request.scanFlags = 0x008;
    request.scanMask = kTopicText;
    Caret(marker, 0, 0);
    Begin(0x008);
    EXPECT_TRUE(Run(request, L"cat", L"dog"));
    EXPECT_EQ(result.replacements, 2u);
    EXPECT_EQ(TitleOf(a), L"the dog sat|x\ty");
    EXPECT_EQ(TitleOf(b), L"Cat dogs|end");
    EXPECT_EQ(host.kept.size(), 2u);

    // A replacement that holds the match goes on after it, never into it again.
    Caret(marker, 0, 0);
    Begin(0x008);
    EXPECT_TRUE(Run(request, L"e", L"ee"));
    EXPECT_EQ(result.replacements, 3u);
    EXPECT_EQ(TitleOf(a), L"thee dog sat|x\ty");
    EXPECT_EQ(TitleOf(b), L"Cat dogs|eend");
    EXPECT_EQ(Text(), L"abc|deef|ghi");

    // An empty replacement deletes; a match across a paragraph end joins the paragraphs.
    Caret(marker, 0, 0);
    Begin(0x008);
    EXPECT_TRUE(Run(request, L"sat\rx", L""));
    EXPECT_EQ(TitleOf(a), L"thee dog \ty");
    EXPECT_TRUE(CellsAreWhole());

    // A paragraph end in the replacement splits the paragraph, and the search goes on
    // after the new text.
    Caret(marker, 0, 0);
    Begin(0x008);
    EXPECT_TRUE(Run(request, L"dog", L"do\rg"));
    EXPECT_EQ(result.replacements, 2u);
    EXPECT_EQ(TitleOf(a), L"thee do|g \ty");
    EXPECT_EQ(TitleOf(b), L"Cat do|gs|eend");
}

// The central topic's title with a floating shape object after the first letter of each
// paragraph, "a#bc|d#ef|g#hi": the replacements over or before an object write only the
// text before it and keep the object, its cells and its paragraph whole.
TEST_F(SearchPassTest, ReplacingAcrossAFloatingObjectKeepsTheObject)
{
    std::vector<CPlvGenShapeObject*> objects;
    for (uint32_t n = 0; n < 3; ++n) {
        auto* object = new CPlvGenShapeObject();
        ASSERT_TRUE(object->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
        object->_SetTreatAsChar(false);
        ASSERT_TRUE(list->_InsertCtrlEx(static_cast<CPlvPara*>(Para(n)), 1, object));
        objects.push_back(object);
    }
    root->_UpdateLink();
    ASSERT_EQ(Text(), L"a#bc|d#ef|g#hi");
    PlvSearchRequest request = Pattern(true);
    request.replaceAll = true;
    request.scanFlags = 0x008;
    request.scanMask = kTopicText;
    const struct {
        const wchar_t* find;
        const wchar_t* replace;
    } passes[] = {{L"a.*b", L"XY"}, {L"d.*e", L"0123456789"}};
    for (const auto& pass : passes) {
        Caret(marker, 0, 0);
        Begin(0x008);
        EXPECT_TRUE(Run(request, pass.find, pass.replace)) << pass.replace;
        EXPECT_EQ(result.replacements, 1u) << pass.replace;
    }
    // Typing over two characters from just before the object.
    Caret(marker, 2, 1);
    EXPECT_TRUE(marker->_ReplaceText(false, L"X", 1, 2));

    EXPECT_EQ(Text(), L"XY#bc|0123456789#ef|gX#hi");
    EXPECT_TRUE(CellsAreWhole());
    const uint32_t at[] = {2, 10, 2};
    for (uint32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(static_cast<CPlvPara*>(Para(n))->_GetCtrl(at[n]), objects[n]) << n;
        EXPECT_EQ(objects[n]->_GetAnchorPara(), static_cast<CPlvPara*>(Para(n))) << n;
    }
}

TEST_F(SearchPassTest, ABackwardReplaceAllGoesOnBeforeEachReplacement)
{
    // From the end of B's first paragraph back to the map's head.
    CPlvListPos2 caret;
    caret._Set(b->_GetMainTextList(), b->_GetMainTextList()->_GetHeadPara(), 8);
    marker->_GetRange()->_SetListPos(&caret, 1);
    PlvSearchRequest request = Pattern(false);
    request.backward = true;
    request.replaceAll = true;
    request.scanFlags = kBackwardToCaret;
    request.scanMask = kTopicText;
    Begin(kBackwardToCaret);
    EXPECT_TRUE(Run(request, L"at", L"a-t"));
    EXPECT_EQ(result.replacements, 4u);
    EXPECT_EQ(TitleOf(a), L"the ca-t sa-t|x\ty");
    EXPECT_EQ(TitleOf(b), L"Ca-t ca-ts|end");
}

TEST_F(SearchPassTest, AWrappedReplaceAllStopsAtWhereTheSearchBegan)
{
    // The search began in B's title: the wrapped pass from the map's head replaces up to
    // there only.
    CPlvListPos2 began;
    began._Set(b->_GetMainTextList(), b->_GetMainTextList()->_GetHeadPara(), 4);
    marker->_GetRange()->_SetListPos(&began, 1);
    tagPLVTOPICPOS org;
    marker->_GetRange()->_GetCaretTopicPos(&org);
    PlvSearchRequest request = Literal();
    request.replaceAll = true;
    request.wrapped = true;
    request.repFirst = true;
    request.orgTextPos = &org;
    request.scanFlags = 0x701;
    request.scanMask = kTopicText;
    request.endBound = &org;
    Caret(marker, 0, 0);
    ASSERT_TRUE(scan->_SetTopicRange(0x701 | 0x40000000, nullptr, &org));
    ASSERT_TRUE(scan->_BeginTopicScan(kTopicText, kTopicText, 0, PLVSEARCH_RUN_CTRLS));
    EXPECT_TRUE(Run(request, L"cat", L"dog"));
    EXPECT_TRUE(result.exitReplaceAll) << "the match at the org text position ends the pass";
    EXPECT_EQ(result.replacements, 1u);
    EXPECT_EQ(TitleOf(a), L"the dog sat|x\ty");
    EXPECT_EQ(TitleOf(b), L"Cat cats|end");

    // Matches beyond the end bound end the pass quietly.
    Caret(marker, 0, 0);
    ASSERT_TRUE(scan->_SetTopicRange(0x701 | 0x40000000, nullptr, &org));
    ASSERT_TRUE(scan->_BeginTopicScan(kTopicText, kTopicText, 0, PLVSEARCH_RUN_CTRLS));
    EXPECT_TRUE(Run(request, L"at", L"AT"));
    EXPECT_FALSE(result.exitReplaceAll);
    EXPECT_EQ(result.replacements, 2u);
    EXPECT_EQ(TitleOf(a), L"the dog sAT|x\ty");
    EXPECT_EQ(TitleOf(b), L"CAT cats|end");
    EXPECT_EQ(result.scanFlags, 0x001u) << "later scans start from the caret";
}

}  // namespace
