// The sort service of an editing controller.
#pragma once

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvSortManager : public IUnknown {
public:
    // Reorders the child topics the options' range names by the options' keys (a sort
    // options set, type 563); true when the sort ran.
    virtual bool SortTopics(IKwzParameterSet* options) = 0;
};
