// Random paragraphs broken into lines keep the invariants of a layout: every cell in
// exactly one line, lines in order down the column, segments inside the column, and no
// segment's text wider than the segment unless it holds one character that cannot break.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/text/measure/CKwzFormattingData.h"
#include "tests/engine/format/support/FormatFixture.h"

namespace {

class FormatPropertyTest : public FormatFixture {
protected:
    // Text of words, spaces, tabs, soft hyphens, fixed spaces, line breaks, no-break
    // spaces, CJK and astral characters.
    std::wstring RandomText(std::mt19937& rng)
    {
        static const wchar_t* const pieces[] = {
            L"a",  L"W",    L"hyphenation", L" ",          L"  ",     L"\t",   L"~",   L"\x1F",
            L"\n", L"\x1E", L"\u4E00",      L"\U00010400", L"\u0301", L"word", L"x.5",
        };
        std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
        std::uniform_int_distribution<int> length(0, 40);
        std::wstring text;
        for (int n = length(rng); n > 0; --n)
            text += pieces[pick(rng)];
        return text;
    }
};

TEST_F(FormatPropertyTest, RandomParagraphsKeepLayoutInvariants)
{
    std::mt19937 rng(20261214);
    CPlvShapeHolder holder;
    auto picture = std::make_unique<CPlvGenShapeObject>();
    ASSERT_TRUE(picture->_InitCtrl(nullptr, nullptr));
    CPlvShapePlacement* placement = picture->_PreparePlacement(0);
    holder._InsertByZOrder(placement);
    for (int round = 0; round < 300; ++round) {
        const std::wstring text = RandomText(rng);
        CPlvPara* para = Para(text);
        std::uniform_int_distribution<int32_t> width(0, 6000);
        const int32_t column = width(rng);
        std::uniform_int_distribution<int> small(0, 3);
        const int32_t indentation = (small(rng) - 1) * 700;
        const uint32_t align = static_cast<uint32_t>(small(rng));
        const uint32_t breakLatin = static_cast<uint32_t>(small(rng) % 3);
        ASSERT_NO_FATAL_FAILURE(Shape(para, [&](CPlvParaShape& shape) {
            shape._SetIndentation(indentation * 2);
            shape._SetAlignType(align);
            shape._SetBreakLatinWord(breakLatin);
            shape._SetBreakNonLatinWord(static_cast<uint32_t>(small(rng) & 1));
        }));
        // One floating picture somewhere by the column, wrapping in any mode.
        picture->_SetTextWrap(static_cast<uint32_t>(small(rng) & 1));
        picture->_SetTextFlow(static_cast<uint32_t>(small(rng)));
        placement->_SetHorzPos(width(rng) - 1000);
        placement->_SetVertPos(width(rng) / 2);
        placement->_SetSizeX(width(rng) / 2);
        placement->_SetSizeY(width(rng) / 2);
        formatter.m_shapeHolder = small(rng) == 0 ? nullptr : &holder;
        const std::string where = "round " + std::to_string(round) + " width " + std::to_string(column);

        ASSERT_NO_FATAL_FAILURE(Break(para, column)) << where;
        ASSERT_TRUE(para->_IsLayoutComplete()) << where;
        uint32_t expected = 0;
        int32_t lastTop = INT32_MIN;
        for (uint32_t line = 0; line < para->_GetLineCount(); ++line) {
            const CPlvLineSegBuf* first = para->_GetLineSeg(line);
            ASSERT_NE(first, nullptr) << where;
            EXPECT_GE(first->_GetVertPos(), lastTop) << where << " line " << line;
            lastTop = first->_GetVertPos();
            const uint32_t index = para->_GetLineSegIndex(first);
            for (uint32_t s = 0; s < para->_GetLineSegCountOfLine(first); ++s) {
                const CPlvLineSegBuf* seg = para->_GetLineSegBuf(index + s);
                EXPECT_EQ(seg->_GetTextPos(), expected) << where << " line " << line;
                const uint32_t end = para->_GetLineSegEnd(seg);
                EXPECT_GE(end, seg->_GetTextPos()) << where;
                expected = end;
                EXPECT_GE(seg->_GetHorzPos(), 0) << where;
                EXPECT_LE(int64_t{seg->_GetHorzPos()} + seg->_GetHorzSize(), std::max(column, 300)) << where;
                // The text up to its last character that is not white space fits, unless
                // the segment holds only one such character.
                int64_t run = 0, upToLast = 0;
                int visible = 0;
                for (uint32_t i = seg->_GetTextPos(); i < end; i = para->_GetNextPos(i)) {
                    run += para->_GetDxDtBuf(0, i);
                    if (!CKwzFormattingData::_AL_IS_WHITE_SPACE(para->_GetChar(i))) {
                        upToLast = run;
                        ++visible;
                    }
                }
                if (visible > 1 && !seg->_GetIndented() && !seg->_GetHeadingUsed()) {
                    EXPECT_LE(upToLast + (seg->_GetHyphenated() ? 100 : 0), seg->_GetHorzSize())
                        << where << " line " << line;
                }
            }
        }
        EXPECT_EQ(expected, para->_GetCharCount()) << where;
    }
    holder._Reset();
}

}  // namespace
