/*
 * Keeps the id of the sheet's background shape from before a change and a copy of the context
 * applied. _Init only records and leaves the sheet as it is, so it has to run while the former
 * background is still set. Undo writes the old id straight to the sheet, while redo turns the
 * context into a shape parameter set and hands it to the marker.
 */
#include "engine/undo/look/CPlvUndoItemMapBackground.h"

#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentEngineProc.h"
#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Null when the sheet is missing or is no CPlvSheet. The marker is used unchecked, which is why
// _Init tests it first.
CPlvSheet* SheetOf(IPlvMarker* marker)
{
    return dynamic_cast<CPlvSheet*>(marker->_GetSheet());
}

}  // namespace

bool CPlvUndoItemMapBackground::_Init(IPlvMarker* marker, const IPresentShapeCtx* context)
{
    CPlvSheet* sheet = marker != nullptr ? SheetOf(marker) : nullptr;
    if (sheet == nullptr || !m_context.Copy(context))
        return false;
    // Undo and redo put the caret back on the topic it stood on; a caret on no topic
    // gives the central topic.
    IPlvRange* range = marker->_GetRange();
    const CPlvTopicPos2* caret = range != nullptr ? range->_GetTopicPos() : nullptr;
    CPlvNervePos place = caret != nullptr ? caret->_GetNervePos() : CPlvNervePos();
    if (place._IsNull() || place._GetNeuron() == nullptr) {
        CPlvRootNerve* root = marker->_GetRootNerve();
        place._Set(root, root != nullptr ? root->_GetHeadNeuron() : nullptr, 0);
    }
    // The index is stored as 0 whatever the caret had, so the record depends on the nerve and
    // topic alone.
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(place._GetNerve(), place._GetNeuron(), 0));
    if (PlvGetPresentEngine() != nullptr && m_former.Reserve(1))
        m_former.Add(sheet->_GetBackgroundPresentShapeID());
    return true;
}

bool CPlvUndoItemMapBackground::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2*, bool undo, uint8_t)
{
    CPlvSheet* sheet = SheetOf(marker);
    if (sheet == nullptr)
        return false;
    if (undo) {
        if (m_former.Size() == 0)
            return false;
        // An id that already matches is not written again, and the undo still counts as done.
        if (sheet->_GetBackgroundPresentShapeID() != m_former[0])
            sheet->_SetBackgroundPresentShapeID(m_former[0], true);
        return true;
    }
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    // Each step runs only if the one before it succeeded, so the marker never gets a set that was
    // not filled.
    return !set.IsEmpty() && m_context.Get()->GetParameterSet(set.GetInterface()) &&
           marker->_SetBackgroundShape(false, set.GetInterface());
}

bool CPlvUndoItemMapBackground::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_CHANGE_MAP_BACKGROUND", buffer, capacity);
}
