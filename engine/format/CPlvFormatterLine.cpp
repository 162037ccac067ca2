// Breaking a paragraph's line into filled segments: the height estimate, the free
// extents of the band, fitting word runs and white space, and breaking at word starts,
// hyphenation points and non-Latin runs.
#include <algorithm>
#include <new>

#include "engine/format/CPlvFormatter.h"
#include "engine/model/richtext/CPlvParaLineGrid.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvSubList.h"
#include "engine/text/measure/CKwzFormattingData.h"
#include "engine/text/measure/CharCategory.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"

namespace {

// The list flag that keeps a segment's full width and the paragraph's margins out of
// automatic widths and alignment.
constexpr uint16_t kListOwnWidth = 0x100;
// A segment narrower than this after the indent drops the indent on the only chance.
constexpr int32_t kMinIndentedWidth = 300;
// The width an inline shape takes while an edit re-breaks a line before it is placed.
constexpr int32_t kUnplacedShapeWidth = 7200;
// The most lines a paragraph can count.
constexpr uint32_t kMaxLines = 0xFFFF;
// Heading types that apply to the first line only.
bool IsFirstLineHeading(uint32_t type)
{
    return type == 2 || type == 3;
}

// A shape treated as a character that has no placement yet (an edit just inserted it).
bool IsUnplacedInlineShape(const CPlvPara* para, uint32_t index)
{
    auto* object = dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(index));
    return object != nullptr && object->_GetTreatAsChar() && object->_GetPlacementCount() == 0;
}

bool IsWhite(uint32_t ch)
{
    return CKwzFormattingData::_AL_IS_WHITE_SPACE(ch);
}

}  // namespace

// Must run after m_para is set, and again whenever the text position jumps, because
// _EstimateLineHeight and each segment measure from their own start. The present context already
// held is handed back in, so only the paragraph, the start index and the text direction change.
void CPlvFormatter::_ResetWidthCache(uint32_t index)
{
    m_widthCtx._Set(m_para->_GetCharShapeTbl(), PlvGetEngineFontList(), m_widthCtx._GetPresentContext(), m_para, index,
                    m_vertText);
}

// Only a sub-list carries a wrap mode of its own; any other list wraps its lines.
uint32_t CPlvFormatter::_GetListWrapMode() const
{
    const auto* sub = dynamic_cast<const CPlvSubList*>(m_list);
    return sub != nullptr ? sub->_GetLineWrap() : PLVWRAP_WRAP;
}

// The spacing is derived from the character's own width, so callers measure first and then add the
// result. Codes up to 30 and zero-width characters get none, while code 31 still does, which is
// why the fixed-width space can be passed in here.
int32_t CPlvFormatter::_GetLetterSpacing(uint32_t index, int32_t width) const
{
    const uint32_t ch = m_para->_GetChar(index);
    if (ch <= 30 || width == 0)
        return 0;
    const CPlvCharShape* shape = m_para->_GetCharShape(index);
    return shape != nullptr ? shape->_CalcSpacing(static_cast<wchar_t>(ch), 0, width) : 0;
}

// With no width limit (-1) the room is what the segment leaves after indent and heading, and it
// may be negative. With a limit the segment's size is ignored: limit 5000 and indent 1000 leave
// 4000, so a heading of 500 gives 3500, but a heading of 4000 or more gives kMinIndentedWidth so
// that some text can still be tried.
int32_t CPlvFormatter::_GetFitLimit() const
{
    const int32_t limit = _GetLimitSegmentWidth();
    if (limit == -1) {
        const int32_t width = m_curSeg != nullptr ? m_curSeg->_GetHorzSize() : 0;
        return PlvClampLength32(int64_t{width} - m_indent - m_headingWidth);
    }
    const int64_t room = int64_t{limit} - m_indent;
    return m_headingWidth < room ? PlvClampLength32(room - m_headingWidth) : kMinIndentedWidth;
}

