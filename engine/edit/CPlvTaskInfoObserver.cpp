/*
 * Answers requests for the selection's task information from a cached parameter set that is
 * rebuilt on demand. _OnUpdate only marks the cache stale; the next _GetProperties walks the
 * topics, merges them into a temporary context and writes that into the same set object. The walk
 * methods share m_context and m_count, which _GetProperties must set before it starts them.
 */
#include "engine/edit/CPlvTaskInfoObserver.h"

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/info/CPlvTaskInfoCtx.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "foundation/KwzTypes.h"
#include "params/PlvHostIds.h"

namespace {

constexpr int32_t kLimit = 513;

}  // namespace

PRESULT CPlvTaskInfoObserver::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

void CPlvTaskInfoObserver::_OnUpdate(const CPlvUpdateCtx* update)
{
    if (update->_ConcernsTheSelection())
        m_stale = true;
}

IKwzParameterSet* CPlvTaskInfoObserver::_GetProperties()
{
    if (!m_stale && !m_set.IsEmpty())
        return m_set.GetInterface();
    if (m_set.IsEmpty())
        m_set = KwzCreateParameterSet(PLVSET_TASK_INFO);
    if (m_set.IsEmpty())
        return nullptr;
    CPlvRange* range = m_marker->_GetRange();
    switch (range->_GetEditMode()) {
        case PLV_EDITMODE_NONE: return nullptr;
        case PLV_EDITMODE_TOPIC: {
            CPlvTaskInfoCtx context(PLVINFO_UNSET);
            // The context lives on the stack of this case, so the pointer is valid just for the
            // walk and is cleared before the block ends.
            m_context = &context;
            m_count = 0;
            // A walk cut short at the limit leaves every id unset: the set then holds nothing.
            _DoScanTopic((range->_GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TOPIC);
            m_context = nullptr;
            if (!context._GetProperty(m_set.GetInterface()))
                return nullptr;
            break;
        }
        case PLV_EDITMODE_TEXT: {
            CPlvNeuron* topic = range->_GetTopicPos()->_GetNervePos()._GetNeuron();
            if (topic == nullptr || !CPlvTaskInfoCtx(topic)._GetProperty(m_set.GetInterface()))
                return nullptr;
            break;
        }
        default: break;
    }
    // Reached only when no step failed; the early null returns leave the flag set, so the next
    // call tries again.
    m_stale = false;
    return m_set.GetInterface();
}

bool CPlvTaskInfoObserver::_DoScanTopic(bool whole)
{
    CPlvRange* range = m_marker->_GetRange();
    if (!whole) {
        CPlvNeuron* topic = range->_GetTopicPos()->_GetNervePos()._GetNeuron();
        return topic != nullptr && _OnShapeGet(topic);
    }
    int32_t index = -1;
    void* cursor = range->_GetFirstSel(&index, PLV_SELKIND_TOPIC, true);
    PLVTOPICSEL piece;
    while (cursor != nullptr && range->_GetNextSel(&index, &cursor, &piece, PLV_SELKIND_TOPIC)) {
        CPlvNeuron* topic = piece.begin._GetNervePos()._GetNeuron();
        if (topic != nullptr && !_OnShapeGet(topic))
            return false;
    }
    return true;
}

bool CPlvTaskInfoObserver::_OnShapeGet(CPlvNeuron* topic)
{
    // The count is compared before it grows: the 513th topic sees 512 and is merged, the 514th
    // sees 513 and wipes the result.
    if (m_count++ < kLimit) {
        m_context->_MergeFromTopic(topic);
        return true;
    }
    m_context->_SetTags(PLVINFO_UNSET);
    return false;
}
