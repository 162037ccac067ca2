/*
 * Keeps the list of selected controls, the newest record at index 0, and finds records by the
 * control itself or by nesting in either direction. Records are cleared before they leave the
 * list.
 */
#include "engine/select/CPlvCtrlSelMan.h"

#include "engine/select/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"

namespace {

// Whether inner stands in the text of outer, at any depth of nesting.
bool IsInside(CPlvCtrl* inner, const CPlvCtrl* outer)
{
    CPlvList* list = inner->_GetAnchorList();
    // The bound ends the climb even on a circular chain; nesting deeper than it counts as not
    // inside.
    for (int depth = 0; list != nullptr && depth < PLV_LISTCTRLCHAIN_MAX; ++depth) {
        CPlvCtrl* holder = list->_GetParentCtrl();
        if (holder == nullptr)
            return false;
        if (holder == outer)
            return true;
        list = holder->_GetAnchorList();
    }
    return false;
}

}  // namespace

CPlvCtrlSelMan::~CPlvCtrlSelMan()
{
    for (int32_t i = 0; i < _GetCount(); ++i)
        _ClearCtrlSel(_GetCtrlSel(i));
}

int32_t CPlvCtrlSelMan::_Find(const CPlvCtrl* ctrl) const
{
    for (int32_t i = 0; i < _GetCount(); ++i)
        if (_GetCtrlSel(i)->m_ctrl == ctrl)
            return i;
    return -1;
}

int32_t CPlvCtrlSelMan::_FindRelated(CPlvCtrl* ctrl) const
{
    for (int32_t i = 0; i < _GetCount(); ++i) {
        CPlvCtrl* selected = _GetCtrlSel(i)->m_ctrl;
        if (selected == ctrl || IsInside(ctrl, selected) || IsInside(selected, ctrl))
            return i;
    }
    return -1;
}

bool CPlvCtrlSelMan::_Select(CPlvCtrl* ctrl)
{
    PLVCTRLSEL record;
    // A control whose position cannot be set gets no record.
    if (ctrl == nullptr || !record.m_pos._SetCtrlPos(ctrl))
        return false;
    record.m_ctrl = ctrl;
    return _InsertItem(0, &record);
}

void CPlvCtrlSelMan::_Unselect(int32_t index)
{
    PLVCTRLSEL* record = _GetCtrlSel(index);
    if (record == nullptr)
        return;
    _ClearCtrlSel(record);
    _RemoveItem(index, 1);
    // Removing the last record this way also cancels the range's selection, which _UnselectAll
    // does not do.
    if (_GetCount() == 0)
        _GetRange()->_CancelSelection(true);
}

void CPlvCtrlSelMan::_UnselectAll(bool)
{
    // Index 0 is taken each time because the remaining records move up after a removal.
    while (_GetCount() > 0) {
        _ClearCtrlSel(_GetCtrlSel(0));
        _RemoveItem(0, 1);
    }
}