// Besides returning the height, this sets m_lineEndEstimate, the position where the line must end
// at the latest. _FormatLine leaves segments starting there empty, and _FitChars stops there
// unless wrapping is off. The estimate measures against the whole column, not against the free
// extents, since those can only be cut once the height is known.
int32_t CPlvFormatter::_EstimateLineHeight()
{
    CPlvPara* para = m_para;
    const uint32_t count = para->_GetCharCount();
    const CPlvParaShape* shape = para->_GetParaShape();
    const bool hasHeading = shape != nullptr && shape->_HasHeading(m_list, para);
    para->_FlushCharShapeBuf();
    auto heightAt = [&](uint32_t index) { return para->_GetCharHeightAt(m_vertText, index); };
    bool inlineShapes = false;
    if (para->_CtrlExist(KWZ_CH_SHAPEOBJ) || para->_CtrlExist(23)) {
        for (uint32_t p = m_textPos; p < count && !inlineShapes; p = para->_GetNextPos(p)) {
            auto* object =
                para->_GetChar(p) == KWZ_CH_SHAPEOBJ ? dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(p)) : nullptr;
            inlineShapes = object != nullptr && object->_GetTreatAsChar();
        }
    }
    // One character shape, no heading and no inline shape mean the height cannot vary along the
    // line, so no width is measured and the estimate is simply the paragraph's end.
    if (para->_GetCharShapeCount() <= 1 && !hasHeading && !inlineShapes) {
        m_lineEndEstimate = count;
        const CPlvCharShape* first = para->_GetCharShape(0);
        return first != nullptr ? first->_GetLineHeight(m_vertText, 0, nullptr, nullptr, nullptr, false, false) : 0;
    }
    _ResetWidthCache(m_textPos);
    int64_t width = 0;
    int32_t height = 0;
    if (hasHeading && (!IsFirstLineHeading(shape->_GetHeadingType()) || m_lineIndex == 0)) {
        width = shape->_GetHeadingWidth(m_widthCtx._GetPresentContext(), m_vertText, m_list, para);
        height = heightAt(para->_GetBufBegin());
    }
    bool content = false;
    uint32_t p = m_textPos;
    for (; p < count; p = para->_GetNextPos(p)) {
        const uint32_t ch = para->_GetChar(p);
        int64_t w = 0;
        if (ch >= 32) {
            const int32_t cached = m_widthCtx._GetWidth(p);
            w = int64_t{cached} + _GetLetterSpacing(p, cached);
        } else if (ch != KWZ_CH_TAB) {
            const int32_t control = para->_GetCtrlWidth(p);
            w = ch == KWZ_CH_FWSPACE ? int64_t{control} + _GetLetterSpacing(p, control) : control;
        }
        // White space never ends the estimated line. With a column of 10000 and 9800 used, a
        // letter of width 300 ends it, a blank does not. The break comes before the height is
        // raised, so a tall character that moves to the next line does not enlarge this one.
        if (_GetWrapMode() == PLVWRAP_WRAP && content && p > m_textPos && m_colWidth < width + w && !IsWhite(ch))
            break;
        height = std::max(height, heightAt(p));
        width += w;
        // Object controls alone do not count as content, so the first text after them is accepted
        // however wide it is.
        content = content || ch >= 32 || !KwzIsCtrlInMask(ch, KWZ_CTRLMASK_OBJECT);
    }
    // The last step may jump past the count when a control takes several cells.
    m_lineEndEstimate = std::min(p, count);
    return height;
}

