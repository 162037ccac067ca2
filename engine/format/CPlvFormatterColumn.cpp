// One column of a page: its lines from the column's text position, re-broken where they
// changed or moved to a band of other extents, until the next line no longer fits.
#include "engine/format/CPlvFormatter.h"
#include "engine/model/richtext/CPlvParaLineGrid.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"

namespace {

// Shape controls, and the layout kinds of the shapes the column places with its lines:
// all of them, so that shapes positioned by page, margin or paragraph are placed too.
constexpr uint32_t kShapeCh = 11;
constexpr int kLineShapeKind = PLVSHAPEKIND_ANY;

// Whether a line must be broken again: the last line of an unfinished layout, or a line
// from where the paragraph's layout became invalid.
bool NeedsBreaking(const CKwzPara* para, uint32_t line)
{
    if (para->_IsLayoutComplete())
        return false;
    return para->_IsAlignRequired(line) || para->_IsInvalidPos(para->_GetLineStart(line));
}

}  // namespace

bool CPlvFormatter::_IsCellStart(const CKwzPara* para) const
{
    return _IsColType(PLVCOLDEF_TYPE_GRID) && (para->_GetBreak() & PLVPARABREAK_COLUMN) != 0;
}

int CPlvFormatter::_FormatColumn(CKwzPara* stop)
{
    m_lineStatus = PLVLINE_NORMAL;
    m_anchorOverflow = 0;
    m_textHeight = 0;
    CKwzParaPos* current = _GetTextList(1, -1);
    m_colLayout->m_start = *current;
    m_colLayout->m_end = *current;
    m_colLayout->m_nExtent = 0;

    if (_HasShapeList(1) && !_PlaceDeferredShapes(false))
        return PLVPAGE_FAILED;
    auto* para = static_cast<CPlvPara*>(current->_GetPara());
    if (para == nullptr)
        return PLVPAGE_FAILED;
    const bool done = current->_GetPos() == PLVTEXTLIST_PREV_END || para->_IsLastPos(current->_GetPos());
    uint32_t line = done ? 0 : para->_GetLineNo(current->_GetPos());
    while (!done) {
        if (para->_GetLineCount() == 0)
            para->_SetLineCount(1);
        // The shapes treated as characters are measured before the line is broken (one
        // just put in has no size yet); one whose size changed since the line was broken
        // makes the line break again.
        const bool resized = para->_CtrlExist(kShapeCh) && _RefreshInlineShapes(para, line);
        const bool broken = NeedsBreaking(para, line) || resized;
        if (broken) {
            if (!_FormatLine(para, line, false))
                return PLVPAGE_FAILED;
            if (m_lineStatus == PLVLINE_NO_ROOM) {
                current->_Set(para, para->_GetLineStart(line));
                break;
            }
        }
        const bool shapes = para->_CtrlExist(kShapeCh);
        if (shapes) {
            const int code = _PlaceLineShapes(para, line, kLineShapeKind);
            if (code != 0)
                return code;
        }
        const int moved = _RepositionLine(para, line);
        if (moved < 0)
            return PLVPAGE_FAILED;
        if (moved > 0 && !_FormatLine(para, line, true))
            return PLVPAGE_FAILED;
        if (m_lineStatus == PLVLINE_NO_ROOM) {
            current->_Set(para, para->_GetLineStart(line));
            break;
        }

        CPlvParaLineGrid grid;
        grid._Calc(m_list, para, line);
        const int64_t need = int64_t{m_textHeight} + grid.GetPrevSp() + grid.GetHeight();
        bool fits = m_anchorOverflow == 0;
        if (fits && m_balanceLimit > 0)
            fits = m_balanceLimit >= need;
        else if (fits)
            fits = _CheckVertLimit(PlvClampLength32(m_divisionTop + need), true);
        if (!fits) {
            const bool placedSome = int64_t{m_divisionTop} + m_textHeight > 0 || m_lineStatus != PLVLINE_NORMAL;
            const bool noFitStops = (m_requestFlags & PLVREQ_NO_FIT_STOPS) != 0 && m_colIndex == 0;
            const bool canMoveOn = !_IsLastColP() || (stop == nullptr && _MorePagePossible());
            if ((placedSome || noFitStops) && canMoveOn) {
                current->_Set(para, para->_GetLineStart(line));
                if (!placedSome)
                    return PLVPAGE_NO_FIT;
                _WithdrawLineShapes(para, line);
                break;
            }
            // A line that can go nowhere else is placed here, however far it runs.
        }
        if (shapes) {
            const int code = _PlaceLineShapes(para, line, kLineShapeKind);
            if (code != 0)
                return code;
        }

        m_textHeight = PlvClampLength32(int64_t{m_textHeight} + grid.GetPrevSp() + grid.GetHeight());
        m_colLayout->m_nExtent = m_textHeight;
        m_colLayout->m_end._Set(para, para->_GetLineEnd(line));
        if (!para->_NextLine(line)) {
            auto* next = static_cast<CPlvPara*>(para->_GetNext());
            if (next == stop || _GetParaBreakFlags(next) != 0 || _IsCellStart(next)) {
                current->_Set(para, para->_GetCharCount());
                break;
            }
            para = next;
            line = 0;
        }
        m_textHeight =
            PlvClampLength32(int64_t{m_textHeight} + (grid.GetHeightSp() - grid.GetHeight()) + grid.GetNextSp());
        current->_Set(para, para->_GetLineStart(line));
    }
    m_colLayout->m_nExtent = _GetShapeTextLen(m_colLayout->m_nExtent);
    return PLVPAGE_NEXT;
}
