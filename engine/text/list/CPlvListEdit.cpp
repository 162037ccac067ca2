// The editing operations of a text list: paragraphs linked and unlinked, split and
// joined, cells moved between paragraphs, controls written into text, shapes and
// breaks changed. Each keeps the controls' attachment and the list's invalidation in
// step with the cells.
#include "engine/text/list/CPlvList.h"

#include <memory>
#include <vector>

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/char/CPlvCharStyleSet.h"
#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CKwzParaPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"

namespace {
// The cast is unchecked, so each paragraph handed to it must be a CPlvPara.
CPlvPara* Plv(CKwzPara* para)
{
    return static_cast<CPlvPara*>(para);
}

// Destroys a control that never made it into text.
void DiscardCtrl(CPlvCtrl* ctrl, CPlvRootNerveCtx* ctx)
{
    ctrl->_ReleaseCtrl(ctx);
    delete ctrl;
}
}  // namespace

// Gathers what a paragraph that joins or leaves makes stale. _InsertPara calls it after linking
// and _DeletePara before unlinking, so the shape and outline questions are asked while the
// paragraph is in the list.
void CPlvList::_InvalidateForPara(CPlvRootNerveCtx* ctx, CKwzPara* para)
{
    uint32_t flags = KWZ_LISTUPDATE_PARAINFO;
    if (para->_HasBreak(PLVPARABREAK_COLUMN))
        flags |= KWZ_LISTUPDATE_SECTIONS;
    if (ctx == nullptr) {
        // The list's own paragraph numbers are stale whoever asks; only a caller with
        // a context tells the container and the numbering.
        CKwzParaList::_Invalidate(flags, 0, nullptr);
        return;
    }
    const CPlvPara* plvPara = Plv(para);
    const bool outline = CPlvParaShape::_IsOutline(this, plvPara);
    // A paragraph without a shape has no heading of its own: only the outline numbers it.
    const CPlvParaShape* shape = plvPara->_GetParaShape();
    if (shape != nullptr ? shape->_HasNumbering(this, plvPara) : outline) {
        flags |= PLVLISTUPDATE_NUMBERING;
        // The bit is added to the instance ID, so the other bits of the ID stay as they are.
        if (outline)
            para->_SetInstID(para->_GetInstID() | PLVPARA_INSTID_RENUMBER);
    }
    _Invalidate(flags, 0, ctx);
}

// ---- Linking paragraphs ----------------------------------------------------------------------

void CPlvList::_InsertPara(CPlvRootNerveCtx* ctx, CKwzPara* after, CKwzPara* para)
{
    CKwzPara* head = _GetHeadPara();
    if (after == nullptr && head != nullptr) {
        // A new head in front of a list that has paragraphs keeps them behind it.
        para->_InsertLink(head->_GetPrev());
        // In the ring the new paragraph now stands between the last one and the old head, and
        // moving the head is what makes it first: A, B with N linked behind B reads A, B, N, and
        // from the new head N, A, B.
        _SetHeadPara(para);
    } else {
        // Also taken for an empty list, where after is null and there is no head to keep.
        _InsertLink(after, para);
    }
    _InvalidateForPara(ctx, para);
    _OnTextChanged(ctx, para, 0, para->_GetCharCount(), KWZ_TEXTCHANGE_WRITE);
}

// Returns the previous paragraph only when the paragraph is kept, and the caller then holds it
// unlinked. Null after a destroy is the normal result, not a failure.
CKwzPara* CPlvList::_DeletePara(CPlvRootNerveCtx* ctx, CKwzPara* para, bool destroy)
{
    // The controls are released and the invalidation is done while the paragraph is still linked,
    // because both work from its text, break and shape in this list.
    _ReleaseCtrls(ctx, para, 0, para->_GetCharCount(), destroy);
    _InvalidateForPara(ctx, para);
    CKwzPara* prev = _DeleteLink(para);
    if (!destroy)
        return prev;
    delete para;
    return nullptr;
}

