// Pasting into text through the real controller and the real text undo items: another
// map's text, whole or selected, copied in at the caret and joined at both seams, and
// another map's topics pasted as paragraphs; one undo step takes each paste back.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/CPlvRange.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

constexpr uint32_t kPaste = 0x2;
constexpr uint32_t kTopicsAsText = 4u << 16;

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

}  // namespace