// Estimates the height, cuts the band into free segments, fills them from left to right, and tries
// again below the obstacle when all stayed empty. Lines must be formatted in order, as the start
// comes from what the paragraph has recorded. A true result does not mean the line was set: with
// PLVLINE_NO_ROOM it returns before the line count and invalid position are updated, so callers
// have to look at m_lineStatus too.
bool CPlvFormatter::_FormatLine(CPlvPara* para, uint32_t line, bool keep)
{
    // A paragraph counts its lines in 16 bits: a line whose successor could not be
    // counted is refused rather than wrapping the count to 0.
    if (line + 2 > kMaxLines)
        return false;
    para->_FlushCharShapeBuf();
    _SetFlag(PLVALIGN_EDIT_UPDATE, false);
    m_para = para;
    m_lineIndex = line;
    m_textPos = para->_GetLineStart(line);
    _SetFlag(PLVALIGN_HEADING_USED, false);
    // Has to precede the height estimate, which reads the wrap mode.
    _SetWrapMode(_GetListWrapMode());
    m_gridPitch = 0;
    m_extendUpper = 0;
    m_extendLower = 0;

    const int32_t height = _EstimateLineHeight();
    const CPlvLineSegBuf* stored = para->_GetLineSeg(line);
    // The segments of the previous call may be reused only if the line keeps its height, because a
    // band of another height can meet other obstacles.
    if (keep && (stored == nullptr || stored->_GetVertSize() != height))
        keep = false;
    if (!keep)
        m_nextObstacleEnd = -1;

    const uint32_t first = para->_GetLineSegIdx(line);
    const uint32_t lineStart = m_textPos;
    uint32_t n = 0;
    for (;;) {
        if (!keep && !_CalcLineSegments(para, line, height))
            return false;
        if (m_lineStatus == PLVLINE_NO_ROOM)
            return true;
        n = static_cast<uint32_t>(m_segTbl._GetCount());
        // The segment storage only grows inside the loop; entries left from a longer earlier
        // layout are cut off after the line is complete.
        if (para->_GetLineSegCount() < first + n && !para->_SetLineSegCount(first + n))
            return false;
        m_textPos = lineStart;
        // Without an obstacle below which to retry, this band must accept some text even if it
        // does not fit.
        const bool onlyChance = m_nextObstacleEnd == -1;
        const bool ownWidth = _HasListFlag(kListOwnWidth);
        bool allEmpty = true;
        for (uint32_t i = 0; i < n; ++i) {
            CPlvLineSegBuf* seg = para->_GetLineSegBuf(first + i);
            const KWZLINESEG& free = m_segTbl._Get(static_cast<int32_t>(i));
            seg->_Clear();
            seg->_SetTextPos(m_textPos);
            seg->_SetLineBegin(i == 0);
            seg->_SetLineEnd(i + 1 == n);
            seg->_SetHorzPos(free.m_start);
            // In automatic width the segment starts at 0 and _FormatSegment sizes it from the
            // text, unless the list keeps its own width.
            seg->_SetHorzSize(_GetWrapMode() == PLVWRAP_AUTO && !ownWidth ? 0 : free._GetWidth());
            seg->_SetExtendUpper(0);
            seg->_SetExtendLower(0);
            if (m_textPos >= m_lineEndEstimate)
                seg->_SetEmpty(true);
            else
                _FormatSegment(seg, onlyChance);
            allEmpty = allEmpty && seg->_GetEmpty();
        }
        // A retry needs segments calculated afresh for the lower band, even if the first pass
        // reused the old ones.
        keep = false;
        // Only a band below an obstacle can offer more room; without one the line keeps
        // what it got.
        if (!allEmpty || m_nextObstacleEnd == -1)
            break;
    }

    if (para->_IsLastPos(m_textPos)) {
        para->_SetInvalidPos(KWZ_LAYOUT_COMPLETE);
        para->_SetLineCount(line + 1);
    } else {
        para->_SetInvalidPos(m_textPos);
        para->_SetLineCount(line + 2);
    }
    para->_SetLineSegCount(first + n);

    int32_t baseline = 0;
    int32_t spacing = 0;
    int32_t upper = 0;
    int32_t lower = 0;
    const int32_t textHeight = para->_CalcLineHeight(m_list, line, &baseline, &spacing, &upper, &lower);
    for (uint32_t i = 0; i < n; ++i) {
        CPlvLineSegBuf* seg = para->_GetLineSegBuf(first + i);
        // This is the height a later call compares with its estimate to decide whether the
        // segments can be kept.
        seg->_SetVertSize(m_segTbl._GetVertSize());
        seg->_SetTextHeight(textHeight);
        seg->_SetBaseLine(baseline);
        seg->_SetSpacing(spacing);
        seg->_SetExtendUpper(upper);
        seg->_SetExtendLower(lower);
    }
    CPlvParaLineGrid grid;
    grid._Calc(m_list, para, line);
    const int32_t top =
        PlvClampLength32(int64_t{m_extraMargin} + m_textHeight + grid.GetPrevSp() + grid.GetLineMgn() + upper);
    // Alignment needs the final segment sizes and positions, so it runs as a separate pass once
    // the whole line is filled. Empty segments have nothing to align.
    for (uint32_t i = 0; i < n; ++i) {
        CPlvLineSegBuf* seg = para->_GetLineSegBuf(first + i);
        seg->_SetVertPos(top);
        int32_t offset = seg->_GetTextOffset();
        if (!seg->_GetEmpty() && _AlignSegment(m_list, para, seg, &offset))
            seg->_SetTextOffset(offset);
    }
    return true;
}