// Walks from first to last and stops at the end of the ring if last is not met, so a null last
// means up to the end of the list. Inline objects are passed over.
void CPlvList::_InvalidateShapeObjects(CKwzPara* first, CKwzPara* last)
{
    CKwzPara* head = _GetHeadPara();
    for (CKwzPara* para = first; para != nullptr; para = para->_GetNext()) {
        if (para->_CtrlExist(KWZ_CH_SHAPEOBJ)) {
            const CPlvPara* cells = Plv(para);
            // _GetNextPos steps over a control's whole group of cells, so its inner cells are not
            // taken for characters.
            for (uint32_t index = 0; index < cells->_GetCharCount(); index = cells->_GetNextPos(index)) {
                CPlvTextCtrl* ctrl = cells->_GetChar(index) == KWZ_CH_SHAPEOBJ ? cells->_GetTextCtrl(index) : nullptr;
                if (ctrl != nullptr && !ctrl->_IsInline())
                    ctrl->_InvalidatePlacement(nullptr, 0, nullptr);
            }
        }
        if (para == last || para->_GetNext() == head)
            break;
    }
}

// Returns a linked paragraph that the list owns, or null. The cells are sized but not yet filled,
// so the caller writes them and reports the text itself.
CKwzPara* CPlvList::_NewParaAfter(CPlvRootNerveCtx* ctx, CKwzPara* after, uint32_t cells, uint32_t segments,
                                  uint32_t runs, uint32_t tags)
{
    CKwzPara* para = _CreatePara();
    if (para == nullptr)
        return nullptr;
    // The buffers are sized before linking, so a failure deletes a paragraph the list has not yet
    // seen.
    if (!para->_SetBufSize(cells, runs, tags) || !para->_SetLineSegCount(segments)) {
        delete para;
        return nullptr;
    }
    _InsertPara(ctx, after, para);
    return para;
}

// Copies the range into new paragraphs behind *after, one for each source paragraph touched. The
// cell at endIndex is not part of the range. *after moves to the last copy only on success; a
// failure removes every copy made so far.
bool CPlvList::_CopyText(CPlvRootNerveCtx* ctx, CKwzPara** after, CPlvList* source, CKwzPara* beginPara,
                         uint32_t beginIndex, CKwzPara* endPara, uint32_t endIndex)
{
    if (after == nullptr || *after == nullptr || source == nullptr || beginPara == nullptr || endPara == nullptr)
        return false;
    // The end must follow the begin within the source, found by one walk of its ring.
    CKwzPara* walk = beginPara;
    // The walk ends at the source's last paragraph, so an end that lies before the begin is
    // refused instead of being circled for.
    while (walk != endPara && walk != source->_GetLastPara())
        walk = walk->_GetNext();
    if (walk != endPara || endIndex >= endPara->_GetCharCount() || beginIndex >= beginPara->_GetCharCount() ||
        (beginPara == endPara && beginIndex > endIndex))
        return false;
    CKwzPara* last = *after;
    CKwzPara* from = beginPara;
    uint32_t index = beginIndex;
    std::vector<CKwzPara*> made;
    // Each copy is already linked when it enters made, so it has to leave through _DeletePara,
    // which also releases the controls cloned into it.
    const auto undo = [&] {
        for (CKwzPara* para : made)
            _DeletePara(ctx, para, true);
        return false;
    };
    for (;;) {
        // A paragraph copied up to the end of the range gets its source's paragraph end.
        const uint32_t stop = from == endPara ? endIndex : from->_GetCharCount() - 1;
        // The checks above keep index at or below stop, so this cannot wrap. A source of 6 cells
        // copied from index 2 to its end gives stop 5 and count 3: the copy has 4 cells, three of
        // text and the paragraph end.
        const uint32_t count = stop - index;
        CKwzPara* para = _NewParaAfter(ctx, last, count + 1, 1, 1, 0);
        if (para == nullptr)
            return undo();
        made.push_back(para);
        // Text and paragraph end are copied separately, since a range may stop well before the
        // source's end mark. An empty range still yields a paragraph with its end.
        if ((count > 0 && !para->_CopyText(ctx, 0, from, index, count, 0)) ||
            !para->_CopyText(ctx, count, from, from->_GetCharCount() - 1, 1, 0))
            return undo();
        _SetParaShapeID(para, Plv(from)->_GetParaShapeID());
        para->_SetParaStyle(from->_GetParaStyle());
        para->_SetBreak(from->_GetBreak());
        // _InsertPara reported the paragraph before its text was there, so the filled cells are
        // reported now.
        _OnTextChanged(ctx, para, 0, count + 1, KWZ_TEXTCHANGE_WRITE);
        last = para;
        if (from == endPara)
            break;
        from = from->_GetNext();
        // Only the first paragraph starts at beginIndex.
        index = 0;
    }
    // The cloned controls join the map's control links at its next link update.
    uint32_t codes = 0;
    for (CKwzPara* para : made)
        codes |= para->_CtrlExistMask(KWZ_CTRLMASK_OBJECT);
    if (codes != 0)
        _Invalidate(KWZ_LISTUPDATE_PARAINFO | PLVLISTUPDATE_RELINK, codes, ctx);
    *after = last;
    return true;
}

