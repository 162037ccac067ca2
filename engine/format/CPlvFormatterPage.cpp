// The page loop of a text run: where it starts, one page after the other until the text
// ends or the target is reached, and what the list records of its pages at the end.
#include <algorithm>

#include "engine/format/CPlvFormatter.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"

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
    m_pageNumber = 1;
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
    // The text resumes after the last column's end; a paragraph that ended there starts
    // the page unless it starts a division of its own.
    CKwzParaPos pos = previous->_GetColLayout(division, m_colCount - 1).m_end;
    CKwzPara* para = pos._GetPara();
    if (para == nullptr)
        return false;
    if (para->_IsLastPos(pos._GetPos())) {
        CKwzPara* next = para->_GetNext();
        const bool divisionBreak = (next->_GetBreak() & PLVPARABREAK_SECTION) != 0;
        const bool columnBreak = (next->_GetBreak() & PLVPARABREAK_COLUMN) != 0;
        if (!next->_IsHead() && !divisionBreak && (m_colDef->_GetType() == 0 || !columnBreak))
            pos._Set(next, 0);
    }
    _SetTextList(0, pos, 0);
    para = pos._GetPara();
    if (_IsTextFinished(0) && !_HasListElements(0)) {
        if (!_InitTextLists(para->_GetNext(), 0))
            return false;
        if (m_list->_IsListAble(kListNoteBundle) != 0)
            _CollectNotes();
        return true;
    }
    return _InitDivision(para);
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
        if (placement == nullptr || !_AddShape(0, placement, 0))
            return false;
    }
    return true;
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
    _SetTextList(kind, para, 0, 0);
    return true;
}

int CPlvFormatter::_Paginate(bool fromCache)
{
    int code = PLVPAGE_FAILED;
    for (;;) {
        const CKwzParaPos start = *_GetTextList(0, 0);
        const CPlvSomaNote* note = m_curNote;
        const int32_t piece = m_noteIndex;
        code = _FormatPage(false);
        if (code == PLVPAGE_END || code == PLVPAGE_NO_FIT || code == PLVPAGE_FAILED)
            break;
        // A page that moved neither the text nor the notes on, placed no shape and holds
        // none for the next page would be laid out again and again: the run fails instead
        // of going on without end.
        const CKwzParaPos* reached = _GetTextList(1, 0);
        if (reached->_GetPara() == start._GetPara() && reached->_GetPos() == start._GetPos() && note == m_curNote &&
            piece == m_noteIndex && m_shapeHolder->_IsEmpty() && !_HasListElements(1) && !_HasListElements(0)) {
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
    const CKwzPara* para = const_cast<CPlvFormatter*>(this)->_GetTextList(0, 0)->_GetPara();
    return para != nullptr && m_target < para->_GetParaNum();
}
