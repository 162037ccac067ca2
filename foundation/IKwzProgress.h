// A sink for the progress of long reads and writes: the work reports steps as it goes.
#pragma once

#include <cstdint>

class IKwzProgress {
public:
    virtual void Advance(int32_t steps) = 0;

protected:
    virtual ~IKwzProgress() = default;
};
