// Comparison methods of sort keys and their chain walk.
#include "engine/edit/sort/CCompareMethod.h"

#include <algorithm>
#include <string>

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
        at += std::min<uint32_t>(static_cast<uint32_t>(KwzCtrlCharUnits(c)), text.length - at);
    }
    return out;
}

bool IsEmpty(const Text& text)
{
    return text.length == 0 || text.cells[0] == 0;
}

}  // namespace

std::unique_ptr<CCompareMethod> CCompareMethod::_New(uint32_t kind, uint32_t flags, uint32_t yearPivot)
{
    if ((kind & 1u) != 0)
        flags |= PLV_SORT_DESCENDING;
    switch (kind / 2) {
        case 0:
        case 10: return std::make_unique<CCompareMethod_Char>(flags);
        case 1: return std::make_unique<CCompareMethod_Number>(flags);
        case 2:
        case 7:
        case 8: return std::make_unique<CCompareMethod_Date>(flags, yearPivot);
        case 3: return std::make_unique<CCompareMethod_Code>(flags);
        case 4:
        case 5:
        case 9: return std::make_unique<CCompareMethod_Int>(flags);
        case 6: return std::make_unique<CCompareMethod_UInt>(flags);
        default: return nullptr;
    }
}

bool CCompareMethod::_IsValidKey(const wchar_t* first, const wchar_t* second, int* result)
{
    if (first != nullptr && second != nullptr)
        return true;
    *result = first != nullptr ? 1 : (second != nullptr ? -1 : 0);
    return false;
}

int CCompareMethod_Char::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    int result = 0;
    if (a.cells != nullptr && b.cells != nullptr) {
        std::wstring fa = Filtered(a);
        std::wstring fb = Filtered(b);
        if ((_GetFlags() & PLV_SORT_REVERSED) != 0) {
            std::reverse(fa.begin(), fa.end());
            std::reverse(fb.begin(), fb.end());
        }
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
    return result;
}

int CCompareMethod_Number::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    int result = 0;
    if (!_IsValidKey(a.cells, b.cells, &result))
        return result;
    const bool aNumber = PlvIsNumberText(a.cells, a.length);
    const bool bNumber = PlvIsNumberText(b.cells, b.length);
    if (aNumber && bNumber) {
        FloatStr x;
        FloatStr y;
        x._Parse(a.cells, a.length);
        y._Parse(b.cells, b.length);
        return FloatStr::_Compare(x, y);
    }
    if (aNumber != bNumber)
        return aNumber ? -1 : 1;
    return PlvCompareCodeUnits(a.cells, a.length, b.cells, b.length);
}

int CCompareMethod_Date::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    const uint32_t aLength = std::min(a.length, kDateCells);
    const uint32_t bLength = std::min(b.length, kDateCells);
    const bool ascending = (_GetFlags() & PLV_SORT_DESCENDING) == 0;
    if (aLength == 0)
        return ascending ? 1 : -1;
    if (bLength == 0)
        return ascending ? -1 : 1;
    int result = 0;
    if (!_IsValidKey(a.cells, b.cells, &result))
        return result;
    const bool complete = (_GetFlags() & PLV_SORT_COMPLETE_YEARS) != 0;
    return PlvCompareDateKeys(PlvMakeDateKey(a.cells, aLength, complete, m_yearPivot),
                              PlvMakeDateKey(b.cells, bLength, complete, m_yearPivot));
}

int CCompareMethod_Code::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const Text a = TextOf(first);
    const Text b = TextOf(second);
    int result = 0;
    if (!_IsValidKey(a.cells, b.cells, &result))
        return result;
    if ((_GetFlags() & PLV_SORT_REVERSED) == 0)
        return PlvCompareCodeUnits(a.cells, a.length, b.cells, b.length);
    // Backwards, an inline control still starts with its code: its last cell repeats it.
    const std::wstring ra(std::make_reverse_iterator(a.cells + a.length), std::make_reverse_iterator(a.cells));
    const std::wstring rb(std::make_reverse_iterator(b.cells + b.length), std::make_reverse_iterator(b.cells));
    return PlvCompareCodeUnits(ra.data(), static_cast<uint32_t>(ra.size()), rb.data(),
                               static_cast<uint32_t>(rb.size()));
}

int CCompareMethod_Int::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    // The values compare as signed numbers: a wrapping difference would order values
    // more than 2^31 apart backwards and is no ordering at all.
    const auto a = static_cast<int32_t>(first.GetUInt());
    const auto b = static_cast<int32_t>(second.GetUInt());
    return a > b ? 1 : (a < b ? -1 : 0);
}

int CCompareMethod_Rawcolor::Compare(const CKeyObject& first, const CKeyObject& second) const
{
    const auto a = static_cast<int64_t>(first.GetUInt64());
    const auto b = static_cast<int64_t>(second.GetUInt64());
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
        if (result != 0)
            return (method->_GetFlags() & PLV_SORT_DESCENDING) != 0 ? -result : result;
        method = method->_GetNextMethod();
        first = first != nullptr ? first->_GetNextKey() : nullptr;
        second = second != nullptr ? second->_GetNextKey() : nullptr;
    }
    return 0;
}