// Takes text from m_textPos by alternating word runs and white space until the segment is full,
// and leaves m_textPos where the next segment continues. Each path returns true; whether anything
// was placed is told by the segment's empty mark.
bool CPlvFormatter::_FormatSegment(CPlvLineSegBuf* seg, bool onlyChance)
{
    CPlvPara* para = m_para;
    const CPlvParaShape* shape = para->_GetParaShape();
    _ResetWidthCache(m_textPos);
    m_curSeg = seg;
    m_textWidth = 0;
    m_penPos = 0;
    m_trailingSpace = 0;
    _SetFlag(PLVALIGN_SEG_FULL, false);
    _SetFlag(PLVALIGN_TEXT_STARTED, false);
    _SetFlag(PLVALIGN_ONLY_CHANCE, onlyChance);
    m_pendingTab = -1;

    m_indent = 0;
    if (seg->_GetLineBegin() && shape != nullptr) {
        const int32_t indentation = shape->_GetEffectiveIndentation(m_widthCtx._GetPresentContext(), m_list, para);
        if (m_lineIndex == 0 && indentation > 0)
            m_indent = indentation;
        else if (m_lineIndex != 0 && indentation < 0)
            m_indent = PlvClampLength32(-int64_t{indentation});
        // A segment of 1200 with an indent of 1000 would keep only 200, less than
        // kMinIndentedWidth, so the indent is given up.
        if (_GetWrapMode() != PLVWRAP_AUTO && onlyChance && int64_t{seg->_GetHorzSize()} - m_indent < kMinIndentedWidth)
            m_indent = 0;
    }
    m_headingWidth = 0;
    if (shape != nullptr && !_HasFlag(PLVALIGN_HEADING_USED) && shape->_HasHeading(m_list, para) &&
        (!IsFirstLineHeading(shape->_GetHeadingType()) || m_lineIndex == 0))
        m_headingWidth = shape->_GetHeadingWidth(m_widthCtx._GetPresentContext(), m_vertText, m_list, para);

    // Indent and heading alone would fill the segment, so it stays empty and the text goes to the
    // next one. On the only chance there is no next one, and filling goes on.
    if (int64_t{m_indent} + m_headingWidth >= seg->_GetHorzSize() && !onlyChance) {
        seg->_SetEmpty(true);
        _SetFlag(PLVALIGN_SEG_FULL, true);
        return true;
    }
    while (!_HasFlag(PLVALIGN_SEG_FULL)) {
        const uint32_t before = m_textPos;
        _FitChars(m_scratch);
        _FitWhiteSpace();
        // A pass that takes nothing would take nothing again: the segment ends here.
        if (m_textPos == before && !_HasFlag(PLVALIGN_SEG_FULL))
            _SetFlag(PLVALIGN_SEG_FULL, true);
    }
    if (seg->_GetEmpty())
        return true;
    if (m_indent != 0)
        seg->_SetIndented(true);
    if (m_headingWidth != 0 && m_lineIndex == 0) {
        seg->_SetHeadingUsed(true);
        // Stops later segments of the same line from reserving the heading's width again;
        // _FormatLine clears the flag for each line.
        _SetFlag(PLVALIGN_HEADING_USED, true);
    }
    if (m_textPos > 0 && para->_GetChar(para->_GetPrevPos(m_textPos)) == KWZ_CH_HYPHEN)
        seg->_SetHyphenated(true);
    if (_GetWrapMode() == PLVWRAP_AUTO && _GetLimitSegmentWidth() != -1 && _HasFlag(PLVALIGN_SEG_FULL)) {
        const int64_t used = int64_t{m_headingWidth} + m_textWidth;
        if (int64_t{seg->_GetHorzPos()} + seg->_GetHorzSize() >= used && seg->_GetHorzSize() != 0)
            return true;
        // The width follows the text: 4000 of text with an indent of 500 at position 300 gives
        // 4200, to which the outer segments add the paragraph's margins.
        int64_t size = used + m_indent - seg->_GetHorzPos();
        if (!_HasListFlag(kListOwnWidth) && shape != nullptr) {
            if (seg->_GetLineBegin())
                size += shape->_GetValueURCLeftMargin(m_list);
            if (seg->_GetLineEnd())
                size += shape->_GetValueURCRightMargin(m_list);
        }
        seg->_SetHorzSize(PlvClampLength32(size));
    }
    return true;
}