// ---- Splitting and joining -------------------------------------------------------------------

bool CPlvList::_SplitPara(CKwzPara* para, uint32_t index)
{
    // Cells from index on, with the old paragraph end, move to a new paragraph behind this one.
    // With 10 cells and index 4, n is 6: the new paragraph gets cells 4 to 9, and this one keeps
    // cells 0 to 3 and an end mark.
    const uint32_t count = para->_GetCharCount();
    if (index >= count)
        return false;
    const uint32_t n = count - index;
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxSafe();
    CKwzPara* next = _NewParaAfter(ctx, para, n, 1, 1, 0);
    if (next == nullptr)
        return false;
    if (!_MoveText(next, 0, this, para, index, n, 0))
        return false;
    // One cell fewer than was moved is deleted, which leaves this paragraph an end mark at index.
    _DeleteTextBuf(para, index, n - 1);
    // The end mark now at index takes the shape of the character before it.
    const uint32_t shape = para->_GetCharShapeID(para->_GetPrevPos(index));
    para->_SetCharShapeID(index, index + 1, shape, true, true);
    _SetParaShapeID(next, Plv(para)->_GetParaShapeID());
    next->_SetParaStyle(para->_GetParaStyle());
    return true;
}

bool CPlvList::_MoveText(CKwzPara* dst, uint32_t dstIndex, CPlvList* srcList, CKwzPara* src, uint32_t srcIndex,
                         uint32_t count, uint32_t flags)
{
    // The destination must already have room for count cells. The source cells stay in the buffer
    // after the move, so the caller deletes them or their paragraph. The source list hears of the
    // removal before the cells are taken, the destination only once they are written.
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxSafe();
    srcList->_OnTextChanged(ctx, src, srcIndex, count, KWZ_TEXTCHANGE_REMOVE);
    if (!dst->_CopyText(ctx, dstIndex, src, srcIndex, count, flags | KWZ_COPYTEXT_MOVE))
        return false;
    _OnTextChanged(ctx, dst, dstIndex, count, KWZ_TEXTCHANGE_WRITE);
    return true;
}

bool CPlvList::_LinkNextPara(CKwzPara* para, uint32_t flags)
{
    // The paragraphs form a ring, so the last one's next is the head, and there is nothing to
    // join.
    CKwzPara* next = para->_GetNext();
    if (next == _GetHeadPara())
        return false;
    if ((flags & PLVLINKNEXT_SHAPES) != 0) {
        _SetParaShapeID(para, Plv(next)->_GetParaShapeID());
        para->_SetParaStyle(next->_GetParaStyle());
    }
    if ((flags & PLVLINKNEXT_LEADINGCTRLS) != 0 && !_MoveLeadingCtrls(para, next, true))
        return false;
    // The joined text starts behind the next paragraph's leading controls, which are either
    // handled by _MoveLeadingCtrls above or left out.
    const uint32_t begin = next->_GetBufBegin();
    const uint32_t count = para->_GetCharCount();
    const uint32_t rest = next->_GetCharCount() - begin;
    // A rest of 1 is only the paragraph end, which needs moving only when the next paragraph's
    // shapes are wanted.
    if ((flags & PLVLINKNEXT_SHAPES) != 0 || rest > 1) {
        // One cell less than rest is inserted because the moved end mark overwrites this
        // paragraph's own. With 5 cells here and 4 to take, 3 are inserted at index 4 and cells 4
        // to 7 are written, 8 in all.
        if (!_InsertTextBuf(para, count - 1, rest - 1))
            return false;
        if (!_MoveText(para, count - 1, this, next, begin, rest, 0))
            return false;
    }
    if ((flags & PLVLINKNEXT_KEEPNEXT) == 0)
        _DeletePara(_GetRootNerveCtxSafe(), next, true);
    return true;
}

