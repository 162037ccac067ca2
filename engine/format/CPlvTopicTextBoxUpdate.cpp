/*
 * Decides whether a change of an item's text ends in measuring its box again or only in laying its
 * list out again. The constructor binds the topic, container and sheet, _CheckDefer clears the
 * defer flag once its tests of map, views, topic and text pass, and _Resize acts on that flag. The
 * flag starts set, so _Resize without an earlier _CheckDefer takes the deferred path.
 */
#include "engine/format/CPlvTopicTextBoxUpdate.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/view/IPlvViewContainer.h"

CPlvTopicTextBoxUpdate::CPlvTopicTextBoxUpdate(CPlvSoma* item) : m_item(item)
{
    m_topic = item != nullptr ? item->_GetParentNeuron() : nullptr;
    if (m_nerve == nullptr && m_topic != nullptr)
        _SetNerve(m_topic->_GetParentNerve());
    m_sheet = m_nerve != nullptr ? m_nerve->_GetSheet() : nullptr;
}

bool CPlvTopicTextBoxUpdate::_CheckDefer()
{
    // Raised first so that each early return leaves the update deferred; the result is read from
    // _IsDeferred(), not from the return value.
    m_boxFlags |= kDefer;
    IPlvViewContainer* views = m_sheet != nullptr ? m_sheet->GetViewContainer() : nullptr;
    if (m_nerve == nullptr || m_nerve->_HasInvalidMap() || views == nullptr || views->GetViewCount() == 0)
        return true;
    if (m_topic == nullptr || m_topic->_IsInvalidMap())
        return true;
    CPlvList* text = m_item != nullptr ? m_item->_GetFirstList(0) : nullptr;
    if (text == nullptr || text->_HasInvalidPage())
        return true;
    m_boxFlags &= static_cast<uint8_t>(~kDefer);
    return true;
}

bool CPlvTopicTextBoxUpdate::_Resize(CPlvList* list, CPlvPara*, bool allowed)
{
    if (!allowed)
        m_boxFlags |= kDefer;
    // Past this branch the container, topic and item are used without null tests, because
    // _CheckDefer clears the flag only after finding all three.
    if (_IsDeferred()) {
        list->_InvalidateColDes(0, nullptr, true);
        return true;
    }
    // The box measures the text's extent: an unchanged extent keeps its size.
    if (!list->_IsOwnerExtentChanged())
        return false;
    // A note is measured as part of the title's box it is shown in.
    CPlvSoma* box = m_item;
    if (m_item->_GetCtrlID() == PLVCTRLID_NOTE && m_topic->_GetMainSoma() != nullptr)
        box = m_topic->_GetMainSoma()->_GetSoma();
    if (box != nullptr)
        box->_SetHasInvalidSize(true);
    m_nerve->_ClearSuspendedMapping(0);
    m_topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    list->_SetInvalidPage(true);
    return true;
}
