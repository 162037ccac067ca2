// White space and tabs while a segment is filled, and the final advances of a filled
// segment: letter spacing, justification, compression and the alignment shift.
#include <algorithm>
#include <cstdlib>

#include "engine/format/CPlvFormatter.h"
#include "engine/text/ctrl/CPlvTab.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/CKwzFormattingData.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvTabDef.h"

namespace {

// Two stages share the formatter's state here. While a segment is filled, white space moves the
// pen, and a tab whose stop depends on the text behind it stays pending until a later tab or line
// end settles its width. The align stage measures the characters again, finds the range that may
// take extra space, compares the content with the available width, and writes plain advances to
// one buffer and running positions to the other. Metrics, text offset and extras are computed in
// that order, since each step reads the result of the one before.
constexpr uint16_t kListOwnWidth = 0x100;

// Alignment types of a paragraph.
constexpr uint32_t kJustify = 0;
constexpr uint32_t kRight = 2;
constexpr uint32_t kCentre = 3;
constexpr uint32_t kDistribute = 4;

bool IsSpace(uint32_t ch)
{
    return CKwzFormattingData::_AL_IS_SPACE(ch);
}

// A line break and a paragraph end count alike: either one fills the segment, and justification
// leaves a line ending in either unstretched.
bool EndsLine(uint32_t ch)
{
    return ch == KWZ_CH_LINEBREAK || ch == KWZ_CH_PARAEND;
}

// Truncates toward zero, so a remainder smaller than the count stays undistributed: Div(-7, 2)
// gives -3. The divisor must not be zero; the callers test their counts first.
int32_t Div(int64_t a, int64_t b)
{
    return PlvClampLength32(a / b);
}

}  // namespace

// ---- White space and tabs ---------------------------------------------------------------------

bool CPlvFormatter::_ResolveTab(bool final)
{
    // m_pendingTab is a text position, or negative when no tab waits for its width.
    if (m_pendingTab < 0)
        return false;
    CPlvPara* para = m_para;
    const uint32_t at = static_cast<uint32_t>(m_pendingTab);
    auto* tab = static_cast<CPlvTab*>(para->_GetCtrlCh(at));
    // Stops are looked up in positions that include the segment's place, indent and heading, while
    // the pen counts from the start of the text, so the base is added to all three positions.
    const int64_t base = int64_t{m_curSeg != nullptr ? m_curSeg->_GetHorzPos() : 0} + m_indent + m_headingWidth;
    const int32_t start = PlvClampLength32(base + m_tabStart);
    // m_decimalPos equals the tab's start when the tab becomes pending. If it still does and the
    // next character is not the decimal character, the text's end stands in, so a number without
    // decimals ends at the stop.
    int32_t decimal = PlvClampLength32(base + m_decimalPos);
    const int32_t end = PlvClampLength32(base + m_textWidth);
    if (decimal == start && para->_GetChar(para->_GetNextPos(at)) != PlvGetDecimalChar(0))
        decimal = end;
    const CPlvParaShape* shape = para->_GetParaShape();
    const CPlvTabDef* tabDef = shape != nullptr ? shape->_GetTabDef() : nullptr;
    KWZTABITEM stop{};
    if (tabDef == nullptr || !tabDef->_FindNextTab(m_list, shape, start, end, decimal, stop))
        return false;
    int64_t width = 0;
    // The width moves the text behind the tab into place. With text from 1000 to 1600 and a stop
    // at 3000, a right stop gives 1400, a centre stop 1700, and a decimal stop with its character
    // at 1400 gives 1600.
    switch (stop.type) {
        case KWZ_TAB_RIGHT: width = int64_t{stop.position} - end; break;
        case KWZ_TAB_CENTER: width = int64_t{stop.position} - (int64_t{start} + end) / 2; break;
        case KWZ_TAB_DECIMAL: width = int64_t{stop.position} - decimal; break;
        default: width = int64_t{stop.position} - start; break;
    }
    // Only a left stop is independent of the text that follows. For the others the tab stays
    // pending until the call with final set, when the text's extent is known.
    if (stop.type != KWZ_TAB_LEFT && !final)
        return false;
    // Text already past the stop leaves the tab without width: a tab never moves the
    // pen back over the text before it.
    tab->_SetWidth(PlvClampLength32(std::max<int64_t>(width, 0)));
    tab->_SetLeader(stop.leader);
    // Stored one higher than the stop's type, because 0 marks a tab that has found no stop.
    tab->_SetType(static_cast<uint8_t>(stop.type + 1));
    return true;
}

