// Controls and their text lists as the editing controller changes them: properties of
// controls and of the caret's list with undo, and the caret put into a control's lists.
#include <cstdint>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMarkerView.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Items of a topic's property set whose change alters what the user interface shows of
// the map.
constexpr uint32_t kTopicLookItems[] = {0x4001, 0x4002};
// The update mode of a field whose properties were set.
constexpr uint32_t kPropertiesMode = PLVFIELD_MODE_REFRESH2 << 28;
// The flag every text move passes to the list's cell move.
constexpr uint32_t kMoveFlag = 0x20;
// The caret placement of a move into a list.
constexpr uint32_t kPlaceMove = 1;

// The caret's place at the begin of the list, the tree part that of the list's owner.
CPlvTopicPos2 CaretBeginOf(CPlvList* list)
{
    CPlvTopicPos2 pos;
    pos._GetListPos()._SetCaretBegin(list);
    pos._GetListPos()._SetCharEnd(false);
    PlvTopicPos2AdjustNervePos(pos);
    return pos;
}

}  // namespace

bool CPlvMarker::_GetCtrlProperty(CPlvCtrl* ctrl, IKwzParameterSet* set)
{
    return ctrl != nullptr && set != nullptr && ctrl->GetProperties(set);
}

bool CPlvMarker::_SetCtrlProperty(bool test, CPlvCtrl* ctrl, IKwzParameterSet* set)
{
    if (ctrl == nullptr || set == nullptr)
        return false;
    if (test)
        return true;
    const bool topic = ctrl->_GetCtrlID() == PLVCTRLID_NEURON;
    IPlvUndoManager* undo = _GetUndoManager();
    IPlvUndoItem* item = nullptr;
    if (undo != nullptr) {
        const PLVCTRLUNDOMAKER& maker = PlvCtrlUndoMaker::Get();
        if (topic) {
            IPlvUndoItemNeuronProperty* made = PlvNewUndoItem(*undo, maker.newNeuronProperty);
            if (made == nullptr)
                return false;
            item = made;
            if (!made->_Init(this, ctrl->_GetOwnerNeuron(), set)) {
                item->Release();
                return false;
            }
        } else {
            IPlvUndoItemCtrlProperty* made = PlvNewUndoItem(*undo, maker.newCtrlProperty);
            if (made == nullptr)
                return false;
            item = made;
            if (!made->_Init(this, ctrl, set)) {
                item->Release();
                return false;
            }
        }
    }
    // A refused set leaves nothing to undo.
    if (!ctrl->SetProperties(set)) {
        if (item != nullptr)
            item->Release();
        return false;
    }
    if (item != nullptr && !undo->AddItem(item))
        return false;
    // A field shows what its new properties compute.
    if (auto* field = (ctrl->_GetCtrlID() >> 24) == 0x25 ? dynamic_cast<CPlvFieldCtrl*>(ctrl) : nullptr)
        return _UpdateFieldResult(field, _GetFieldUpdateMode(kPropertiesMode), 0);
    if (topic && _GetMarkerType() == PLV_MARKER_VIEW) {
        IPlvMarkerView* view = _GetMarkerView();
        CKwzParameterSet items(set, true);
        for (uint32_t id : kTopicLookItems) {
            if (view != nullptr && items.ItemExist(id)) {
                view->_SetMapUpdateUI(true);
                break;
            }
        }
    }
    return true;
}

bool CPlvMarker::_GetListProperty(IKwzParameterSet* set)
{
    CPlvList* list = m_range._GetPos()->_GetList();
    if (list == nullptr || set == nullptr)
        return false;
    CKwzParameterSet wrapper(set, true);
    return list->_GetProperty(&wrapper);
}

bool CPlvMarker::_SetListProperty(bool test, IKwzParameterSet* set)
{
    CPlvList* list = m_range._GetPos()->_GetList();
    if (list == nullptr || set == nullptr)
        return false;
    if (test)
        return true;
    if (IPlvUndoManager* undo = _GetUndoManager()) {
        IPlvUndoItemListProperty* item = PlvNewUndoItem(*undo, PlvCtrlUndoMaker::Get().newListProperty);
        if (item == nullptr)
            return false;
        if (!item->_Init(this, list, set)) {
            item->Release();
            return false;
        }
        if (!undo->AddItem(item))
            return false;
    }
    CKwzParameterSet wrapper(set, true);
    return list->_SetProperty(wrapper);
}

bool CPlvMarker::_MoveToList(bool test, CPlvCtrl* ctrl, int32_t index)
{
    if (ctrl == nullptr)
        return false;
    CPlvList* list = nullptr;
    if (ctrl->_GetCtrlID() == PLVCTRLID_NEURON) {
        CPlvNeuron* topic = ctrl->_GetOwnerNeuron();
        list = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    } else if (ctrl->_IsSomaComponent()) {
        list = ctrl->_GetFirstList(0);
    } else {
        list = ctrl->_GetSubList(index);
    }
    if (list == nullptr)
        return false;
    if (test)
        return true;
    const CPlvTopicPos2 pos = CaretBeginOf(list);
    m_range._SetEditMode(PLV_EDITMODE_TEXT);
    m_range._SetCaretPos(false, &pos, kPlaceMove);
    return true;
}

