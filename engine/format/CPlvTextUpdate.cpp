#include "engine/format/CPlvTextUpdate.h"

#include <algorithm>

#include "engine/format/CPlvTopicTextBoxUpdate.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/shell/PlvEngineUpdate.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvSubList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/list/CPlvUserPgnCtx.h"
#include "engine/text/list/PlvPageOfPos.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"

namespace {

// The list flag that keeps a segment's full width and the paragraph's margins out of
// automatic widths.
constexpr uint16_t kListOwnWidth = 0x100;

IPlvViewContainer* ViewsOf(IPlvSheetMap* sheet)
{
    IPlvViewContainer* views = sheet != nullptr ? sheet->GetViewContainer() : nullptr;
    return views != nullptr && views->GetViewCount() > 0 ? views : nullptr;
}

// The topic's text box or note whose text the list is; null for any other owner.
CPlvSoma* OwnerItemOf(const CPlvList* list)
{
    auto* item = dynamic_cast<CPlvSoma*>(list->_GetBaseCtrl());
    if (item == nullptr || item->_GetParentNeuron() == nullptr)
        return nullptr;
    const uint32_t id = item->_GetCtrlID();
    return id == PLVCTRLID_TEXTBOX || id == PLVCTRLID_NOTE ? item : nullptr;
}

}  // namespace

CPlvTextUpdate::CPlvTextUpdate(const CPlvListPos& pos, uint32_t deleted, uint32_t inserted)
{
    _SetRange(pos, deleted, inserted);
}

CPlvTextUpdate::~CPlvTextUpdate() = default;

void CPlvTextUpdate::_SetRange(const CPlvListPos& pos, uint32_t deleted, uint32_t inserted)
{
    m_pos = pos;
    _SetList(pos._GetList());
    _SetNerve(m_list != nullptr ? m_list->_GetTopLevelNerve() : nullptr);
    m_para = dynamic_cast<CPlvPara*>(pos._GetPara());
    m_deleted = deleted;
    m_inserted = inserted;
    m_editStart = pos._GetPos();
    m_editEnd = m_editStart + std::max(deleted, inserted);
    m_colDesIndex = -1;
    m_updateFlags = 0;
    m_view = nullptr;
    m_userPgnCtx = nullptr;
    m_ownerItem = nullptr;
    m_ownerPgnCtx.reset();
}

bool CPlvTextUpdate::_Prepare(IPlvMapView* view)
{
    m_view = view;
    m_updateFlags |= kFullFormatting;
    if (m_list == nullptr || m_para == nullptr)
        return false;
    m_sheet = m_list->_GetSheet();
    if (m_para->_IsLayoutComplete()) {
        int32_t division = 0;
        int32_t column = 0;
        m_colDesIndex = PlvFindPageOfPos(m_list, CKwzParaPos(m_para, m_editStart), &division, &column);
        m_editLineStart = m_para->_GetRelayoutStart(m_editStart, m_editLine);
    }
    if (m_colDesIndex < 0 || ViewsOf(m_sheet) == nullptr || !m_para->_IsLayoutComplete() || !_BindColumn())
        return true;
    // A picture deleted with the text leaves its page's shapes with the page's layout.
    if (_HasShapeIn(m_editStart, m_editStart + m_deleted))
        return true;
    if (m_deleted > 0) {
        _InvalidateTextRange(m_editStart, m_editStart + m_deleted);
        if (_HasRaisedChar(m_editStart, m_editStart + m_deleted))
            m_updateFlags |= kCharOffset;
    }
    m_updateFlags &= static_cast<uint8_t>(~kFullFormatting);
    return true;
}

bool CPlvTextUpdate::_BindColumn()
{
    // A topic's title or note is re-broken on the paper and within the limits its owner
    // lays it out with. Other lists that their owner lays out (captions, the texts of
    // signs and shapes) and paragraphs that anchor floating shapes are laid out whole:
    // the update knows neither those owners' limits nor where the shapes go.
    m_ownerItem = OwnerItemOf(m_list);
    if (m_ownerItem != nullptr) {
        m_ownerPgnCtx = m_list->_MakeOwnerPgnCtx();
        if (m_ownerPgnCtx == nullptr)
            return false;
        m_ownerPgnCtx->_SetValidateCtx(this);
        m_userPgnCtx = m_ownerPgnCtx.get();
    } else if (m_list->_IsListAble(PLVLISTABLE_PAGINATED) == 0 || m_list->_IsListAble(PLVLISTABLE_NOTE) != 0) {
        return false;
    }
    if (_ShapesNeedFullLayout())
        return false;
    if (CPlvRootNerve* root = m_list->_GetRootNerve())
        root->_UpdateLinkIfDirty();
    _InitSession(m_nerve, m_list);
    _InitSection(m_para);
    // Parallel columns move their rows together: laid out whole.
    if (m_colDef != nullptr && m_colDef->_IsType(PLVCOLDEF_TYPE_GRID))
        return false;
    int32_t division = 0;
    int32_t column = 0;
    const int32_t page = PlvFindPageOfPos(m_list, CKwzParaPos(m_para, m_editLineStart), &division, &column);
    if (page < 0)
        return false;
    m_pageIndex = static_cast<uint32_t>(page);
    m_divIndex = static_cast<uint32_t>(division);
    m_colDes = m_list->_GetColDes(m_pageIndex);
    if (!_InitPageSize())
        return false;
    _SetColumn(static_cast<uint32_t>(column));
    // The paragraph must end in this column: text running on into the next one would
    // move between columns.
    const CKwzParaPos& end = m_colLayout->m_end;
    return end._GetPara() != m_para || m_para->_IsLastPos(end._GetPos());
}

