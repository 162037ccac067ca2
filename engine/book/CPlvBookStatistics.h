// The counters of the objects that the last save of a book wrote, by kind: 0 to 2 the
// topics of each topic kind, 3 pictures, 4 icon markers, 5 text markers, 6 resources,
// 7 labels, 8 bookmarks, 9 comments, 10 hyperlinks, 11 notes, 12 attachments, 13
// relationships, 14 boundaries.
#pragma once

#include <cstdint>

inline constexpr int PLVSTAT_KIND_COUNT = 16;

class CPlvBookStatistics {
public:
    // Adds one to the counter of the kind; kinds outside the table count nothing.
    void _Counting(int kind)
    {
        if (kind >= 0 && kind < PLVSTAT_KIND_COUNT)
            ++m_counts[kind];
    }
    uint32_t _GetStatistic(int kind) const { return kind >= 0 && kind < PLVSTAT_KIND_COUNT ? m_counts[kind] : 0; }
    void _Clear()
    {
        for (uint32_t& count : m_counts)
            count = 0;
    }

private:
    uint32_t m_counts[PLVSTAT_KIND_COUNT] = {};
};
