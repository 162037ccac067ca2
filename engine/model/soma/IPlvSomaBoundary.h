// The kind interface of a boundary item (IPlvSoma::GetKindInterface), through which the
// commands and the host read a boundary's type and outline style and its callouts.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvNeuron;

class IPlvSomaBoundary : public IUnknown {
public:
    // 0 None, 1 Trumpet, 2 Polygon, 3 Rectangle, 4 Summary.
    virtual uint32_t GetBoundary() = 0;
    // 0-4 the outline styles of a ring, 5-8 those of a summary bracket.
    virtual uint32_t GetBoundaryCatalog() = 0;
    // The callouts of the topic that comment on this boundary.
    virtual int32_t GetCalloutCount() = 0;
    virtual bool HasCallout() = 0;
    // The callout topic at the 1-based cursor, moving it on (0 after the last); null,
    // cursor 0, for a cursor outside 1 to the count.
    virtual CPlvNeuron* GetNextCalloutNeuron(int32_t* cursor) = 0;
};