// Replaces the controls at the start of para with the column definitions at the start of next,
// either moved or cloned. The cells of the old controls are reused first, then more are inserted
// or the surplus is deleted.
bool CPlvList::_MoveLeadingCtrls(CKwzPara* para, CKwzPara* next, bool move)
{
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxSafe();
    const uint32_t count = para->_GetBufBegin();
    // Only the controls go here; their cells stay to be overwritten below.
    if (count != 0)
        _ReleaseCtrls(ctx, para, 0, count, true);
    uint32_t place = 0;
    uint32_t walk = 0;
    // After a move the following control slides down to the same index, so walk stays put; a
    // cloned control remains in place and is stepped over.
    while (next->_GetChar(walk) == KWZ_CH_COLDEF) {
        CPlvCtrl* ctrl = Plv(next)->_GetCtrl(walk);
        if (move) {
            // The control is detached and its cells blanked before they are deleted, because
            // deleting cells that still hold a control destroys it, and this one goes on into
            // para.
            _OnTextChanged(ctx, next, walk, KWZ_CTRL_CHAR_UNITS, KWZ_TEXTCHANGE_REMOVE);
            next->_FillTextBuf(walk, KWZ_CTRL_CHAR_UNITS, uint32_t{' '});
            _DeleteTextBuf(next, walk, KWZ_CTRL_CHAR_UNITS);
        } else {
            ctrl = ctrl != nullptr ? ctrl->_Clone(ctx) : nullptr;
            if (ctrl == nullptr)
                return false;
            walk += KWZ_CTRL_CHAR_UNITS;
        }
        // Past the old leading cells, room has to be made for each further control. If that fails,
        // the control is in neither text and is destroyed here.
        if (place >= count && !_InsertTextBuf(para, place, KWZ_CTRL_CHAR_UNITS)) {
            if (ctrl != nullptr)
                DiscardCtrl(ctrl, ctx);
            return false;
        }
        _WriteCtrlCh(ctx, para, place, KWZ_CH_COLDEF, ctrl, 0);
        place += KWZ_CTRL_CHAR_UNITS;
    }
    // Fewer controls arrived than stood here before, so the unused cells are removed.
    if (place < count)
        _DeleteTextBuf(para, place, count - place);
    return true;
}

// ---- Controls in text ------------------------------------------------------------------------

CPlvCtrl* CPlvList::_CreateGenShapeObject(const PLVCTRLINFO* info)
{
    // made holds the wrapper until its root component is set, so an early return destroys it. The
    // caller owns the result.
    std::unique_ptr<CPlvCtrl> made(CPlvGenShapeObject::_ClassInfo()->_Create());
    auto* object = dynamic_cast<CPlvGenShapeObject*>(made.get());
    if (object == nullptr)
        return nullptr;
    auto* component = dynamic_cast<CPlvShapeComponent*>(info->_Create());
    if (component == nullptr)
        return nullptr;
    object->_SetRootComponent(component);
    return made.release();
}

// A code below 32 is written as it is, with value and no control object. From 32 up it names a
// control kind, which is created and replaced by that kind's text character. Returns false also
// when the control was written but may not stay.
bool CPlvList::_InsertCtrl(CKwzPara* para, uint32_t index, uint32_t code, const PLVCTRLINFO* info,
                           IKwzParameterSet* arg, uint32_t value)
{
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxSafe();
    std::unique_ptr<CPlvCtrl> created;
    if (code >= 32) {
        if (info == nullptr)
            info = PLVCTRLINFO::_Lookup(code);
        if (info == nullptr)
            return false;
        // A drawing component stands in text inside a generic shape object.
        if (info->_IsShapeComponent()) {
            created.reset(_CreateGenShapeObject(info));
            code = KWZ_CH_SHAPEOBJ;
        } else {
            code = info->_GetCtrlCh();
            created.reset(info->_Create());
        }
        if (created == nullptr)
            return false;
        // The control is initialised before the paragraph is touched, so a failure here leaves the
        // text unchanged.
        if (!created->_InitCtrl(ctx, arg)) {
            created->_ReleaseCtrl(ctx);
            return false;
        }
        value = 0;
    }
    // Extended characters take a whole group of cells, the others a single one, and the same count
    // is needed to take them out again below.
    const uint32_t cells = KwzIsCtrlInMask(code, KWZ_CTRLMASK_EXTENDED) ? KWZ_CTRL_CHAR_UNITS : 1;
    if (!_InsertTextBuf(para, index, cells)) {
        if (created != nullptr)
            created->_ReleaseCtrl(ctx);
        return false;
    }
    CPlvCtrl* ctrl = created.get();
    _WriteCtrlCh(ctx, para, index, code, ctrl, value);
    if (ctrl == nullptr)
        return true;
    // The text holds the control now; the paragraph owns it.
    created.release();
    if (ctrl->_IsCtrlValid())
        return true;
    // A control that may not stay leaves with its cells: removing them detaches,
    // releases and destroys it.
    _DeleteTextBuf(para, index, cells);
    return false;
}

