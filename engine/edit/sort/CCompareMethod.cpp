// Comparison methods of sort keys and their chain walk.
#include "engine/edit/sort/CCompareMethod.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/edit/sort/CKeyObject.h"
#include "engine/edit/sort/FloatStr.h"
#include "engine/edit/sort/PlvSortTexts.h"
#include "params/KwzCtrlChar.h"

namespace {

// Characters the text comparison passes over: the hyphen, the optional hyphen and the
// tab.
constexpr wchar_t kOptionalHyphen = 24;
constexpr wchar_t kTab = 9;
// Dates are read from at most this many cells.
constexpr uint32_t kDateCells = 30;

// A view borrowed from the key, which must not outlive the key's text. Null cells mean a missing
// text; non-null cells with length 0 mean an existing empty one.
struct Text {
    const wchar_t* cells = nullptr;
    uint32_t length = 0;
    bool present = false;
};

Text TextOf(const CKeyObject& key)
{
    Text text;
    text.present = key.GetText(&text.cells, &text.length);
    if (text.cells == nullptr)
        text.length = 0;
    return text;
}

// The text without the ignored characters, each inline control shrunk to its code.
std::wstring Filtered(const Text& text)
{
    std::wstring out;
    for (uint32_t at = 0; at < text.length;) {
        const wchar_t c = text.cells[at];
        if (c != L'-' && c != kOptionalHyphen && c != kTab)
            out.push_back(c);
        // The step is cut to the cells left, so a control broken off at the end cannot carry the
        // index past the length: with 3 cells left and a control of 8 units it moves by 3.
        // KwzCtrlCharUnits must return at least 1 for the loop to end.
        at += std::min<uint32_t>(static_cast<uint32_t>(KwzCtrlCharUnits(c)), text.length - at);
    }
    return out;
}

bool IsEmpty(const Text& text)
{
    // Length is tested first because cells may be null. A leading zero cell makes the text empty
    // whatever its length.
    return text.length == 0 || text.cells[0] == 0;
}

std::wstring Reversed(std::wstring text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace

std::unique_ptr<CCompareMethod> CCompareMethod::_New(uint32_t kind, uint32_t flags, uint32_t yearPivot)
{
    // Kinds 4 and 5 both halve to 2, the date key, and 5 adds the descending flag. An even kind
    // keeps a descending flag passed in by the caller.
    if ((kind & 1u) != 0)
        flags |= PLV_SORT_DESCENDING;
    switch (kind / 2) {
        case PLV_SORTKEY_TEXT:
        case PLV_SORTKEY_RESOURCES: return std::make_unique<CCompareMethod_Char>(flags);
        case PLV_SORTKEY_NUMBER: return std::make_unique<CCompareMethod_Number>(flags);
        case PLV_SORTKEY_DATE:
        case PLV_SORTKEY_START_DATE:
        case PLV_SORTKEY_DUE_DATE: return std::make_unique<CCompareMethod_Date>(flags, yearPivot);
        case PLV_SORTKEY_CODE: return std::make_unique<CCompareMethod_Code>(flags);
        case PLV_SORTKEY_TEXT_COLOR:
        case PLV_SORTKEY_FILL_COLOR:
        case PLV_SORTKEY_PROGRESS: return std::make_unique<CCompareMethod_Int>(flags);
        case PLV_SORTKEY_PRIORITY: return std::make_unique<CCompareMethod_UInt>(flags);
        default: return nullptr;
    }
}

// CompareKeys negates the result for a descending method, so where a caller returns it directly a
// missing text goes first ascending and last descending.
bool CCompareMethod::_IsValidKey(const wchar_t* first, const wchar_t* second, int* result)
{
    if (first != nullptr && second != nullptr)
        return true;
    *result = first != nullptr ? 1 : (second != nullptr ? -1 : 0);
    return false;
}

void CCompareMethod::_Normalize(CKeyObject& key) const
{
    // The form is shared, so copies of a key record refer to one object. Set the key's text before
    // this step: the setters do not clear a stored form, and Compare would go on using the old
    // one.
    auto normal = std::make_shared<PlvSortNormal>();
    if (_MakeNormal(key, *normal))
        key._SetNormal(std::move(normal));
}

const PlvSortNormal& CCompareMethod::_NormalOf(const CKeyObject& key, std::optional<PlvSortNormal>& scratch) const
{
    // A stored form is taken as it stands, so it must come from a method of the same class and
    // settings: one made by the number method, for example, has an empty text.
    if (const PlvSortNormal* made = key._GetNormal())
        return *made;
    // The returned reference points into scratch, so the caller must keep scratch alive while
    // reading it.
    _MakeNormal(key, scratch.emplace());
    return *scratch;
}

bool CCompareMethod_Char::_MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const
{
    normal.text = Filtered(TextOf(key));
    if ((_GetFlags() & PLV_SORT_REVERSED) != 0)
        normal.text = Reversed(std::move(normal.text));
    return true;
}

int CCompareMethod_Char::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    int result = 0;
    if (a.cells != nullptr && b.cells != nullptr) {
        std::optional<PlvSortNormal> scratchA;
        std::optional<PlvSortNormal> scratchB;
        const std::wstring& fa = _NormalOf(first, scratchA).text;
        const std::wstring& fb = _NormalOf(second, scratchB).text;
        result = PlvCompareCodeUnits(fa.data(), static_cast<uint32_t>(fa.size()), fb.data(),
                                     static_cast<uint32_t>(fb.size()), true);
    } else {
        // A missing text counts as empty.
        result = a.cells != nullptr && !IsEmpty(a) ? 1 : (b.cells != nullptr && !IsEmpty(b) ? -1 : 0);
    }
    // Put empty texts last also when ascending; the chain walk negates the descending
    // result, which puts them last there.
    if ((IsEmpty(a) || IsEmpty(b)) && (_GetFlags() & PLV_SORT_DESCENDING) == 0)
        result = -result;
    // With the first text missing and the second "x", the result starts as -1. Ascending turns it
    // to 1; descending leaves it for CompareKeys to negate to 1. Either way "x" comes first.
    return result;
}

bool CCompareMethod_Number::_MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const
{
    const Text text = TextOf(key);
    normal.isNumber = text.cells != nullptr && PlvIsNumberText(text.cells, text.length);
    if (normal.isNumber)
        normal.number._Parse(text.cells, text.length);
    return true;
}

int CCompareMethod_Number::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    int result = 0;
    if (!_IsValidKey(a.cells, b.cells, &result))
        return result;
    std::optional<PlvSortNormal> scratchA;
    std::optional<PlvSortNormal> scratchB;
    const PlvSortNormal& x = _NormalOf(first, scratchA);
    const PlvSortNormal& y = _NormalOf(second, scratchB);
    if (x.isNumber && y.isNumber)
        return FloatStr::_Compare(x.number, y.number);
    // A number gives -1 against another text. CompareKeys negates that for a descending method, so
    // there the numbers follow the other texts.
    if (x.isNumber != y.isNumber)
        return x.isNumber ? -1 : 1;
    return PlvCompareCodeUnits(a.cells, a.length, b.cells, b.length);
}

