// The page loop of a text run: where it starts, one page after the other until the text
// ends or the target is reached, and what the list records of its pages at the end.
#include <algorithm>
#include <cstdint>

#include "engine/format/CPlvFormatter.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"

namespace {

// The owning nerve a list's run binds to.
constexpr uint32_t kOwningNerve = 32;

// The lists that resume where their valid pages end (the note bundle and the notes), and
// the one that prints the map's notes at the foot of its pages.
constexpr uint32_t kListResumable = 0x180;
constexpr uint32_t kListNoteBundle = 0x80;

// Lists owned by these items are laid out again from their first page every run.
bool RestartsAtFirstPage(const CPlvCtrl* owner)
{
    if (owner == nullptr)
        return true;
    const uint32_t id = owner->_GetCtrlID();
    return id == PLVCTRLID_TEXTBOX || id == PLVCTRLID_TEXTMARKER || id == PLVCTRLID_RESOURCE;
}

}  // namespace

int CPlvFormatter::_PrepareFormatting()
{
    if (m_nerve == nullptr || m_list == nullptr)
        return 1;
    if (!m_nerve->_HasInvalidMap() && !m_list->_HasInvalidPage())
        return 1;
    bool started = true;
    if (RestartsAtFirstPage(m_list->_GetParentCtrl())) {
        started = _StartFormatting(0);
    } else if (m_list->_IsListAble(kListResumable) != 0) {
        // A list the sheet's own formatter stopped early goes on from that formatter's
        // state; a borrowed formatter holds another run's state, so it resumes at the
        // list's first page that is no longer valid.
        if (!m_list->_HasSuspendedPagination() || m_fromCache)
            started = _StartFormatting(m_list->_GetColDesCount());
    } else {
        // Any other list is laid out from its first page too: a borrowed formatter's
        // leftover state may belong to another list.
        started = _StartFormatting(0);
    }
    return started ? 0 : -1;
}

bool CPlvFormatter::_StartFormatting(uint32_t page)
{
    m_list->_ResetPagination(page);
    _InitSession(m_list->_GetNerveAble(kOwningNerve, 0), m_list);
    m_widthCtx._Clear();
    m_pageIndex = page;
    m_curNote = nullptr;
    m_forcedBalance = 0;
    // Mirrored divisions and inside or outside shapes read the number's parity: a run
    // resumed at a later page counts on from the pages before it, as a full run would.
    m_pageNumber = static_cast<int32_t>(std::min<uint32_t>(page, INT32_MAX - 1)) + 1;
    // A borrowed formatter may still hold the shapes another run left waiting.
    _ResetShapeLists(0);
    _ResetShapeLists(1);
    if (page > 0)
        return _ResumeAtPage();
    if (!_InitTextLists(m_list->_GetHeadPara(), 0))
        return false;
    if (m_list->_IsListAble(kListNoteBundle) != 0)
        _CollectNotes();
    return true;
}

bool CPlvFormatter::_ResumeAtPage()
{
    CPlvColDes* previous = m_list->_GetColDes(m_pageIndex - 1);
    if (previous == nullptr)
        return false;
    const uint32_t division = previous->_GetDivCount() - 1;
    const uint32_t columns = previous->_GetColCount(division);
    m_colDef = previous->_GetDivColDef(division);
    if (m_colDef == nullptr)
        m_colDef = PlvGetDefaultColDef();
    m_colCount = std::clamp<uint32_t>(columns, 1, PLVCOLDEF_MAX_COUNT);
    if (!_SetListCount(m_colCount) || !_QueueContinuedShapes())
        return false;
    // The text resumes after each column's end (parallel columns each in their own cell,
    // otherwise after the last column); a paragraph that ended there starts the page
    // unless it starts a division, or a cell, of its own.
    const bool parallel = _IsColType(PLVCOLDEF_TYPE_GRID);
    for (uint32_t c = parallel ? 0 : m_colCount - 1; c < m_colCount; ++c) {
        CKwzParaPos pos = previous->_GetColLayout(division, c).m_end;
        CKwzPara* para = pos._GetPara();
        if (para == nullptr)
            return false;
        if (!pos._IsPrevLast() && para->_IsLastPos(pos._GetPos())) {
            CKwzPara* next = para->_GetNext();
            const bool divisionBreak = (next->_GetBreak() & PLVPARABREAK_SECTION) != 0;
            const bool columnBreak = (next->_GetBreak() & PLVPARABREAK_COLUMN) != 0;
            if (!next->_IsHead() && !divisionBreak && (_IsColType(PLVCOLDEF_TYPE_FLOW) || !columnBreak))
                pos._Set(next, 0);
        }
        _SetTextList(0, pos, parallel ? static_cast<int32_t>(c) : 0);
    }
    if (_IsTextFinished(0) && !_HasListElements(0)) {
        if (!_InitTextLists(_GetFollowingPara(0), 0))
            return false;
        if (m_list->_IsListAble(kListNoteBundle) != 0)
            _CollectNotes();
        return true;
    }
    return _InitDivision(_GetTextList(0, static_cast<int32_t>(_GetColumnsInUse() - 1))->_GetParaEx());
}