void CPlvTextUpdate::_Update(bool succeeded)
{
    if (m_list == nullptr || m_para == nullptr)
        return;
    if (!succeeded || _ShapesNeedFullLayout())
        m_updateFlags |= kFullFormatting;
    if (_IsFullFormatting()) {
        m_pos._InvalidatePos(nullptr, true);
        return;
    }
    const uint32_t count = m_para->_GetCharCount();
    const uint32_t oldCount = count + m_deleted - m_inserted;
    _KeepPageRecords(oldCount);

    m_widthCtx._Clear();
    m_textPos = m_editLineStart;
    m_lineIndex = m_editLine;
    m_lineEndEstimate = count;
    m_segIndex = m_para->_GetLineSegIdx(m_editLine);
    m_oldLineStart = kNoPos;
    const uint32_t firstSeg = m_segIndex;
    bool changed = false;
    uint32_t changedBegin = 0;
    uint32_t changedEnd = 0;
    while (m_textPos < count) {
        const uint32_t lineStart = m_textPos;
        const int answer = _UpdateLine();
        if (answer == PLVUPDATE_LINE_FULL) {
            m_para->_SetInvalidPos(m_editLineStart);
            m_para->_SetLineCount(m_editLine + 1);
            m_para->_SetLineSegCount(firstSeg);
            if (m_ownerItem != nullptr)
                m_ownerItem->_SetHasInvalidSize(true);
            m_list->_InvalidateFrom(m_para, m_editLineStart, nullptr, false, true);
            m_updateFlags |= kFullFormatting;
            m_widthCtx._Clear();
            return;
        }
        if (answer == PLVUPDATE_LINE_CHANGED) {
            if (!changed)
                changedBegin = lineStart;
            changed = true;
            changedEnd = m_textPos;
        } else if (lineStart >= m_editStart) {
            // A line past the change that breaks as before ends where it ended: every
            // line after it starts, and breaks, as before.
            break;
        }
    }
    m_widthCtx._Clear();
    if (!changed || _ResizeOwner())
        return;
    _InvalidateTextRange(changedBegin, changedEnd);
    if (m_sheet != nullptr)
        m_sheet->SetModified(1);
    PlvEngineOnUpdate(CPlvUpdateCtx(m_list, PLV_UPDATE_LINES, 0));
}

bool CPlvTextUpdate::_ResizeOwner()
{
    // Only automatic widths follow the text; the extent is final once every changed
    // line is re-broken, so it is measured once, after them.
    if (m_ownerItem == nullptr || _GetListWrapMode() != PLVWRAP_AUTO)
        return false;
    CPlvTopicTextBoxUpdate box(m_ownerItem);
    box._CheckDefer();
    if (!box._Resize(m_list, m_para, true))
        return false;
    m_ownerItem->_SetHasInvalidSize(true);
    if (m_nerve != nullptr)
        m_nerve->_ClearSuspendedMapping(0);
    m_list->_InvalidateColDes(static_cast<uint32_t>(m_colDesIndex), nullptr, true);
    m_updateFlags |= kFullFormatting;
    _InvalidateTopic(m_ownerItem);
    return true;
}

