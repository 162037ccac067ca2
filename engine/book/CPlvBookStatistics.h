// The counters of the objects that the last save of a book wrote, by kind: 0 to 2 the
// topics of each topic kind, 3 pictures, 4 icon markers, 5 text markers, 6 resources,
// 7 labels, 8 bookmarks, 9 comments, 10 hyperlinks, 11 notes, 12 attachments, 13
// relationships, 14 boundaries, 15 sheets whose background has a fill, 16 sheets whose
// thumbnail the save was asked for but could not draw. The document writer clears them
// before every save; the writers of topics, items, sheets and thumbnails count.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

inline constexpr int PLVSTAT_MISSING_THUMBNAIL = 16;
inline constexpr int PLVSTAT_KIND_COUNT = 17;

class IPlvBookStatistics : public IUnknown {
public:
    // The counter of the kind; 0 for a kind outside the table.
    virtual uint32_t GetStatistic(int kind) = 0;

    virtual ~IPlvBookStatistics() = default;
};

// Held by its book: no counting, no other interfaces.
class CPlvBookStatistics : public IPlvBookStatistics {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    uint32_t GetStatistic(int kind) override { return _GetStatistic(kind); }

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
