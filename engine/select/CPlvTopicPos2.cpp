// Keeping the tree part of a caret position in step with its text part.
#include "engine/model/nerve/CPlvTopicPos2.h"

#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/CPlvCtrl.h"

// Without a text list the tree part is only clamped; with one it follows the topic owning the
// list's control. If it is already on that topic, its index stays.
void CPlvTopicPos2::_AdjustNervePos()
{
    CPlvList* list = m_list._GetList();
    if (list == nullptr) {
        if (m_nerve._IsNull())
            return;
        CPlvNeuronPos pos = m_nerve._GetNeuronPos();
        pos._ClampToCaretEnd(true);
        m_nerve._SetNeuronPos(pos);
        return;
    }
    CPlvCtrl* ctrl = list->_GetParentCtrl();
    CPlvNeuron* topic = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    if (topic == nullptr || (!m_nerve._IsNull() && topic == m_nerve._GetNeuron()))
        return;
    const int32_t index = topic->_FindSomaComponentPos(ctrl->_GetOwnerSoma());
    // An item found at 3 gives index 3; a negative answer becomes 0.
    m_nerve._Set(topic->_GetParentNerve(), topic, index > 0 ? index : 0);
}
