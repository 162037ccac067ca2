/*
 * Keeps a range's selected controls as flat records with the base at index 0, where new records go
 * in. Selecting a control, or unselecting one while others remain, ends in _SetBase, which tells
 * the range of the change and then puts the caret on record 0. _Select does not look for an
 * existing record, so a caller that wants one record per control has to ask _Find or _FindRelated
 * first. Saving walks the records backwards and restoring replays them through _Select, which
 * brings back the same order.
 */
#include "engine/select/range/CPlvCtrlSelMan.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/PlvSelTextPos.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/para/CPlvPara.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Whether inner stands in the text of outer, at any depth of nesting.
bool IsInside(CPlvCtrl* inner, const CPlvCtrl* outer)
{
    CPlvList* list = inner->_GetAnchorList();
    // The depth bound ends the walk on a parent chain that loops; the control then counts as not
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
    if (ctrl == nullptr || !record.m_pos._SetCtrlPos(ctrl))
        return false;
    record.m_ctrl = ctrl;
    if (!_InsertItem(0, &record))
        return false;
    _SetBase(0);
    return true;
}

void CPlvCtrlSelMan::_SetBase(int32_t index)
{
    const PLVCTRLSEL* record = _GetCtrlSel(index);
    if (record == nullptr)
        return;
    if (index != 0) {
        // A copy is needed because record points into the storage that _RemoveItem closes up.
        const PLVCTRLSEL moved = *record;
        _RemoveItem(index, 1);
        if (!_InsertItem(0, &moved))
            return;
    }
    CPlvRange* range = _GetRange();
    range->_NotifySelection();
    CPlvListPos2 caret;
    caret._Set(_GetCtrlSel(0)->m_pos);
    range->_SetListPos(&caret, PLV_CARET_KEEP_MARKS);
}

void CPlvCtrlSelMan::_Unselect(int32_t index)
{
    PLVCTRLSEL* record = _GetCtrlSel(index);
    if (record == nullptr)
        return;
    _ClearCtrlSel(record);
    _RemoveItem(index, 1);
    if (_GetCount() > 0)
        _SetBase(0);
    else
        _GetRange()->_CancelSelection(true);
}

void CPlvCtrlSelMan::_UnselectAll(bool redraw)
{
    while (_GetCount() > 0) {
        _ClearCtrlSel(_GetCtrlSel(0));
        _RemoveItem(0, 1);
    }
    if (redraw)
        _GetRange()->_NotifySelection();
}

void CPlvCtrlSelMan::_Serialize(CKwzArchive& archive, bool storing, bool)
{
    if (storing) {
        archive << static_cast<int32_t>(_GetCount()) << uint8_t{0};
        // With records A, B, C the archive gets C, B, A; on restoring each _Select inserts at the
        // front, which gives A, B, C again.
        for (int32_t i = _GetCount() - 1; i >= 0; --i) {
            const PLVCTRLSEL* record = _GetCtrlSel(i);
            PlvWriteSelTextPos(archive, record->m_pos);
            archive << record->m_ctrl->_GetCtrlID();
        }
        return;
    }
    IPlvMarker* marker = _GetMarker();
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    int32_t count = 0;
    uint8_t flag = 0;
    archive >> count >> flag;
    for (int32_t i = 0; i < count; ++i) {
        CPlvListPos pos;
        const bool resolved = PlvReadSelTextPos(archive, root, pos);
        // The id is read before the outcome is judged, so a record is consumed whole even when it
        // is refused.
        uint32_t id = 0;
        archive >> id;
        auto* para = resolved ? static_cast<CPlvPara*>(pos._GetPara()) : nullptr;
        CPlvCtrl* ctrl = para != nullptr ? para->_GetCtrl(pos._GetPos()) : nullptr;
        // The id test catches another control now standing at the saved place. Controls selected
        // before the refused one are not unselected here.
        if (ctrl == nullptr || ctrl->_GetCtrlID() != id || !_Select(ctrl)) {
            KwzRaiseError(0x80004005u);
            return;
        }
    }
    // The flag is 0 in what the storing branch writes, so such data adds no notification to those
    // _SetBase made.
    if (flag != 0)
        _GetRange()->_NotifySelection();
}
