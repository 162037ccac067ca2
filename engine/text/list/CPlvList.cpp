/*
 * Runs the parts of a text list that reach beyond its paragraphs: finding its owner and the
 * containers above it, telling its kind, and passing on the effects of an edit. The climbs
 * alternate between a control and the container or list that holds it, until a capability bit
 * matches or the chain ends; the sheet, the options and the modified flag are reached through the
 * root found that way. An edit is turned into a column descriptor index by _FindColDesIndex.
 * _InvalidateColDes then tells the owner and drops the descriptors from that index on, so a later
 * layout starts there. The paragraphs form a ring, so the walks here stop on meeting the head
 * again.
 */
#include "engine/text/list/CPlvList.h"

#include <new>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/notes/CPlvNoteBundleList.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/shell/PlvEngineUpdate.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/list/CPlvUserPgnCtx.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
// The sub list of a shape object that is its caption.
constexpr int kCaptionSubList = 1;
}  // namespace

// ---- Construction and release ------------------------------------------------------------

CPlvList::~CPlvList()
{
    // Its neighbours may still name it until the next link pass.
    ++ChainStamp();
}

// The owner is stored before the paragraph is made, so it stays set when false is returned. A
// paragraph that fails its reset was never linked and is deleted here.
bool CPlvList::_Init(CPlvRootNerveCtx*, CPlvCtrl* parentCtrl)
{
    m_pParentCtrl = parentCtrl;
    CKwzPara* head = _CreatePara();
    if (head == nullptr)
        return false;
    if (!static_cast<CPlvPara*>(head)->_Reset()) {
        delete head;
        return false;
    }
    _InsertLink(nullptr, head);
    _SetUpdateFlags(KWZ_LISTUPDATE_PARAINFO);
    return true;
}

// The pagination goes first, while the paragraphs still exist, and the paragraphs after it. The
// list object itself is left to the caller.
void CPlvList::_ReleaseList(CPlvRootNerveCtx* ctx)
{
    _ResetPagination(0);
    _DeleteAllParas(ctx);
}

CKwzPara* CPlvList::_CreatePara()
{
    return new (std::nothrow) CPlvPara();
}

bool CPlvList::_SetProperty(CKwzParameterSet&)
{
    return true;
}

bool CPlvList::_GetProperty(CKwzParameterSet* set)
{
    return set != nullptr;
}

// Only the new owner is taken; the source is not read, as this level has no properties of its own
// to copy.
bool CPlvList::_CopyProperty(CPlvRootNerveCtx*, const CPlvList*, CPlvCtrl* parentCtrl)
{
    m_pParentCtrl = parentCtrl;
    return true;
}

// ---- Owner and climbing ------------------------------------------------------------------

CPlvCtrl* CPlvList::_GetParentCtrl() const
{
    if (m_pParentCtrl == nullptr)
        return nullptr;
    // A component is replaced by its soma, so callers that climb or compare owners see the whole
    // item. _GetBaseCtrl gives the stored control unchanged.
    if (m_pParentCtrl->_IsSomaComponent())
        return static_cast<CPlvSomaComponent*>(m_pParentCtrl)->_GetSoma();
    return m_pParentCtrl;
}

CPlvRootNerve* CPlvList::_GetRootNerve() const
{
    CPlvCtrl* ctrl = _GetParentCtrl();
    while (ctrl != nullptr) {
        CPlvNerve* nerve = ctrl->_GetOwnerNerve();
        if (nerve == nullptr)
            return nullptr;
        if (nerve->_IsRootNerve())
            return static_cast<CPlvRootNerve*>(nerve);
        ctrl = nerve->_GetParentCtrl();
    }
    return nullptr;
}