namespace {

// The control's list after (forward) or before the list holding the position; null for a
// topic, when the position lies in none of the control's lists, or at the end of the walk.
CPlvList* NeighbourList(CPlvCtrl* ctrl, const CPlvListPos& pos, bool forward)
{
    if (ctrl->_GetCtrlID() == PLVCTRLID_NEURON)
        return nullptr;
    CPlvList* list = forward ? ctrl->_GetFirstList(0) : ctrl->_GetLastList(0);
    while (list != nullptr && list != pos._GetList())
        list = forward ? ctrl->_GetNextList(list, 0) : ctrl->_GetPrevList(list, 0);
    if (list == nullptr)
        return nullptr;
    return forward ? ctrl->_GetNextList(list, 0) : ctrl->_GetPrevList(list, 0);
}

}  // namespace

bool CPlvMarker::_MoveToNextList(bool test, CPlvCtrl* ctrl, const tagPLVTEXTPOS* position)
{
    return _MoveToNeighbourList(test, ctrl, position, true);
}

bool CPlvMarker::_MoveToPrevList(bool test, CPlvCtrl* ctrl, const tagPLVTEXTPOS* position)
{
    return _MoveToNeighbourList(test, ctrl, position, false);
}

bool CPlvMarker::_MoveToNeighbourList(bool test, CPlvCtrl* ctrl, const tagPLVTEXTPOS* position, bool forward)
{
    if (ctrl == nullptr || position == nullptr)
        return false;
    CPlvListPos pos;
    if (!PlvListPosFromTextPos(pos, m_root, *position, PLVTEXTPOS_EXACT))
        return false;
    CPlvList* target = NeighbourList(ctrl, pos, forward);
    if (target == nullptr)
        return false;
    if (test)
        return true;
    CPlvListPos2 caret;
    caret._SetCaretBegin(target);
    caret._SetCharEnd(false);
    m_range._SetListPosEx(false, &caret, kPlaceMove);
    return true;
}

// ---- Control lists -------------------------------------------------------------------------------

bool CPlvMarker::_MakeCtrlList(bool test, CPlvCtrl* ctrl, int32_t index, bool create)
{
    if (ctrl == nullptr || m_root == nullptr)
        return false;
    CPlvRootNerveCtx* ctx = m_root->_GetRootNerveCtx();
    if (!ctrl->_CreateList(true, index, create, ctx))
        return false;
    if (test)
        return true;
    CPlvList* list = create ? nullptr : ctrl->_GetSubList(index);
    if (IPlvUndoManager* undo = _GetUndoManager()) {
        // The removed list's text goes first, recorded, so that undo brings it back into
        // the list that undo makes again; a single paragraph's own shape goes with it.
        if (list != nullptr && list->_GetHeadPara() != nullptr) {
            CKwzPara* last = list->_GetLastPara();
            auto* head = static_cast<CPlvPara*>(list->_GetHeadPara());
            const CPlvParaShape* own = head == last ? head->_GetParaShape() : nullptr;
            if (own != nullptr && _HasParaShapeHandler() &&
                !_GetParaShapeHandler()->_RecordUndo(list, head, head, CPlvParaShapeCtx(*own)))
                return false;
            CPlvListPos at(list, list->_GetHeadPara(), 0);
            if (!_DeleteText(&at, last, last->_GetCharCount() - 1))
                return false;
        }
        if (!PlvRecordUndoItem(*undo, PlvCtrlUndoMaker::Get().newMakeCtrlList, this, ctrl, index, create))
            return false;
    }
    // Places inside the removed list move out to the control.
    if (list != nullptr && list->_GetHeadPara() != nullptr)
        _SendAdjusting(PLVTEXTADJUST_LIST_REPLACED, CPlvListPos(list, list->_GetHeadPara(), 0), 0);
    ctrl->_InvalidatePlacement(nullptr, 0, nullptr);
    CPlvList* anchor = ctrl->_GetAnchorList();
    ctrl->_InvalidateAnchor(anchor, true);
    CKwzParameterSet none;
    ctrl->_InvalidateLink(ctx, anchor, none);
    // The map's chain of lists runs through the control's lists: it is rebuilt at the
    // next link update, before anything walks it past a list that is removed here. A
    // link invalidation alone only marks the control's kind.
    if (anchor != nullptr)
        anchor->_Invalidate(KWZ_LISTUPDATE_PARAINFO | PLVLISTUPDATE_RELINK, 1u << (ctrl->_GetCtrlCh() & 31), ctx);
    if (!ctrl->_CreateList(false, index, create, ctx))
        return false;
    if (create) {
        CPlvListPos2 caret;
        caret._SetCaretBegin(ctrl->_GetSubList(index));
        caret._SetCharEnd(false);
        m_range._SetListPosEx(false, &caret, kPlaceMove);
    }
    return true;
}

// ---- Control objects in text ---------------------------------------------------------------------

