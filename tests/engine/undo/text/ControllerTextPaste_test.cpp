// Pasting into text through the real controller and the real text undo items: another
// map's text, whole or selected, copied in at the caret and joined at both seams, a
// block of it line by line, and another map's topics pasted as paragraphs; one undo step
// takes each paste back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/undo/ctrl/PlvCtrlUndoInstall.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

constexpr uint32_t kPaste = 0x2;
constexpr uint32_t kDrag = 0x8;
constexpr uint32_t kTopicsAsText = 4u << 16;

// Lays every paragraph of the position's list out as one line, as LayOutLines does: a
// character 100 wide from x 1000.
CPlvList* OneLinePerPara(const CPlvListPos& position, IPlvMarkerCore*, int32_t*, int32_t*, int32_t*)
{
    CPlvList* list = position._GetList();
    CKwzPara* para = list->_GetHeadPara();
    do {
        if (!LayOutLines(static_cast<CPlvPara*>(para), 0, {0}))
            return nullptr;
        para = para->_GetNext();
    } while (para != list->_GetHeadPara());
    return list->_GetTopLevelList();
}

// The caret's horizontal place on its laid-out line.
bool CaretOnItsLine(CPlvMapPos& position, IPlvMarkerCore*)
{
    position._GetCaretRecord().m_caretX = position._GetCaretPos()._GetCaretHorzPos();
    return true;
}

// The source is a controller with a map of its own, as the clipboard's: its central
// topic P has the children X (with X1) and Y.
class TextPasteTest : public TextUndoTest {
protected:
    TextPasteTest()
    {
        source = static_cast<CPlvMarker*>(engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr));
        from = source->_GetRootNerve();
        p = from->_GetHeadNeuron();
        x = from->_InsertNewNeuron(p, 2, nullptr);
        x1 = from->_InsertNewNeuron(x, 2, nullptr);
        y = from->_InsertNewNeuron(p, 2, nullptr);
        from->_UpdateLink();
        for (auto [topic, title] : {std::pair{x, L"X"}, std::pair{x1, L"X1"}, std::pair{y, L"Y"}})
            Title(topic, title);
    }
    void Title(CPlvNeuron* topic, const std::wstring& text)
    {
        CPlvList* title = topic->_GetMainTextList();
        if (title->_GetHeadPara() == nullptr)
            title->_Init(from->_GetRootNerveCtx(), topic->_GetMainSoma());
        WriteListText(title, text);
    }
    // The source's caret in P's title, selecting from one place to another when they
    // differ.
    void SourceText(uint32_t fromPara, uint32_t fromIndex, uint32_t toPara, uint32_t toIndex)
    {
        CPlvRange* range = source->_GetRange();
        CPlvList* title = p->_GetMainTextList();
        range->_SetEditMode(PLV_EDITMODE_TEXT);
        CPlvListPos2 at;
        at._Set(title, NthPara(title, fromPara), fromIndex);
        range->_SetListPosEx(false, &at, 1);
        if (fromPara == toPara && fromIndex == toIndex)
            return;
        ASSERT_TRUE(range->_BeginTextSelection(PLV_SELKIND_TEXT));
        CPlvListPos2 to;
        to._Set(title, NthPara(title, toPara), toIndex);
        range->_SetListPosEx(true, &to, 1);
    }

    CPlvMarker* source = nullptr;
    CPlvRootNerve* from = nullptr;
    CPlvNeuron *p = nullptr, *x = nullptr, *x1 = nullptr, *y = nullptr;
};

TEST_F(TextPasteTest, TextArrivesAtTheCaretJoinedAtBothSeams)
{
    Title(p, L"12|34");
    struct Case {
        const char* name;
        uint32_t fromPara, fromIndex, toPara, toIndex;  // the source's selection
        uint32_t para, index;                           // the target's caret
        uint32_t flags;
        const wchar_t* text;
        const char* caret;
    };
    const Case cases[] = {
        {"the whole text without a selection", 0, 0, 0, 0, 0, 1, 0, L"a12|34bc|def|ghi", "1:2"},
        {"a selection across paragraphs", 0, 1, 1, 1, 1, 3, 0, L"abc|def2|3|ghi", "2:1"},
        {"a selection inside a paragraph", 1, 0, 1, 2, 2, 0, 0, L"abc|def|34ghi", "2:2"},
        {"at the end of the text", 0, 0, 0, 2, 2, 3, 0, L"abc|def|ghi12", "2:5"},
        {"at the end of the text, unsplit", 0, 0, 0, 0, 2, 3, 0x40, L"abc|def|ghi12|34", "3:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceText(c.fromPara, c.fromIndex, c.toPara, c.toIndex);
        Caret(c.para, c.index);
        ASSERT_TRUE(marker->_PasteFrom(kPaste | 1, source)) << "the test";
        EXPECT_EQ(Text(), L"abc|def|ghi");
        ASSERT_TRUE(Step([&] { return marker->_PasteFrom(kPaste | c.flags, source); }));
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Where(), c.caret);
        EXPECT_EQ(ListText(p->_GetMainTextList()), L"12|34") << "the source keeps its text";
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        Undo().TrimSteps(-1);
    }
}

