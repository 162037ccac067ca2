// Moved text carried back and forth through the controller's text move.
#include "engine/undo/text/CPlvUndoItemMoveText.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

bool CPlvUndoItemMoveText::_Init(IPlvMarker*, const CPlvListPos& from, uint32_t count, const CPlvListPos& to)
{
    if (from._GetPara() == nullptr || to._GetPara() == nullptr || count == 0)
        return false;
    PlvSaveTextPos(from, _GetPos());
    PlvSaveTextPos(to, m_target);
    m_count = count;
    return true;
}

bool CPlvUndoItemMoveText::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_TEXT_POS", buffer, capacity);
}

bool CPlvUndoItemMoveText::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& pos, bool undo, uint8_t)
{
    auto* controller = static_cast<CPlvMarker*>(marker);
    CPlvListPos target;
    if (pos._GetPara() == nullptr ||
        !PlvListPosFromTextPos(target, marker->_GetRootNerve(), m_target, PLVTEXTPOS_EXACT))
        return false;
    const CPlvListPos from = undo ? target : static_cast<const CPlvListPos&>(pos);
    const CPlvListPos to = undo ? static_cast<const CPlvListPos&>(pos) : target;
    if (!controller->_MoveText(from, m_count, to, 0))
        return false;
    // Both places as the text reads now: within one paragraph the run's leaving shifts
    // what lies after it, and its arriving shifts the place it left.
    uint32_t movedFrom = from._GetPos();
    uint32_t movedTo = to._GetPos();
    if (from._GetList() == to._GetList() && from._GetPara() == to._GetPara()) {
        if (movedFrom < movedTo)
            movedTo -= m_count;
        else
            movedFrom += m_count;
    }
    if (undo) {
        m_target.m_index = movedFrom;
        _GetPos().m_index = movedTo;
    } else {
        _GetPos().m_index = movedFrom;
        m_target.m_index = movedTo;
    }
    pos._Set(to._GetList(), to._GetPara(), movedTo);
    return true;
}
