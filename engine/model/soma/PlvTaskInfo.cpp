/*
 * Builds a one- or two-line summary of a task by appending to the caller's string, which is never
 * cleared. Dates come first, then the duration with its localised unit, then the completion rate;
 * a part without a value is left out.
 */
#include "engine/model/soma/PlvTaskInfo.h"

#include "engine/shell/PlvLoadString.h"
#include "foundation/CKwzDatePresets.h"

namespace {
// Dates and unit names are at most this long.
constexpr int kTextSize = 128;

// Indexed by the duration unit, so the order must match the unit values.
const char* const kUnitKeys[PLVTASK_UNIT_COUNT] = {
    "ENGINE_IDS_DURATIONTYPE_HOURE",
    "ENGINE_IDS_DURATIONTYPE_DAY",
    "ENGINE_IDS_DURATIONTYPE_WEEK",
    "ENGINE_IDS_DURATIONTYPE_MONTH",
};

// No date gives an empty string, which the caller tests to drop the space beside the colon.
std::wstring DateText(uint64_t date, int dateForm)
{
    wchar_t text[kTextSize] = {};
    if (date != PLVTASK_NO_DATE)
        KwzFormatDateText(static_cast<int64_t>(date), text, kTextSize, dateForm == 0);
    return text;
}
}  // namespace

void PlvFormatTaskInfo(const tagPlvTaskInfo& info, std::wstring& text, int dateForm)
{
    if (info.IsValidateDate()) {
        const std::wstring start = DateText(info.m_startDate, dateForm);
        const std::wstring due = DateText(info.m_dueDate, dateForm);
        text += start;
        if (!start.empty())
            text += L' ';
        // Written even with one date: a start alone gives "start :".
        text += L':';
        if (!due.empty())
            text += L' ';
        text += due;
    }
    // The unit check also keeps the kUnitKeys lookup in bounds.
    const bool duration = info.m_duration != 0 && info.m_durationUnit < PLVTASK_UNIT_COUNT;
    const bool rate = info.m_completionRate != PLVTASK_NO_RATE;
    if (duration) {
        wchar_t unit[kTextSize] = {};
        PlvLoadString("engine", kUnitKeys[info.m_durationUnit], unit, kTextSize);
        if (!text.empty())
            text += L'\n';
        text += std::to_wstring(info.m_duration) + L' ' + unit;
        if (rate)
            text += L' ';
    }
    if (rate)
        text += L'[' + std::to_wstring(info.m_completionRate) + L" %]";
}
