// The task information of a topic: start and due dates (times, or presets that stand for
// days relative to today), a duration in hours, days, weeks or months, and a completion
// rate; and its display text.
#pragma once

#include <cstdint>
#include <string>

// A date that is not set: preset 0.
inline constexpr uint64_t PLVTASK_NO_DATE = 0x8000000000000000;
// Duration units; 4 and above are not shown.
inline constexpr uint8_t PLVTASK_UNIT_COUNT = 4;
// A completion rate that is not set.
inline constexpr int32_t PLVTASK_NO_RATE = -1;

struct tagPlvTaskInfo {
    uint64_t m_startDate = PLVTASK_NO_DATE;
    uint64_t m_dueDate = PLVTASK_NO_DATE;
    uint8_t m_durationUnit = 0;
    int32_t m_duration = 0;
    int32_t m_completionRate = PLVTASK_NO_RATE;

    void TaskInfoInit() { *this = tagPlvTaskInfo{}; }
    // A start or due date is set.
    bool IsValidateDate() const { return m_startDate != PLVTASK_NO_DATE || m_dueDate != PLVTASK_NO_DATE; }
    // Anything is set: a date, a shown duration or a completion rate.
    bool IsValidate() const
    {
        return IsValidateDate() || (m_duration != 0 && m_durationUnit < PLVTASK_UNIT_COUNT) ||
               m_completionRate != PLVTASK_NO_RATE;
    }
};

// Appends the task's text: "start : due" (either side may be missing), then on a line
// of its own the duration with its unit's name, then the completion rate as "[40 %]".
// Date form 1 shows the locale's dates, 0 the dates without their year.
void PlvFormatTaskInfo(const tagPlvTaskInfo& info, std::wstring& text, int dateForm);
