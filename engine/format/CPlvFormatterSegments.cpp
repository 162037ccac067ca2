// Where on the page a line may hold text: the column less the paragraph's margins, cut
// around the floating shapes placed on the page, and moved below obstacles that leave no
// room.
#include <algorithm>

#include "engine/format/CPlvFormatter.h"
#include "engine/model/richtext/CPlvParaLineGrid.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"

namespace {

// A line is never narrower than this, however narrow its column.
constexpr int32_t kMinLineWidth = 300;

// Whether the group at the index counts as content: characters, controls that carry
// no object, and object controls that stand for a character.
bool CountsAsContent(const CPlvPara* para, uint32_t index)
{
    const uint32_t ch = para->_GetChar(index);
    if (!KwzIsCtrlInMask(ch, KWZ_CTRLMASK_OBJECT))
        return true;
    auto* ctrl = dynamic_cast<CPlvTextCtrl*>(para->_GetCtrl(index));
    return ctrl != nullptr && ctrl->_IsInline();
}

}  // namespace

// Scans group by group and answers true on reaching the paragraph's end without meeting content or
// another shape object. A scan that finds no end gives false, as does a null argument. A shape
// that both flows with the text and allows overlap is turned down before the scan.
bool PlvIsParaShapeOnly(const CPlvList*, const CPlvPara* para, const CPlvShapeObject* shape)
{
    if (para == nullptr || shape == nullptr || shape->_GetVertRelTo() != PLVSO_VREL_PARA ||
        (shape->_GetFlowWithText() && shape->_GetAllowOverlap()))
        return false;
    for (uint32_t p = 0; p < para->_GetCharCount(); p = para->_GetNextPos(p)) {
        if (para->_IsEndPos(p))
            return true;
        const uint32_t ch = para->_GetChar(p);
        if (!KwzIsCtrlInMask(ch, KWZ_CTRLMASK_OBJECT))
            return false;
        if (ch == KWZ_CH_SHAPEOBJ && para->_GetCtrl(p) != shape)
            return false;
        if (ch != KWZ_CH_SHAPEOBJ && CountsAsContent(para, p))
            return false;
    }
    return false;
}

// The sums are made in 64 bits and clamped afterwards, so large margins cannot overflow. The
// minimum width is won by moving the right edge, which may then pass the column's end: in a column
// of 0 to 1000 with margins of 500 and 400, the edges 500 and 600 become 500 and 800.
void CPlvFormatter::_GetTextEdges(const CPlvPara* para, int32_t* left, int32_t* right) const
{
    const CPlvParaShape* shape = para->_GetParaShape();
    const int64_t leftMargin = shape != nullptr ? shape->_GetValueURCLeftMargin(m_list) : 0;
    const int64_t rightMargin = shape != nullptr ? shape->_GetValueURCRightMargin(m_list) : 0;
    *left = PlvClampLength32(int64_t{m_colBegin} + leftMargin);
    *right = PlvClampLength32(int64_t{m_colEnd} - rightMargin);
    if (int64_t{*right} - *left < kMinLineWidth)
        *right = PlvClampLength32(int64_t{*left} + kMinLineWidth);
}

// Tries a band of the given height at y, lets the floating shapes cut it, and moves y down while
// the result is not usable. m_nextObstacleEnd carries state between calls: -1 starts at the text
// height, another value resumes below the obstacle found last. A return of true with
// PLVLINE_NO_ROOM leaves m_textHeight and m_nextObstacleEnd as they were.
bool CPlvFormatter::_CalcLineSegments(CPlvPara* para, uint32_t line, int32_t height)
{
    const CPlvParaShape* shape = para->_GetParaShape();
    int32_t left;
    int32_t right;
    _GetTextEdges(para, &left, &right);
    const int32_t spaceBefore = line == 0 && shape != nullptr ? shape->_GetValueURCPrevSpacing(m_list) : 0;

    int64_t y;
    int32_t prevWidest;
    bool candidate = false;
    if (m_nextObstacleEnd == -1) {
        y = int64_t{m_divisionTop} + m_textHeight + spaceBefore;
        prevWidest = 0;
        candidate =
            line == 0 && para->_CtrlExist(KWZ_CH_SHAPEOBJ) && (shape == nullptr || !shape->_HasHeading(m_list, para));
    } else {
        // The earlier widest extent has to be read before _Init refills the table. A narrower band
        // is then passed over as long as an obstacle end is left to try.
        y = m_nextObstacleEnd;
        prevWidest = m_segTbl._GetMax();
    }
    const bool vertical = m_vertText != 0;
    int64_t lowest = -1;
    for (;;) {
        const int32_t top = PlvClampLength32(y);
        if (!m_segTbl._Init(top, PlvClampLength32(int64_t{top} + height), left, right))
            return false;
        m_lineStatus = PLVLINE_NORMAL;
        lowest = -1;
        bool retry = false;
        bool finished = false;
        CPlvShapePlacement* cursor = m_shapeHolder != nullptr ? m_shapeHolder->_EnumObject() : nullptr;
        while (CPlvShapePlacement* placement = cursor != nullptr ? CPlvShapeHolder::_NextObject(cursor) : nullptr) {
            CPlvShapeObject* object = placement->_GetShapeObject();
            if (object == nullptr || object->_GetTreatAsChar() || object->_IsNoWrap())
                continue;
            int32_t end = -1;
            int kind = m_lineStatus;
            if (!object->_ApplyTextWrap(vertical, placement, m_segTbl, &end, &kind))
                return false;
            m_lineStatus = kind;
            // Keeps the smallest end, the nearest place where room may open up: ends of 900 and
            // 700 give 700, and a retry starts there.
            if (m_lineStatus != PLVLINE_NO_ROOM && end != -1 && (lowest == -1 || end < lowest))
                lowest = end;
            if (!m_segTbl._IsEmpty())
                continue;
            // The paragraph's own shape has used up the band and there is no text to move below
            // it, so the line stays here instead of being pushed down by the shape it anchors.
            if (candidate && PlvIsParaShapeOnly(m_list, para, object)) {
                if (m_lineStatus != PLVLINE_NORMAL)
                    m_lineStatus = PLVLINE_CUT;
                m_segTbl._Clear();
                finished = true;
            } else if (m_lineStatus == PLVLINE_NO_ROOM) {
                return true;
            } else {
                retry = true;
            }
            break;
        }
        if (!finished && !retry) {
            m_segTbl._Pack();
            retry = m_segTbl._GetMax() < prevWidest && lowest != -1;
        }
        if (!retry)
            break;
        // Trying again where no obstacle ends (a column too narrow to count as room, or a
        // shape that named no end) would meet the same band for ever: the line takes one
        // extent of width 0 here, and the next line starts below it.
        if (lowest == -1 || lowest <= y) {
            m_segTbl._Clear();
            m_lineStatus = PLVLINE_CUT;
            lowest = -1;
            break;
        }
        y = lowest;
    }
    // Takes back what was added to y, so that a downward move remains in the text height: with a
    // division top of 300 and spacing of 200, a y of 2100 gives 1600.
    m_textHeight = PlvClampLength32(y - spaceBefore - m_divisionTop);
    for (int32_t i = 0; i < m_segTbl._GetCount(); ++i) {
        KWZLINESEG& seg = m_segTbl._Get(i);
        seg.m_start = PlvClampLength32(int64_t{seg.m_start} - m_colBegin);
        seg.m_end = PlvClampLength32(int64_t{seg.m_end} - m_colBegin);
    }
    m_nextObstacleEnd = PlvClampLength32(lowest);
    return true;
}

