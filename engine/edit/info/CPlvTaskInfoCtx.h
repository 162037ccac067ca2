// The task information of topics as the task panel shows it: the priority and completion
// icon markers' signs and the task of the topic's resource item (dates, duration,
// completion rate, resources), with one state byte per parameter id from 0x4000 so that
// values the selected topics differ in are left out of the set (type 532).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/edit/info/CPlvInfoStates.h"
#include "engine/model/soma/PlvTaskInfo.h"
#include "foundation/KwzTypes.h"

class CPlvNeuron;
class IKwzParameterSet;

// Set type and parameter ids of the task information.
inline constexpr uint32_t PLVTASKINFO_PRIORITY = 0x4000;
inline constexpr uint32_t PLVTASKINFO_COMPLETION = 0x4001;
inline constexpr uint32_t PLVTASKINFO_HAS_RESOURCE = 0x4002;
inline constexpr uint32_t PLVTASKINFO_START = 0x4003;
inline constexpr uint32_t PLVTASKINFO_DUE = 0x4004;
inline constexpr uint32_t PLVTASKINFO_UNIT = 0x4005;
inline constexpr uint32_t PLVTASKINFO_DURATION = 0x4006;
inline constexpr uint32_t PLVTASKINFO_RATE = 0x4007;
// An array of the resources' GUIDs, written only when there are any.
inline constexpr uint32_t PLVTASKINFO_RESOURCES = 0x4008;

struct tagPlvTaskInfoUI {
    // The signs of the topic's priority and completion icon markers; null GUIDs for none.
    _GUID priority{};
    _GUID completion{};
    // The topic has a resource item.
    int8_t existResource = 0;
    tagPlvTaskInfo task;
    // The resource item's resources, in its order.
    std::vector<_GUID> resources;

    void SetExistResource(bool exist) { existResource = exist ? 1 : 0; }
    bool GetExistResource() const { return existResource != 0; }
    void SetStartDate(uint64_t date) { task.m_startDate = date; }
    uint64_t GetStartDate() const { return task.m_startDate; }
    void SetDueDate(uint64_t date) { task.m_dueDate = date; }
    uint64_t GetDueDate() const { return task.m_dueDate; }
    void SetDurationType(uint8_t unit) { task.m_durationUnit = unit; }
    uint8_t GetDurationType() const { return task.m_durationUnit; }
    void SetDuration(int32_t duration) { task.m_duration = duration; }
    int32_t GetDuration() const { return task.m_duration; }
    void SetCompletionRate(int32_t rate) { task.m_completionRate = rate; }
    int32_t GetCompletionRate() const { return task.m_completionRate; }
};

class CPlvTaskInfoCtx {
public:
    // No task, no resources, every id in the state.
    explicit CPlvTaskInfoCtx(uint8_t state);
    // The topic's task information, every id specified.
    explicit CPlvTaskInfoCtx(CPlvNeuron* topic);

    // Takes the topic's values; the states stay.
    void _ReadTopic(CPlvNeuron* topic);
    // Merges the topic's values: a topic without a resource item counts as having no
    // dates, no duration, no completion rate and no resources.
    void _MergeFromTopic(CPlvNeuron* topic);
    // Empties the set and writes the specified ids; false when a write fails.
    bool _GetProperty(IKwzParameterSet* set) const;

    void _SetTags(uint8_t state) { m_states._SetTags(state); }
    uint8_t _GetState(uint32_t id) const { return m_states._GetState(id); }
    void _SetState(uint32_t id, uint8_t state) { m_states._SetState(id, state); }
    bool _IsSpecified(uint32_t id) const { return m_states._IsSpecified(id); }
    const tagPlvTaskInfoUI& _GetInfo() const { return m_info; }

private:
    tagPlvTaskInfoUI m_info;
    CPlvInfoStates<10> m_states;
};
