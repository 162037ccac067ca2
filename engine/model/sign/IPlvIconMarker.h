// The icon marker as the topic reads it: the sign it shows. An icon marker answers this
// interface from IPlvSoma::GetKindInterface.
#pragma once

#include "foundation/IUnknown.h"

class IPlvIconMarker : public IUnknown {
public:
    virtual _GUID _GetSignGUID() = 0;
};