bool CPlvFormatter::_QueueContinuedShapes()
{
    CPlvRootNerveCtx* ctx = m_list->_GetRootNerveCtxSafe();
    if (ctx == nullptr)
        return true;
    for (CPlvCtrl* ctrl = ctx->m_linkHead; ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
        // A shape anchored on an earlier page whose placements are not all placed goes on
        // with its next placement; the others wait for their anchor's line.
        auto* shape = dynamic_cast<CPlvShapeObject*>(ctrl);
        if (shape == nullptr || !shape->_IsProcessed() || shape->_IsPlacementPlaced(-1) ||
            shape->_GetPlacedList() != m_list)
            continue;
        CPlvShapePlacement* placement = shape->_PreparePlacement(shape->_GetPlacedCount());
        if (placement == nullptr || !_AddShape(0, placement, _GetShapeColumn(shape)))
            return false;
    }
    return true;
}

int32_t CPlvFormatter::_GetShapeColumn(CPlvShapeObject* shape) const
{
    if (!shape->_IsLocal() || !_IsColType(PLVCOLDEF_TYPE_GRID))
        return 0;
    // A local shape of a grid waits in the column of the cell it is anchored in, when
    // that cell belongs to the columns being laid out.
    CPlvPara* para = shape->_GetPlacedPara();
    const CPlvColDefNode* node = para != nullptr ? m_list->_GetColDefNode(para) : nullptr;
    int32_t column = 0;
    if (node == nullptr || node->_GetColDef() != m_colDef || node->_Find(para, &column) < 0)
        return 0;
    return column;
}

bool CPlvFormatter::_InitDivision(CKwzPara* para)
{
    const uint32_t count = _InitSection(para);
    return _SetListCount(count);
}

bool CPlvFormatter::_InitTextLists(CKwzPara* para, int kind)
{
    if (para == nullptr || !_InitDivision(para))
        return false;
    if (!_IsColType(PLVCOLDEF_TYPE_GRID)) {
        _SetTextList(kind, para, 0, 0);
        return true;
    }
    // Each column starts at its cell of the paragraph's row; an empty cell has no text
    // of its own.
    const int32_t row = m_colDefNode != nullptr ? m_colDefNode->_Find(para, nullptr) : -1;
    if (row < 0)
        return false;
    for (uint32_t c = 0; c < m_colCount; ++c) {
        const auto r = static_cast<uint32_t>(row);
        CKwzPara* cell = m_colDefNode->_GetPara(r, c);
        if (cell == nullptr)
            return false;
        _SetTextList(kind, cell, m_colDefNode->_IsEmpty(r, c) ? PLVTEXTLIST_PREV_END : 0, static_cast<int32_t>(c));
    }
    return true;
}

int CPlvFormatter::_Paginate(bool fromCache)
{
    int code = PLVPAGE_FAILED;
    for (;;) {
        const CPlvSomaNote* note = m_curNote;
        const int32_t piece = m_noteIndex;
        code = _FormatPage(false);
        if (code == PLVPAGE_END || code == PLVPAGE_NO_FIT || code == PLVPAGE_FAILED)
            break;
        // A page that moved neither the text of any column nor the notes on, placed no
        // shape and holds none for the next page would be laid out again and again: the
        // run fails instead of going on without end.
        if (!_IsTextMoved() && note == m_curNote && piece == m_noteIndex && m_shapeHolder->_IsEmpty() &&
            !_HasListElements(1) && !_HasListElements(0)) {
            code = PLVPAGE_FAILED;
            break;
        }
        if (!_NextPage()) {
            code = PLVPAGE_FAILED;
            break;
        }
        if (_IsTargetReached()) {
            code = PLVPAGE_TARGET;
            break;
        }
    }
    if (code == PLVPAGE_NO_FIT || code == PLVPAGE_FAILED)
        _DropUnfinishedPage();
    if (code == PLVPAGE_END) {
        m_list->_SetInvalidPage(false);
        m_list->_SetSuspendedPagination(false);
        m_pageIndex = m_list->_GetColDesCount();
    } else if (code == PLVPAGE_TARGET || code == PLVPAGE_NO_FIT) {
        m_list->_SetColDesCount(m_pageIndex);
        m_list->_SetInvalidPage(true);
        m_list->_SetSuspendedPagination(!fromCache);
    } else {
        m_list->_SetColDesCount(m_pageIndex);
        _ResetShapeLists(0);
        _ResetShapeLists(1);
        m_list->_SetInvalidPage(true);
        m_list->_SetSuspendedPagination(false);
    }
    m_widthCtx._Clear();
    // The placements stay listed by their pages' descriptions.
    m_shapeHolder = nullptr;
    return code;
}