// Needs the table as _CalcLineSegments leaves it, with extents relative to the column's beginning
// like the stored segments.
bool CPlvFormatter::_IsLineSegChanged(const CPlvPara* para, uint32_t line) const
{
    const CPlvLineSegBuf* first = para->_GetLineSeg(line);
    if (first == nullptr)
        return true;
    if (first->_GetEmpty() && first->_GetLineBegin() && m_segTbl._GetCount() == 1)
        return true;
    const uint32_t count = para->_GetLineSegCountOfLine(first);
    if (count != static_cast<uint32_t>(m_segTbl._GetCount()))
        return true;
    const uint32_t index = para->_GetLineSegIndex(first);
    for (uint32_t i = 0; i < count; ++i) {
        const CPlvLineSegBuf* seg = para->_GetLineSegBuf(index + i);
        const KWZLINESEG& free = m_segTbl._Get(static_cast<int32_t>(i));
        if (seg->_GetHorzPos() != free.m_start || seg->_GetHorzSize() != free._GetWidth())
            return true;
    }
    return false;
}

// Keeps the line's text and moves its segments vertically if the extents still match. It returns 1
// when the line has no segments or its extents differ, -1 on failure and 0 otherwise. 0 also
// covers PLVLINE_NO_ROOM, where nothing was moved, so m_lineStatus tells the two apart.
int CPlvFormatter::_RepositionLine(CPlvPara* para, uint32_t line)
{
    CPlvLineSegBuf* first = para->_GetLineSeg(line);
    if (first == nullptr)
        return 1;
    // Clears what an earlier line left, so that the search starts at m_textHeight and not below an
    // old obstacle.
    m_nextObstacleEnd = -1;
    // A failed computation leaves the table as it was: the line's old extents would be
    // taken for valid ones, so the failure goes to the page instead.
    if (!_CalcLineSegments(para, line, first->_GetVertSize()))
        return -1;
    if (m_lineStatus == PLVLINE_NO_ROOM)
        return 0;
    if (_IsLineSegChanged(para, line))
        return 1;
    int32_t baseline = 0;
    int32_t spacing = 0;
    int32_t upper = 0;
    int32_t lower = 0;
    para->_CalcLineHeight(m_list, line, &baseline, &spacing, &upper, &lower);
    CPlvParaLineGrid grid;
    grid._Calc(m_list, para, line);
    // Read after _CalcLineSegments, which may have raised m_textHeight. With a text height of
    // 1000, spacing of 200, an upper extent of 50 and the rest 0, the segments get 1250, counted
    // from the division's top.
    const int32_t top =
        PlvClampLength32(int64_t{m_extraMargin} + m_textHeight + grid.GetPrevSp() + grid.GetLineMgn() + upper);
    const uint32_t index = para->_GetLineSegIndex(first);
    const uint32_t count = para->_GetLineSegCountOfLine(first);
    for (uint32_t i = 0; i < count; ++i) {
        CPlvLineSegBuf* seg = para->_GetLineSegBuf(index + i);
        seg->_SetVertPos(top);
        seg->_SetExtendUpper(upper);
        seg->_SetExtendLower(lower);
    }
    return 0;
}
