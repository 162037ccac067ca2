// Ordering key records in place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "engine/edit/sort/CCompareMethod.h"

// Sorts records by compare (negative, 0 or positive), keeping records that compare
// equal in their order, so that sorting sorted items moves nothing. The walk is a merge
// sort over positions and stays within the records even when compare is not a strict
// ordering (wrapping integer differences are not transitive). Records move by their
// own move operations, carrying their next-key links. False, with the records
// unchanged, when memory runs out.
template <class Record, class Compare>
bool SortKeyRecords(std::span<Record> records, Compare compare)
{
    const size_t count = records.size();
    if (count <= 1)
        return true;
    try {
        std::vector<size_t> order(count);
        std::vector<size_t> merged(count);
        for (size_t k = 0; k < count; ++k)
            order[k] = k;
        for (size_t width = 1; width < count; width *= 2) {
            for (size_t lo = 0; lo < count; lo += 2 * width) {
                const size_t mid = std::min(lo + width, count);
                const size_t hi = std::min(lo + 2 * width, count);
                size_t left = lo;
                size_t right = mid;
                size_t out = lo;
                while (left < mid && right < hi) {
                    // Only a strictly smaller right record overtakes: equal ones keep their order.
                    if (compare(records[order[left]], records[order[right]]) > 0)
                        merged[out++] = order[right++];
                    else
                        merged[out++] = order[left++];
                }
                while (left < mid)
                    merged[out++] = order[left++];
                while (right < hi)
                    merged[out++] = order[right++];
            }
            order.swap(merged);
        }
        std::vector<Record> sorted;
        sorted.reserve(count);
        for (size_t k = 0; k < count; ++k)
            sorted.push_back(std::move(records[order[k]]));
        for (size_t k = 0; k < count; ++k)
            records[k] = std::move(sorted[k]);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Sorts the first keys of the records' chains by the comparison chain from method. Every
// key takes its compared form once before the sort, so that the comparisons only
// compare. False, with the records unchanged, when memory runs out.
template <class Record>
bool SortKeyChains(std::span<Record> records, const CCompareMethod* method)
{
    try {
        for (Record& record : records)
            NormalizeKeys(record, method);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return SortKeyRecords(records, [method](const Record& a, const Record& b) { return CompareKeys(&a, &b, method); });
}
