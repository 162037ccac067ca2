/*
 * Finds text places by walking the laid-out lines of one page. The list and object callbacks
 * decide what the walk enters, and the line callback keeps the best line so far in m_found. A scan
 * has to be started with _StartListScan, and given its scope and object, before _FindAnchor or
 * _ScanAt runs. The anchor scan ranks lines by weight and then by distance, the page-text scan by
 * distance alone.
 */
#include "engine/select/pointer/CPlvAnchorScanCtx.h"

#include <cstdlib>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/text/char/PlvWordClass.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/list/CKwzParaList.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PLVPOSCTX.h"

namespace {

// A list nested deeper than this in controls is taken as damaged: it takes no anchors.
constexpr int kMaxAnchorClimb = 64;
// The wrap an object is searched for with: above and below the text.
constexpr uint32_t kSearchWrap = 3;

int64_t Magnitude(int64_t value)
{
    return value < 0 ? -value : value;
}

// The cell where the anchor lands after the found line start p: behind the line's first
// word, i.e. the first control or white space met after at least one cell was passed
// (inline objects excepted), within the segment that holds p. An object control counts
// as passed text when it stands inline.
uint32_t BehindFirstWord(CPlvPara* para, uint32_t p)
{
    const CKwzLineSegBuf* seg = para->_GetLineSegBufWithPos(p);
    const uint32_t end = seg != nullptr ? para->_GetLineSegEnd(seg) : para->_GetCharCount();
    bool passed = false;
    for (uint32_t i = p; i < end && i < para->_GetCharCount();) {
        const uint32_t code = para->_GetChar(i);
        const bool separator = code < 32 || !PlvIsInWord(code);
        // With "ab cd" starting at 40, cells 40 and 41 are passed and the space at 42 is returned.
        // A shape object does not end the word, so the search goes on past it.
        if (passed && separator && code != KWZ_CH_SHAPEOBJ)
            return i;
        if (KwzIsCtrlInMask(code, KWZ_CTRLMASK_OBJECT)) {
            CPlvTextCtrl* ctrl = para->_GetTextCtrl(i);
            passed = ctrl != nullptr && ctrl->_IsInline();
        } else {
            passed = true;
        }
        i += KwzCellGroupSize(code);
    }
    // No separator followed passed text within the line, as when a long word is broken across
    // lines: the line start stands.
    return p;
}

}  // namespace

// Each bit outweighs all lower ones together: a nested horizontal line with every other bit scores
// 0x1E and still loses to a top-level vertical line with none, 0x20. Along and across must come in
// signed, before their magnitudes are taken.
uint8_t CPlvAnchorScanCtx::_GetWeight(bool topLevel, bool vertical, int64_t along, int64_t across, CPlvPara*,
                                      uint32_t line)
{
    uint8_t weight = 0;
    if (topLevel)
        weight |= PLVANCHOR_TOPLEVEL;
    if (!vertical)
        weight |= PLVANCHOR_HORIZONTAL;
    if (along >= 0)
        weight |= PLVANCHOR_AFTER_START;
    if (across >= 0)
        weight |= PLVANCHOR_BELOW_TOP;
    if (line == 0)
        weight |= PLVANCHOR_FIRST_LINE;
    return weight;
}

bool CPlvAnchorScanCtx::_IsAnchorAllowed(const CPlvList* list)
{
    // Top level is tested first, so such a list needs no host ability. A list without an owner
    // control makes the next one null, which ends the climb with false.
    for (int depth = 0; list != nullptr && depth < kMaxAnchorClimb; ++depth) {
        if (list->_IsListAble(KWZ_LISTABLE_TOPLEVEL) != 0)
            return true;
        if (list->_IsListAble(PLVLISTABLE_ANCHORHOST) == 0)
            return false;
        CPlvCtrl* owner = list->_GetBaseCtrl();
        list = owner != nullptr ? owner->_GetAnchorList() : nullptr;
    }
    return false;
}

// Without a scope list, the current list must be locatable and pass the anchor climb. With one,
// other top-level lists are entered only as the way to it; _OnLine passes over their lines.
int CPlvAnchorScanCtx::_OnList(PLVPOSCTX&, CPlvColDes*)
{
    if (m_scopeList == nullptr)
        return _IsLocatable() && _IsAnchorAllowed(m_curList) ? PLVSCAN_ENTER : PLVSCAN_SKIP;
    return m_curList == m_scopeList || (m_curList != nullptr && m_curList->_IsTopLevelList()) ? PLVSCAN_ENTER
                                                                                              : PLVSCAN_SKIP;
}

int CPlvAnchorScanCtx::_OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool)
{
    if (m_scopeList != nullptr && m_curList != m_scopeList)
        return PLVSCAN_SKIP;
    if (!_IsLocatable(para, line))
        return PLVSCAN_ENTER;
    const PLVSCANDIST d = _GetLineDistance(position, para, line, m_condX, m_condY);
    const bool topLevel = m_curList != nullptr && m_curList->_IsTopLevelList();
    const uint8_t weight = _GetWeight(topLevel, position.m_vertical, d.along, d.across, para, line);
    const int64_t along = Magnitude(d.along);
    const int64_t across = Magnitude(d.across);
    // The first candidate is taken without comparing, so best values from an earlier run have no
    // effect. After it a larger weight wins at any distance; equal weights compare along, then
    // across, and a full tie goes to the later line.
    if (!m_found._IsNull()) {
        if (weight != m_bestWeight) {
            if (weight < m_bestWeight)
                return PLVSCAN_ENTER;
        } else if (m_bestAlong < along || (m_bestAlong == along && m_bestAcross < across)) {
            return PLVSCAN_ENTER;
        }
    }
    m_bestAlong = along;
    m_bestAcross = across;
    m_bestWeight = weight;
    m_found._Set(m_curList, para, para->_GetLineStart(line));
    return PLVSCAN_ENTER;
}

