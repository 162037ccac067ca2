// One owned heap array of plain elements for the regular-expression match context.
// Allocation never throws: an impossible or failed allocation answers false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

template <class T>
class CKwzREAutoVectorPtr {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the array is zeroed memory, never constructed");

public:
    CKwzREAutoVectorPtr() = default;
    CKwzREAutoVectorPtr(const CKwzREAutoVectorPtr&) = delete;
    CKwzREAutoVectorPtr& operator=(const CKwzREAutoVectorPtr&) = delete;
    ~CKwzREAutoVectorPtr() { Free(); }

    // A new zeroed array of n elements in place of the held one; false (holding none)
    // when n elements cannot be sized or allocated. Zero elements still make an array,
    // so that success always holds one.
    bool Allocate(size_t n)
    {
        Free();
        if (n > SIZE_MAX / sizeof(T))
            return false;
        m_p = static_cast<T*>(std::calloc(n == 0 ? 1 : n, sizeof(T)));
        return m_p != nullptr;
    }
    void Free()
    {
        std::free(m_p);
        m_p = nullptr;
    }
    operator T*() const { return m_p; }

private:
    T* m_p = nullptr;
};
