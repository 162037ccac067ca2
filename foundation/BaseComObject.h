// The common base of the engine's reference-counted objects.
//
// An engine class T derives BaseComObjectRoot and its interface; the object actually
// created is a BaseComObject<T>, which supplies IUnknown for it.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/IUnknown.h"

class BaseComObjectRoot {
public:
    int64_t InternalAddRef() { return ++m_refCount; }
    int64_t InternalRelease() { return --m_refCount; }

protected:
    BaseComObjectRoot() = default;
    ~BaseComObjectRoot() = default;

    // Counts are plain increments: an object is used from one thread at a time.
    int64_t m_refCount = 0;
};

template <class T>
class BaseComObject : public T {
public:
    template <class... Args>
    explicit BaseComObject(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }
    ~BaseComObject() override = default;

    BaseComObject(const BaseComObject&) = delete;
    BaseComObject& operator=(const BaseComObject&) = delete;

    // Objects are never converted to other interfaces, IUnknown included.
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        if (object)
            *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return static_cast<uint64_t>(this->InternalAddRef()); }
    // The last reference deletes the object.
    uint64_t Release() override
    {
        const int64_t count = this->InternalRelease();
        if (count == 0)
            delete this;
        return static_cast<uint64_t>(count);
    }
};
