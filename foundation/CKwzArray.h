// Contiguous growable arrays indexed by signed 32-bit integers.
//
// Every array keeps four fields: the elements, the size in use, the size allocated and
// the growth step (0: automatic, min(1024, max(4, size / 8))). Elements are relocated
// by copying their bytes, never by copy construction, so an element type must tolerate
// being moved that way (a single pointer such as CKwzStringW does). New elements are
// zeroed and then default-constructed; removed ones are destroyed; copies assign
// element by element. Indexes and counts given to the element accessors are the
// caller's to keep within the size. Running out of memory answers false (-1 where an
// index is answered) after recording last-error code 2, and leaves the array as it was.
#pragma once

#include "foundation/KwzPlatform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// Zero the storage of n elements, then default-construct each in place.
template <class T>
void KwzConstructElements(T* elements, int32_t n)
{
    std::memset(static_cast<void*>(elements), 0, static_cast<size_t>(n) * sizeof(T));
    if constexpr (!std::is_trivially_default_constructible_v<T>) {
        for (int32_t k = 0; k < n; ++k)
            ::new (static_cast<void*>(elements + k)) T();
    }
}

template <class T>
void KwzDestructElements(T* elements, int32_t n)
{
    if constexpr (!std::is_trivially_destructible_v<T>) {
        for (int32_t k = 0; k < n; ++k)
            elements[k].~T();
    }
}

// Element-wise assignment; false when an assignment that can fail (a string running
// out of memory) fails.
template <class T>
bool KwzCopyElements(T* dst, const T* src, int32_t n)
{
    for (int32_t k = 0; k < n; ++k) {
        if constexpr (std::is_same_v<decltype(dst[k] = src[k]), bool>) {
            if (!(dst[k] = src[k]))
                return false;
        } else {
            dst[k] = src[k];
        }
    }
    return true;
}

// Storage and algorithms shared by every array of the family: T is the element type,
// ARG the type in which values are handed in.
template <class T, class ARG>
class CKwzArrayCore {
    static_assert(alignof(T) <= alignof(std::max_align_t), "elements live in C heap blocks");

public:
    CKwzArrayCore() = default;
    CKwzArrayCore(const CKwzArrayCore&) = delete;
    CKwzArrayCore& operator=(const CKwzArrayCore&) = delete;
    ~CKwzArrayCore()
    {
        if (m_pData) {
            KwzDestructElements(m_pData, m_nSize);
            std::free(m_pData);
        }
    }

    int32_t GetSize() const { return m_nSize; }

    // A growBy other than -1 becomes the growth step, also when nothing else changes.
    // A negative size is refused with false.
    bool SetSize(int32_t newSize, int32_t growBy = -1)
    {
        if (growBy != -1)
            m_nGrowBy = growBy;
        if (newSize < 0)
            return false;
        if (newSize == 0) {
            if (m_pData) {
                KwzDestructElements(m_pData, m_nSize);
                std::free(m_pData);
            }
            m_pData = nullptr;
            m_nSize = 0;
            m_nMaxSize = 0;
            return true;
        }
        if (!m_pData) {
            T* data = _Allocate(newSize);
            if (!data)
                return false;
            KwzConstructElements(data, newSize);
            m_pData = data;
            m_nSize = m_nMaxSize = newSize;
            return true;
        }
        if (newSize <= m_nMaxSize) {
            if (newSize > m_nSize)
                KwzConstructElements(m_pData + m_nSize, newSize - m_nSize);
            else
                KwzDestructElements(m_pData + newSize, m_nSize - newSize);
            m_nSize = newSize;
            return true;
        }
        int32_t step = m_nGrowBy;
        if (step == 0)
            step = std::min(1024, std::max(4, m_nSize / 8));
        const int64_t stepped = std::min<int64_t>(int64_t{m_nMaxSize} + step, std::numeric_limits<int32_t>::max());
        const int32_t newMax = std::max<int32_t>(newSize, static_cast<int32_t>(stepped));
        T* data = _Allocate(newMax);
        if (!data)
            return false;
        std::memcpy(static_cast<void*>(data), static_cast<const void*>(m_pData),
                    static_cast<size_t>(m_nSize) * sizeof(T));
        KwzConstructElements(data + m_nSize, newSize - m_nSize);
        std::free(m_pData);
        m_pData = data;
        m_nSize = newSize;
        m_nMaxSize = newMax;
        return true;
    }

    const T& GetAt(int32_t index) const { return m_pData[index]; }
    T& ElementAt(int32_t index) { return m_pData[index]; }
    const T& ElementAt(int32_t index) const { return m_pData[index]; }
    T& operator[](int32_t index) { return m_pData[index]; }
    const T& operator[](int32_t index) const { return m_pData[index]; }

    // Replaces an element; false only when a string assignment runs out of memory.
    bool SetAt(int32_t index, ARG value) { return _Store(m_pData[index], value); }

    bool SetAtGrow(int32_t index, ARG value)
    {
        if constexpr (std::is_reference_v<ARG>) {
            // The value may be one of our own elements, which growth would free.
            if (index >= m_nSize && _Holds(&value)) {
                T copy(value);
                return SetAtGrow(index, copy);
            }
        }
        if (index >= m_nSize && !SetSize(index + 1))
            return false;
        return _Store(m_pData[index], value);
    }

    // Answers the new element's index, or -1 when out of memory.
    int32_t Add(ARG value)
    {
        const int32_t index = m_nSize;
        return SetAtGrow(index, value) ? index : -1;
    }

    bool Copy(const CKwzArrayCore& other)
    {
        if (&other == this)
            return true;
        if (!SetSize(other.m_nSize))
            return false;
        return KwzCopyElements(m_pData, other.m_pData, other.m_nSize);
    }