// Consumes the run of white space at m_textPos, moving the pen and the trailing space with it, and
// stops at the first other character, after a line end, or when the segment is full and the rest
// belongs to the next line.
void CPlvFormatter::_FitWhiteSpace()
{
    CPlvPara* para = m_para;
    const uint32_t count = para->_GetCharCount();
    const int32_t limit = _GetFitLimit();
    const uint32_t segStart = m_curSeg != nullptr ? m_curSeg->_GetTextPos() : m_textPos;
    // Adds the pending tab's width to the pen, no further than the limit.
    auto placeTab = [&](CPlvTab* tab) {
        int64_t width = tab->_GetWidth();
        // A tab reaching the limit is cut to what is left: with the limit at 5000 and the pen at
        // 4200, a width of 1500 becomes 800. A pen already past the limit gives 0.
        if (int64_t{m_penPos} + width >= limit) {
            width = int64_t{limit} - m_penPos;
            if (width < 1)
                width = 0;
            tab->_SetWidth(PlvClampLength32(width));
        }
        m_trailingSpace = PlvClampLength32(int64_t{m_trailingSpace} + width);
        m_penPos = PlvClampLength32(int64_t{m_penPos} + width);
        m_pendingTab = -1;
    };
    // Counts the whole run, including the spaces taken before the segment became full, so a run
    // whose third space finds it full leaves that space for the next line.
    uint32_t taken = 0;
    while (m_textPos < count) {
        const uint32_t ch = para->_GetChar(m_textPos);
        if (!CKwzFormattingData::_AL_IS_WHITE_SPACE(ch))
            break;
        ++taken;
        int32_t width = 0;
        bool lineEnd = false;
        if (ch == KWZ_CH_TAB) {
            auto* tab = static_cast<CPlvTab*>(para->_GetCtrlCh(m_textPos));
            // Clears what an earlier layout left in the tab, so one that finds no stop keeps zero
            // width, leader and type.
            tab->_SetWidth(0);
            tab->_SetLeader(0);
            tab->_SetType(0);
            m_trailingSpace = 0;
            _SetFlag(PLVALIGN_TEXT_STARTED, true);
        } else if (ch == KWZ_CH_FWSPACE) {
            width = para->_GetCtrlWidth(m_textPos);
            _SetFlag(PLVALIGN_TEXT_STARTED, true);
        } else if (EndsLine(ch)) {
            lineEnd = true;
        } else if (IsSpace(ch)) {
            // Spaces ahead of any text move the pen but are not counted as trailing; a tab or a
            // fixed-width space counts as text for this purpose.
            width = m_widthCtx._GetWidth(m_textPos);
            if (_HasFlag(PLVALIGN_TEXT_STARTED))
                m_trailingSpace = PlvClampLength32(int64_t{m_trailingSpace} + width);
        }
        if (width != 0)
            width = PlvClampLength32(int64_t{width} + _GetLetterSpacing(m_textPos, width));
        if (!_HasFlag(PLVALIGN_SEG_FULL)) {
            // The earlier tab is placed before the new one records its start, because placing it
            // shifts the pen. The result of the lookup is not needed: without a stop the width is
            // still 0.
            if (m_pendingTab >= 0 && (ch == KWZ_CH_TAB || lineEnd)) {
                _ResolveTab(true);
                placeTab(static_cast<CPlvTab*>(para->_GetCtrlCh(static_cast<uint32_t>(m_pendingTab))));
            }
            if (ch == KWZ_CH_TAB) {
                m_pendingTab = m_textPos;
                m_tabStart = m_penPos;
                m_decimalPos = m_penPos;
                if (_ResolveTab(false))
                    placeTab(static_cast<CPlvTab*>(para->_GetCtrlCh(m_textPos)));
            }
            // When wrapping, the test looks at the pen before the space is added, so one space may
            // cross the limit: at 4900 of 5000 a space of 300 still moves the pen to 5200, and the
            // next one marks the segment full.
            if (_GetWrapMode() != PLVWRAP_WRAP || m_penPos < limit)
                m_penPos = PlvClampLength32(int64_t{m_penPos} + width);
            else
                _SetFlag(PLVALIGN_SEG_FULL, true);
        }
        // After a full segment at most two ordinary spaces still go into it; a tab or a
        // fixed-width space starts the next line. A line end always stays on this one.
        if (_HasFlag(PLVALIGN_SEG_FULL) && !lineEnd && (ch == KWZ_CH_TAB || ch == KWZ_CH_FWSPACE || taken >= 3) &&
            segStart < m_textPos)
            break;
        m_textPos = para->_GetNextPos(m_textPos);
        if (lineEnd) {
            _SetFlag(PLVALIGN_SEG_FULL, true);
            // Spaces in front of a line end are counted into the text width.
            if (m_trailingSpace != 0)
                m_textWidth = m_penPos;
            break;
        }
    }
}

