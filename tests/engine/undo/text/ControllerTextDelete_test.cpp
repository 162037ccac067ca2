// The delete and backspace keys and the deletion of inline controls through the real
// controller and the real text undo items: what goes, where the caret ends, and one undo
// step bringing the text back.
#include <gtest/gtest.h>

#include <string>

#include "engine/select/range/CPlvRange.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/undo/support/TextUndoFixture.h"

namespace {

class TextDeleteTest : public TextUndoTest {
protected:
    CPlvRange* Range() { return static_cast<CPlvRange*>(marker->_GetRange()); }
    // Selects from the caret place to the other place.
    void Select(uint32_t fromPara, uint32_t fromIndex, uint32_t toPara, uint32_t toIndex)
    {
        // The caret has to be placed first, because the selection is begun at it. The later move
        // then carries the other end, and that may lie before the start, which gives a backward
        // selection.
        Caret(fromPara, fromIndex);
        ASSERT_TRUE(Range()->_BeginTextSelection(PLV_SELKIND_TEXT));
        CPlvListPos2 to;
        to._Set(list, Para(toPara), toIndex);
        Range()->_SetListPosEx(true, &to, 1);
    }
    // A field whose begin stands at the place and whose end follows count characters,
    // written without recording.
    CPlvFieldCtrl* Field(uint32_t para, uint32_t index, uint32_t count, bool editable = false)
    {
        auto* field = new TestField(editable);
        field->_SetZOrder(1);
        EXPECT_TRUE(list->_InsertCtrlEx(Para(para), index, field));
        // The begin mark is already in the paragraph, so its cells are counted too. For a field at
        // 1 around one character the end mark starts at 1 + KWZ_CTRL_CHAR_UNITS + 1.
        const uint32_t end = index + KWZ_CTRL_CHAR_UNITS + count;
        // Room for the whole end mark is made first, then the mark is written into those cells,
        // and last it gets the same z-order, 1, as the begin.
        EXPECT_TRUE(list->_InsertTextBuf(Para(para), end, KWZ_CTRL_CHAR_UNITS));
        list->_WriteCtrlCh(nullptr, Para(para), end, KWZ_CH_FIELDEND, nullptr, field->_GetCtrlID() & 0xFFFFFF);
        CPlvFieldEnd(*Para(para)->_GetCtrlCh(end))._SetZOrder(1);
        // The cells were written directly, so the paragraph's information and the map's links are
        // brought up to date before the field is used.
        list->_UpdateParaInfo();
        root->_UpdateLink();
        return field;
    }
};

TEST_F(TextDeleteTest, KeysTakeACharacterOrAParagraphEndAndStopAtTheListsEnds)
{
    struct Case {
        const char* name;
        uint32_t para;
        uint32_t index;
        bool backward;
        const wchar_t* text;
        const char* caret;
    };
    // A deleted paragraph end joins two paragraphs and leaves the caret at the seam: backspace at
    // 2:0 ends at 1:3, behind "def". The last two cases have nothing to take, yet the command
    // still succeeds.
    const Case cases[] = {
        {"delete", 0, 1, false, L"ac|def|ghi", "0:1"},
        {"backspace", 1, 1, true, L"abc|ef|ghi", "1:0"},
        {"delete at a paragraph's end", 0, 3, false, L"abcdef|ghi", "0:3"},
        {"backspace at a paragraph's start", 2, 0, true, L"abc|defghi", "1:3"},
        {"backspace at the list's start", 0, 0, true, L"abc|def|ghi", "0:0"},
        {"delete at the list's end", 2, 3, false, L"abc|def|ghi", "2:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Caret(c.para, c.index);
        ASSERT_TRUE(marker->_DeleteInText(true, c.backward));
        EXPECT_EQ(Text(), L"abc|def|ghi") << "the test changes nothing";
        ASSERT_TRUE(Step([&] { return marker->_DeleteInText(false, c.backward); }));
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Where(), c.caret);
        // At the list's ends the command changed nothing, so there is no change to undo.
        if (Text() != L"abc|def|ghi") {
            ASSERT_TRUE(UndoStep());
            EXPECT_EQ(Text(), L"abc|def|ghi");
        }
        Undo().TrimSteps(-1);
    }
}

TEST_F(TextDeleteTest, ASelectionGoesWholeAndTheCaretStaysAtItsStart)
{
    struct Case {
        const char* name;
        uint32_t fromPara, fromIndex, toPara, toIndex;
        const wchar_t* text;
        const char* caret;
    };
    // From 0:1 to 2:1 the "a" of the first paragraph and the "hi" of the last remain, joined in
    // one paragraph. The same range selected from its far end must give the same text and caret.
    const Case cases[] = {
        {"across paragraphs", 0, 1, 2, 1, L"ahi", "0:1"},
        {"selected backwards", 2, 1, 0, 1, L"ahi", "0:1"},
        {"within one paragraph", 1, 0, 1, 2, L"abc|f|ghi", "1:0"},
        {"the whole list", 0, 0, 2, 3, L"", "0:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.fromPara, c.fromIndex, c.toPara, c.toIndex);
        ASSERT_EQ(Range()->_GetSelectionMode() & PLV_SELKIND_MASK, PLV_SELKIND_TEXT);
        ASSERT_TRUE(Step([&] { return marker->_DeleteInText(false, false); }));
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Where(), c.caret);
        // The whole mode is compared here, without the mask: no selection bit may outlive the
        // deleted text.
        EXPECT_EQ(Range()->_GetSelectionMode(), 0u);
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|def|ghi");
        Undo().TrimSteps(-1);
    }
}

TEST_F(TextDeleteTest, AFieldMarkTakesItsPartnerWithIt)
{
    // Three ways to the same deletion: naming the control, pressing delete in front of its begin
    // mark, and selecting it first.
    enum How { Itself, DeleteKey, Selected };
    for (How how : {Itself, DeleteKey, Selected}) {
        SCOPED_TRACE(how);
        CPlvFieldCtrl* field = Field(1, 1, 1);
        ASSERT_EQ(Text(), L"abc|d#e#f|ghi");
        Caret(1, 1);
        ASSERT_TRUE(Step([&] {
            switch (how) {
                case Itself: return marker->_DeleteCtrl(0, field);
                case DeleteKey: return marker->_DeleteInText(false, false);
                // If the control cannot be selected, the deletion is not tried and the step fails.
                case Selected: return Range()->_SelectInlineCtrl(field) && marker->_DeleteInText(false, false);
            }
            return false;
        }));
        EXPECT_EQ(Text(), L"abc|def|ghi");
        EXPECT_EQ(Range()->_GetSelectionMode(), 0u);
        ASSERT_TRUE(UndoStep());
        EXPECT_EQ(Text(), L"abc|d#e#f|ghi");
        // Back to the plain title for the next way.
        CPlvListPos at = At(1, 1);
        // This removes the begin mark's cells alone; unlike the ways above, it leaves the end mark
        // standing.
        ASSERT_TRUE(marker->_DeleteText(&at, Para(1), 1 + KWZ_CTRL_CHAR_UNITS));
        // With the begin mark gone, "d" and "e" stand at 0 and 1, so the end mark now starts at 2.
        at = At(1, 2);
        ASSERT_TRUE(marker->_DeleteText(&at, Para(1), 2 + KWZ_CTRL_CHAR_UNITS));
        ASSERT_EQ(Text(), L"abc|def|ghi");
        Undo().TrimSteps(-1);
    }
}

// A book opened read-only lets the keys delete only inside editable fields: the test
// refuses the rest, which the command then leaves alone.
TEST_F(TextDeleteTest, AReadOnlyBookLetsOnlyEditableFieldsBeDeleted)
{
    Field(1, 1, 1, true);
    ASSERT_EQ(Text(), L"abc|d#e#f|ghi");
    // The first place inside the field, right behind the begin mark. The field holds one
    // character, so its end mark starts one cell further on.
    const uint32_t e = 1 + KWZ_CTRL_CHAR_UNITS;
    const uint32_t fieldEnd = e + 1;
    struct Case {
        const char* name;
        uint32_t fromPara, fromIndex, toPara, toIndex;
        bool backward;
        bool deletable;
    };
    // Equal places stand for a bare caret. At e, delete takes the field's letter and is allowed,
    // while backspace would meet the begin mark and is refused. A selection must lie wholly inside
    // the field.
    const Case cases[] = {
        {"delete in plain text", 0, 1, 0, 1, false, false},
        {"delete in the field", 1, e, 1, e, false, true},
        {"backspace into the field", 1, fieldEnd, 1, fieldEnd, true, true},
        {"backspace out of the field", 1, e, 1, e, true, false},
        {"a selection of plain text", 0, 0, 0, 2, false, false},
        {"a selection inside the field", 1, e, 1, fieldEnd, false, true},
        {"a selection leaving the field", 1, e, 2, 1, false, false},
    };
    // The same cases run with and without the hold, which shows that the refusals come from the
    // flag: without it every case can be deleted.
    for (const bool held : {true, false}) {
        book.SetBookFlags(held ? PLV_BOOK_EDITHOLD : 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (held ? " held" : " free"));
            // The command is only tested, so a selection made by the previous case is still there
            // and must go before the next caret or selection is set.
            Range()->_CancelSelection(true);
            if (c.fromPara == c.toPara && c.fromIndex == c.toIndex)
                Caret(c.fromPara, c.fromIndex);
            else
                Select(c.fromPara, c.fromIndex, c.toPara, c.toIndex);
            EXPECT_EQ(marker->_DeleteInText(true, c.backward), c.deletable || !held);
            EXPECT_EQ(Text(), L"abc|d#e#f|ghi") << "the test changes nothing";
        }
    }
}

}  // namespace
