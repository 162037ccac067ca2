// The sort's reading and comparison of key texts on arbitrary cell strings. The first
// byte gives the comparison flags (bit 0 reversed texts, bit 1 two-digit years), the
// second the year pivot; the rest holds up to three texts separated by 0xFF bytes, each
// byte one cell (bytes below 0x20 stand for control codes, tabs, paragraph ends and
// the string end, so that inline controls, cut or whole, occur). Each text lies in a
// buffer of exactly its length, so that a read past it is caught.
//
// Every text goes through the number-text test, which agrees with the rule written out
// here for texts without control cells (blanks, then a sign or a digit, digits, points
// and commas, blanks), the number reader (which may consume no more than the text) and
// the date key, which with two-digit years completed differs from the plain key only in
// the century places. Every comparison method compares each text with itself (0), each
// two texts both ways (opposite signs), and the same keys again after the sort's
// normalising (the same answers); its order is transitive over the three texts.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/edit/sort/CCompareMethod.h"
#include "engine/edit/sort/CKeyObject.h"
#include "engine/edit/sort/FloatStr.h"
#include "engine/edit/sort/PlvSortTexts.h"
#include "fuzz/support/FuzzCheck.h"

namespace {

constexpr size_t kMaxCells = 512;
constexpr uint8_t kSeparator = 0xFF;

wchar_t Cell(uint8_t byte)
{
    if (byte < 0x80)
        return static_cast<wchar_t>(byte);
    // Blanks of the number test, then letters beyond ASCII.
    static constexpr wchar_t kWide[] = {0xA0, 0x2000, 0x2005, 0x200A, 0x200B, 0x3000, 0xFEFF, 0x00E9};
    return byte < 0x80 + sizeof kWide / sizeof kWide[0] ? kWide[byte - 0x80] : static_cast<wchar_t>(0x4E00 + byte);
}

// A text in a buffer of exactly its cells.
struct Cells {
    std::unique_ptr<wchar_t[]> cells;
    uint32_t length = 0;
};

Cells Read(const uint8_t* data, size_t size)
{
    Cells text;
    text.length = static_cast<uint32_t>(size < kMaxCells ? size : kMaxCells);
    text.cells = std::make_unique<wchar_t[]>(text.length);
    for (uint32_t k = 0; k < text.length; ++k)
        text.cells[k] = Cell(data[k]);
    return text;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

bool IsNumberBlank(wchar_t c)
{
    return c == L' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0xFEFF;
}

bool IsNumeric(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'.' || c == L',';
}

// The number rule for cells up to the first string or paragraph end; none when another
// control cell comes first.
std::optional<bool> ReferenceIsNumber(const Cells& text)
{
    uint32_t end = 0;
    while (end < text.length && text.cells[end] != 0 && text.cells[end] != 13) {
        if (text.cells[end] < 0x20)
            return std::nullopt;
        ++end;
    }
    const wchar_t* cells = text.cells.get();
    uint32_t at = 0;
    while (at < end && IsNumberBlank(cells[at]))
        ++at;
    if (at < end && (cells[at] == L'+' || cells[at] == L'-'))
        ++at;
    else if (at < end && !(cells[at] >= L'0' && cells[at] <= L'9'))
        return false;
    while (at < end && IsNumeric(cells[at]))
        ++at;
    while (at < end && IsNumberBlank(cells[at]))
        ++at;
    return at == end;
}

// Completing two-digit years fills the two century places of a key that leaves them
// blank and has two digits after them, and changes nothing else.
void CheckCompletedYears(const Cells& text, uint32_t length, uint32_t pivot)
{
    const PlvDateKey plain = PlvMakeDateKey(text.cells.get(), length, false, pivot);
    const PlvDateKey completed = PlvMakeDateKey(text.cells.get(), length, true, pivot);
    FuzzCheck(plain[PLV_DATE_KEY_LENGTH] == 0 && completed[PLV_DATE_KEY_LENGTH] == 0);
    FuzzCheck(std::equal(plain.begin() + 2, plain.end(), completed.begin() + 2));
    auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    const bool twoDigits = plain[0] == L' ' && plain[1] == L' ' && digit(plain[2]) && digit(plain[3]);
    if (!twoDigits) {
        FuzzCheck(completed[0] == plain[0] && completed[1] == plain[1]);
        return;
    }
    const uint32_t year = uint32_t(plain[2] - L'0') * 10 + uint32_t(plain[3] - L'0');
    FuzzCheck(completed[0] == L'1' + (year < pivot % 100 ? 1 : 0) &&
              completed[1] == (year < pivot % 100 ? L'0' : L'9'));
}

void CheckTextReaders(const Cells& text, uint32_t pivot)
{
    const bool number = PlvIsNumberText(text.cells.get(), text.length);
    if (const std::optional<bool> expected = ReferenceIsNumber(text))
        FuzzCheck(number == *expected);
    FloatStr reader;
    FuzzCheck(reader._Parse(text.cells.get(), text.length) <= text.length);
    for (uint32_t length : {text.length, text.length < 30 ? text.length : 30u})
        CheckCompletedYears(text, length, pivot);
}

// Keys of the two texts; the integer methods read a value made from the text.
CKeyObjectTopic Key(const Cells& text)
{
    CKeyObjectTopic key;
    key._SetString(text.cells.get(), text.length);
    key._SetUInt(text.length > 0 ? static_cast<uint32_t>(text.cells[0]) * 0x9E3779B1u : 0x7FFFFFFF);
    return key;
}

// Whether the order of the three keys is transitive: when a <= b and b <= c, a <= c, and
// equal keys stay equal.
void CheckTransitive(CCompareMethod& method, std::array<CKeyObjectTopic, 3>& keys)
{
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 3; ++c) {
                const int ab = Sign(method.Compare(keys[a], keys[b]));
                const int bc = Sign(method.Compare(keys[b], keys[c]));
                const int ac = Sign(method.Compare(keys[a], keys[c]));
                FuzzCheck(!(ab <= 0 && bc <= 0) || ac <= 0);
                FuzzCheck(!(ab == 0 && bc == 0) || ac == 0);
            }
}

void CheckMethods(const std::array<const Cells*, 3>& texts, uint32_t flags, uint32_t pivot)
{
    for (uint32_t kind = 0; kind < PLV_SORT_KIND_COUNT; ++kind) {
        const auto method = CCompareMethod::_New(kind, flags, pivot);
        std::array<CKeyObjectTopic, 3> keys = {Key(*texts[0]), Key(*texts[1]), Key(*texts[2])};
        CKeyObjectTopic& x = keys[0];
        CKeyObjectTopic& y = keys[1];
        const int xy = method->Compare(x, y);
        FuzzCheck(method->Compare(x, x) == 0 && method->Compare(y, y) == 0);
        FuzzCheck(Sign(xy) == -Sign(method->Compare(y, x)));
        CheckTransitive(*method, keys);
        for (CKeyObjectTopic& key : keys)
            method->_Normalize(key);
        FuzzCheck(Sign(method->Compare(x, y)) == Sign(xy) && method->Compare(x, x) == 0);
        CheckTransitive(*method, keys);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint32_t flags = data[0] & (PLV_SORT_REVERSED | PLV_SORT_COMPLETE_YEARS);
    const uint32_t pivot = data[1];
    std::vector<Cells> texts;
    size_t from = 2;
    while (texts.size() < 3) {
        size_t to = from;
        while (to < size && data[to] != kSeparator)
            ++to;
        texts.push_back(Read(data + from, to - from));
        if (to >= size)
            break;
        from = to + 1;
    }
    while (texts.size() < 3)
        texts.push_back(Read(data, 0));
    for (const Cells& text : texts)
        CheckTextReaders(text, pivot);
    CheckMethods({&texts[0], &texts[1], &texts[2]}, flags, pivot);
    return 0;
}
