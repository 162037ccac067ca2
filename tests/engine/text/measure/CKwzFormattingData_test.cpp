// The character classes of line breaking: where justification may widen, what ends a
// word run, and what belongs to a Latin word.
#include "engine/text/measure/CKwzFormattingData.h"

#include <gtest/gtest.h>

namespace {

TEST(FormattingDataTest, CharacterClasses)
{
    const struct {
        uint32_t ch;
        bool space;
        bool white;
        bool latin;
    } cases[] = {
        {0x20, true, true, false},
        {0x3000, true, true, false},
        // An en space is white space but no justification space.
        {0x2002, false, true, false},
        {0x200B, false, true, false},
        {0x200C, false, false, false},
        {9, false, true, false},
        {10, false, true, false},
        {13, false, true, false},
        {31, false, true, false},
        // The joiners of a Latin word: no line breaks there.
        {30, false, false, true},
        {24, false, false, true},
        {0xA0, false, false, true},
        {0x2011, false, false, true},
        {0xFEFF, false, false, true},
        {'a', false, false, true},
        {'7', false, false, true},
        {'.', false, false, true},
        {0x2AF, false, false, true},
        {0x2B0, false, false, false},
        {0x1E00, false, false, true},
        {0x201C, false, false, true},
        {0x2020, false, false, false},
        {0x4E00, false, false, false},
        {11, false, false, false},
        // An astral letter is classed by its own code, not by its low 16 bits ('A').
        {0x10041, false, false, false},
        {0x1D400, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CKwzFormattingData::_AL_IS_SPACE(c.ch), c.space) << std::hex << c.ch;
        EXPECT_EQ(CKwzFormattingData::_AL_IS_WHITE_SPACE(c.ch), c.white) << std::hex << c.ch;
        EXPECT_EQ(CKwzFormattingData::_AL_IS_LATIN(c.ch), c.latin) << std::hex << c.ch;
    }
    for (uint32_t lang = 0; lang < 6; ++lang)
        EXPECT_EQ(CKwzFormattingData::__LangType2Def(lang), lang == 0 || lang == 2 || lang == 3 ? 1u : 0u) << lang;
}

}  // namespace