void CPlvFormatter::_DropUnfinishedPage()
{
    // The shapes anchored on the page would stay marked as anchored, and a later run
    // from this page would skip them at their anchors: the placed ones forget the page
    // with its layout, the waiting ones with the working lists. The carried lists stay
    // for a run that goes on from here; their shapes were anchored on earlier pages.
    if (CPlvColDes* page = m_list->_GetColDes(m_pageIndex))
        page->_DropLayoutFrom(m_pageIndex);
    _InvalidateShapeLists(1, static_cast<int32_t>(m_pageIndex));
}

int CPlvFormatter::_FormatPage(bool rerun)
{
    for (;;) {
        if (!_BeginPage(rerun))
            return PLVPAGE_FAILED;
        bool restart = false;
        for (;;) {
            if (!_BeginDivision())
                return PLVPAGE_FAILED;
            for (uint32_t i = 0; i < m_colCount && !restart; ++i) {
                _SetColumn(i);
                const int code = _FormatColumn(nullptr);
                if (code == PLVPAGE_NO_FIT || code == PLVPAGE_FAILED)
                    return code;
                restart = code == PLVPAGE_RERUN;
            }
            if (restart)
                break;
            const int end = _EndPage();
            if (end == PLVPAGE_END || end == PLVPAGE_FAILED)
                return end;
            if (end == PLVPAGE_RERUN) {
                restart = true;
                break;
            }
            if (end != PLVPAGE_NEW_DIVISION)
                return PLVPAGE_NEXT;
        }
        rerun = true;
    }
}

bool CPlvFormatter::_BeginPage(bool rerun)
{
    if (!rerun) {
        m_list->_SetColDesCount(m_pageIndex + 1);
        m_forcedBalance = 0;
        m_colDes = m_list->_GetColDes(m_pageIndex);
        if (m_colDes == nullptr)
            return false;
        m_colDes->_ResetLayout();
        m_shapeHolder = &m_colDes->_GetShapeHolder();
        m_shapeHolder->_Reset();
        if (!_InitPageSize())
            return false;
    } else {
        if (m_divIndex > 0 && !_InitDivision(_GetTextList(0, 0)->_GetPara()))
            return false;
        _ResetPageLayout();
        _WithdrawShapesFrom(nullptr);
    }
    m_nextPageNumber = m_pageNumber + 1;
    m_divIndex = 0;
    m_divisionTop = 0;
    m_textHeight = 0;
    m_balanceLimit = 0;
    _CopyTextList(0);
    if (!_CopyShapeLists(0, !rerun, false))
        return false;
    return rerun || !_HasPageShapeList(1) || _PlaceDeferredShapes(true);
}

void CPlvFormatter::_ResetPageLayout()
{
    m_colDes->_ResetLayout();
}

bool CPlvFormatter::_NextPage()
{
    ++m_pageIndex;
    m_pageNumber = m_nextPageNumber;
    _CopyTextList(1);
    return _CopyShapeLists(1, true, true);
}

bool CPlvFormatter::_IsTargetReached() const
{
    if (m_target == PLVTARGET_NONE)
        return false;
    if ((m_requestFlags & PLVREQ_MULTI_PAGE) != 0)
        return m_target < m_pageIndex;
    if (_IsColType(PLVCOLDEF_TYPE_GRID))
        return _IsGridTargetReached();
    const CKwzPara* para = _GetTextList(0, 0)->_GetPara();
    return para != nullptr && m_target < para->_GetParaNum();
}

bool CPlvFormatter::_IsGridTargetReached() const
{
    // The first column of the new page that stands past the target paragraph, or at its
    // end.
    const uint32_t columns = _GetColumnsInUse();
    uint32_t column = 0;
    uint32_t number = 0;
    for (; column < columns; ++column) {
        CKwzParaPos real;
        _GetTextList(0, static_cast<int32_t>(column))->_ToRealPos(real);
        if (real._GetPara() == nullptr)
            return false;
        number = real._GetPara()->_GetParaNum();
        if (m_target < number || (m_target == number && real._GetPara()->_IsLastPos(real._GetPos())))
            break;
    }
    if (column == 0)
        return true;
    if (column == columns || m_colDefNode == nullptr)
        return false;
    // A target in an earlier row is laid out; in this row only when it lies in that
    // column's cell, before where the column stands.
    const int32_t row = m_colDefNode->_FindNum(number, nullptr);
    if (row < 0)
        return false;
    if (m_colDefNode->_FindNum(m_target, nullptr) < row)
        return true;
    const CKwzPara* cell = m_colDefNode->_GetPara(static_cast<uint32_t>(row), column);
    const uint32_t first = cell != nullptr ? cell->_GetParaNum() : 0;
    return first != 0 && m_target >= first;
}
