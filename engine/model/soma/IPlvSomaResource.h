// The resource item as the engine's readers and the task panel see it: the task's
// resources and dates, duration and completion, and its two texts.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvSomaResource : public IUnknown {
public:
    virtual uint32_t GetResourceCount() = 0;
    virtual bool HasResource() = 0;
    // A 1-based cursor: the resource at it, the cursor moving on (0 after the last); any
    // other cursor answers the null GUID and becomes 0.
    virtual _GUID GetNextResource(uint32_t* cursor) = 0;
    virtual uint64_t GetStartDate() = 0;
    virtual uint64_t GetDueDate() = 0;
    virtual uint8_t GetDurationUnit() = 0;
    virtual int32_t GetDuration() = 0;
    virtual int32_t GetCompletionRate() = 0;
    // The texts cut to length - 1 characters and always terminated; false for a null
    // buffer or a length below 1 (the resource text also outside a map).
    virtual bool GetResourceText(wchar_t* buffer, int length) = 0;
    virtual bool GetTaskInfoText(wchar_t* buffer, int length) = 0;
};