bool CCompareMethod_Date::_MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const
{
    const Text text = TextOf(key);
    if (text.cells == nullptr || text.length == 0)
        return false;
    normal.date = PlvMakeDateKey(text.cells, std::min(text.length, kDateCells),
                                 (_GetFlags() & PLV_SORT_COMPLETE_YEARS) != 0, m_yearPivot);
    return true;
}

int CCompareMethod_Date::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    // Cells past the first 30 play no part: texts that differ only there get the same date key and
    // tie.
    const uint32_t aLength = std::min(a.length, kDateCells);
    const uint32_t bLength = std::min(b.length, kDateCells);
    const bool ascending = (_GetFlags() & PLV_SORT_DESCENDING) == 0;
    // An empty date goes last in both directions; two empty dates are equal, or a sort
    // would find each after the other.
    if (aLength == 0 || bLength == 0) {
        if (aLength == bLength)
            return 0;
        // With only the first date empty, ascending gives true == true and so 1. Descending gives
        // true == false and so -1, which CompareKeys negates to 1.
        return (aLength == 0) == ascending ? 1 : -1;
    }
    int result = 0;
    if (!_IsValidKey(a.cells, b.cells, &result))
        return result;
    std::optional<PlvSortNormal> scratchA;
    std::optional<PlvSortNormal> scratchB;
    return PlvCompareDateKeys(_NormalOf(first, scratchA).date, _NormalOf(second, scratchB).date);
}