// Climbs from the owning control to the container that holds it, then to that container's own
// owner, and so on. Null also results when a control has no container.
CPlvNerve* CPlvList::_GetNerveAble(uint32_t want, uint32_t stop) const
{
    CPlvCtrl* ctrl = _GetParentCtrl();
    while (ctrl != nullptr) {
        CPlvNerve* nerve = ctrl->_GetOwnerNerve();
        if (nerve == nullptr)
            return nullptr;
        // The first test takes wanted and stopping bits together, the second decides which was
        // met. A container that meets both counts as found, since want is asked last.
        if (nerve->_IsNerveAble(stop | PLVLISTABLE_STOP | want) != 0)
            return nerve->_IsNerveAble(want) != 0 ? nerve : nullptr;
        ctrl = nerve->_GetParentCtrl();
    }
    return nullptr;
}

CPlvList* CPlvList::_GetListAble(uint32_t want, uint32_t stop) const
{
    const CPlvList* list = this;
    while (list != nullptr) {
        if (list->_IsListAble(stop | PLVLISTABLE_STOP | want) != 0)
            return list->_IsListAble(want) != 0 ? const_cast<CPlvList*>(list) : nullptr;
        // A note is paginated by its sheet's note bundle list, not by the lists that hold
        // it; a note of no sheet has none, and the climb goes on for the other kinds.
        if ((want & PLVLISTABLE_NOTEBUNDLE) != 0 && list->_IsListAble(PLVLISTABLE_NOTE) != 0) {
            if (IPlvSheetMap* sheet = _GetSheet())
                return PlvGetNoteBundleList(sheet);
            // With the bit cleared, the climb can still succeed on the other wanted kinds. If it
            // was the only one, nothing is left to match and the answer is null.
            want &= ~PLVLISTABLE_NOTEBUNDLE;
        }
        CPlvCtrl* ctrl = list->_GetParentCtrl();
        if (ctrl == nullptr)
            return nullptr;
        list = ctrl->_GetAnchorList();
    }
    return nullptr;
}

bool CPlvList::_HoldsCtrls(uint32_t mask) const
{
    return _FindPara([mask](const CKwzPara* para) { return para->_CtrlExistMask(mask) != 0; }) != nullptr;
}

// The walk begins at the list the owner is anchored in, so a list does not count as a child of
// itself unless it is met again further up.
bool CPlvList::_IsChildOf(const CPlvList* other) const
{
    CPlvCtrl* ctrl = _GetParentCtrl();
    const CPlvList* list = ctrl != nullptr ? ctrl->_GetAnchorList() : nullptr;
    while (list != nullptr) {
        if (list == other)
            return true;
        ctrl = list->_GetParentCtrl();
        list = ctrl != nullptr ? ctrl->_GetAnchorList() : nullptr;
    }
    return false;
}

CPlvRootNerveCtx* CPlvList::_GetRootNerveCtxSafe() const
{
    CPlvRootNerve* root = _GetRootNerve();
    return root != nullptr ? root->_GetRootNerveCtx() : nullptr;
}

IPlvSheetMap* CPlvList::_GetSheet() const
{
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxSafe();
    return ctx != nullptr ? ctx->_GetSheet() : nullptr;
}

CPlvDocOption* CPlvList::_GetDocOption() const
{
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxSafe();
    return ctx != nullptr ? &ctx->m_options : nullptr;
}

void CPlvList::_SetModifiedFlag(uint32_t state) const
{
    if (IPlvSheetMap* sheet = _GetSheet())
        sheet->SetModified(static_cast<int8_t>(state));
}

// ---- Kind tests --------------------------------------------------------------------------

const CPlvList* CPlvList::_AsCaption() const
{
    CPlvCtrl* ctrl = _GetParentCtrl();
    if (ctrl == nullptr || ctrl->_GetCtrlCh() != KWZ_CH_SHAPEOBJ)
        return nullptr;
    return ctrl->_GetSubListIndex(const_cast<CPlvList*>(this)) == kCaptionSubList ? this : nullptr;
}

const CPlvList* CPlvList::_AsTextBox() const
{
    CPlvCtrl* ctrl = _GetParentCtrl();
    if (ctrl == nullptr || ctrl->_GetCtrlID() != PLVCTRLID_GENSHAPEOBJECT)
        return nullptr;
    return ctrl->_GetSubListIndex(const_cast<CPlvList*>(this)) != kCaptionSubList ? this : nullptr;
}

