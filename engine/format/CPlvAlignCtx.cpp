#include "engine/format/CPlvAlignCtx.h"

#include <algorithm>

#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/measure/CKwzFormattingData.h"
#include "engine/text/measure/CPlvLineSegBuf.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "platform/hyphen/CPlvHyphenKit.h"
#include "platform/hyphen/PlvHyphenate.h"

namespace {

// Letters after the break bound that still take part in marking a word: more than any
// pattern spans, so the marks up to the bound are those of the whole word.
constexpr uint32_t kHyphenLookAhead = 64;

}  // namespace

bool CPlvAlignCtx::_IsWordChar(uint32_t index) const
{
    const uint32_t ch = m_para->_GetChar(index);
    return ch != KWZ_CH_FIELDBEGIN && ch != KWZ_CH_FIELDEND && CKwzFormattingData::_AL_IS_LATIN(ch);
}

int32_t CPlvAlignCtx::_ScratchAt(const std::vector<int32_t>& scratch, uint32_t index) const
{
    if (index < m_textPos || index - m_textPos >= scratch.size())
        return 0;
    return scratch[index - m_textPos];
}

uint32_t CPlvAlignCtx::_FindNonLatinBreak(uint32_t e) const
{
    uint32_t p = e;
    while (p > 0) {
        const uint32_t q = m_para->_GetPrevPos(p);
        if (_IsWordChar(q))
            return p;
        if (q <= m_textPos)
            return q;
        p = q;
    }
    return 0;
}

uint32_t CPlvAlignCtx::_HyphenateWord(uint32_t e, const std::vector<int32_t>& scratch, int32_t limit)
{
    const CPlvParaShape* shape = m_para->_GetParaShape();
    const bool hyphenate = shape != nullptr && shape->_GetBreakLatinWord() == 1;
    constexpr uint32_t kNone = static_cast<uint32_t>(-1);
    // Back to the word's start; a soft hyphen on the way is a break the text offers.
    uint32_t start = e;
    uint32_t lastHyphen = kNone;
    while (start > m_textPos) {
        const uint32_t q = m_para->_GetPrevPos(start);
        const uint32_t ch = m_para->_GetChar(q);
        if (!_IsWordChar(q) || CKwzFormattingData::_AL_IS_WHITE_SPACE(ch))
            break;
        if (ch == KWZ_CH_HYPHEN) {
            if (!hyphenate || start == e)
                return start;
            if (lastHyphen == kNone)
                lastHyphen = start;
        }
        start = q;
    }
    if (!hyphenate || start >= e)
        return start;
    // The word's end, looked for no further than the patterns can reach back from it: a
    // word of thousands of letters is not marked again to its end on every line.
    uint32_t end = e;
    const uint32_t count =
        static_cast<uint32_t>(std::min<uint64_t>(m_para->_GetCharCount(), uint64_t{e} + kHyphenLookAhead));
    while (end < count && _IsWordChar(end) && !CKwzFormattingData::_AL_IS_WHITE_SPACE(m_para->_GetChar(end)))
        end = m_para->_GetNextPos(end);
    // Word characters are single cells, so the word's cells are its characters: the kit
    // marks them once and every bound below picks from the same marks.
    const uint32_t* text = m_para->_GetTextBuf(start);
    const std::vector<char> marks = PlvHyphenMarks(CPlvHyphenKit::_English(), text, static_cast<int32_t>(end - start));
    int32_t bound = static_cast<int32_t>(e - start) - 1;
    while (bound > 0) {
        const int32_t point = PlvPickHyphen(marks, 0, bound);
        if (point < 0)
            return lastHyphen != kNone ? lastHyphen : start;
        const uint32_t b = start + static_cast<uint32_t>(point) + 1;
        if (lastHyphen != kNone && b < lastHyphen)
            return lastHyphen;
        const int64_t withHyphen =
            int64_t{_ScratchAt(scratch, b)} + m_para->_GetHyphenWidth(m_widthCtx._GetPresentContext(), m_vertText, b);
        if (withHyphen <= limit) {
            if (m_curSeg != nullptr)
                m_curSeg->_SetHyphenated(true);
            return b;
        }
        bound = point - 1;
    }
    return start;
}
