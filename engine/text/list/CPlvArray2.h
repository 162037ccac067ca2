// A table whose storage only grows: a used count over a growable array. Clearing and
// shrinking keep the elements, so a table rebuilt often reuses what it allocated.
#pragma once

#include <cstdint>

#include "foundation/CKwzArray.h"

template <class T>
class CPlvArray2 {
public:
    CPlvArray2() = default;
    CPlvArray2(const CPlvArray2&) = delete;
    CPlvArray2& operator=(const CPlvArray2&) = delete;

    int32_t _GetCount() const { return m_nCount; }
    bool _IsEmpty() const { return m_nCount == 0; }
    void _Clear() { m_nCount = 0; }
    // Grows the array when it holds fewer than count elements (growBy as the array's
    // growth step), then uses count of them; false, nothing changed, when it cannot grow.
    bool _SetCount(int32_t count, int32_t growBy = -1)
    {
        if (count < 0)
            return false;
        if (count > m_array.GetSize() && !m_array.SetSize(count, growBy))
            return false;
        m_nCount = count;
        return true;
    }
    // index must lie below the used count.
    T& operator[](int32_t index) { return m_array[index]; }
    const T& operator[](int32_t index) const { return m_array[index]; }

private:
    CKwzArray<T, T&> m_array;
    int32_t m_nCount = 0;
};
