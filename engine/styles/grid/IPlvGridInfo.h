// The grid settings of a view as the views and the commands reach them.
#pragma once

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvGridInfo : public IUnknown {
public:
    // Writes every setting into the set (set type 545); false without a set.
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    // Takes the settings the set holds (a value out of range is passed over), marks
    // the settings initialised and repaints the view; false without a set.
    virtual bool SetParameterSet(IKwzParameterSet* set) = 0;
    // Whether the grid is shown.
    virtual bool IsShown() = 0;
};
