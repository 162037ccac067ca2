// The observer of the selected topics: it gathers their layout and look values into a
// parameter set for the host's panels and previews a change of their catalogs and picture
// placement on them.
#pragma once

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvTopicInfoObserver : public IUnknown {
public:
    // The values of the selection, gathered again when stale; null when they cannot be
    // read. The observer keeps the set.
    virtual IKwzParameterSet* _GetProperties() = 0;
    // Keeps the topics' values to put back after a preview; false when it could not.
    virtual bool _SetSnapshot() = 0;
    // Drops the kept values, with restore putting them back first.
    virtual bool _ReleaseSnapshot(bool restore) = 0;
    // Shows the set on the selection without recording a change.
    virtual bool _LivePreview(IKwzParameterSet* set) = 0;
};
