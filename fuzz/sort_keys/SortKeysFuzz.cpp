// The sort's reading and comparison of key texts on arbitrary cell strings. The first
// byte gives the comparison flags (bit 0 reversed texts, bit 1 two-digit years), the
// second the year pivot; the rest holds two texts separated by the first 0xFF byte, each
// byte one cell (bytes below 0x20 stand for control codes, tabs, paragraph ends and
// the string end, so that inline controls, cut or whole, occur). Each text lies in a
// buffer of exactly its length, so that a read past it is caught.
//
// Every text goes through the number-text test, the number reader (which may consume
// no more than the text) and the date key. Every comparison method compares each text
// with itself (0), the two texts both ways (opposite signs), and the same keys again
// after the sort's normalising (the same answers).
#include <cstddef>
#include <cstdint>
#include <memory>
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

void CheckTextReaders(const Cells& text, bool completeYears, uint32_t pivot)
{
    PlvIsNumberText(text.cells.get(), text.length);
    FloatStr number;
    FuzzCheck(number._Parse(text.cells.get(), text.length) <= text.length);
    for (uint32_t length : {text.length, text.length < 30 ? text.length : 30u})
        PlvMakeDateKey(text.cells.get(), length, completeYears, pivot);
}

// Keys of the two texts; the integer methods read a value made from the text.
CKeyObjectTopic Key(const Cells& text)
{
    CKeyObjectTopic key;
    key._SetString(text.cells.get(), text.length);
    key._SetUInt(text.length > 0 ? static_cast<uint32_t>(text.cells[0]) * 0x9E3779B1u : 0x7FFFFFFF);
    return key;
}

void CheckMethods(const Cells& a, const Cells& b, uint32_t flags, uint32_t pivot)
{
    for (uint32_t kind = 0; kind < PLV_SORT_KIND_COUNT; ++kind) {
        const auto method = CCompareMethod::_New(kind, flags, pivot);
        CKeyObjectTopic x = Key(a);
        CKeyObjectTopic y = Key(b);
        const int xy = method->Compare(x, y);
        FuzzCheck(method->Compare(x, x) == 0 && method->Compare(y, y) == 0);
        FuzzCheck(Sign(xy) == -Sign(method->Compare(y, x)));
        method->_Normalize(x);
        method->_Normalize(y);
        FuzzCheck(Sign(method->Compare(x, y)) == Sign(xy) && method->Compare(x, x) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint32_t flags = data[0] & (PLV_SORT_REVERSED | PLV_SORT_COMPLETE_YEARS);
    const uint32_t pivot = data[1];
    const uint8_t* rest = data + 2;
    const size_t restSize = size - 2;
    size_t split = 0;
    while (split < restSize && rest[split] != kSeparator)
        ++split;
    const Cells a = Read(rest, split);
    const Cells b = split < restSize ? Read(rest + split + 1, restSize - split - 1) : Read(rest, 0);
    for (const Cells* text : {&a, &b})
        CheckTextReaders(*text, (flags & PLV_SORT_COMPLETE_YEARS) != 0, pivot);
    CheckMethods(a, b, flags, pivot);
    return 0;
}