bool CCompareMethod_Code::_MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const
{
    if ((_GetFlags() & PLV_SORT_REVERSED) == 0)
        return false;
    // Backwards, an inline control still starts with its code: its last cell repeats it.
    const Text text = TextOf(key);
    normal.text.assign(std::make_reverse_iterator(text.cells + text.length), std::make_reverse_iterator(text.cells));
    return true;
}

int CCompareMethod_Code::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    int result = 0;
    if (!_IsValidKey(a.cells, b.cells, &result))
        return result;
    // This test must match the one in _MakeNormal: without the reversed flag no form is made, and
    // _NormalOf would return an empty text for both keys.
    if ((_GetFlags() & PLV_SORT_REVERSED) == 0)
        return PlvCompareCodeUnits(a.cells, a.length, b.cells, b.length);
    std::optional<PlvSortNormal> scratchA;
    std::optional<PlvSortNormal> scratchB;
    const std::wstring& ra = _NormalOf(first, scratchA).text;
    const std::wstring& rb = _NormalOf(second, scratchB).text;
    return PlvCompareCodeUnits(ra.data(), static_cast<uint32_t>(ra.size()), rb.data(),
                               static_cast<uint32_t>(rb.size()));
}

int CCompareMethod_Int::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    // The values compare as signed numbers: a wrapping difference would order values
    // more than 2^31 apart backwards and is no ordering at all.
    const auto a = static_cast<int32_t>(first.GetUInt());
    const auto b = static_cast<int32_t>(second.GetUInt());
    // 0xFFFFFFFF has become -1 here and compares below 0, while 0x7FFFFFFF stays the largest
    // value.
    return a > b ? 1 : (a < b ? -1 : 0);
}

int CCompareMethod_Rawcolor::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const auto a = static_cast<int64_t>(first.GetUInt64());
    const auto b = static_cast<int64_t>(second.GetUInt64());
    // A difference of two 64-bit values may not fit the int result, so the order is reduced to 1,
    // 0 or -1.
    return b < a ? 1 : (a < b ? -1 : 0);
}

int CompareKeys(const CKeyObject* first, const CKeyObject* second, const CCompareMethod* method)
{
    while (method != nullptr) {
        int result = 0;
        if (first != nullptr && second != nullptr)
            result = method->Compare(*first, *second);
        else
            result = first != nullptr ? 1 : (second != nullptr ? -1 : 0);
        // The flag of the method that decided turns the sign, so each key has its own direction: a
        // tie on an ascending first key, then -1 from a descending second, gives 1. The result for
        // a missing key is turned as well.
        if (result != 0)
            return (method->_GetFlags() & PLV_SORT_DESCENDING) != 0 ? -result : result;
        // Methods and both key chains advance in step. A key chain that has run out stays null,
        // and once both are out the remaining methods tie.
        method = method->_GetNextMethod();
        first = first != nullptr ? first->_GetNextKey() : nullptr;
        second = second != nullptr ? second->_GetNextKey() : nullptr;
    }
    return 0;
}

void NormalizeKeys(CKeyObject& first, const CCompareMethod* method)
{
    // Keys and methods pair up as in CompareKeys, so give both the same method chain and call this
    // on an item's first record before sorting. The shorter chain ends the walk.
    for (CKeyObject* key = &first; key != nullptr && method != nullptr; key = key->_GetNextKey()) {
        method->_Normalize(*key);
        method = method->_GetNextMethod();
    }
}