// Takes one run up to the next white space or to the limit, noting in scratch the pen position
// before each cell. When the run overflows, _FindBreakPos looks back for a break and the pen is
// reset from those notes.
void CPlvFormatter::_FitChars(std::vector<int32_t>& scratch)
{
    CPlvPara* para = m_para;
    const uint32_t count = para->_GetCharCount();
    if (m_textPos >= count || IsWhite(para->_GetChar(m_textPos)))
        return;
    const int32_t limit = _GetFitLimit();
    // One entry per cell from here to the paragraph's end, grown only when a longer
    // rest of the paragraph comes: the storage serves every run of the formatter.
    const size_t need = count - m_textPos + 1;
    if (scratch.size() < need) {
        try {
            scratch.resize(need);
        } catch (const std::bad_alloc&) {
            _SetFlag(PLVALIGN_SEG_FULL, true);
            return;
        }
    }
    // At the paragraph's start the forced allowance also covers the cells before the buffer's
    // begin: with a begin of 16, cells 0 to 16 may be taken regardless of width.
    const uint32_t leading = m_textPos == 0 ? para->_GetBufBegin() : 0;
    const bool noWrap = _GetWrapMode() == PLVWRAP_NONE;
    const bool onlyChance = _HasFlag(PLVALIGN_ONLY_CHANCE);
    int64_t x = m_penPos;
    uint32_t p = m_textPos;
    bool overflow = false;
    while (p < count) {
        const uint32_t size = para->_GetCharSize(p);
        if (uint64_t{p} + size > count)
            break;
        for (uint32_t k = 0; k < size; ++k)
            scratch[p - m_textPos + k] = PlvClampLength32(x);
        const uint32_t ch = para->_GetChar(p);
        int32_t width = 0;
        int32_t hyphen = 0;
        int32_t spacing = 0;
        if (ch >= 32) {
            width = m_widthCtx._GetWidth(p);
            spacing = _GetLetterSpacing(p, width);
        } else if (ch == KWZ_CH_HYPHEN) {
            // The hyphen's width counts only in the fit test and never moves the pen, so a
            // hyphenation point is passed only where its hyphen would still fit.
            hyphen = para->_GetHyphenWidth(m_widthCtx._GetPresentContext(), m_vertText, para->_GetNextPos(p));
        } else if (ch == KWZ_CH_SHAPEOBJ && _HasFlag(PLVALIGN_EDIT_UPDATE) && IsUnplacedInlineShape(para, p)) {
            width = kUnplacedShapeWidth;
        } else {
            width = para->_GetCtrlWidth(p);
        }
        if (ch == '.' && m_pendingTab >= 0)
            m_decimalPos = PlvClampLength32(x);
        const bool forced = onlyChance && m_penPos <= 0 && p - m_textPos <= leading;
        // Letter spacing is left out of the test, so it may hang over the edge: at 4800, a width
        // of 200 with spacing 50 fits a limit of 5000 although the pen then stands at 5050.
        const bool take = noWrap || (p < m_lineEndEstimate && (x + width + hyphen <= limit || forced));
        if (!take) {
            overflow = true;
            break;
        }
        if (category(ch) != PLV_CAT_NONSPACING_MARK)
            x += int64_t{width} + spacing;
        const uint32_t next = p + size;
        if (para->_GetChar(next) != KWZ_CH_COLDEF)
            _SetFlag(PLVALIGN_TEXT_STARTED, true);
        p = next;
        if (p < count && IsWhite(para->_GetChar(p)))
            break;
    }
    if (overflow) {
        _SetFlag(PLVALIGN_SEG_FULL, true);
        // Nothing was placed in this segment and the first character does not fit either, so there
        // is no run to break.
        if (m_penPos == 0 && p == m_textPos) {
            m_curSeg->_SetEmpty(true);
            return;
        }
        const uint32_t taken = p;
        p = _FindBreakPos(p, scratch, limit);
        if (p > m_textPos && p < taken)
            x = scratch[p - m_textPos];
    }
    // The text width is where the last character that is not white space ends: a run
    // that takes nothing leaves it where it was, so white space before a break never
    // counts as text.
    if (p > m_textPos) {
        m_penPos = PlvClampLength32(x);
        m_textWidth = m_penPos;
    }
    m_textPos = p;
}

