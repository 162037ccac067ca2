// One saved topic query of a sheet, as other subsystems reach it.
#pragma once

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvPowerItem : public IUnknown {
public:
    // The item's own terminated name.
    virtual const wchar_t* GetName() = 0;
    // Keeps the first 60 characters.
    virtual void SetName(const wchar_t* name) = 0;
    // Writes every field into the set; false without a set.
    virtual bool GetProperties(IKwzParameterSet* set) = 0;
};
