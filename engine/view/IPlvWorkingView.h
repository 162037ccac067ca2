// The sheet's working view as a paste sees it: whether it places new floating topics at
// a position the user chose, and that position.
#pragma once

#include "foundation/CKwzRect.h"

class IPlvWorkingView {
public:
    virtual bool _IsFloatingInsertMode() = 0;
    virtual CKwzPoint _GetFloatingInsertPosition() = 0;

protected:
    virtual ~IPlvWorkingView() = default;
};
