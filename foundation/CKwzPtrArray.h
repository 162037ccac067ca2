// Growable arrays of pointers. A pointer array never owns what its pointers point to.
#pragma once

#include "foundation/CKwzArray.h"

#include <cstdint>

class CKwzPtrArray : public CKwzArrayCore<void*, void*> {};

// Typed face over a pointer array (BASE, normally CKwzPtrArray) holding TYPE pointers.
template <class BASE, class TYPE>
class CKwzTypedPtrArray : public BASE {
public:
    // Answers the new element's index, or -1 when out of memory.
    int32_t Add(TYPE p) { return BASE::Add(p); }
    TYPE GetAt(int32_t index) const { return static_cast<TYPE>(BASE::GetAt(index)); }
    bool SetAt(int32_t index, TYPE p) { return BASE::SetAt(index, p); }
    TYPE& ElementAt(int32_t index) { return reinterpret_cast<TYPE&>(BASE::ElementAt(index)); }
    TYPE& operator[](int32_t index) { return ElementAt(index); }
    TYPE operator[](int32_t index) const { return GetAt(index); }
    bool InsertAt(int32_t index, TYPE p, int32_t count = 1) { return BASE::InsertAt(index, p, count); }
};
