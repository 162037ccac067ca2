/*
 * Turns the style elements of an XMind styles document into a map from style id to type and
 * property texts, and converts the length and colour texts found there into numbers. Read walks
 * the tree and hands the style elements to _ReadStyle, which flattens their property children.
 * Find and Get then answer lookups by reference, falling back to a shared empty value instead of
 * failing, so callers need no null checks. The parsing helpers keep no state.
 */
#include "filters/xmind/XMindStyles.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <limits>

#include "filters/library/PlvImportValues.h"
#include "filters/xmind/XMindXml.h"
#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {

// The attributes of a style's property elements that the importer uses.
constexpr const wchar_t* kPropertyNames[] = {
    L"angle",           L"arrow-begin-class",   L"arrow-end-class",
    L"background",      L"fo:background-color", L"fo:color",
    L"svg:fill",        L"fo:text-decoration",  L"fo:font-family",
    L"fo:font-size",    L"fo:font-style",       L"fo:font-weight",
    L"svg:height",      L"line-class",          L"line-color",
    L"line-corner",     L"line-pattern",        L"line-tapered",
    L"line-width",      L"fo:margin-bottom",    L"fo:margin-left",
    L"fo:margin-right", L"fo:margin-top",       L"multi-line-colors",
    L"svg:opacity",     L"shape-class",         L"shape-corner",
    L"spacing-major",   L"spacing-minor",       L"fo:text-align",
    L"fo:text-bullet",  L"svg:width",           L"svg:x",
    L"svg:y",
};

}  // namespace

const std::wstring& XMindStyle::Get(const wchar_t* name) const
{
    static const std::wstring empty;
    const auto found = properties.find(name);
    return found != properties.end() ? found->second : empty;
}

void XMindStyles::Read(IKWZXMLElement* root)
{
    if (root == nullptr)
        return;
    CKwzComPtr<IKWZXMLNodeList> lists(root->getElementsByTagName(L"styles"));
    const uint32_t count = lists ? lists->getLength() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> node(lists->item(static_cast<int32_t>(i)));
        XMindEachChild(XMindAsElement(node), [this](IKWZXMLElement* child) {
            if (XMindNameIs(child, L"style"))
                _ReadStyle(child);
        });
    }
}

void XMindStyles::_ReadStyle(IKWZXMLElement* element)
{
    const std::wstring id = XMindAttribute(element, L"id");
    if (id.empty())
        return;
    XMindStyle style;
    style.type = XMindAttribute(element, L"type");
    XMindEachChild(element, [&style](IKWZXMLElement* child) {
        // The property elements are flattened into one map: where two of them carry the same
        // attribute the later one wins, and one that lacks it leaves the earlier value alone.
        // Names outside the table are dropped.
        for (const wchar_t* name : kPropertyNames)
            if (child->hasAttribute(name) != 0)
                style.properties[name] = XMindAttribute(child, name);
    });
    m_styles[id] = std::move(style);
}

// The reference points into m_styles or to the shared empty style, so one into the map must not be
// kept across Clear.
const XMindStyle& XMindStyles::Find(const std::wstring& id, const wchar_t* type) const
{
    static const XMindStyle empty;
    if (id.empty())
        return empty;
    const auto found = m_styles.find(id);
    return found != m_styles.end() && XMindEquals(found->second.type, type) ? found->second : empty;
}

int32_t XMindStyles::ParseLength(const std::wstring& text)
{
    const double value = std::wcstod(text.c_str(), nullptr) * 100.0;
    if (!std::isfinite(value))
        return 0;
    // Clamped before the cast, since converting a double outside the range of int32_t is
    // undefined: "30000000" gives 3000000000 here and is held at 2147483647.
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

uint64_t XMindStyles::ParseColor(const std::wstring& text)
{
    // Every digit shifts the value up by four bits, so "#FF8000" builds 0xFF8000 before it is
    // packed.
    uint32_t value = 0;
    for (size_t i = 1; i < text.size() && PlvImportHexDigit(text[i]) >= 0; ++i)
        value = (value << 4) | static_cast<uint32_t>(PlvImportHexDigit(text[i]));
    return PlvImportPackedColor(value);
}

// "a;;b;" split at ';' gives "a", "" and "b"; an empty text gives no pieces at all.
std::vector<std::wstring> XMindStyles::SplitText(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::wstring::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}
