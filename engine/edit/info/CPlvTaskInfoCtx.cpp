/*
 * Gathers the task values of one topic or of several into one held copy and writes those the
 * topics agree on into a parameter set. Reading a single topic replaces the held values outright;
 * merging topics one after another compares each value with the held one and records the outcome
 * in that value's state. The states then decide what _GetProperty writes. A topic without a
 * resource item takes part in both paths with an empty task and no resources.
 */
#include "engine/edit/info/CPlvTaskInfoCtx.h"

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The first resource item of the topic; null without one.
CPlvSomaResource* ResourceOf(CPlvNeuron* topic)
{
    // The result is null in two cases: the topic has no item of the resource kind, or the item's
    // soma is not a CPlvSomaResource and the cast fails. Callers treat both as no resource item.
    // The topic itself must not be null.
    CPlvSomaComponent* item = topic->_GetSoma(PLVCTRLID_RESOURCE);
    return item != nullptr ? dynamic_cast<CPlvSomaResource*>(item->_GetSoma()) : nullptr;
}

}  // namespace

CPlvTaskInfoCtx::CPlvTaskInfoCtx(uint8_t state) : m_states(state) {}

// The states start as specified because _ReadTopic fills the values and leaves the states alone.
CPlvTaskInfoCtx::CPlvTaskInfoCtx(CPlvNeuron* topic) : m_states(PLVINFO_SPECIFIED)
{
    _ReadTopic(topic);
}

void CPlvTaskInfoCtx::_ReadTopic(CPlvNeuron* topic)
{
    m_info.priority = topic->_GetPrioritySign();
    m_info.completion = topic->_GetCompletionSign();
    const CPlvSomaResource* item = ResourceOf(topic);
    m_info.SetExistResource(item != nullptr);
    if (item != nullptr) {
        m_info.task = item->_GetTaskInfo();
        m_info.resources = item->_GetResources();
    } else {
        // The context may already hold another topic's values, so they are reset here and not left
        // to show as this topic's.
        m_info.task.TaskInfoInit();
        m_info.resources.clear();
    }
}

void CPlvTaskInfoCtx::_MergeFromTopic(CPlvNeuron* topic)
{
    const _GUID priority = topic->_GetPrioritySign();
    const _GUID completion = topic->_GetCompletionSign();
    // Each merge passes the id, whether the held value equals the topic's, and a step that copies
    // the topic's value over the held one.
    m_states._Merge(PLVTASKINFO_PRIORITY, m_info.priority == priority, [&] { m_info.priority = priority; });
    m_states._Merge(PLVTASKINFO_COMPLETION, m_info.completion == completion, [&] { m_info.completion = completion; });
    const CPlvSomaResource* item = ResourceOf(topic);
    const bool exist = item != nullptr;
    // This has to run before the resources are merged, since the check further down reads the
    // state it leaves behind.
    m_states._Merge(PLVTASKINFO_HAS_RESOURCE, m_info.GetExistResource() == exist,
                    [&] { m_info.SetExistResource(exist); });
    // A topic without a resource item has the task of a new one.
    tagPlvTaskInfo none;
    // With the empty task standing in, the five merges below need no second path, and the item is
    // touched only when it exists.
    const tagPlvTaskInfo& task = exist ? item->_GetTaskInfo() : none;
    tagPlvTaskInfo& held = m_info.task;
    m_states._Merge(PLVTASKINFO_START, held.m_startDate == task.m_startDate,
                    [&] { held.m_startDate = task.m_startDate; });
    m_states._Merge(PLVTASKINFO_DUE, held.m_dueDate == task.m_dueDate, [&] { held.m_dueDate = task.m_dueDate; });
    m_states._Merge(PLVTASKINFO_UNIT, held.m_durationUnit == task.m_durationUnit,
                    [&] { held.m_durationUnit = task.m_durationUnit; });
    m_states._Merge(PLVTASKINFO_DURATION, held.m_duration == task.m_duration,
                    [&] { held.m_duration = task.m_duration; });
    m_states._Merge(PLVTASKINFO_RATE, held.m_completionRate == task.m_completionRate,
                    [&] { held.m_completionRate = task.m_completionRate; });
    if (exist) {
        // Resources are compared only while every topic so far agrees on having them.
        if (m_states._IsSpecified(PLVTASKINFO_HAS_RESOURCE))
            m_states._Merge(PLVTASKINFO_RESOURCES, m_info.resources == item->_GetResources(),
                            [&] { m_info.resources = item->_GetResources(); });
    } else {
        // The comparison must come before the clearing, or it would always find an empty list. If
        // the first topic has two resources and the second has no item, the held list is not
        // empty, so the two count as different, and the list is then emptied. The copy step does
        // nothing because the clearing covers it.
        m_states._Merge(PLVTASKINFO_RESOURCES, m_info.resources.empty(), [] {});
        m_info.resources.clear();
    }
}

bool CPlvTaskInfoCtx::_GetProperty(IKwzParameterSet* set) const
{
    CKwzParameterSet out(set, true);
    // Emptying first makes an id that is not specified absent from the set, instead of keeping an
    // older value.
    out.RemoveAll(out.GetSetID());
    const tagPlvTaskInfo& task = m_info.task;
    // An unspecified id counts as written, so the chain below stops only at a real write failure.
    // The values before that one stay in the set.
    const auto written = [&](uint32_t id, auto&& write) { return !m_states._IsSpecified(id) || write(); };
    if (!written(PLVTASKINFO_PRIORITY, [&] { return out.SetGUID(PLVTASKINFO_PRIORITY, m_info.priority); }) ||
        !written(PLVTASKINFO_COMPLETION, [&] { return out.SetGUID(PLVTASKINFO_COMPLETION, m_info.completion); }) ||
        !written(PLVTASKINFO_HAS_RESOURCE,
                 [&] { return out.SetInt(PLVTASKINFO_HAS_RESOURCE, KWZ_PARAM_UINT8, m_info.existResource); }) ||
        !written(PLVTASKINFO_START,
                 [&] { return out.SetUInt64(PLVTASKINFO_START, KWZ_PARAM_UINT64, task.m_startDate); }) ||
        !written(PLVTASKINFO_DUE, [&] { return out.SetUInt64(PLVTASKINFO_DUE, KWZ_PARAM_UINT64, task.m_dueDate); }) ||
        !written(PLVTASKINFO_UNIT,
                 [&] { return out.SetUInt(PLVTASKINFO_UNIT, KWZ_PARAM_UINT8, task.m_durationUnit); }) ||
        !written(PLVTASKINFO_DURATION,
                 [&] { return out.SetInt(PLVTASKINFO_DURATION, KWZ_PARAM_INT32, task.m_duration); }) ||
        !written(PLVTASKINFO_RATE,
                 [&] { return out.SetInt(PLVTASKINFO_RATE, KWZ_PARAM_INT32, task.m_completionRate); }))
        return false;
    // An empty list adds no entry and is still a success.
    if (!m_states._IsSpecified(PLVTASKINFO_RESOURCES) || m_info.resources.empty())
        return true;
    CKwzParameterArray resources;
    if (!out.CreateItemArray(PLVTASKINFO_RESOURCES, static_cast<int64_t>(m_info.resources.size()), resources))
        return false;
    // The array was created with the list's size, so each index from 0 to size - 1 is filled once,
    // in the list's order.
    for (std::size_t i = 0; i < m_info.resources.size(); ++i)
        if (!resources.SetGUID(static_cast<int64_t>(i), m_info.resources[i]))
            return false;
    return true;
}
