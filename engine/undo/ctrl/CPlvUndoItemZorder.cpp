/*
 * Gives a field's begin or end mark its z-order again on redo. A place that no longer holds the
 * expected mark is passed over and still reported as success, so it does not fail the run.
 */
#include "engine/undo/ctrl/CPlvUndoItemZorder.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/PlvFieldEnds.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/text/PlvTextUndoRecords.h"

namespace {

// The update mode of a field whose end took its z-order again.
constexpr uint32_t kZOrderUpdateMode = 0x20000000;

}  // namespace

bool CPlvUndoItemZorder::_Init(IPlvMarker*, const CPlvListPos& position, uint32_t code, uint32_t zOrder)
{
    PlvRecordTextPos(position, _GetPos());
    m_code = code;
    m_zOrder = zOrder;
    return true;
}

bool CPlvUndoItemZorder::_UndoRedoText(IPlvMarker* marker, CPlvListPos2& caret, bool undo, uint8_t)
{
    if (undo)
        return true;
    CPlvListPos at = caret;
    auto* para = static_cast<CPlvPara*>(at._GetPara());
    if (para == nullptr || at._GetPos() >= para->_GetCharCount())
        return true;
    // A code of 32 or more is taken as a control id and names a field's begin mark; smaller ones
    // are control characters, of which only the field end is handled.
    if (m_code >= 32) {
        if (auto* field = dynamic_cast<CPlvFieldCtrl*>(_GetCtrl(at, m_code)))
            field->_SetZOrder(m_zOrder);
        return true;
    }
    // The character at the place must still be the field end before it is read as one.
    if (m_code != KWZ_CH_FIELDEND || para->_GetChar(at._GetPos()) != m_code)
        return true;
    CPlvFieldEnd end(*para->_GetCtrlCh(at._GetPos()));
    end._SetZOrder(m_zOrder);
    auto* controller = dynamic_cast<CPlvMarker*>(marker);
    // The search runs on the copy, so the caller's caret stays put; at then serves as the field's
    // begin for the update.
    if (controller != nullptr && at._FindFieldBegin(end._GetFieldID(), m_zOrder))
        controller->_UpdateField(PlvFieldBeginAt(at._GetPara(), at._GetPos()), kZOrderUpdateMode, 0);
    return true;
}

bool CPlvUndoItemZorder::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_FIELD_ZORDER", buffer, capacity);
}