// ---- Alignment ------------------------------------------------------------------------------------

bool CPlvFormatter::_AlignSegment(CPlvList* list, CPlvPara* para, CPlvLineSegBuf* seg, int32_t* textOffset)
{
    const uint32_t first = seg->_GetTextPos();
    // Clamped so that an end before the start yields an empty segment; the vectors then still have
    // one cell.
    const uint32_t end = std::max(first, std::min(para->_GetLineSegEnd(seg), para->_GetCharCount()));
    const uint32_t cells = end - first + 1;
    // The cell at the end is the next line's first and keeps that line's entries: a
    // hyphen drawn at this line's end is measured into the content width only, so that
    // aligning either line alone never changes what the other one reads.
    para->_FillDxDtBuf(0, first, cells - 1, 0);
    para->_FillDxDtBuf(1, first, cells - 1, 0);
    m_para = para;
    _ResetWidthCache(first);
    IPresentContext* context = m_widthCtx._GetPresentContext();
    std::vector<int32_t> advance(cells, 0);
    // On failure both buffers stay zeroed over the segment and *textOffset is not written.
    if (!_MeasureSegment(context, list, para, first, end, advance))
        return false;
    PLVSEGMETRICS metrics;
    std::vector<int32_t> position(cells, 0);
    _CalcSegmentMetrics(para, first, end, seg, metrics, advance, position);
    // Set only now because _CalcSegmentMetrics resets the whole structure, and before
    // _CalcAlignment, which subtracts it from the available width.
    metrics.textOffset = _GetTextOffset(context, list, para, seg);
    _CalcAlignment(list, para, seg, metrics);

    // Positions: running sums with the extras.
    int64_t run = 0;
    // Buffer 0 receives the bare advance in a character's first cell, buffer 1 the position after
    // the character in all its cells. Advances 500, 200 for a space, and 500 with a spaceExtra of
    // 50 give positions 500, 750 and 1250.
    for (uint32_t p = first; p < end;) {
        const uint32_t ch = para->_GetChar(p);
        const uint32_t next = para->_GetNextPos(p);
        run += position[p - first];
        if (ch >= 32) {
            if (IsSpace(ch)) {
                if (p >= metrics.rangeBegin && p < metrics.rangeEnd)
                    run += metrics.spaceExtra;
            } else if (p >= metrics.rangeBegin && advance[p - first] != 0 && ch > 32 && next < metrics.rangeEnd) {
                // The last character of the range gets no gap, which matches the count lowered by
                // one in _CalcSegmentMetrics; otherwise the extras would not add up to the slack.
                run += metrics.gapExtra;
            }
        }
        para->_FillDxDtBuf(0, p, next - p, 0);
        para->_FillDxDtBuf(0, p, 1, advance[p - first]);
        para->_FillDxDtBuf(1, p, next - p, PlvClampLength32(run));
        p = next;
    }
    *textOffset = PlvClampLength32(metrics.textOffset);
    return true;
}

