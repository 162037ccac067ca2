// The kind interface of a note item (IPlvSoma::GetKindInterface), through which the
// commands ask whether a topic's note holds anything and whether it is only a draft.
#pragma once

#include "foundation/IUnknown.h"

class IPlvSomaNote : public IUnknown {
public:
    // No text, and no formatting beyond the sheet's note style.
    virtual bool IsEmpty() = 0;
    // A note opened for editing but not yet committed.
    virtual bool IsTemporary() = 0;
};