const CPlvList* CPlvList::_AsCanvas() const
{
    if (_AsTextBox() == nullptr)
        return nullptr;
    auto* object = dynamic_cast<CPlvGenShapeObject*>(_GetParentCtrl());
    return object != nullptr && object->GetRootCtrlID() == PLVGSO_ROOT_CANVAS ? this : nullptr;
}

// Tests the control character, where _AsTextBox tests the control id, so text of shape objects
// other than generic ones is accepted here as well. Captions are excluded.
bool CPlvList::_IsShapeText() const
{
    CPlvCtrl* ctrl = _GetParentCtrl();
    return ctrl != nullptr && ctrl->_GetCtrlCh() == KWZ_CH_SHAPEOBJ && _AsCaption() == nullptr;
}

// ---- Paragraphs --------------------------------------------------------------------------

CKwzPara* CPlvList::_GetParaWithNum(uint32_t n) const
{
    CKwzPara* head = _GetHeadPara();
    if (head == nullptr)
        return nullptr;
    CKwzPara* para = head;
    do {
        if (para->_GetParaNum() == n)
            return para;
        para = para->_GetNext();
    } while (para != head);
    return nullptr;
}

uint32_t CPlvList::_GetParaCount() const
{
    CKwzPara* head = _GetHeadPara();
    if (head == nullptr)
        return 0;
    uint32_t count = 0;
    CKwzPara* para = head;
    do {
        ++count;
        para = para->_GetNext();
    } while (para != head);
    return count;
}

// ---- Invalidation ------------------------------------------------------------------------

void CPlvList::_Invalidate(uint32_t flags, uint32_t mask, CPlvRootNerveCtx* ctx)
{
    // Paragraph information feeds the mapping, so its flag brings the remap flag along. As 0x800
    // lies within the container bits 0x3D00, a call with the paragraph flag alone still enters the
    // branch below.
    if ((flags & KWZ_LISTUPDATE_PARAINFO) != 0)
        flags |= PLVLISTUPDATE_REMAP;
    if ((flags & PLVLISTUPDATE_CONTAINER) != 0) {
        if (ctx == nullptr)
            ctx = _GetRootNerveCtxSafe();
        if (ctx != nullptr) {
            // The codes are collected with OR, so masks from several edits add up in the context
            // until something clears them.
            if ((flags & PLVLISTUPDATE_RELINK) != 0)
                ctx->m_changedItemMask |= mask;
            if ((flags & KWZ_LISTUPDATE_PARAINFO) != 0) {
                if (CPlvNerve* nerve = _GetNerveAble(PLVNERVE_ABLE_LISTS, 0))
                    nerve->_AddUpdateFlags((flags & PLVLISTUPDATE_CONTAINER) | PLVLISTUPDATE_REMAP, mask, ctx);
            }
        }
    }
    CKwzParaList::_Invalidate(flags, mask, ctx);
}

bool CPlvList::_UpdateLink()
{
    if (CPlvRootNerve* root = _GetRootNerve())
        root->_UpdateLink();
    return true;
}

void CPlvList::_OnTextChanged(CPlvRootNerveCtx* ctx, CKwzPara* para, uint32_t start, uint32_t count, int mode)
{
    CPlvPara* plvPara = static_cast<CPlvPara*>(para);
    const uint32_t end = start + count;
    uint32_t codes = 0;
    // Steps by whole groups: a control takes several cells, and landing inside one would read its
    // payload as characters.
    for (uint32_t i = start; i < end && i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
        const uint32_t cell = para->_GetChar(i);
        // Cells from 32 up are text. The check also keeps the shift below valid, since a 32-bit
        // mask has a bit for codes 0 to 31 only; code 16, for instance, sets 0x10000.
        if (cell >= 32 || cell == KWZ_CH_PARAEND)
            continue;
        if (KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT)) {
            if (CPlvCtrl* ctrl = plvPara->_GetCtrl(i))
                ctrl->_SetAnchor(ctx, this, plvPara, static_cast<int32_t>(i), static_cast<uint32_t>(mode));
        }
        codes |= 1u << cell;
    }
    if (codes == 0)
        return;
    para->_SetCtrlMaskDirty(true);
    // A field end changes the field nesting, which is derived along with the paragraph numbers, so
    // both are marked stale.
    if ((codes & (1u << KWZ_CH_FIELDEND)) != 0)
        _Invalidate(KWZ_LISTUPDATE_PARAINFO, 0, ctx);
}

