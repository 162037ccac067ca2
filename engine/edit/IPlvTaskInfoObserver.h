// The observer of the task information of the selected topics (or the caret topic): it
// only reads, into a parameter set of type 532 for the task panel.
#pragma once

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvTaskInfoObserver : public IUnknown {
public:
    // The values of the selection, gathered again when stale; null when they cannot be
    // read or no topic is being edited. The observer keeps the set.
    virtual IKwzParameterSet* _GetProperties() = 0;
};