    // Inserts count copies of value before index; past the end the gap is filled with
    // new elements.
    bool InsertAt(int32_t index, ARG value, int32_t count = 1)
    {
        if constexpr (std::is_reference_v<ARG>) {
            // The value may be one of our own elements, which the insertion moves.
            if (_Holds(&value)) {
                T copy(value);
                return InsertAt(index, copy, count);
            }
        }
        if (!_OpenGap(index, count))
            return false;
        for (int32_t k = 0; k < count; ++k) {
            if (!_Store(m_pData[index + k], value))
                return false;
        }
        return true;
    }

    // Removes count elements at index; the storage is kept. Answers count.
    int32_t RemoveAt(int32_t index, int32_t count = 1)
    {
        KwzDestructElements(m_pData + index, count);
        const int32_t behind = m_nSize - index - count;
        if (behind > 0)
            std::memmove(static_cast<void*>(m_pData + index), static_cast<const void*>(m_pData + index + count),
                         static_cast<size_t>(behind) * sizeof(T));
        m_nSize -= count;
        return count;
    }

    void RemoveAll() { SetSize(0); }

    // Copies the other's elements behind ours; answers the old size, or -1.
    int32_t Append(const CKwzArrayCore& other)
    {
        const int32_t oldSize = m_nSize;
        const int32_t count = other.m_nSize;
        if (!_Resize(int64_t{oldSize} + count))
            return -1;
        // Read through other only now: appending an array to itself reads the grown block.
        return KwzCopyElements(m_pData + oldSize, other.m_pData, count) ? oldSize : -1;
    }

    // Inserts the other's elements before index; false for a missing or empty array.
    bool InsertAt(int32_t index, const CKwzArrayCore* other)
    {
        if (!other || other->m_nSize == 0)
            return false;
        if (other == this) {
            CKwzArrayCore snapshot;
            return snapshot.Copy(*this) && InsertAt(index, &snapshot);
        }
        if (!_OpenGap(index, other->m_nSize))
            return false;
        return KwzCopyElements(m_pData + index, other->m_pData, other->m_nSize);
    }

    // Gives back the storage beyond the size; false when out of memory, array unchanged.
    bool FreeExtra()
    {
        if (m_nSize == m_nMaxSize)
            return true;
        T* data = nullptr;
        if (m_nSize > 0) {
            data = _Allocate(m_nSize);
            if (!data)
                return false;
            std::memcpy(static_cast<void*>(data), static_cast<const void*>(m_pData),
                        static_cast<size_t>(m_nSize) * sizeof(T));
        }
        std::free(m_pData);
        m_pData = data;
        m_nMaxSize = m_nSize;
        return true;
    }

protected:
    static T* _Allocate(int32_t count)
    {
        T* data = static_cast<T*>(std::malloc(static_cast<size_t>(count) * sizeof(T)));
        if (!data)
            _IntSetLastError(2);  // out of memory
        return data;
    }

    // SetSize for a size computed in 64 bits; a size beyond 32 bits cannot be held.
    bool _Resize(int64_t newSize)
    {
        if (newSize > std::numeric_limits<int32_t>::max()) {
            _IntSetLastError(2);  // out of memory
            return false;
        }
        return SetSize(static_cast<int32_t>(newSize));
    }

    // Makes [index, index + count) a run of fresh elements, moving the elements from
    // index on up by count.
    bool _OpenGap(int32_t index, int32_t count)
    {
        if (count < 0)
            return false;
        if (index >= m_nSize)
            return _Resize(int64_t{index} + count);
        const int32_t oldSize = m_nSize;
        if (!_Resize(int64_t{oldSize} + count))
            return false;
        // The move overwrites the elements just made at the end: destroy them first.
        KwzDestructElements(m_pData + oldSize, count);
        std::memmove(static_cast<void*>(m_pData + index + count), static_cast<const void*>(m_pData + index),
                     static_cast<size_t>(oldSize - index) * sizeof(T));
        KwzConstructElements(m_pData + index, count);
        return true;
    }

    static bool _Store(T& element, ARG value)
    {
        if constexpr (std::is_same_v<decltype(element = value), bool>) {
            return element = value;
        } else {
            element = value;
            return true;
        }
    }

    bool _Holds(const void* p) const
    {
        const auto* byte = static_cast<const unsigned char*>(p);
        const auto* begin = reinterpret_cast<const unsigned char*>(m_pData);
        const auto* end = reinterpret_cast<const unsigned char*>(m_pData + m_nMaxSize);
        return m_pData && !std::less<const unsigned char*>()(byte, begin) &&
               std::less<const unsigned char*>()(byte, end);
    }

    T* m_pData = nullptr;
    int32_t m_nSize = 0;
    int32_t m_nMaxSize = 0;
    int32_t m_nGrowBy = 0;
};

// Typed array of records of every subsystem; ARG is T, T& or const T&.
template <class T, class ARG>
class CKwzArray : private CKwzArrayCore<T, ARG> {
    using Core = CKwzArrayCore<T, ARG>;

public:
    using Core::Add;
    using Core::ElementAt;
    using Core::GetAt;
    using Core::GetSize;
    using Core::RemoveAll;
    using Core::RemoveAt;
    using Core::SetAt;
    using Core::SetAtGrow;
    using Core::SetSize;
    using Core::operator[];

    bool Copy(const CKwzArray& other) { return Core::Copy(other); }
    bool InsertAt(int32_t index, ARG value, int32_t count = 1) { return Core::InsertAt(index, value, count); }
};