bool CPlvFormatter::_MeasureSegment(IPresentContext*, CPlvList*, CPlvPara* para, uint32_t first, uint32_t end,
                                    std::vector<int32_t>& advance)
{
    // Characters from the width cache (the same measuring as fitting), controls their
    // control width, the other cells of an extended control none.
    for (uint32_t p = first; p < end; p = para->_GetNextPos(p)) {
        if (para->_GetChar(p) < 32) {
            advance[p - first] = para->_GetCtrlWidth(p);
            continue;
        }
        advance[p - first] = m_widthCtx._GetWidth(p);
        // The cache is asked for the width first; if its covered range still does not reach p, the
        // width is unusable. The sum is 64-bit so that it cannot wrap.
        if (m_widthCtx._GetStart() + static_cast<uint64_t>(m_widthCtx._GetCount()) <= p)
            return false;
    }
    return true;
}

void CPlvFormatter::_CalcSegmentMetrics(CPlvPara* para, uint32_t first, uint32_t end, CPlvLineSegBuf* seg,
                                        PLVSEGMETRICS& m, const std::vector<int32_t>& advance,
                                        std::vector<int32_t>& position)
{
    // The range ends before trailing spaces and characters of no width.
    uint32_t rangeEnd = end;
    // Walks back from the end. A line end whose control width is 0 is dropped too, so spaces in
    // front of it still count as trailing.
    while (rangeEnd > first) {
        const uint32_t q = para->_GetPrevPos(rangeEnd);
        if (q < first || (!IsSpace(para->_GetChar(q)) && advance[q - first] != 0))
            break;
        rangeEnd = q;
    }
    m = PLVSEGMETRICS{};
    m.rangeEnd = rangeEnd;
    const bool endsOnControl = rangeEnd > first && para->_GetChar(para->_GetPrevPos(rangeEnd)) < 32;
    const uint32_t lastInRange = rangeEnd > first ? para->_GetPrevPos(rangeEnd) : first;
    m.rangeBegin = first;
    // Leading spaces and column definitions lie before the range and take no extra, though the
    // spaces still count in m.spaces.
    while (m.rangeBegin < rangeEnd &&
           (IsSpace(para->_GetChar(m.rangeBegin)) || para->_GetChar(m.rangeBegin) == KWZ_CH_COLDEF))
        m.rangeBegin = para->_GetNextPos(m.rangeBegin);
    bool anySpace = false;
    for (uint32_t p = first; p < end; p = para->_GetNextPos(p)) {
        const uint32_t ch = para->_GetChar(p);
        const int32_t a = advance[p - first];
        int64_t value = a;
        // The last character in the range gets no letter spacing, so the content ends flush with
        // it.
        if (ch > 30 && a != 0 && p != lastInRange)
            value += _GetLetterSpacing(p, a);
        position[p - first] = PlvClampLength32(value);
        m.totalWidth += value;
        if (p >= rangeEnd)
            continue;
        m.contentWidth += value;
        // Each tab restarts the range, so only text behind the last one is stretched or squeezed
        // and earlier text keeps its tab stops. The totals spaces and gaps run on for the
        // unwrapped case.
        if (ch == KWZ_CH_TAB) {
            m.rangeBegin = p;
            m.spacesInRange = 0;
            m.gapsInRange = 0;
        } else if (IsSpace(ch)) {
            ++m.spaces;
            m.smallestSpace = anySpace ? std::min(m.smallestSpace, a) : a;
            anySpace = true;
            if (p >= m.rangeBegin)
                ++m.spacesInRange;
        } else if (ch >= 32 && a != 0) {
            ++m.gaps;
            if (p >= m.rangeBegin)
                ++m.gapsInRange;
        }
    }
    // Visible characters have one gap fewer than their number, unless a control ends the range and
    // the last one has a gap before it. "ab c" gives one space and two gaps.
    if (!endsOnControl) {
        m.gaps = std::max(m.gaps - 1, 0);
        m.gapsInRange = std::max(m.gapsInRange - 1, 0);
    }
    if (seg->_GetHyphenated()) {
        m.hyphenWidth = para->_GetHyphenWidth(m_widthCtx._GetPresentContext(), m_vertText, end);
        m.contentWidth += m.hyphenWidth;
    }
    m.first = first;
    m.end = end;
}