// ---- Text buffer -------------------------------------------------------------------------

bool CPlvList::_InsertTextBuf(CKwzPara* para, uint32_t index, uint32_t count)
{
    if (count == 0)
        return true;
    _InvalidateParaText(para);
    return para->_InsertBlank(index, count, false);
}

// Unlike _InsertTextBuf, this leaves the list's text state as it is and passes true to the
// paragraph's insertion.
bool CPlvList::__InsertTextBuf(CKwzPara* para, uint32_t index, uint32_t count)
{
    return count == 0 || para->_InsertBlank(index, count, true);
}

void CPlvList::_DeleteTextBuf(CKwzPara* para, uint32_t index, uint32_t count)
{
    if (count == 0)
        return;
    // The controls are released while their cells are still in place, because the range is given
    // by cell positions that the removal below makes invalid.
    _ReleaseCtrls(_GetRootNerveCtxSafe(), para, index, count, true);
    para->_DeleteBuf(index, count, false);
}

// Opens a gap of one control group and writes the control into it. On false nothing was written
// and the control has not been touched.
bool CPlvList::_InsertCtrlEx(CKwzPara* para, uint32_t index, CPlvCtrl* ctrl)
{
    if (!_InsertTextBuf(para, index, KWZ_CTRL_CHAR_UNITS))
        return false;
    _WriteCtrlCh(_GetRootNerveCtxSafe(), para, index, ctrl->_GetCtrlCh(), ctrl, 0);
    return true;
}

// ---- Descriptors -------------------------------------------------------------------------

void CPlvList::_ResetPagination(uint32_t from)
{
    const uint32_t count = _GetColDesCount();
    for (uint32_t i = from; i < count; ++i)
        _GetColDes(i)->_DropLayoutFrom(from);
    if (from < count)
        _SetColDesCount(from);
    // Set even when no descriptor was dropped, so a list without descriptors is also marked as
    // needing layout.
    _SetInvalidPage(true);
    _SetSuspendedPagination(false);
}

void CPlvList::_InvalidateColDes(uint32_t index, CPlvList*, bool propagate)
{
    // No descriptor exists at this index, so there is no layout to drop; the change is only
    // recorded on the sheet.
    if (index >= _GetColDesCount()) {
        _SetModifiedFlag(1);
        return;
    }
    if (CPlvCtrl* parent = _GetParentCtrl()) {
        CPlvNerve* nerve = _GetNerveAble(PLVNERVE_ABLE_LISTS, 0);
        if (nerve == nullptr)
            return;
        if (propagate && parent->_GetCtrlID() == PLVCTRLID_TEXTBOX)
            nerve->_ClearSuspendedMapping(0);
        // The owner re-places itself where it is anchored, for this list's change.
        parent->_InvalidatePlacement(nullptr, static_cast<int>(index), this);
        if (nerve->_IsTopLevelNerve() && _GetRootNerve() != nullptr) {
            PlvEngineOnUpdate(CPlvUpdateCtx(nerve, PLV_UPDATE_CHANGE, 0));
            _SetModifiedFlag(1);
        }
    }
    _ResetPagination(index);
}

