// An item kind that offers its own kind interface beside the item interface: both reach
// the item's one reference count and interface lookup, and the kind interface is what the
// item answers as its kind's.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

template <class Base, class Kind>
class CPlvSomaKind : public Base, public Kind {
public:
    using Base::Base;

    PRESULT QueryInterface(const _GUID& iid, void** object) override { return Base::QueryInterface(iid, object); }
    uint64_t AddRef() override { return Base::AddRef(); }
    uint64_t Release() override { return Base::Release(); }
    void* GetKindInterface() override { return static_cast<Kind*>(this); }
};
