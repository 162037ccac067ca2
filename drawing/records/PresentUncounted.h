// The COM-style face of the shape-format records and forms: they belong to their table
// (or their owner), so no interface is reached through QueryInterface and references
// are not counted.
#pragma once

#include "foundation/IUnknown.h"

template <class I>
class PresentUncounted : public I {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
};
