/*
 * Records a change of one sign's properties, to be called before the new ones are set. An icon is
 * saved as a snapshot with its picture, any other sign as a property set. Redo sets the new
 * properties; undo uses whichever old form was kept, and both then share the keyword check and the
 * dirty mark.
 */
#include "engine/undo/look/CPlvUndoItemSignItemProperty.h"

#include "engine/styles/signs/CPlvSignItem.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/look/PlvSignUndoSteps.h"

bool CPlvUndoItemSignItemProperty::_Init(IPlvMarker*, CPlvSignItem* sign, IKwzParameterSet* set)
{
    _SetAxonSign(true);
    if (sign == nullptr || set == nullptr || !CKwzParameterSet(set, true).Clone(m_properties))
        return false;
    m_guid = sign->_GetGUID();
    if ((sign->_GetType() & PLVSIGN_TYPE_ICON) != 0) {
        uint32_t image = 0;
        const bool written =
            m_snapshot.Write([sign, &image](CKwzArchive& archive) { image = sign->_SaveSnapshot(archive); });
        // The snapshot took a reference of the picture; the item holds it from here.
        m_image._AssignDirect(image);
        return written;
    }
    // Made with the set id of the new properties, then filled with the sign's present values.
    // Icons return earlier and leave m_old empty, which is how the undo tells the two forms apart.
    m_old = KwzCreateParameterSet(m_properties.GetSetID());
    return !m_old.IsEmpty() && sign->_GetProperty(m_old);
}

bool CPlvUndoItemSignItemProperty::RestoreSnapshot(CPlvSignItem& sign)
{
    // Starting from a copy means that whatever the load leaves alone keeps the sign's present
    // value.
    CPlvSignItem scratch(sign);
    if (!m_snapshot.Read([&scratch](CKwzArchive& archive) { scratch._LoadSnapshot(archive); }))
        return false;
    sign = scratch;
    return true;
}

bool CPlvUndoItemSignItemProperty::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2*, bool undo, uint8_t)
{
    CPlvSignManager* manager = PlvUndoSignManager(marker);
    CPlvSignItem* sign = manager != nullptr ? manager->_GetSignItem(m_guid) : nullptr;
    if (sign == nullptr)
        return false;
    // Built before the change, while the old type and keyword can still be read.
    const CPlvSignTextWatch keyword((sign->_GetType() & PLVSIGN_TYPE_TEXT) != 0, sign->_GetKeyword());
    bool ok = false;
    if (!undo)
        ok = sign->_SetProperty(m_properties);
    else if (!m_old.IsEmpty())
        ok = sign->_SetProperty(m_old);
    else
        ok = RestoreSnapshot(*sign);
    if (!ok)
        return false;
    // A changed keyword is reported only for a sign that is a reference; the dirty mark below is
    // set either way.
    if (sign->_IsReference() && keyword.Changed(sign->_GetKeyword()))
        PlvUndoSignChanged(marker, *manager, m_guid, PLVSIGNCHANGE_KEYWORD);
    manager->_SetDirty(true);
    return true;
}

bool CPlvUndoItemSignItemProperty::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_PROPERTY_SIGNITEM", buffer, capacity);
}