// The map's control links after topics pasted as text, their runs of plain text leaving
// the links to be brought up to date once at the end: as a full refresh makes them,
// with the shape object of one title among them.
TEST_F(TextPasteTest, TopicsAsTextLeaveTheLinksAsAFullRefreshMakesThem)
{
    CPlvList* title = x1->_GetMainTextList();
    auto* object = new CPlvGenShapeObject();
    ASSERT_TRUE(object->_InitCtrl(from->_GetRootNerveCtx(), nullptr));
    ASSERT_TRUE(title->_InsertCtrlEx(title->_GetHeadPara(), 0, object));
    from->_UpdateLink();
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(from, p, 0);
    source->_GetRange()->_SetTopicPos(&caret, 1);
    Caret(1, 1);
    const auto chain = [&] {
        std::vector<CPlvCtrl*> linked;
        for (CPlvCtrl* ctrl = root->_GetRootNerveCtx()->m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext())
            linked.push_back(ctrl);
        return linked;
    };
    const auto refreshAll = [&] {
        root->_AddUpdateFlags(PLVNERVE_UPDATE_INVALID | PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING |
                                  PLVNERVE_UPDATE_REMAP | PLVNERVE_UPDATE_NUMBERING,
                              0xFFFFFFFF, root->_GetRootNerveCtx());
        root->_UpdateLink();
    };
    refreshAll();
    const size_t before = chain().size();
    ASSERT_TRUE(Step([&] { return marker->_PasteIntoText(kPaste | kTopicsAsText, source); }));
    EXPECT_EQ(Text(), L"abc|dX|#X1|Yef|ghi");
    const std::vector<CPlvCtrl*> pasted = chain();
    EXPECT_EQ(pasted.size(), before + 1) << "the pasted shape object is linked";
    refreshAll();
    EXPECT_EQ(chain(), pasted);
}

TEST_F(TextPasteTest, TopicsBecomeParagraphsWithOneBreakBetweenTwo)
{
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(from, p, 0);
    source->_GetRange()->_SetTopicPos(&caret, 1);
    Caret(1, 1);
    ASSERT_TRUE(Step([&] { return marker->_PasteIntoText(kPaste | kTopicsAsText, source); }));
    // X, X1 and Y in pre-order; the rest of the caret's paragraph follows the last one.
    EXPECT_EQ(Text(), L"abc|dX|X1|Yef|ghi");
    EXPECT_EQ(Where(), "1:1") << "the caret comes back";
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");

    // Two selected topics: their runs in the order of the selection's records (the topic
    // selected last first), one break between them.
    Title(from->_InsertNewNeuron(y, 2, nullptr), L"Y1");
    from->_UpdateLink();
    CPlvRange* range = source->_GetRange();
    range->_SetEditMode(PLV_EDITMODE_TOPIC);
    ASSERT_TRUE(range->_AddNeuronSel(x) && range->_AddNeuronSel(y));
    ASSERT_TRUE(Step([&] { return marker->_PasteIntoText(kPaste | kTopicsAsText, source); }));
    EXPECT_EQ(Text(), L"abc|dY1|X1ef|ghi");
}

