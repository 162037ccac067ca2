// Text rules of the sort comparisons.
#include "engine/edit/sort/PlvSortTexts.h"

#include <algorithm>

#include "params/KwzCtrlChar.h"

namespace {

constexpr wchar_t kParaEnd = 13;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Control codes up to 32 count as blanks along with the Unicode spaces, so a tab or an inline
// control with such a code does not spoil a number text.
bool IsBlank(wchar_t c)
{
    const auto u = static_cast<uint32_t>(c);
    return u <= 32 || u == 0xA0 || (u >= 0x2000 && u <= 0x200B) || u == 0x3000 || u == 0xFEFF;
}

// Cells of the unit at text[at], never beyond length.
uint32_t UnitCells(const wchar_t* text, uint32_t at, uint32_t length, bool controlsAsCells)
{
    if (controlsAsCells)
        return 1;
    return std::min<uint32_t>(static_cast<uint32_t>(KwzCtrlCharUnits(text[at])), length - at);
}

// A run of cells in the date text between two separators; start counts from the beginning of the
// text.
struct Part {
    uint32_t start;
    uint32_t length;
};

// Copies count cells of text from place first (1-based) on, never beyond the key's end.
void Place(PlvDateKey& key, int first, const wchar_t* text, uint32_t count)
{
    for (uint32_t k = 0; k < count && first + static_cast<int>(k) <= PLV_DATE_KEY_LENGTH; ++k)
        key[first - 1 + k] = text[k];
}

// Puts a part right-aligned into the places first..last, or from first on when longer.
void PlaceAligned(PlvDateKey& key, int first, int last, const wchar_t* text, const Part& part)
{
    const int width = last - first + 1;
    // A shorter part leaves the places before it as they were: month "5" goes to place 6 and place
    // 5 keeps its '0', giving "05". An empty part copies nothing.
    const int start = part.length < static_cast<uint32_t>(width) ? last - static_cast<int>(part.length) + 1 : first;
    Place(key, start, text + part.start, part.length);
}

void PlaceDate(PlvDateKey& key, const wchar_t* text, const Part& year, const Part& month, const Part& day)
{
    PlaceAligned(key, 1, 4, text, year);
    PlaceAligned(key, 5, 6, text, month);
    PlaceAligned(key, 7, 8, text, day);
}

// Works only on a key whose first two places are still blank and whose next two are digits;
// four-digit years and compact forms that already have a century stay untouched.
void CompleteYear(PlvDateKey& key, uint32_t pivot)
{
    if (key[0] != L' ' || key[1] != L' ' || key[2] == L' ' || !IsDigit(key[2]) || !IsDigit(key[3]))
        return;
    // With pivot 30, "24" becomes 2024, while "30" and "75" become 1930 and 1975.
    const uint32_t year = static_cast<uint32_t>(key[2] - L'0') * 10 + static_cast<uint32_t>(key[3] - L'0');
    // Around the pivot: a year below it is this century's, any other the last one's, so
    // completed years sort among four-digit ones.
    const uint32_t century = year < pivot % 100 ? 20 : 19;
    key[0] = static_cast<wchar_t>(L'0' + century / 10);
    key[1] = static_cast<wchar_t>(L'0' + century % 10);
}

// Century digits of the compact form whose eighth character is h.
constexpr const wchar_t* kCenturies[10] = {L"18", L"19", L"19", L"20", L"20", L"21", L"21", L"22", L"18", L"18"};

}  // namespace