// A positive indentation shifts only the segment at text position 0, a negative one only the later
// ones: -800 leaves the first at 0 and moves the others by 800. A heading's width is added to
// either.
int64_t CPlvFormatter::_GetTextOffset(IPresentContext* context, CPlvList* list, CPlvPara* para,
                                      const CPlvLineSegBuf* seg) const
{
    const CPlvParaShape* shape = para->_GetParaShape();
    if (shape == nullptr)
        return 0;
    int64_t offset = 0;
    if (seg->_GetIndented()) {
        const int32_t indentation = shape->_GetEffectiveIndentation(context, list, para);
        if (indentation > 0 && seg->_GetTextPos() == 0)
            offset = indentation;
        else if (indentation < 0 && seg->_GetTextPos() != 0)
            offset = -int64_t{indentation};
    }
    if (seg->_GetHeadingUsed())
        offset += shape->_GetHeadingWidth(context, m_vertText, list, para);
    return offset;
}

void CPlvFormatter::_CalcAlignment(CPlvList* list, CPlvPara* para, const CPlvLineSegBuf* seg, PLVSEGMETRICS& m)
{
    m.spaceExtra = 0;
    m.gapExtra = 0;
    const CPlvParaShape* shape = para->_GetParaShape();
    const bool ownWidth = _HasListFlag(kListOwnWidth);
    int64_t available = seg->_GetHorzSize();
    // In this mode the width comes from the formatter's limits instead of the segment, so the
    // paragraph margins are taken off here, each only at the segment that begins or ends the line.
    if (_GetWrapMode() == PLVWRAP_AUTO && !ownWidth) {
        if (_GetFixedLayout())
            available = _GetLimitSegmentWidth() != -1 ? _GetLimitSegmentWidth() : seg->_GetHorzSize();
        else
            available = std::max<int64_t>(_GetHorzLimit(), seg->_GetHorzSize());
        if (shape != nullptr) {
            if (seg->_GetLineBegin())
                available -= shape->_GetValueURCLeftMargin(list);
            if (seg->_GetLineEnd())
                available -= shape->_GetValueURCRightMargin(list);
        }
    }
    // Content width leaves out trailing spaces; the total stands in when there is no content, as
    // in a segment of spaces alone.
    const int64_t slack = available - m.textOffset - (m.contentWidth != 0 ? m.contentWidth : m.totalWidth);
    const bool endsParaLine = m.end > m.first && EndsLine(para->_GetChar(para->_GetPrevPos(m.end)));
    if (slack < 0) {
        // Overfull: each space gives at most a fifth of the smallest space, the gaps the
        // rest.
        const int64_t q = (int64_t{m.smallestSpace} + 4) / 5;
        int32_t spaces = m.spacesInRange;
        int32_t gaps = m.gapsInRange;
        // An unwrapped line is squeezed over its whole content, including text before tabs.
        // rangeBegin must move along with the counts, since _AlignSegment applies the extras by
        // it.
        if (_GetWrapMode() == PLVWRAP_NONE) {
            m.rangeBegin = m.first;
            spaces = m.spaces;
            gaps = m.gaps;
        }
        if (spaces > 0) {
            m.spaceExtra = Div(slack, spaces);
            if (gaps > 0 && std::abs(int64_t{m.spaceExtra}) > q) {
                m.spaceExtra = PlvClampLength32(-q);
                m.gapExtra = Div(slack + q * spaces, gaps);
            }
        } else if (gaps > 0) {
            m.gapExtra = Div(slack, gaps);
        }
    } else if (slack > 0 && shape != nullptr) {
        const uint32_t type = shape->_GetAlignType();
        // Justification widens spaces only, so a line without any in its range stays as it is.
        if (type == kJustify) {
            if (!endsParaLine && m.spacesInRange > 0)
                m.spaceExtra = Div(slack, m.spacesInRange);
        } else if (!ownWidth) {
            if (type == kRight) {
                m.textOffset += slack;
            } else if (type == kCentre) {
                m.textOffset += slack / 2;
            } else if (type == kDistribute && m.spacesInRange + m.gapsInRange != 0) {
                // Spaces and gaps grow by the same amount, and lines that end the paragraph are
                // spread as well.
                m.spaceExtra = Div(slack, m.spacesInRange + m.gapsInRange);
                m.gapExtra = m.spaceExtra;
            }
        }
    }
}