// A block of three lines pasted at the end of the caret's line "def": the line below
// ends at the same place and takes its line right there, a paragraph is added for the
// third, whose empty line is filled with spaces up to the caret's place first.
TEST_F(TextPasteTest, ABlockGoesLineByLineAtTheCaretsPlace)
{
    PlvListPosValidator::Scoped lines{&OneLinePerPara};
    PlvMapPosValidator::Scoped caretX{&CaretOnItsLine};
    Title(p, L"12|34|5");
    SourceText(0, 0, 0, 0);
    source->_SetMarkerFlags(PLV_MARKER_FLAG_BLOCK);
    for (const uint32_t flags : {kPaste, kDrag}) {
        SCOPED_TRACE(flags);
        Caret(1, 3);
        ASSERT_NE(OneLinePerPara(At(0, 0), nullptr, nullptr, nullptr, nullptr), nullptr);
        ASSERT_TRUE(Step([&] { return marker->_PasteIntoText(flags, source); }));
        EXPECT_EQ(Text(), L"abc|def12|ghi34| 5");
        EXPECT_EQ(Where(), "1:3") << "the caret stays";
        EXPECT_EQ(ListText(p->_GetMainTextList()), L"12|34|5") << "the source keeps its text";
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        Undo().TrimSteps(-1);
    }
    // Text that cannot be laid out gives the block no lines to go to.
    PlvListPosValidator::Scoped none{nullptr};
    EXPECT_FALSE(marker->_PasteIntoText(kPaste, source));
}

// The column definition leading a whole source text goes along into an empty text only,
// and on a paste only when the source says it was copied with it; a drag marks the
// target instead.
TEST_F(TextPasteTest, AColumnDefinitionGoesIntoAnEmptyTextWithTheWholeSource)
{
    PlvCtrlUndoInstall();
    Title(p, L"12|34");
    CPlvList* title = p->_GetMainTextList();
    ASSERT_TRUE(title->_InsertCtrl(title->_GetHeadPara(), 0, PLVCTRLID_COLDEF, PLVCTRLINFO::_Lookup(PLVCTRLID_COLDEF),
                                   nullptr, 0));
    ASSERT_EQ(ListText(title), L"#12|34");
    CPlvNeuron* empty = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
    root->_UpdateLink();
    CPlvList* into = empty->_GetMainTextList();
    if (into->_GetHeadPara() == nullptr)
        into->_Init(root->_GetRootNerveCtx(), empty->_GetMainSoma());
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t sourceFlags;
        bool whole;
        const wchar_t* text;
        bool marked;
    };
    const Case cases[] = {
        {"a paste of a text copied with it", kPaste, PLV_MARKER_FLAG_COLDEF, true, L"#12|34", false},
        {"a drag", kDrag, 0, true, L"#12|34", true},
        {"a paste of a text copied without it", kPaste, 0, true, L"12|34", false},
        {"neither a paste nor a drag", 0, PLV_MARKER_FLAG_COLDEF, true, L"12|34", false},
        {"part of the source", kPaste, PLV_MARKER_FLAG_COLDEF, false, L"34", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->_SetMarkerFlags(c.sourceFlags);
        marker->_SetMarkerFlags(0);
        if (c.whole)
            SourceText(0, 0, 0, 0);
        else
            SourceText(1, 0, 1, 2);
        CPlvListPos2 caret;
        caret._SetCaretBegin(into);
        marker->_GetRange()->_SetListPos(&caret, 1);
        ASSERT_TRUE(Step([&] { return marker->_PasteIntoText(c.flags, source); }));
        EXPECT_EQ(ListText(into), c.text);
        EXPECT_EQ((marker->_GetMarkerFlags() & PLV_MARKER_FLAG_COLDEF) != 0, c.marked);
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(ListText(into), L"");
        Undo().TrimSteps(-1);
    }
    // A text that holds something keeps its own columns.
    source->_SetMarkerFlags(PLV_MARKER_FLAG_COLDEF);
    SourceText(0, 0, 0, 0);
    Caret(1, 1);
    ASSERT_TRUE(marker->_PasteIntoText(kPaste, source));
    EXPECT_EQ(Text(), L"abc|d12|34ef|ghi");
}

