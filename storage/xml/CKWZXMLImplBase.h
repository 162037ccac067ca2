// The common base of the DOM's objects: the wrapped TinyXML object and the reference
// count, kept in 32 bits.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

template <class T>
class CKWZXMLImplBase : public virtual IUnknown {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        if (object)
            *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return static_cast<uint32_t>(++m_refCount); }
    // Destroys the object at the last reference; answers 0 in every case.
    uint64_t Release() override
    {
        if (--m_refCount == 0)
            delete this;
        return 0;
    }

    T* Target() const { return m_target; }

protected:
    explicit CKWZXMLImplBase(T* target) : m_target(target) {}
    ~CKWZXMLImplBase() override = default;

    T* m_target;
    int32_t m_refCount = 1;
};
