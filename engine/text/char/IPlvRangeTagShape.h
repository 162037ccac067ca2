// The interface of a range-tag shape: the kind of a range tag and the value it gives
// its text run, and the exchange of that value as a parameter set. Shapes are plain
// values: AddRef and Release count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvRangeTagShape : public IUnknown {
public:
    // Fills the set with the shape's value under its kind's property id (the set's
    // other items removed); false for a null set or a failed store.
    virtual bool GetProperties(IKwzParameterSet* set) = 0;
    virtual uint32_t GetRangeTagShape() = 0;
    virtual uint32_t GetRangeTagType() = 0;

protected:
    ~IPlvRangeTagShape() override = default;
};