// Writes over cells that must already exist: one for a plain code, a whole group for an extended
// one.
void CPlvList::_WriteCtrlCh(CPlvRootNerveCtx* ctx, CKwzPara* para, uint32_t index, uint32_t code, CPlvCtrl* ctrl,
                            uint32_t value)
{
    if (!KwzIsCtrlInMask(code, KWZ_CTRLMASK_EXTENDED)) {
        para->_FillTextBuf(index, 1, code);
        _OnTextChanged(ctx, para, index, 1, KWZ_TEXTCHANGE_WRITE);
        return;
    }
    CPlvCtrlCh* group = Plv(para)->_GetCtrlCh(index);
    group->_SetCtrlCh(code);
    if (KwzIsCtrlInMask(code, KWZ_CTRLMASK_OBJECT)) {
        // A null control is allowed and leaves a group with ID 0 and no pointer.
        group->_SetCtrlID(ctrl != nullptr ? ctrl->_GetCtrlID() : 0);
        group->_SetPtr(ctrl);
    } else if (code == KWZ_CH_FIELDEND) {
        CPlvFieldEnd(*group)._Init(value);
    } else if (code == 8) {
        group->_SetCtrlID(value);
    }
    // Reported last, when the group already holds its code, ID and pointer.
    _OnTextChanged(ctx, para, index, KWZ_CTRL_CHAR_UNITS, KWZ_TEXTCHANGE_WRITE);
}

// ---- Shapes and breaks -----------------------------------------------------------------------

void CPlvList::_SetParaShapeID(CKwzPara* para, uint32_t id)
{
    // The ID is stored at the very end, because the old shape and the outline state are read from
    // the paragraph as it stands before the change.
    CPlvPara* plvPara = Plv(para);
    if (plvPara->_GetParaShapeID() == id)
        return;
    const CPlvParaShape* oldShape = plvPara->_GetParaShape();
    const CPlvParaShape* newShape = GetPlvParaShapeTbl()->_Get(static_cast<int32_t>(id));
    const bool outline = CPlvParaShape::_IsOutline(this, plvPara);
    if (oldShape != nullptr && newShape != nullptr &&
        (oldShape->_HasNumbering(this, plvPara) || newShape->_HasNumbering(this, plvPara))) {
        // In an outline paragraph a different numbering ID alone changes nothing; for the others
        // it counts like a new heading type or level.
        const bool changed = oldShape->_GetHeadingType() != newShape->_GetHeadingType() ||
                             oldShape->_GetLevel() != newShape->_GetLevel() ||
                             (!outline && oldShape->_GetNumberingID() != newShape->_GetNumberingID());
        if (changed) {
            if (outline)
                para->_SetInstID(para->_GetInstID() | PLVPARA_INSTID_RENUMBER);
            // Numbering is recomputed from the paragraph information, so that goes
            // stale with it.
            _Invalidate(PLVLISTUPDATE_NUMBERING | KWZ_LISTUPDATE_PARAINFO, 0, nullptr);
        }
    }
    plvPara->_SetParaShapeID(id);
}

void CPlvList::_SetParaBreak(CKwzPara* para, uint8_t breaks, bool noStore)
{
    // Bits outside the editable ones are ignored in the argument and kept from the old value when
    // storing.
    breaks &= PLVPARABREAK_EDITABLE;
    const uint8_t old = para->_GetBreak();
    // A column break in a grid moves the paragraphs between its cells: the section's
    // rows are rebuilt from the new breaks.
    if (((old | breaks) & PLVPARABREAK_COLUMN) != 0 && _InvalidateColumnFrom(para)) {
        _Invalidate(KWZ_LISTUPDATE_SECTIONS, 0, nullptr);
    } else {
        // A newly set break affects the layout from this paragraph on. If breaks are only taken
        // away, its text may move back behind the previous paragraph, so the layout restarts
        // there; the head has none before it, since its ring neighbour is the last paragraph.
        CKwzPara* from = ((breaks & ~old) != 0 || para == _GetHeadPara()) ? para : para->_GetPrev();
        _InvalidateFrom(from, 0, nullptr, false, true);
    }
    // With noStore the layout is invalidated but the paragraph keeps its old break.
    if (!noStore)
        para->_SetBreak(static_cast<uint8_t>((old & ~PLVPARABREAK_EDITABLE) | breaks));
}

