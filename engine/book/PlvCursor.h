// The 1-based cursor with which books, sheets and the containers are walked: Enum answers
// 1 when there is a first element (else 0); Next answers the element at the cursor and
// moves the cursor on, to 0 after the last element.
#pragma once

#include <cstdint>
#include <vector>

// The first cursor of the list.
template <class T>
uint32_t PlvEnumCursor(const std::vector<T*>& items)
{
    return items.empty() ? 0 : 1;
}

// The element at the cursor, which moves on; null and 0 for a cursor out of range.
template <class T>
T* PlvNextAtCursor(const std::vector<T*>& items, uint32_t& cursor)
{
    if (cursor == 0 || cursor > items.size()) {
        cursor = 0;
        return nullptr;
    }
    T* item = items[cursor - 1];
    cursor = cursor < items.size() ? cursor + 1 : 0;
    return item;
}
