/*
 * Translates print settings between the panel's item numbers and the book's, with one table,
 * kRows, serving both directions. Reading starts from the kept panel set or the defaults, lays the
 * book's values over it and stores the result. Applying builds a book set from the panel's items,
 * checks it together with what the book holds now, then stores the panel set and hands the new
 * values to the book. Both directions share the set stored under PLVSET_PRINT, so a read begins
 * from what the last read or apply left there.
 */
#include "commands/format/document/PlvPrintInfoSets.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/IPlvBook.h"
#include "engine/edit/IPlvMarker.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// How a value is carried: a number of the type code, a character shape set, a string.
enum class Carry { Number, Shape, Text };

// One item known to both sides. The type codes matter only for Carry::Number, which is why the
// Shape and Text rows leave them 0.
struct PrintRow {
    uint32_t panel;
    uint32_t book;
    uint16_t panelType;
    uint16_t bookType;
    Carry carry;
};

// A panel item without a row here never reaches the book and is never overwritten by it; it lasts
// only through the kept set.
constexpr PrintRow kRows[] = {
    {0x4004, 16385, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // print method
    {0x4006, 16386, KWZ_PARAM_LONG, KWZ_PARAM_LONG, Carry::Number},    // paper width
    {0x4007, 16387, KWZ_PARAM_LONG, KWZ_PARAM_LONG, Carry::Number},    // paper height
    {0x4008, 16388, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // orientation
    {0x4009, 16389, KWZ_PARAM_INT32, KWZ_PARAM_INT32, Carry::Number},  // left margin
    {0x400A, 16390, KWZ_PARAM_INT32, KWZ_PARAM_INT32, Carry::Number},  // right margin
    {0x400B, 16391, KWZ_PARAM_INT32, KWZ_PARAM_INT32, Carry::Number},  // top margin
    {0x400C, 16392, KWZ_PARAM_INT32, KWZ_PARAM_INT32, Carry::Number},  // bottom margin
    {0x400D, 16393, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // pages across
    {0x400E, 16394, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // pages down
    {0x4024, 16395, KWZ_PARAM_ULONG, KWZ_PARAM_ULONG, Carry::Number},  // zoom
    {0x400F, 16398, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // header printed
    {0x4010, 16399, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // footer printed
    {0x4025, 16400, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // header alignment
    {0x4026, 16401, KWZ_PARAM_UINT8, KWZ_PARAM_UINT8, Carry::Number},  // footer alignment
    {0x4027, 16402, 0, 0, Carry::Shape},                               // header characters
    {0x4028, 16403, 0, 0, Carry::Shape},                               // footer characters
    {0x4029, 16404, 0, 0, Carry::Text},                                // header text
    {0x402A, 16405, 0, 0, Carry::Text},                                // footer text
};

// The panel defaults in the order the panel writes them: item, type code, value.
struct PanelDefault {
    uint32_t item;
    uint16_t type;
    int32_t value;
};

// Worked in integers: 127 * 283465 + 500 = 36000555, divided by 1000 gives 36000, divided by 10
// gives 3600. The product stays well inside 32 bits.
constexpr int32_t kHalfInch = (127 * 283465 + 500) / 1000 / 10;

// Used only while no panel set is kept. Paper width and height start at 0, which WithinBounds
// refuses, so a usable set needs the book's values laid over these.
constexpr PanelDefault kDefaults[] = {
    {0x4001, KWZ_PARAM_UINT8, 1},         {0x4002, KWZ_PARAM_UINT8, 1},         {0x4003, KWZ_PARAM_UINT8, 0},
    {0x4012, KWZ_PARAM_UINT8, 0},         {0x401F, KWZ_PARAM_UINT8, 0},         {0x4020, KWZ_PARAM_UINT16, 0},
    {0x4021, KWZ_PARAM_UINT8, 0},         {0x4022, KWZ_PARAM_UINT8, 0},         {0x4023, KWZ_PARAM_UINT8, 0},
    {0x4004, KWZ_PARAM_UINT8, 0},         {0x4033, KWZ_PARAM_UINT8, 0},         {0x4005, KWZ_PARAM_LONG, 0},
    {0x4006, KWZ_PARAM_LONG, 0},          {0x4007, KWZ_PARAM_LONG, 0},          {0x4008, KWZ_PARAM_UINT8, 1},
    {0x4009, KWZ_PARAM_INT32, kHalfInch}, {0x400A, KWZ_PARAM_INT32, kHalfInch}, {0x400B, KWZ_PARAM_INT32, kHalfInch},
    {0x400C, KWZ_PARAM_INT32, kHalfInch}, {0x400D, KWZ_PARAM_UINT8, 1},         {0x400E, KWZ_PARAM_UINT8, 1},
    {0x4024, KWZ_PARAM_ULONG, 10000},     {0x400F, KWZ_PARAM_UINT8, 0},         {0x4010, KWZ_PARAM_UINT8, 0},
    {0x4025, KWZ_PARAM_UINT8, 1},         {0x4026, KWZ_PARAM_UINT8, 1},
};

constexpr uint32_t kBookValuesRead = 0x4034;
constexpr uint32_t kHeaderText = 0x4029;
constexpr uint32_t kFooterText = 0x402A;

// Copies one value from an item of one set into an item of the other.
bool Carried(const CKwzParameterSet& from, uint32_t fromItem, CKwzParameterSet& to, uint32_t toItem, uint16_t type,
             Carry carry)
{
    switch (carry) {
        case Carry::Text: return to.SetString(toItem, from.GetString(fromItem));
        // A nested set cannot be written as a plain value: the target item is first created as a
        // character shape set, then filled by merging the source into it.
        case Carry::Shape: {
            CKwzParameterSet source;
            CKwzParameterSet shape;
            return from.GetItemSet(fromItem, source) && to.CreateItemSet(toItem, PLVSET_CHAR_SHAPE, shape) &&
                   shape.Merge(source);
        }
        case Carry::Number: break;
    }
    return to.SetInt(toItem, type, from.GetInt(fromItem));
}

// The two texts are written apart from the table because PlannedDefault rows hold numbers only.
// The header and footer character shapes get no default.
void WriteDefaults(CKwzParameterSet& panel)
{
    for (const PanelDefault& item : kDefaults)
        panel.SetInt(item.item, item.type, item.value);
    panel.SetString(kHeaderText, L"");
    panel.SetString(kFooterText, L"");
}

// The value the book will hold for the book item: the new set's when it has one, else the
// book's current one.
int64_t Effective(const CKwzParameterSet& wanted, const CKwzParameterSet& current, uint32_t item)
{
    // An item the panel sends as 0 still counts as sent, so presence is tested rather than the
    // value.
    if (wanted.ItemExist(item))
        return wanted.GetInt(item);
    return current.ItemExist(item) ? current.GetInt(item) : 0;
}

// Judges the state the book would end in, not just the items sent, so a new margin is checked
// against the book's present paper. With a width of 10000, margins of 3600 and 3600 pass (7200 <
// 10000), while 3600 and 6400 fail because their sum is not below the width.
bool WithinBounds(const CKwzParameterSet& wanted, const CKwzParameterSet& current)
{
    const auto value = [&](uint32_t item) { return Effective(wanted, current, item); };
    // Held in 64 bits so that the sum of two large 32-bit margins cannot overflow before it is
    // compared.
    const int64_t width = value(16386);
    const int64_t height = value(16387);
    const int64_t left = value(16389);
    const int64_t right = value(16390);
    const int64_t top = value(16391);
    const int64_t bottom = value(16392);
    const bool paper = width > 0 && height > 0;
    const bool margins =
        left >= 0 && right >= 0 && top >= 0 && bottom >= 0 && left + right < width && top + bottom < height;
    // An item missing from both sets reads as 0 and fails here, as a paper side of 0 does above.
    const bool pages = value(16393) >= 1 && value(16393) <= 255 && value(16394) >= 1 && value(16394) <= 255;
    // Zoom is checked only when the panel sends it; the book's own zoom is not a reason to refuse.
    const bool zoom = !wanted.ItemExist(16395) || wanted.GetUInt(16395) > 0;
    return paper && margins && pages && zoom;
}

}  // namespace

bool PlvGetPrintInfoSet(IPlvMarker* marker, CKwzParameterSet& panel)
{
    return marker != nullptr && PlvGetBookPrintInfoSet(marker->_GetBook(), panel);
}

bool PlvGetBookPrintInfoSet(IPlvBook* owner, CKwzParameterSet& panel)
{
    IPlvBookPrintInfo* print = owner != nullptr ? owner->GetBookPrintInfo() : nullptr;
    if (print == nullptr || panel.IsEmpty())
        return false;
    // The kept set replaces the defaults as a whole; the two are not mixed.
    if (IKwzParameterSet* kept = PlvGetAxonDataStore()->PlvGetStoredSet(PLVSET_PRINT)) {
        if (!panel.Merge(CKwzParameterSet(kept, true)))
            return false;
    } else {
        WriteDefaults(panel);
    }
    CKwzParameterSet book(KwzCreateParameterSet(PLVSET_PRINT_INFO), false);
    if (book.IsEmpty() || !print->GetParameterSet(book.GetInterface()))
        return false;
    // Runs after the kept set or defaults are in place, so the book's value wins for each shared
    // item it holds. Items it lacks keep the panel's value.
    for (const PrintRow& row : kRows)
        if (book.ItemExist(row.book))
            Carried(book, row.book, panel, row.panel, row.panelType, row.carry);
    // Marked before storing, so the kept copy carries the mark too.
    panel.SetUInt(kBookValuesRead, KWZ_PARAM_UINT8, 1);
    return PlvGetAxonDataStore()->PlvStoreSet(PLVSET_PRINT, panel);
}

bool PlvApplyPrintInfoSet(IPlvBook* book, const CKwzParameterSet& panel)
{
    IPlvBookPrintInfo* print = book != nullptr ? book->GetBookPrintInfo() : nullptr;
    CKwzParameterSet wanted(KwzCreateParameterSet(PLVSET_PRINT_INFO), false);
    CKwzParameterSet current(KwzCreateParameterSet(PLVSET_PRINT_INFO), false);
    // The book's current values must be readable even when the panel sends everything, since the
    // bounds check takes them as its fallback.
    if (print == nullptr || panel.IsEmpty() || wanted.IsEmpty() || current.IsEmpty() ||
        !print->GetParameterSet(current.GetInterface()))
        return false;
    // Only items present in the panel enter the new set, so absent ones are not sent to the book.
    for (const PrintRow& row : kRows)
        if (panel.ItemExist(row.panel))
            Carried(panel, row.panel, wanted, row.book, row.bookType, row.carry);
    // Must stay ahead of both writes below: it is what leaves the store and the book untouched on
    // a refusal.
    if (!WithinBounds(wanted, current))
        return false;
    PlvGetAxonDataStore()->PlvStoreSet(PLVSET_PRINT, panel);
    return print->SetParameterSet(wanted.GetInterface());
}
