// The sort service of an editing controller.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvMarker;
class IKwzParameterSet;

class IPlvSortManager : public IUnknown {
public:
    // Reorders the child topics the options' range names by the options' keys (a sort
    // options set, type 563); true when the sort ran.
    virtual bool SortTopics(IKwzParameterSet* options) = 0;
    // Reorders the whole paragraphs of the controller's one text selection by the
    // options' keys, each reading the whole paragraph; true when the sorted paragraphs
    // replaced the selected ones.
    virtual bool SortText(IKwzParameterSet* options) = 0;
    // The number of paragraphs of the controller's one text selection; 0 without one.
    virtual uint32_t TestSortText(CPlvMarker* controller) = 0;
};