int CPlvTextUpdate::_UpdateLine()
{
    CPlvPara* para = m_para;
    const uint32_t line = m_lineIndex;
    _SetFlag(PLVALIGN_EDIT_UPDATE, true);
    _SetFlag(PLVALIGN_HEADING_USED, false);
    _SetWrapMode(_GetListWrapMode());
    m_gridPitch = 0;
    m_extendUpper = 0;
    m_extendLower = 0;
    const bool wasLast = para->_IsLastLine(line);
    const uint32_t start = m_textPos;
    const uint32_t first = m_segIndex;
    auto* head = static_cast<CPlvLineSegBuf*>(para->_GetLineSegBuf(first));
    // A paragraph emptied by an edit is laid out without segments, and then holds none
    // for its line; a line before the last needs the next line's segment for its end.
    // Without them the paragraph is laid out again.
    if (head == nullptr)
        return PLVUPDATE_LINE_FULL;
    const uint32_t n = para->_GetLineSegCountOfLine(head);
    if (!wasLast && para->_GetLineSegBuf(first + n) == nullptr)
        return PLVUPDATE_LINE_FULL;
    // The line before may have moved this line's start already: the start it had comes
    // from there.
    const uint32_t oldStart = m_oldLineStart != kNoPos ? m_oldLineStart : head->_GetTextPos();
    m_oldLineStart = kNoPos;
    const uint32_t oldEnd = wasLast ? para->_GetCharCount() : para->_GetLineSegBuf(first + n)->_GetTextPos();
    if (!_IsWholeBand(first, n))
        return PLVUPDATE_LINE_FULL;

    // One segment over the whole band.
    const CPlvLineSegBuf before = *head;
    head->_Clear();
    head->_SetLineBegin(before._GetLineBegin());
    head->_SetLineEnd(before._GetLineEnd());
    head->_SetTextPos(m_textPos);
    if (_GetWrapMode() == PLVWRAP_AUTO && !_HasListFlag(kListOwnWidth))
        head->_SetHorzSize(0);
    if (m_textPos >= m_lineEndEstimate)
        head->_SetEmpty(true);
    else
        _FormatSegment(head, true);
    if (head->_GetEmpty() || para->_IsLastPos(m_textPos) != wasLast)
        return PLVUPDATE_LINE_FULL;
    // A shape passed on to the next line, or taken back from it, is placed by a full
    // layout with that line.
    if (m_textPos != oldEnd && _HasShapeIn(std::min(m_textPos, oldEnd), std::max(m_textPos, oldEnd)))
        return PLVUPDATE_LINE_FULL;
    // The next line starts where this one now ends, so that the alignment and the
    // heights below measure this line's own cells.
    if (!wasLast) {
        m_oldLineStart = oldEnd;
        para->_GetLineSegBuf(first + n)->_SetTextPos(m_textPos);
    }
    int32_t offset = head->_GetTextOffset();
    if (_AlignSegment(m_list, para, head, &offset))
        head->_SetTextOffset(offset);
    bool changed = head->_IsChanged(before);
    if (_InModifiedArea(oldStart, oldEnd) || oldStart != head->_GetTextPos() || m_textPos != oldEnd) {
        if (_HasCharOffset())
            return PLVUPDATE_LINE_FULL;
        changed = true;
    }

    int32_t baseline = 0;
    int32_t spacing = 0;
    int32_t upper = 0;
    int32_t lower = 0;
    const int32_t textHeight = para->_CalcLineHeight(m_list, line, &baseline, &spacing, &upper, &lower);
    if (textHeight != head->_GetTextHeight() || spacing != head->_GetSpacing() || upper != head->_GetExtendUpper() ||
        lower != head->_GetExtendLower())
        return PLVUPDATE_LINE_FULL;
    const int32_t oldBaseline = head->_GetBaseLine();
    if (baseline != oldBaseline) {
        head->_SetBaseLine(baseline);
        changed = true;
    }
    if (!_MoveInlineShapes(start, baseline - int64_t{oldBaseline}))
        return PLVUPDATE_LINE_FULL;
    ++m_lineIndex;
    m_segIndex = first + n;
    return changed ? PLVUPDATE_LINE_CHANGED : PLVUPDATE_LINE_SAME;
}

bool CPlvTextUpdate::_ShapesNeedFullLayout() const
{
    if (!m_para->_CtrlExist(KWZ_CH_SHAPEOBJ))
        return false;
    uint32_t shapes = 0;
    bool content = false;
    for (uint32_t i = 0; !m_para->_IsLastPos(i); i = m_para->_GetNextPos(i)) {
        const uint32_t ch = m_para->_GetChar(i);
        if (ch == KWZ_CH_SHAPEOBJ) {
            const auto* object = dynamic_cast<const CPlvShapeObject*>(m_para->_GetCtrl(i));
            if (object == nullptr || !object->_GetTreatAsChar())
                return true;
            ++shapes;
        } else if (ch >= 32 || !KwzIsCtrlInMask(ch, KWZ_CTRLMASK_OBJECT)) {
            content = true;
        }
    }
    // A shape alone in its paragraph gives the line its height and place.
    return shapes == 1 && !content;
}

bool CPlvTextUpdate::_HasShapeIn(uint32_t begin, uint32_t end) const
{
    if (!m_para->_CtrlExist(KWZ_CH_SHAPEOBJ))
        return false;
    end = std::min(end, m_para->_GetCharCount());
    for (uint32_t i = begin; i < end; i = m_para->_GetNextPos(i))
        if (m_para->_GetChar(i) == KWZ_CH_SHAPEOBJ)
            return true;
    return false;
}

