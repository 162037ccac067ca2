// The sheet's working view as a paste and a topic insertion see it: whether it places new
// floating topics at a position the user chose, and that position; an insertion that took
// the position ends the mode.
#pragma once

#include "foundation/CKwzRect.h"

class IPlvWorkingView {
public:
    virtual bool _IsFloatingInsertMode() = 0;
    virtual CKwzPoint _GetFloatingInsertPosition() = 0;
    virtual void _SetFloatingInsertMode(bool on) = 0;

protected:
    virtual ~IPlvWorkingView() = default;
};
