/*
 * Supplies the picture-specific steps of the shape walks: which edit states allow an apply, which
 * topic positions are visited and how undo is taken. _Walk passes positions to _DoTopicAt, which
 * stores what the position names in m_positionPicture and clears m_positionRecorded before the
 * pictures are handled. _RecordUndo relies on both, so they hold for one position only.
 */
#include "engine/edit/CPlvPictureShapeHandler.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"

bool CPlvPictureShapeHandler::_InItemSelection()
{
    const uint32_t kind = m_marker->_GetRange()->_GetSelectionMode() & PLV_SELKIND_MASK;
    return kind == PLV_SELKIND_BOUNDARY || kind == PLV_SELKIND_RELATIONSHIP;
}

PLVAPPLYGATE CPlvPictureShapeHandler::_GetApplyGate()
{
    switch (m_marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC: return _InItemSelection() ? PLVAPPLYGATE::Refused : PLVAPPLYGATE::Grouped;
        case PLV_EDITMODE_TEXT: return PLVAPPLYGATE::Refused;
        default: return PLVAPPLYGATE::Nothing;
    }
}

// True in exactly the case where _GetApplyGate answers Grouped, so the two have to change
// together.
bool CPlvPictureShapeHandler::_WalkApplies()
{
    return m_marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TOPIC && !_InItemSelection();
}

bool CPlvPictureShapeHandler::_Walk()
{
    return _WalkTopicPositions(m_marker->_GetRange()->_GetSelectionMode(),
                               [this](const CPlvTopicPos2& pos) { return _DoTopicAt(pos); });
}

bool CPlvPictureShapeHandler::_DoTopicAt(const CPlvTopicPos2& pos)
{
    const CPlvNervePos& at = pos._GetNervePos();
    CPlvNeuron* topic = at._GetNeuron();
    if (at._GetNerve() == nullptr || topic == nullptr)
        return false;
    // Index 0 or below leaves item null, which means the whole topic; an index that lands on
    // something other than a picture ends up the same way.
    CPlvSomaComponent* item = at._GetIndex() > 0 ? topic->_GetSomaAt(at._GetIndex()) : nullptr;
    if (item != nullptr && item->_GetCtrlID() != PLVCTRLID_PICTURE)
        item = nullptr;
    // A selected topic without a picture leaves the walk going on to the next one.
    if (item == nullptr && topic->_GetSoma(PLVCTRLID_PICTURE) == nullptr)
        return true;
    m_positionPicture = item != nullptr ? item->_GetSoma() : nullptr;
    m_positionRecorded = false;
    return _DoSomaAt(at._GetNerve(), topic, item);
}

bool CPlvPictureShapeHandler::_RecordUndo(const PLVPRESENTTHING& thing)
{
    if (m_positionRecorded)
        return true;
    // With three pictures in a topic, the first call records them all and the next two return true
    // above.
    m_positionRecorded = true;
    return _RecordUndoSoma(thing.nerve, thing.first, m_positionPicture, _GetContext());
}
