// The interface through which the host and the commands reach an attached item.
#pragma once

#include "foundation/IUnknown.h"

class IPlvCtrl;

class IPlvSoma : public IUnknown {
public:
    // The item as a control.
    virtual IPlvCtrl* GetCtrl() = 0;
};
