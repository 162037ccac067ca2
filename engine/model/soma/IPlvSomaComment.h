// The kind interface of a comment item (IPlvSoma::GetKindInterface), through which the
// flat interface and the commands read the item's command text.
#pragma once

#include "foundation/IUnknown.h"

class IPlvSomaComment : public IUnknown {
public:
    virtual const wchar_t* GetCommand() = 0;
};
