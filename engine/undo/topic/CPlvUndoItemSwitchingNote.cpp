// Undoing and redoing a note's switch between temporary and committed.
#include "engine/undo/topic/CPlvUndoItemSwitchingNote.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

bool CPlvUndoItemSwitchingNote::_Init(IPlvMarker* marker, const CPlvNervePos& position, CPlvSomaComponent* component,
                                      bool temporary)
{
    auto* note = dynamic_cast<CPlvSomaNote*>(component);
    if (marker == nullptr || note == nullptr || position._IsNull())
        return false;
    if (CPlvRootNerve* root = marker->_GetRootNerve())
        root->_UpdateLink();
    // The place is the note's own: marked as standing after an item, a redo would
    // resolve it one item further, away from the note.
    _GetNervePos() = PlvUndoNervePosRecord(position);
    m_noteID = note->_GetItemID();
    CPlvList* text = note->_GetFirstList(0);
    m_listUUID = text != nullptr ? text->_GetListUUID() : _GUID{};
    m_oldTemporary = note->_GetTemporary();
    m_newTemporary = temporary;
    return true;
}

bool CPlvUndoItemSwitchingNote::_UndoRedoTopic(IPlvMarker*, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    if (PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED))
        return true;
    const CPlvNervePos& at = caret != nullptr ? caret->_GetNervePos() : CPlvNervePos();
    CPlvNeuron* topic = at._GetNeuron();
    auto* note = topic != nullptr ? dynamic_cast<CPlvSomaNote*>(topic->_GetSomaAt(at._GetIndex())) : nullptr;
    // The controller may name the note by its topic's place: the topic's note with the
    // recorded id is the one.
    if (note == nullptr && topic != nullptr)
        note = dynamic_cast<CPlvSomaNote*>(topic->_GetSoma(PLVCTRLID_NOTE));
    if (note == nullptr || note->_GetItemID() != m_noteID)
        return false;
    note->_SetTemporary(undo ? m_oldTemporary : m_newTemporary);
    if (!(m_listUUID == _GUID{})) {
        if (CPlvList* text = note->_GetFirstList(0))
            text->_SetListUUID(m_listUUID);
    }
    return true;
}

bool CPlvUndoItemSwitchingNote::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_SWITCHING_NOTE", buffer, capacity);
}