// Returns false without invalidating when the paragraph is not in a grid, and _SetParaBreak then
// takes its ordinary path.
bool CPlvList::_InvalidateColumnFrom(CKwzPara* para)
{
    const CPlvColDefNode* node = _GetColDefNode(para);
    if (node == nullptr || node->_GetColDef() == nullptr || !node->_GetColDef()->_IsType(PLVCOLDEF_TYPE_GRID))
        return false;
    // The layout is redone from the end of the paragraph before the row that holds it.
    const int32_t row = node->_Find(para, nullptr);
    // A paragraph found in no row falls back to the first paragraph of the whole definition.
    CKwzPara* first = row >= 0 ? node->_GetPara(static_cast<uint32_t>(row), 0) : node->_GetFirstPara();
    uint32_t index = 0;
    if (first != _GetHeadPara()) {
        first = first->_GetPrev();
        index = first->_GetCharCount() > 0 ? first->_GetCharCount() - 1 : 0;
    }
    _InvalidateFrom(first, index, nullptr, false, true);
    return true;
}

// A page break is refused even when combined with others; section and column breaks depend on
// whether the list can have columns.
bool CPlvList::_IsBreakAllowed(uint8_t breaks)
{
    if ((breaks & PLVPARABREAK_PAGE) != 0)
        return false;
    if ((breaks & (PLVPARABREAK_SECTION | PLVPARABREAK_COLUMN)) != 0)
        return _ColumnPossible();
    return true;
}

// ---- Replacing and removing cells ------------------------------------------------------------

bool CPlvList::_ReplaceText(const CKwzParaPos& pos, uint32_t oldCount, const uint32_t* cells, uint32_t newCount,
                            IPlvMarkerCore* marker)
{
    CKwzPara* para = pos._GetPara();
    const uint32_t index = pos._GetPos();
    // The sum is taken in 64 bits so a huge count cannot wrap: index 10 with oldCount 4294967295
    // would come to 9 in 32 bits and pass.
    if (uint64_t{index} + oldCount > para->_GetCharCount())
        return false;
    _InvalidateParaText(para);
    // The map's positions hear of the cells going while those still stand, and of new
    // cells once they are there.
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    // Only the difference is reported, behind the cells that are overwritten: 5 cells replaced by
    // 2 at index 10 report 3 deleted at 12, and 2 replaced by 5 report 3 inserted at 12. Equal
    // counts report nothing.
    if (engine != nullptr && newCount < oldCount)
        engine->_DoAdjusting(PLVTEXTADJUST_DELETED, CPlvListPos(this, para, index + newCount), oldCount - newCount,
                             marker->_AsMarker());
    if (!CKwzParaList::_ReplaceText(pos, oldCount, cells, newCount, marker))
        return false;
    if (engine != nullptr && newCount > oldCount)
        engine->_DoAdjusting(PLVTEXTADJUST_INSERTED, CPlvListPos(this, para, index + oldCount), newCount - oldCount,
                             marker->_AsMarker());
    // A character style pending at the marker is applied to the new cells, and its result becomes
    // the result of the call.
    CPlvCharStyleSet candidate;
    if (newCount > 0 && marker != nullptr && marker->_GetShapeCandidate(&candidate) && !candidate._IsEmpty())
        return Plv(para)->_ApplyCharStyleSet(index, newCount, candidate, true);
    return true;
}

void CPlvList::_RemoveText(const CKwzParaPos& pos, uint32_t count, int mode)
{
    CKwzPara* para = pos._GetPara();
    const uint32_t index = pos._GetPos();
    // In this mode the controls are detached and their cells blanked first, so they outlive the
    // deletion. In other modes they are still in the cells when _DeleteTextBuf removes them.
    if (mode == KWZ_TEXTCHANGE_REMOVE) {
        _OnTextChanged(_GetRootNerveCtxSafe(), para, index, count, KWZ_TEXTCHANGE_REMOVE);
        para->_FillTextBuf(index, count, uint32_t{' '});
    }
    _DeleteTextBuf(para, index, count);
}