// Returns where the run that overflowed at a should end, moving back alternately over Latin words
// and non-Latin runs.
uint32_t CPlvFormatter::_FindBreakPos(uint32_t a, const std::vector<int32_t>& scratch, int32_t limit)
{
    if (m_textPos >= a)
        return a;
    const CPlvParaShape* shape = m_para->_GetParaShape();
    const uint32_t breakLatin = shape != nullptr ? shape->_GetBreakLatinWord() : 0;
    const bool breakNonLatin = shape != nullptr && shape->_GetBreakNonLatinWord() != 0;
    bool latin = _IsWordChar(a);
    uint32_t e = a;
    // Each step moves back to the start of a word or of a non-Latin run; a Latin and a
    // non-Latin step that both stay put mean there is no earlier break.
    int still = 0;
    while (still < 2) {
        const uint32_t before = e;
        if (latin) {
            if (breakLatin == 2)
                break;
            e = _HyphenateWord(e, scratch, limit);
            // A word character before e means the break lies inside a word, at a hyphenation
            // point, so it is final. Otherwise e is a word's start, and the run before it has to
            // be checked as well.
            if (e <= m_textPos || _IsWordChar(m_para->_GetPrevPos(e)))
                break;
        } else {
            if (breakNonLatin)
                break;
            e = _FindNonLatinBreak(e);
            if (e <= m_textPos)
                break;
        }
        latin = !latin;
        still = e == before ? still + 1 : 0;
    }
    // A pen position of 0 at e would leave the segment without text, so an overlong word is cut at
    // a instead. If earlier words stand in the segment the pen is past 0, and the word moves on
    // whole.
    return _ScratchAt(scratch, e) != 0 ? e : a;
}
