/*
 * Finds the text line a vertical caret move goes to and the position in it under the probe's
 * column. _SetCellRect has to record the box of the caret's line before a scan with a step of 2 or
 * more either way, because such scans accept only lines that overlap it. _ScanPage stores the
 * caret, probe, mode and step and walks the page; the _OnList and _OnShape callbacks decide which
 * lists and objects are entered, and _OnLine filters and ranks the lines. The winner stays in the
 * m_best fields until _ScanPage hit-tests it for the final position.
 */
#include "engine/select/caret/CPlvUpDownScan.h"

#include <algorithm>
#include <cstdlib>

#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/select/caret/CPlvTopicMoveScan.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvSubList.h"
#include "engine/text/measure/CKwzLineSegBuf.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PLVPOSCTX.h"

namespace {

// Controls hold lists that hold controls; a damaged chain could lead in a circle.
constexpr int kMaxNesting = 64;

bool Encloses(const tagRECT& outer, const tagRECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether the list or one of the lists holding its enclosing controls is a caption.
bool InCaption(const CPlvList* list)
{
    for (int depth = 0; list != nullptr && depth < kMaxNesting; ++depth) {
        if (list->_AsCaption() != nullptr)
            return true;
        CPlvCtrl* holder = list->_GetParentCtrl();
        list = holder != nullptr ? holder->_GetAnchorList() : nullptr;
    }
    return false;
}

// Whether inner lies inside outer: outer itself, or a list of a control standing in it
// (or further in).
bool IsInside(const CPlvList* inner, const CPlvList* outer)
{
    for (int depth = 0; inner != nullptr && depth < kMaxNesting; ++depth) {
        if (inner == outer)
            return true;
        CPlvCtrl* holder = inner->_GetParentCtrl();
        inner = holder != nullptr ? holder->_GetAnchorList() : nullptr;
    }
    return false;
}

// Some segment of the line holds text: not empty, and wide or of a list that wraps its
// lines (mode 2).
bool HoldsText(const CPlvList* list, const CPlvPara* para, const CKwzLineSegBuf* first)
{
    const auto* sub = dynamic_cast<const CPlvSubList*>(list);
    const bool wraps = sub != nullptr && sub->_GetLineWrap() == 2;
    const uint32_t index = para->_GetLineSegIndex(first);
    const uint32_t count = para->_GetLineSegCountOfLine(first);
    for (uint32_t s = 0; s < count; ++s) {
        const CKwzLineSegBuf* seg = para->_GetLineSegBuf(index + s);
        if (seg != nullptr && !seg->_GetEmpty() && (seg->_GetHorzSize() > 0 || wraps))
            return true;
    }
    return false;
}

}  // namespace

// The box spans the whole column width, not just the caret's spot, so the overlap test in _OnLine
// compares columns. Its height is at least 1, also when the caret's line has no segment, which
// keeps the box from being empty.
void CPlvUpDownScan::_SetCellRect(const CPlvCaretPos& caret, const CKwzPoint& pageOrigin)
{
    CPlvListPos drawn;
    caret.m_caretPos._GetVirtualPos(drawn);
    const CKwzPara* para = drawn._GetPara();
    const CKwzLineSegBuf* line = para != nullptr ? para->_GetLineSeg(static_cast<uint32_t>(caret.m_lineNo)) : nullptr;
    const int64_t h = std::max<int64_t>(line != nullptr ? line->_GetTextHeightMin() : 0, 1);
    const int64_t top = caret._GetCaretY();
    tagRECT rect = caret.m_posCtx._TextToAbs(tagRECT{0, top, caret.m_posCtx.m_colWidth, top + h});
    if (!caret._IsVertText())
        rect = tagRECT{rect.left + pageOrigin.x, rect.top + pageOrigin.y, rect.right + pageOrigin.x,
                       rect.bottom + pageOrigin.y};
    m_cellRect = rect;
}

bool CPlvUpDownScan::_ScanPage(IPlvMapView* view, const CPlvCaretPos* caret, uint32_t page, const CKwzPoint& origin,
                               int64_t x, int64_t y, int32_t mode, int32_t step)
{
    CPlvList* top = caret != nullptr ? caret->m_topList : nullptr;
    if (top == nullptr || !_StartListScan(top, page, PLVSCANF_TEXT | PLVSCANF_OBJECTS_ALL, view))
        return false;
    m_caret = caret;
    m_x = x;
    m_y = y;
    m_mode = mode;
    m_step = step;
    m_best._Clear();
    m_taken = false;
    const CPlvList* own = caret->m_caretPos._GetList();
    // Caption lines can be reached only when the caret already stands in a caption, directly or
    // through nested controls. The bit is set or cleared on each scan, so a choice made for an
    // earlier caret does not linger.
    m_scanBits = InCaption(own) ? (m_scanBits & ~kNoCaption) : (m_scanBits | kNoCaption);
    // The result of the walk is read from m_taken, which _OnLine sets when it accepts a line.
    _ScanAt(origin.x, origin.y);
    if (!m_taken && m_mode == PLVUPDOWN_NEAR) {
        // Nothing in the caret's own text: the other text of its topic, the unrolled note
        // below a title or the title above its note.
        m_mode = PLVUPDOWN_COMPANION;
        if (own == top)
            _ScanCompanionList(origin.x, origin.y);
    }
    if (!m_taken)
        return false;
    // Until here m_best names only the start of the winning line; the hit test moves it to the
    // probe's offset. That offset is 64 bits wide and is clamped first, so 3000000000 becomes
    // 2147483647 instead of wrapping to a negative column.
    m_best._HitTestLine(this, m_bestLine, static_cast<int32_t>(std::clamp<int64_t>(m_bestOffset, INT32_MIN, INT32_MAX)),
                        false);
    m_best._SetCharEndAtLine(m_bestLine);
    return true;
}

// PLVUPDOWN_NEAR admits every list while the caret is in a top-level list, but from a nested list
// only that list and those inside it. The default branch serves the companion pass, where the
// caret's own list has already yielded nothing.
bool CPlvUpDownScan::IsCandidateList(const CPlvList* list) const
{
    const CPlvList* own = m_caret->m_caretPos._GetList();
    switch (m_mode) {
        case PLVUPDOWN_ANY: return true;
        case PLVUPDOWN_NEAR: return own == nullptr || own->_IsTopLevelList() || IsInside(list, own);
        case PLVUPDOWN_OWN: return list == own;
        default: return list != own;
    }
}

int CPlvUpDownScan::_OnList(PLVPOSCTX&, CPlvColDes*)
{
    if ((m_scanBits & kNoCaption) != 0 && m_curList != nullptr && m_curList->_AsCaption() != nullptr)
        return PLVSCAN_SKIP;
    return _IsListLocatable(m_curList) ? PLVSCAN_ENTER : PLVSCAN_SKIP;
}

// Only objects treated as characters are decided here; the others keep the base class's handling.
int CPlvUpDownScan::_OnShape(PLVPOSCTX& position, const tagPOINT& point, CPlvShapePlacement* placement)
{
    CPlvShapeObject* object = placement->_GetShapeObject();
    if (!object->_GetTreatAsChar())
        return CPlvDrawScanCtx::_OnShape(position, point, placement);
    return EntersInline(object) ? PLVSCAN_ENTER : PLVSCAN_SKIP;
}

bool CPlvUpDownScan::EntersInline(CPlvShapeObject* object) const
{
    const CPlvList* own = m_caret->m_caretPos._GetList();
    // The object whose text holds the caret is walked whatever its settings: the lines
    // next to the caret's own are found there.
    CPlvCtrl* around = own != nullptr ? own->_GetParentCtrl() : nullptr;
    if (around != nullptr && (around == object || around->_IsChildOf(object)))
        return true;
    const CPlvList* holder = object->_GetAnchorList();
    // Also entered is an object with top-and-bottom wrap when the caret's list is a child of the
    // list the object is anchored in.
    if (object->_GetTextWrap() == PLVSO_WRAP_TOP_BOTTOM && own != nullptr && holder != nullptr &&
        own->_IsChildOf(holder))
        return true;
    const auto* drawing = dynamic_cast<const CPlvGenShapeObject*>(object);
    CPlvShapeComponent* root = drawing != nullptr ? drawing->_GetRootComponent() : nullptr;
    return root != nullptr && !root->_QueryState() && root->_HasText();
}

// Rejected lines return PLVSCAN_ENTER too: turning a line down as a target must not stop the walk
// from reaching the objects in it.
int CPlvUpDownScan::_OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool)
{
    const CKwzLineSegBuf* seg = para != nullptr ? para->_GetLineSeg(line) : nullptr;
    if (seg == nullptr || !IsCandidateList(m_curList) || !_IsLocatable(para, line))
        return PLVSCAN_ENTER;
    const PLVSCANDIST d = _GetLineDistance(position, para, line, m_x, m_y);
    const int64_t h = std::max<int64_t>(seg->_GetTextHeightMin(), 1);
    int64_t dx = d.along;
    const int64_t dy = d.across;
    // Up: only lines wholly above the probe; down: only lines at or below it.
    if ((m_step <= -2 && dy < h) || (m_step >= 2 && dy > 0))
        return PLVSCAN_ENTER;
    if (!HoldsText(m_curList, para, seg))
        return PLVSCAN_ENTER;
    const int64_t width = position.m_colWidth;
    // A probe within the column counts as no sideways distance, so such lines rank by height
    // alone. For a width of 1000, an offset of 400 gives 0 and 1200 gives 201; a probe left of the
    // column keeps its negative offset, -50 staying -50.
    if (dx >= 0)
        dx = dx <= width ? 0 : dx - (width - 1);
    const int64_t top = seg->_GetVertPos();
    const tagRECT rect = position._TextToAbs(tagRECT{0, top, width, top + h});
    if (m_step < -1 || m_step > 1) {
        // Lines of vertical text are stacked sideways, so the extent they share with the caret's
        // line is top to bottom instead of left to right.
        const bool overlap = position.m_vertical
                                 ? PlvIsCollided(rect.top, rect.bottom, m_cellRect.top, m_cellRect.bottom)
                                 : PlvIsCollided(rect.left, rect.right, m_cellRect.left, m_cellRect.right);
        if (!overlap)
            return PLVSCAN_ENTER;
    }
    if (m_taken && !IsBetter(dx, dy, rect))
        return PLVSCAN_ENTER;
    m_taken = true;
    m_bestDx = dx;
    m_bestDy = dy;
    m_bestRect = rect;
    // The adjusted distance ranks the line; the caret goes where the probe stands in it.
    m_bestOffset = d.along;
    m_bestLine = line;
    m_best._Set(m_curList, para, para->_GetLineStart(line));
    return PLVSCAN_ENTER;
}

// Nesting is judged first: a line box inside the best one wins and one around it, or equal to it,
// loses. Then the smaller vertical distance decides before the sideways one, so dy 20 with dx 300
// beats dy 40 with dx 0. A full tie keeps the line found earlier.
bool CPlvUpDownScan::IsBetter(int64_t dx, int64_t dy, const tagRECT& rect) const
{
    if (Encloses(rect, m_bestRect))
        return false;
    if (Encloses(m_bestRect, rect))
        return true;
    const uint64_t ax = static_cast<uint64_t>(std::llabs(dx));
    const uint64_t ay = static_cast<uint64_t>(std::llabs(dy));
    const uint64_t bx = static_cast<uint64_t>(std::llabs(m_bestDx));
    const uint64_t by = static_cast<uint64_t>(std::llabs(m_bestDy));
    return ay != by ? ay < by : ax < bx;
}
