// The kind interface of a relationship item (IPlvSoma::GetKindInterface), through which
// the commands and the host read a relationship's line and ends.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvNeuron;

class IPlvSomaRelationship : public IUnknown {
public:
    // 0 Bezier, 1 Straight, 2 Angled, 3 Curved.
    virtual uint32_t GetCatalog() = 0;
    // 0 low, 1 high.
    virtual uint32_t GetZorder() = 0;
    // The end topic, looked up on first use; null when the tree holds none.
    virtual CPlvNeuron* GetEndNeuron() = 0;
    virtual int32_t GetBeginAdjustHorzOffset() = 0;
    virtual int32_t GetBeginAdjustVertOffset() = 0;
    virtual int32_t GetEndAdjustHorzOffset() = 0;
    virtual int32_t GetEndAdjustVertOffset() = 0;
    // The callouts of the begin topic that comment on this relationship.
    virtual int32_t GetCalloutCount() = 0;
    virtual bool HasCallout() = 0;
    // The callout topic at the 1-based cursor, moving it on (0 after the last); null,
    // cursor 0, for a cursor outside 1 to the count.
    virtual CPlvNeuron* GetNextCalloutNeuron(int32_t* cursor) = 0;
};