// A paragraph of nothing but a pasted picture looks like the text it lands in: at a
// paragraph's start it would otherwise give that paragraph its own look.
TEST_F(TextPasteTest, APastedParagraphOfPicturesTakesTheLookOfTheTextItJoins)
{
    const auto indent = [](CKwzPara* para, int32_t margin) {
        CPlvParaShape shape;
        shape._Init(0);
        shape._SetLeftMargin(margin);
        return static_cast<CPlvPara*>(para)->_SetParaShape(shape);
    };
    const auto margin = [](CKwzPara* para) { return static_cast<CPlvPara*>(para)->_GetParaShape()->_GetLeftMargin(); };
    Title(p, L"12|");
    CPlvList* title = p->_GetMainTextList();
    auto* object = new CPlvGenShapeObject();
    ASSERT_TRUE(object->_InitCtrl(from->_GetRootNerveCtx(), nullptr));
    ASSERT_TRUE(title->_InsertCtrlEx(NthPara(title, 1), 0, object));
    ASSERT_TRUE(indent(NthPara(title, 1), 700));
    ASSERT_TRUE(indent(Para(1), 300));
    SourceText(1, 0, 1, KWZ_CTRL_CHAR_UNITS);
    Caret(1, 0);
    ASSERT_TRUE(Step([&] { return marker->_PasteIntoText(kPaste, source); }));
    EXPECT_EQ(Text(), L"abc|#def|ghi");
    EXPECT_EQ(margin(Para(1)), 300);
    EXPECT_EQ(Para(1)->_GetCharShapeID(0), Para(1)->_GetCharShapeID(KWZ_CTRL_CHAR_UNITS));
    ASSERT_TRUE(UndoStep());
    EXPECT_EQ(Text(), L"abc|def|ghi");
    EXPECT_EQ(margin(Para(1)), 300);
}

// A shape object placed on the page, pasted into the caption of another shape object,
// flows with the caption's paragraphs there; pasted into a map's text, or dragged, it
// keeps its place.
TEST_F(TextPasteTest, AShapeObjectPastedIntoNestedTextFlowsWithItsParagraph)
{
    const auto floating = [](CPlvRootNerveCtx* ctx) {
        auto* object = new CPlvGenShapeObject();
        EXPECT_TRUE(object->_InitCtrl(ctx, nullptr));
        object->_SetFlowWithText(false);
        object->_SetAllowOverlap(true);
        object->_SetHorzRelTo(PLVSO_REL_PAGE);
        object->_SetVertRelTo(PLVSO_REL_PAGE);
        object->_SetHorzOffset(400);
        object->_SetVertOffset(500);
        return object;
    };
    CPlvList* title = p->_GetMainTextList();
    ASSERT_TRUE(title->_InsertCtrlEx(title->_GetHeadPara(), 0, floating(from->_GetRootNerveCtx())));
    auto* host = floating(root->_GetRootNerveCtx());
    ASSERT_TRUE(list->_InsertCtrlEx(Para(2), 0, host));
    ASSERT_TRUE(host->_CreateList(false, PLVSO_SUBLIST_CAPTION, true, root->_GetRootNerveCtx()));
    CPlvList* caption = host->_GetSubList(PLVSO_SUBLIST_CAPTION);
    ASSERT_NE(caption, nullptr);
    ASSERT_FALSE(caption->_IsTopLevelList());
    root->_UpdateLink();
    SourceText(0, 0, 0, 0);
    struct Case {
        const char* name;
        CPlvList* into;
        uint32_t flags;
        bool flows;
    };
    const Case cases[] = {
        {"pasted into a caption", caption, kPaste, true},
        {"dragged into a caption", caption, kDrag, false},
        {"pasted into a title", list, kPaste, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlvListPos2 caret;
        caret._SetCaretBegin(c.into);
        marker->_GetRange()->_SetListPos(&caret, 1);
        ASSERT_TRUE(Step([&] { return marker->_PasteIntoText(c.flags, source); }));
        auto* pasted = dynamic_cast<CPlvGenShapeObject*>(static_cast<CPlvPara*>(c.into->_GetHeadPara())->_GetCtrl(0));
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->_GetHorzRelTo(), c.flows ? PLVSO_HREL_COLUMN : PLVSO_REL_PAGE);
        EXPECT_EQ(pasted->_GetHorzOffset(), c.flows ? 0 : 400);
        EXPECT_EQ(pasted->_GetVertRelTo(), c.flows ? PLVSO_VREL_PARA : PLVSO_REL_PAGE);
        EXPECT_EQ(pasted->_GetVertOffset(), c.flows ? 0 : 500);
        EXPECT_EQ(pasted->_GetFlowWithText(), c.flows);
        EXPECT_EQ(pasted->_GetAllowOverlap(), !c.flows);
        ASSERT_TRUE(UndoStep());
        Undo().TrimSteps(-1);
    }
}

}  // namespace
