// Controls and their text lists as the editing controller changes them: properties of
// controls and of the caret's list with undo, and the caret put into a control's lists.
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/PlvPositionMoves.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMarkerView.h"
#include "params/CKwzParameterSet.h"

namespace {

// Items of a topic's property set whose change alters what the user interface shows of
// the map.
constexpr uint32_t kTopicLookItems[] = {0x4001, 0x4002};
// The update mode of a field whose properties were set.
constexpr uint32_t kPropertiesMode = PLVFIELD_MODE_REFRESH2 << 28;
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