// Binary search over the descriptors in text order; a positive comparison means the position lies
// after the one tested. With 5 descriptors and the position in the fourth, index 2 is tested, then
// 3, which is returned.
int32_t CPlvList::_SearchColDes(const CKwzParaPos& pos, int32_t* row, int32_t* col)
{
    *row = 0;
    *col = 0;
    const uint32_t count = _GetColDesCount();
    if (count == 0)
        return -1;
    // The comparison relies on paragraph order, so stale paragraph numbers are refreshed before
    // the search.
    _UpdateParaInfo();
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(count) - 1;
    while (low <= high) {
        const int32_t mid = low + (high - low) / 2;
        const int32_t order = _GetColDes(static_cast<uint32_t>(mid))->_ComparePos(this, pos, row, col);
        if (order == 0)
            return mid;
        if (order > 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return 0;
}

int32_t CPlvList::_FindColDesIndex(CKwzPara* para, uint32_t index, bool fromLineStart)
{
    if (_GetColDesCount() == 0)
        return -1;
    if (para == nullptr || _IsListAble(PLVLISTABLE_PAGINATED) == 0)
        return 0;
    if (fromLineStart) {
        uint32_t line = 0;
        index = para->_GetRelayoutStart(index, line);
    }
    CKwzPara* changed = para;
    const uint32_t changedFrom = index;
    const uint32_t line = para->_GetLineNo(index);
    // Layout resumes one line before the change, as an edit can alter where the preceding line
    // breaks. On a first line that is the last cell of the previous paragraph, unless this is the
    // head or a break sets the paragraph apart.
    if (line > 0) {
        index = para->_GetLineStart(line - 1);
    } else if (para != _GetHeadPara() && para->_GetBreak() == 0) {
        para = para->_GetPrev();
        index = para->_GetCharCount() > 0 ? para->_GetCharCount() - 1 : 0;
    }
    int32_t row = 0;
    int32_t col = 0;
    int32_t found = _SearchColDes(CKwzParaPos(para, index), &row, &col);
    if (!fromLineStart || found <= 0 || !changed->_CtrlExist(KWZ_CH_SHAPEOBJ))
        return found;
    // A floating object anchored in the changed text may stand on an earlier page than
    // its anchor's line (placed by its relation to the page or paragraph); the text it
    // wraps there is laid out again from that page.
    for (uint32_t i = changedFrom; i < changed->_GetCharCount(); i = changed->_GetNextPos(i)) {
        if (changed->_GetChar(i) != KWZ_CH_SHAPEOBJ)
            continue;
        auto* shape = dynamic_cast<CPlvShapeObject*>(static_cast<CPlvPara*>(changed)->_GetCtrl(i));
        // Inline objects move with their line and objects without wrapping displace no text, so
        // neither can pull the start to an earlier page.
        if (shape == nullptr || shape->_GetTreatAsChar() || shape->_IsNoWrap())
            continue;
        const int page = shape->_GetShownPage();
        // Keeps the earliest page: with found at 4 and objects shown on pages 3 and 2, the result
        // is 2. A negative page means the object has no shown page to go by.
        if (page >= 0 && page < found)
            found = page;
    }
    return found;
}

void CPlvList::_InvalidateFrom(CKwzPara* para, uint32_t index, CPlvList* source, bool touchPara, bool propagate)
{
    // The lookup reads the paragraph's present lines, so it has to run before the paragraph is
    // invalidated.
    const int32_t d = _FindColDesIndex(para, index, touchPara);
    if (touchPara && para != nullptr)
        para->_Invalidate(index);
    if (d < 0)
        _SetModifiedFlag(1);
    else
        _InvalidateColDes(static_cast<uint32_t>(d), source, propagate);
}

std::unique_ptr<CPlvUserPgnCtx> CPlvList::_MakeOwnerPgnCtx() const
{
    return nullptr;
}

// With descriptors the owner is told and the sheet may be marked modified; without, only this
// list's own pagination is reset. In both cases each paragraph is then invalidated from its first
// cell.
void CPlvList::_InvalidateParas(bool withColDes)
{
    if (withColDes)
        _InvalidateColDes(0, nullptr, true);
    else
        _ResetPagination(0);
    CKwzPara* head = _GetHeadPara();
    if (head == nullptr)
        return;
    CKwzPara* para = head;
    do {
        para->_Invalidate(0);
        para = para->_GetNext();
    } while (para != head);
}