bool CPlvMarker::_RecordInsertCtrl(const CPlvListPos& pos)
{
    IPlvUndoManager* undo = _GetUndoManager();
    return undo == nullptr || PlvRecordUndoItem(*undo, PlvCtrlUndoMaker::Get().newInsertCtrl2, this, pos);
}

bool CPlvMarker::__InsertCtrlEx(CPlvListPos* pos, CPlvCtrl* ctrl)
{
    CPlvList* list = pos->_GetList();
    CKwzPara* para = pos->_GetPara();
    if (ctrl == nullptr || list == nullptr || para == nullptr || pos->_GetPos() >= para->_GetCharCount() ||
        !list->_InsertCtrlEx(para, pos->_GetPos(), ctrl))
        return false;
    _SendAdjusting(PLVTEXTADJUST_INSERTED, *pos, KWZ_CTRL_CHAR_UNITS);
    if (!_RecordInsertCtrl(*pos))
        return false;
    pos->_SetPos(pos->_GetPos() + KWZ_CTRL_CHAR_UNITS);
    return true;
}

bool CPlvMarker::_InsertCtrlEx(CPlvListPos* pos, CPlvCtrl* ctrl)
{
    pos->_InvalidatePos(nullptr, true);
    return __InsertCtrlEx(pos, ctrl);
}

// ---- Moving text ----------------------------------------------------------------------------------

namespace {

// Whether a group of cells starts at the index of the paragraph (or the index is its end).
bool IsGroupStart(const CKwzPara* para, uint32_t index)
{
    uint32_t at = 0;
    while (at < index)
        at = para->_GetNextPos(at);
    return at == index;
}

}  // namespace

bool CPlvMarker::___MoveText(const CPlvListPos& from, uint32_t count, const CPlvListPos& to, uint32_t flags)
{
    CKwzPara* source = from._GetPara();
    CKwzPara* target = to._GetPara();
    if (source == nullptr || target == nullptr || count == 0 ||
        uint64_t{from._GetPos()} + count >= source->_GetCharCount() || to._GetPos() >= target->_GetCharCount() ||
        !IsGroupStart(source, from._GetPos()) || !IsGroupStart(source, from._GetPos() + count) ||
        !IsGroupStart(target, to._GetPos()))
        return false;
    // Text the run holds cannot take the run.
    if (to._GetList() != from._GetList() && to._GetList()->_IsChildOf(from._GetList())) {
        CPlvListPos probe = to;
        if (probe._DoAdjusting(PLVTEXTADJUST_DELETED2, from, count))
            return false;
    }
    CPlvListPos moved = from;
    if (to._GetList() == from._GetList() && target == source) {
        // Onto its own ends nothing moves; into itself the run would overwrite itself.
        if (to._GetPos() >= from._GetPos() && to._GetPos() <= from._GetPos() + count)
            return false;
        if (to._GetPos() < from._GetPos())
            moved._SetPos(from._GetPos() + count);
    }
    if (!__AdjInsertTextBuf(to, count))
        return false;
    if (!to._GetList()->_MoveText(target, to._GetPos(), from._GetList(), moved._GetPara(), moved._GetPos(), count,
                                  flags)) {
        __AdjDeleteTextBuf(to, count, 0);
        return false;
    }
    __AdjDeleteTextBuf(moved, count, 2);
    return true;
}

bool CPlvMarker::__MoveText(const CPlvListPos& from, uint32_t count, const CPlvListPos& to, uint32_t flags)
{
    if (!___MoveText(from, count, to, flags | kMoveFlag))
        return false;
    // The places as they read after the move.
    CPlvListPos source = from;
    CPlvListPos target = to;
    if (from._GetList() == to._GetList() && from._GetPara() == to._GetPara()) {
        if (from._GetPos() < to._GetPos())
            target._SetPos(to._GetPos() - count);
        else
            source._SetPos(from._GetPos() + count);
    }
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo != nullptr && !PlvRecordUndoItem(*undo, PlvCtrlUndoMaker::Get().newMoveText, this, source, count, target))
        return false;
    // A control moved into a field joins the field's nesting in the control chain.
    CKwzPara* para = target._GetPara();
    const uint32_t cell = para->_GetChar(target._GetPos());
    if (count == KWZ_CTRL_CHAR_UNITS && para->_GetInField() && cell < 32 &&
        KwzIsCtrlInMask(cell, KWZ_CTRLMASK_EXTENDED))
        _RefreshCtrlLinks();
    return true;
}

bool CPlvMarker::_MoveText(const CPlvListPos& from, uint32_t count, const CPlvListPos& to, uint32_t flags)
{
    from._InvalidatePos(nullptr, true);
    to._InvalidatePos(nullptr, true);
    return __MoveText(from, count, to, flags);
}

CPlvCtrl* CPlvMarker::_FindCtrl(int64_t id)
{
    // Diagrams carry the 32-bit control serial; anything wider names no control.
    if (m_root == nullptr || id <= 0 || id > int64_t{UINT32_MAX})
        return nullptr;
    return m_root->_FindCtrlBySerial(static_cast<uint32_t>(id));
}
