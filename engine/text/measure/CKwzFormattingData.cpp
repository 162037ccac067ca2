#include "engine/text/measure/CKwzFormattingData.h"

#include "engine/text/ctrl/CPlvCtrlCh.h"

namespace {

// The ranges of the Latin script class, by full code point: an astral character never
// takes the class of its low 16 bits.
bool IsLatinScript(uint32_t ch)
{
    return (ch >= 0x21 && ch <= 0x2AF) || (ch >= 0x1E00 && ch <= 0x1FFF) || (ch >= 0x2018 && ch <= 0x201F) ||
           (ch >= 0xD800 && ch <= 0xD83F);
}

}  // namespace

bool CKwzFormattingData::_AL_IS_WHITE_SPACE(uint32_t ch)
{
    return _AL_IS_SPACE(ch) || (ch >= 0x2000 && ch <= 0x200B) || ch == KWZ_CH_TAB || ch == KWZ_CH_LINEBREAK ||
           ch == KWZ_CH_PARAEND || ch == KWZ_CH_FWSPACE;
}

bool CKwzFormattingData::_AL_IS_LATIN(uint32_t ch)
{
    if (ch > 32)
        return IsLatinScript(ch) || ch == 0xA0 || ch == 0xFEFF || ch == 0x2011;
    return ch == KWZ_CH_HYPHEN || ch == KWZ_CH_NBSPACE;
}
