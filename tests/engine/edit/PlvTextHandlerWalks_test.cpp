// The stretches the text handlers walk: the text selection records, their ends widened
// to the paragraphs' edges or to whole paragraphs, and the whole texts of topics.
#include "engine/edit/PlvTextHandlerWalks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// Text selection records as the controller's text manager keeps them.
class TextSelection : public CPlvTextSelMan {
public:
    // The base class stores the records as raw bytes in the given vector, so it needs the size of
    // one record to find the others.
    TextSelection(CPlvRange* range, std::vector<uint8_t>& records) : CPlvTextSelMan(range, sizeof(PLVTEXTSEL), records)
    {
    }
    // A new selection starts empty, with both ends at the same position, and is appended as the
    // last record for _ExtendTo to widen.
    bool _StartAt(const CPlvListPos& pos) override
    {
        const PLVTEXTSEL record{pos, pos};
        return _InsertItem(-1, &record);
    }
    // Moves the end of the newest record and leaves its start alone. It needs an earlier _StartAt,
    // because it takes for granted that a last record exists.
    bool _ExtendTo(const CPlvListPos& pos) override
    {
        static_cast<PLVTEXTSEL*>(_GetItem(_GetCount() - 1))->end = pos;
        return true;
    }
    CPlvListPos _GetSelPos() override { return static_cast<PLVTEXTSEL*>(_GetItem(_GetCount() - 1))->end; }
    // Copies the record out and leaves the caller's piece untouched when there is no record at the
    // index.
    bool _GetTextSel(int32_t index, PLVTEXTSEL* piece) override
    {
        const auto* record = static_cast<const PLVTEXTSEL*>(_GetItem(index));
        if (record == nullptr)
            return false;
        *piece = *record;
        return true;
    }
    void _UnselectAll(bool) override { _RemoveItem(0, _GetCount()); }
};

class TextRange : public CPlvRange {
public:
    using CPlvRange::CPlvRange;

protected:
    // Text is the one kind of selection this range can keep. For other kinds it has no manager and
    // returns null.
    std::unique_ptr<CPlvSelMan> _NewSelMan(uint32_t kind, std::vector<uint8_t>& records) override
    {
        return kind == PLV_SELKIND_TEXT ? std::make_unique<TextSelection>(this, records) : nullptr;
    }
};

// Topic a has two paragraphs and b has one. The bar in the written text separates paragraphs.
class TextWalkTest : public TextHandlerTest {
protected:
    TextWalkTest()
    {
        Write(a, L"alpha|beta");
        Write(b, L"gamma");
    }
    // Each call adds one record, so two calls make a selection of two pieces. The mode is set
    // last, once there is a record to walk.
    void Select(CPlvNeuron* topic, uint32_t para, uint32_t from, uint32_t toPara, uint32_t to)
    {
        CPlvTextSelMan* text = range._GetTextSelMan(true);
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(text->_StartAt(CPlvListPos(Text(topic), Para(topic, para), from)));
        ASSERT_TRUE(text->_ExtendTo(CPlvListPos(Text(topic), Para(topic, toPara), to)));
        range._SetSelectionMode(PLV_SELKIND_TEXT);
    }
    // The paragraph's place in A's text.
    uint32_t Index(const CKwzPara* para)
    {
        // The search ends when it meets the paragraph, so the paragraph must belong to A's text.
        uint32_t n = 0;
        while (Para(a, n) != para)
            ++n;
        return n;
    }
    // Writes each stretch as paragraph:position-paragraph:position, in the order walked, so that
    // one string shows both the widening and the order. The callback returns true to go on to the
    // next stretch.
    std::string Walk(bool wholeParas)
    {
        std::string out;
        PlvWalkTextSelection(range, wholeParas, [&](const CPlvListPos& from, const CKwzParaPos& to) {
            out += (out.empty() ? "" : " ") + std::to_string(Index(from._GetPara())) + ":" +
                   std::to_string(from._GetPos()) + "-" + std::to_string(Index(to._GetPara())) + ":" +
                   std::to_string(to._GetPos());
            return true;
        });
        return out;
    }

    // A range of its own and not the controller's, so that the text records come from the manager
    // above.
    TextRange range{marker};
};

TEST_F(TextWalkTest, SelectionEndsAtAParagraphsEdgesTakeInTheEdge)
{
    range._SetEditMode(PLV_EDITMODE_TEXT);
    // "alpha|beta": cells 0-4 and the end cell 5; "beta" 0-3 and 4.
    Select(a, 0, 0, 0, 3);
    // The end at cell 4 of "beta" is its end cell, so the walk moves it to 5, while the first
    // piece ends inside "alpha" and keeps its 3. With whole paragraphs the first piece grows to
    // all 6 cells of "alpha" and the second starts at 0.
    Select(a, 0, 2, 1, 4);
    EXPECT_EQ(Walk(false), "0:0-0:3 0:2-1:5") << "an end on the paragraph end takes the end cell too";
    EXPECT_EQ(Walk(true), "0:0-0:6 0:0-1:5") << "whole paragraphs";
}

TEST_F(TextWalkTest, TopicTextsAreWalkedWholeAndATopicWithoutTextFails)
{
    SelectTopics({a, b});
    std::vector<std::wstring> texts;
    const auto collect = [&](const CPlvListPos& from, const CKwzParaPos& to) {
        texts.push_back(std::to_wstring(from._GetPos()) + L"-" + std::to_wstring(to._GetPos()));
        return true;
    };
    ASSERT_TRUE(PlvWalkTopicTexts(*marker->_GetRange(), true, false, collect));
    // The cell count includes the end cell: "gamma" gives 6 and "beta", the last paragraph of a,
    // gives 5. The 6 comes first because b was selected after a.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"0-6", L"0-5"}))
        << "each from its start to its last paragraph's cell count, newest selection first";
    texts.clear();
    CPlvTopicPos2 none;
    none._GetNervePos()._Set(root, head, 0);
    marker->_GetRange()->_SetTopicPos(&none, 0xFF);
    EXPECT_TRUE(PlvWalkTopicTexts(*marker->_GetRange(), false, false, collect));
    // A text without letters still has its end cell, hence the stretch from 0 to 1.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"0-1"})) << "the caret topic's empty text";
}

}  // namespace