// Each text has its own cursor, and an inline control is stepped over whole once its code matches,
// so two controls with the same code but different contents count as equal. With controlsAsCells
// their inner cells are compared too.
int PlvCompareCodeUnits(const wchar_t* a, uint32_t aLength, const wchar_t* b, uint32_t bLength, bool controlsAsCells)
{
    uint32_t i = 0;
    uint32_t j = 0;
    while (i < aLength && j < bLength) {
        // The unsigned conversion keeps the order the same where wchar_t is signed.
        const auto ca = static_cast<uint32_t>(a[i]);
        const auto cb = static_cast<uint32_t>(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += UnitCells(a, i, aLength, controlsAsCells);
        j += UnitCells(b, j, bLength, controlsAsCells);
    }
    const bool aLeft = i < aLength;
    const bool bLeft = j < bLength;
    if (aLeft == bLeft)
        return 0;
    return aLeft ? 1 : -1;
}

// Accepts " -1,200.5 " but not "12 5", since no digit or separator may follow a blank. The number
// and order of separators are not checked, so "1.2.3" passes as well.
bool PlvIsNumberText(const wchar_t* text, uint32_t length)
{
    uint32_t at = 0;
    auto atEnd = [&] { return at >= length || text[at] == 0 || text[at] == kParaEnd; };
    while (!atEnd() && !IsDigit(text[at]) && text[at] != L'+' && text[at] != L'-') {
        if (!IsBlank(text[at]))
            return false;
        at += UnitCells(text, at, length, false);
    }
    if (!atEnd() && (text[at] == L'+' || text[at] == L'-'))
        ++at;
    bool blankSeen = false;
    for (; !atEnd(); at += UnitCells(text, at, length, false)) {
        const wchar_t c = text[at];
        const bool numeric = IsDigit(c) || c == L'.' || c == L',';
        if (numeric && blankSeen)
            return false;
        if (!numeric && !IsBlank(c))
            return false;
        blankSeen = blankSeen || !numeric;
    }
    return true;
}

PlvDateKey PlvMakeDateKey(const wchar_t* text, uint32_t length, bool completeYears, uint32_t pivot)
{
    PlvDateKey key{};
    // Unfilled places hold '0' except the first two, whose blanks mark a year without a century
    // for CompleteYear.
    key.fill(L'0');
    key[0] = L' ';
    key[1] = L' ';
    key[PLV_DATE_KEY_LENGTH] = 0;

    Part parts[10];
    int count = 0;
    uint32_t at = 0;
    // Runs of separators count as one. Inline controls are stepped over as units, so a separator
    // code within their cells does not split a part. Only the first three parts are used below.
    while (at < length && count < 10) {
        while (at < length && (text[at] == L'-' || text[at] == L'.' || text[at] == L'/'))
            ++at;
        if (at >= length)
            break;
        const uint32_t start = at;
        while (at < length && text[at] != L'-' && text[at] != L'.' && text[at] != L'/')
            at += UnitCells(text, at, length, false);
        parts[count++] = {start, at - start};
    }

    if (count >= 3) {
        const uint32_t l0 = parts[0].length;
        const uint32_t l1 = parts[1].length;
        const uint32_t l2 = parts[2].length;
        // The first part is the month when the year comes last: "5/7/2024" gives "20240507". The
        // year comes first in "2024-5-7", which gives the same key, and in "24.05.07", where all
        // three parts have two cells.
        const bool yearLast = l0 != 4 && (l2 == 4 || (l0 == 1 && l1 == 1));
        const bool yearFirst = l0 == 4 || l0 == 1 || l1 == 1 || l2 == 1 || (l0 == 2 && l1 == 2 && l2 == 2);
        if (yearLast) {
            PlaceDate(key, text, parts[2], parts[0], parts[1]);
        } else if (yearFirst) {
            PlaceDate(key, text, parts[0], parts[1], parts[2]);
        } else {
            // A compact form such as a date and time without separators between them.
            Place(key, 3, text, std::min<uint32_t>(length, PLV_DATE_KEY_LENGTH - 2));
            // The century digits go in front of the text copied from place 3: a text that starts
            // with "050412-3" and passes this test gets a key starting with "20050412".
            if (l0 == 6 && l1 == 7 && (text[2] == L'0' || text[2] == L'1') && length >= 8 && IsDigit(text[7]))
                Place(key, 1, kCenturies[text[7] - L'0'], 2);
        }
    } else if (count == 2) {
        // The missing day stays "00", so "2024-05" becomes "20240500" and sorts before every
        // numbered day of that month.
        PlaceDate(key, text, parts[0], parts[1], {0, 0});
    } else {
        // Without separators the text is taken from its start: "24" fills places 3 and 4, while
        // "20240507" fills places 1 to 8 and the key is ended behind it.
        const uint32_t cut = std::min<uint32_t>(length, PLV_DATE_KEY_LENGTH);
        PlaceAligned(key, 1, 4, text, {0, cut});
        if (cut > 4)
            key[cut] = 0;
    }
    if (completeYears)
        CompleteYear(key, pivot);
    return key;
}

// A key that ends early is the smaller one, because its 0 is below any character: "20240507" comes
// just before the key of "2024-05-07", which goes on with zeros.
int PlvCompareDateKeys(const PlvDateKey& a, const PlvDateKey& b)
{
    for (int k = 0; k < PLV_DATE_KEY_LENGTH; ++k) {
        const auto ca = static_cast<uint32_t>(a[k]);
        const auto cb = static_cast<uint32_t>(b[k]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            break;
    }
    return 0;
}
