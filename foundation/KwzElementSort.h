// Quicksort over untyped fixed-size elements, shared by the blocked and the hooked
// arrays: elements are reached through an address callback, compared through the
// array's comparison hook and swapped as bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

// Sorts the inclusive range [first, last]. elementAt(n) answers the address of
// element n; compare(a, b) answers below 0, 0 or above 0. The pivot is a byte copy
// of the middle element. False when the two scratch elements cannot be had.
template <class ElementAt, class Compare>
bool KwzQuickSortElements(int32_t first, int32_t last, size_t elementSize, ElementAt elementAt, Compare compare)
{
    if (last - first <= 0)
        return true;
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[2 * elementSize]);
    if (!scratch)
        return false;
    unsigned char* pivot = scratch.get();
    unsigned char* swap = scratch.get() + elementSize;
    // Sorting the smaller side first and looping on the larger keeps the stack depth
    // logarithmic whatever the input.
    while (last - first > 0) {
        std::memcpy(pivot, elementAt(first + (last - first) / 2), elementSize);
        int32_t i = first;
        int32_t j = last;
        for (;;) {
            // The bounds only matter for a comparison that is not a consistent order.
            while (i < last && compare(elementAt(i), pivot) < 0)
                ++i;
            while (j > first && compare(elementAt(j), pivot) > 0)
                --j;
            if (i >= j)
                break;
            std::memcpy(swap, elementAt(i), elementSize);
            std::memcpy(elementAt(i), elementAt(j), elementSize);
            std::memcpy(elementAt(j), swap, elementSize);
            ++i;
            --j;
        }
        const int32_t leftLast = i - 1;
        const int32_t rightFirst = j + 1;
        if (leftLast - first < last - rightFirst) {
            if (first < leftLast)
                KwzQuickSortElements(first, leftLast, elementSize, elementAt, compare);
            first = rightFirst;
        } else {
            if (rightFirst < last)
                KwzQuickSortElements(rightFirst, last, elementSize, elementAt, compare);
            last = leftLast;
        }
    }
    return true;
}
