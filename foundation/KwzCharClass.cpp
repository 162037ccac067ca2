/*
 * Classifies characters through a two-level table, and supplies GUIDs, running ids and a coarse
 * clock value. The table is expanded once from a compact range list and only read afterwards. The
 * ids share one counter, which takes its start from the system clock and then goes up by one per
 * call until it is reset.
 */
#include "foundation/KwzCharClass.h"

#include <array>
#include <vector>

#include "foundation/KwzPlatform.h"

namespace {

struct ClassRange {
    uint16_t first;
    uint16_t last;
    uint8_t charClass;
};

// Every 16-bit code, in ascending order.
constexpr ClassRange kRanges[] = {
    {0x0000, 0x02AF, 1}, {0x02B0, 0x058F, 5}, {0x0590, 0x06FF, 4}, {0x0700, 0x10FF, 5}, {0x1100, 0x1DFF, 0},
    {0x1E00, 0x1FFF, 1}, {0x2000, 0x2017, 5}, {0x2018, 0x201F, 1}, {0x2020, 0x3004, 5}, {0x3005, 0x3006, 3},
    {0x3007, 0x3011, 5}, {0x3012, 0x3013, 3}, {0x3014, 0x301D, 5}, {0x301E, 0x301F, 3}, {0x3020, 0x303F, 5},
    {0x3040, 0x30FF, 3}, {0x3100, 0x312F, 2}, {0x3130, 0x3230, 5}, {0x3231, 0x3232, 3}, {0x3233, 0x3238, 5},
    {0x3239, 0x3239, 3}, {0x323A, 0x32A3, 5}, {0x32A4, 0x32A8, 3}, {0x32A9, 0x32CF, 5}, {0x32D0, 0x337F, 3},
    {0x3380, 0x33CC, 5}, {0x33CD, 0x33CD, 3}, {0x33CE, 0x33FF, 5}, {0x3400, 0x9FFF, 2}, {0xA000, 0xABFF, 5},
    {0xAC00, 0xD7FF, 0}, {0xD800, 0xD83F, 1}, {0xD840, 0xD87F, 2}, {0xD880, 0xDFFF, 5}, {0xE000, 0xF66F, 6},
    {0xF670, 0xF77F, 4}, {0xF780, 0xF8FF, 6}, {0xF900, 0xFAFF, 2}, {0xFB00, 0xFDFF, 4}, {0xFE00, 0xFE6F, 5},
    {0xFE70, 0xFEFF, 4}, {0xFF00, 0xFFFF, 5},
};

using Page = std::array<uint8_t, 256>;

// Two levels: one page pointer per high byte; pages with the same contents are shared.
struct ClassTable {
    std::vector<Page> pages;
    std::array<uint16_t, 256> pageOf{};

    ClassTable()
    {
        pages.reserve(256);
        const ClassRange* range = kRanges;
        for (unsigned high = 0; high < 256; ++high) {
            Page page{};
            for (unsigned low = 0; low < 256; ++low) {
                const unsigned code = high << 8 | low;
                // Codes rise through both loops, so range only ever moves forward. The last entry
                // must end at 0xFFFF, or this would run past the list.
                while (code > range->last)
                    ++range;
                page[low] = range->charClass;
            }
            unsigned index = 0;
            // High bytes 0x34 to 0x9F lie wholly in class 2 and share one page; 0x02 needs a mixed
            // one, class 1 up to low byte 0xAF and class 5 from 0xB0.
            while (index < pages.size() && pages[index] != page)
                ++index;
            if (index == pages.size())
                pages.push_back(page);
            pageOf[high] = static_cast<uint16_t>(index);
        }
    }
};

const ClassTable& Table()
{
    // Built on the first call; the language guarantees a single initialisation even when threads
    // arrive together.
    static const ClassTable table;
    return table;
}

// 0 means not seeded yet, so it is never handed out as an id.
uint32_t g_idCounter = 0;

}  // namespace

int _IntGetCharClass(wchar_t character, int)
{
    const auto code = static_cast<uint32_t>(character) & 0xFFFF;
    const ClassTable& table = Table();
    // Code 0x3042 reads entry 0x42 of the page for 0x30 and gives class 3.
    return table.pages[table.pageOf[code >> 8]][code & 0xFF];
}

_GUID PlvCreateGUID()
{
    _GUID guid{};
    if (KwzFailed(_IntCoCreateGuid(&guid)))
        guid = _GUID{};
    return guid;
}

bool PlvIsEqualGUID(const _GUID& a, const _GUID& b)
{
    return a == b;
}

uint32_t PlvGenerateID()
{
    if (g_idCounter == 0) {
        _FILETIME now{};
        _IntGetSystemTimeAsFileTime(&now);
        g_idCounter = static_cast<uint32_t>(KwzFileTimeValue(now) / 1000000) & 0x3FFFFFFF;
    } else {
        g_idCounter = (g_idCounter + 1) & 0x3FFFFFFF;
    }
    // After 0x3FFFFFFF the masked counter is 0; moving it to 1 keeps the next call from seeding
    // again.
    if (g_idCounter == 0)
        g_idCounter = 1;
    return g_idCounter;
}

void PlvResetGeneratedID()
{
    // The next id is seeded from the clock again, so it may repeat an earlier one.
    g_idCounter = 0;
}

uint32_t PlvGetTimeSeconds()
{
    _FILETIME now{};
    _IntGetSystemTimeAsFileTime(&now);
    // A file time unit is 100 ns, so the result counts tenths of a second and wraps after about
    // 13.6 years.
    return static_cast<uint32_t>(KwzFileTimeValue(now) / 1000000);
}