bool CPlvTextUpdate::_MoveInlineShapes(uint32_t start, int64_t baselineShift) const
{
    if (!m_para->_CtrlExist(KWZ_CH_SHAPEOBJ))
        return true;
    for (uint32_t i = start; i < m_textPos; i = m_para->_GetNextPos(i)) {
        if (m_para->_GetChar(i) != KWZ_CH_SHAPEOBJ)
            continue;
        auto* object = dynamic_cast<CPlvShapeObject*>(m_para->_GetCtrl(i));
        CPlvShapePlacement* placement =
            object != nullptr && object->_GetPlacementCount() > 0 ? object->_GetPlacementAt(0) : nullptr;
        // A shape the edit put in has neither size nor place yet.
        if (placement == nullptr || placement->_GetPageShown() != m_pageIndex)
            return false;
        int64_t x = 0;
        _GetInlineHorzPos(m_para, m_lineIndex, i, &x);
        placement->_SetHorzPos(PlvClampLength32(x));
        placement->_SetVertPos(PlvClampLength32(placement->_GetVertPos() + baselineShift));
    }
    return true;
}

bool CPlvTextUpdate::_IsWholeBand(uint32_t first, uint32_t n) const
{
    if (n != 1)
        return false;
    int32_t left;
    int32_t right;
    _GetTextEdges(m_para, &left, &right);
    const CKwzLineSegBuf* seg = m_para->_GetLineSegBuf(first);
    if (seg->_GetHorzPos() != left)
        return false;
    return (_GetWrapMode() == PLVWRAP_AUTO && !_HasListFlag(kListOwnWidth)) ||
           int64_t{seg->_GetHorzSize()} == int64_t{right} - left;
}

bool CPlvTextUpdate::_HasCharOffset()
{
    if ((m_updateFlags & kInsertScanned) == 0) {
        m_updateFlags |= kInsertScanned;
        if (m_inserted > 0 && _HasRaisedChar(m_editStart, m_editStart + m_inserted))
            m_updateFlags |= kCharOffset;
    }
    return (m_updateFlags & kCharOffset) != 0;
}

bool CPlvTextUpdate::_HasRaisedChar(uint32_t begin, uint32_t end) const
{
    end = std::min(end, m_para->_GetCharCount());
    for (uint32_t i = begin; i < end; i = m_para->_GetNextPos(i)) {
        const CPlvCharShape* shape = m_para->_GetCharShape(i);
        if (shape != nullptr && (shape->_GetSuperscript() != 0 || shape->_GetSubscript() != 0))
            return true;
    }
    return false;
}

void CPlvTextUpdate::_KeepPageRecords(uint32_t oldCount)
{
    const uint32_t count = m_para->_GetCharCount();
    if (count == oldCount)
        return;
    auto follow = [&](CKwzParaPos& pos) {
        if (pos._GetPara() == m_para && pos._GetPos() == oldCount)
            pos._Set(m_para, count);
    };
    follow(m_colLayout->m_end);
    // The columns after this one that take up the text at the paragraph's end, on this
    // page and the next ones, until one starts elsewhere.
    uint32_t division = m_divIndex;
    uint32_t column = m_colIndex + 1;
    for (uint32_t page = m_pageIndex; page < m_list->_GetColDesCount(); ++page, division = 0, column = 0) {
        CPlvColDes* des = m_list->_GetColDes(page);
        for (; division < des->_GetDivCount(); ++division, column = 0) {
            for (; column < des->_GetColCount(division); ++column) {
                PLVCOLLO& layout = des->_GetColLayoutAt(division, column);
                if (layout.m_start._GetPara() != m_para)
                    return;
                follow(layout.m_start);
                follow(layout.m_end);
            }
        }
    }
}

void CPlvTextUpdate::_InvalidateTextRange(uint32_t begin, uint32_t end) const
{
    IPlvViewContainer* views = ViewsOf(m_sheet);
    if (views == nullptr)
        return;
    const CPlvListPos from(m_list, m_para, begin);
    const CPlvListPos to(m_list, m_para, end);
    int32_t cursor = views->HasView();
    while (IPlvMapView* view = views->GetNextView(cursor))
        view->_InvalidateTextRange(0, from, to);
}

void CPlvTextUpdate::_InvalidateTopic(CPlvSoma* item) const
{
    if (m_view != nullptr) {
        m_view->_InvalidateSoma(item);
        return;
    }
    IPlvViewContainer* views = ViewsOf(m_sheet);
    if (views == nullptr)
        return;
    int32_t cursor = views->HasView();
    while (IPlvMapView* view = views->GetNextView(cursor))
        if (!view->_IsNoteEditView())
            view->_InvalidateSoma(item);
}
