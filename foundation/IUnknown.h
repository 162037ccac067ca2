// The base of every COM-style interface of the engine: QueryInterface, AddRef, Release.
#pragma once

#include "foundation/KwzTypes.h"

class IUnknown {
public:
    // Every implementation answers KWZ_E_NOINTERFACE: other interfaces of an object are
    // reached by direct conversion, never through this call.
    virtual PRESULT QueryInterface(const _GUID& iid, void** object) = 0;
    // Both answer the new reference count; the last Release deletes the object.
    virtual uint64_t AddRef() = 0;
    virtual uint64_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
