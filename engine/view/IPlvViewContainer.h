// The views of one sheet.
#pragma once

#include <cstdint>

class IPlvViewContainer {
public:
    // The number of views the sheet has.
    virtual int32_t GetViewCount() = 0;

protected:
    virtual ~IPlvViewContainer() = default;
};