int CPlvAnchorScanCtx::_OnShape(PLVPOSCTX&, const tagPOINT&, CPlvShapePlacement* placement)
{
    return placement != nullptr && placement->_GetShapeObject() == m_anchored ? PLVSCAN_SKIP : PLVSCAN_ENTER;
}

bool CPlvAnchorScanCtx::_FindAnchor(int64_t x, int64_t y)
{
    _InitCondition(x, y);
    m_found._Clear();
    if (!_ScanAt(0, 0) || m_found._IsNull())
        return false;
    auto* para = static_cast<CPlvPara*>(m_found._GetPara());
    const uint32_t p = m_found._GetPos();
    const uint32_t first = m_found._GetCaretBegin(false);
    // A line starting at or before the first caret place is anchored at that place; only later
    // starts move behind the first word. With the first place at 16, a start of 0 gives 16, while
    // a start of 40 before "ab cd" gives 42.
    m_found._Set(m_found._GetList(), para, p <= first ? first : BehindFirstWord(para, p));
    m_found._AdjustCaretPos(false);
    return true;
}

int CPlvPageTextScanCtx::_OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool)
{
    const PLVSCANDIST d = _GetLineDistance(position, para, line, 0, 0);
    const int64_t along = Magnitude(d.along);
    const int64_t across = Magnitude(d.across);
    if (m_found._IsNull() || across < m_bestAcross || (across == m_bestAcross && along <= m_bestAlong)) {
        m_bestAlong = along;
        m_bestAcross = across;
        m_found._Set(m_curList, para, para->_GetLineStart(line));
    }
    return PLVSCAN_ENTER;
}

bool PlvListPosFindAnchorPos(CPlvListPos& pos, CPlvList* list, uint32_t page, int64_t x, int64_t y)
{
    // The nearest list, this one included, that places its text on the spot or is top level.
    CPlvList* host = list != nullptr ? list->_GetListAble(KWZ_LISTABLE_ONSPOT | KWZ_LISTABLE_TOPLEVEL, 0) : nullptr;
    CPlvAnchorScanCtx scan;
    if (!scan._StartListScan(host, page, PLVSCANF_OBJECTS_ALL, nullptr) || !scan._FindAnchor(x, y))
        return false;
    pos = scan._GetFoundPos();
    return true;
}

bool PlvListPosFindShapeAnchorPos(CPlvListPos& pos, IPlvMarker* marker, CPlvShapeObject* object, uint32_t page,
                                  int64_t x, int64_t y)
{
    CPlvList* list = marker != nullptr ? marker->_GetTopLevelList() : nullptr;
    if (list == nullptr)
        return false;
    // An object that wraps text would push the lines it is dropped on aside; the search
    // treats it as wrapping above and below, leaving the sheet as it was.
    const bool rewrap = object != nullptr && !object->_GetTreatAsChar() && !object->_IsNoWrap();
    IPlvSheetMap* sheet = list->_GetSheet();
    const int8_t modified = sheet != nullptr ? sheet->IsModified() : 0;
    const uint32_t wrap = object != nullptr ? object->_GetTextWrap() : 0;
    if (rewrap) {
        object->_InvalidatePlacement(nullptr, 0, nullptr);
        object->_SetTextWrap(kSearchWrap);
    }
    CPlvAnchorScanCtx scan;
    // The result is kept instead of returned at once, so the object's own wrap is put back after a
    // failed search as well.
    bool found = false;
    if (scan._StartListScan(list, page, PLVSCANF_OBJECTS_ALL, nullptr)) {
        // A local object is searched for only in the list that holds its anchor; for others the
        // scope is null and _IsAnchorAllowed decides list by list.
        scan._SetScopeList(object != nullptr && object->_IsLocal() ? object->_GetAnchorList() : nullptr);
        scan._SetAnchoredObject(object);
        found = scan._FindAnchor(x, y);
        if (found)
            pos = scan._GetFoundPos();
    }
    if (rewrap) {
        if (sheet != nullptr)
            sheet->SetModified(modified);
        object->_InvalidatePlacement(nullptr, 0, nullptr);
        object->_SetTextWrap(wrap);
    }
    return found;
}

bool PlvListPosSetPageTextPos(CPlvListPos& pos, uint32_t page, bool force)
{
    CPlvList* top = pos._GetList() != nullptr ? pos._GetList()->_GetTopLevelList() : nullptr;
    const CPlvColDes* des = top != nullptr && page < top->_GetColDesCount() ? top->_GetColDes(page) : nullptr;
    if (des == nullptr || des->_GetDivCount() == 0 || des->_GetColCount(0) == 0)
        return false;
    const PLVCOLLO& column = des->_GetColLayout(0, 0);
    if (column.m_start._GetPara() == nullptr)
        return false;
    // pos is written before the fallback runs, so when the scan below fails it stays at the column
    // start, not at its old place.
    pos._Set(top, column.m_start._GetPara(), column.m_start._GetPos());
    // A column from 12 to 12 in one paragraph is empty; one that ends in another paragraph is not.
    const bool empty =
        column.m_start._GetPara() == column.m_end._GetPara() && column.m_start._GetPos() >= column.m_end._GetPos();
    if (force || !(pos._IsLastPos() || empty))
        return true;
    CPlvPageTextScanCtx scan;
    if (!scan._StartListScan(top, page, PLVSCANF_OBJECTS_ALL, nullptr) || !scan._ScanAt(0, 0) ||
        scan._GetFoundPos()._IsNull())
        return false;
    pos = scan._GetFoundPos();
    return true;
}
