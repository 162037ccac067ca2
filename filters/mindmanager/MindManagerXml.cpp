/*
 * Null-tolerant helpers for walking an XML tree and reading attribute values. Element lookups
 * narrow a node to an element first, so a null or a node of another kind simply gives no match.
 * The number readers share one path: fetch the text, check its whole syntax with IsNumber,
 * convert, then test the range. The syntax check comes first because the conversions alone would
 * not reveal trailing text.
 */
#include "filters/mindmanager/MindManagerXml.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>

#include "foundation/KwzConvert.h"
#include "foundation/KwzStrUtil.h"

namespace {

bool IsBlank(wchar_t c)
{
    return c != L'\0' && std::iswspace(static_cast<wint_t>(c)) != 0;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Whether the text is a decimal number (with a fraction and an exponent when asked)
// between blanks.
bool IsNumber(const wchar_t* p, bool fraction)
{
    while (IsBlank(*p))
        ++p;
    if (*p == L'-' || *p == L'+')
        ++p;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // fail.
    size_t digits = 0;
    for (; IsDigit(*p); ++p)
        ++digits;
    if (fraction && *p == L'.')
        for (++p; IsDigit(*p); ++p)
            ++digits;
    if (digits == 0)
        return false;
    if (fraction && (*p == L'e' || *p == L'E')) {
        ++p;
        if (*p == L'-' || *p == L'+')
            ++p;
        // An exponent needs a digit of its own: "1e-3" passes, "1e" and "1e+" do not.
        if (!IsDigit(*p))
            return false;
        while (IsDigit(*p))
            ++p;
    }
    while (IsBlank(*p))
        ++p;
    return *p == L'\0';
}

}  // namespace

IKWZXMLElement* MmAsElement(IKWZXMLNode* node)
{
    if (node == nullptr || node->getNodeType() != KWZXML_ELEMENT_NODE)
        return nullptr;
    return dynamic_cast<IKWZXMLElement*>(node);
}

bool MmTagIs(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* tag = element != nullptr ? element->getTagName() : nullptr;
    return tag != nullptr && CommonMain::Util::StringUtil::Ustricmp(tag, name) == 0;
}

bool MmNodeIs(IKWZXMLNode* node, const wchar_t* name)
{
    IKWZXMLElement* element = MmAsElement(node);
    const wchar_t* tag = element != nullptr ? element->getTagName() : nullptr;
    return tag != nullptr && std::wcscmp(tag, name) == 0;
}

const wchar_t* MmAttr(IKWZXMLElement* element, const wchar_t* name)
{
    return element != nullptr ? element->getAttribute(name) : nullptr;
}

bool MmAttrIsTrue(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* text = MmAttr(element, name);
    return text != nullptr && CommonMain::Util::StringUtil::Ustricmp(text, L"true") == 0;
}

MmValue MmReadDouble(IKWZXMLElement* element, const wchar_t* name, double& out)
{
    const wchar_t* text = MmAttr(element, name);
    if (text == nullptr)
        return MmValue::kAbsent;
    // Malformed text becomes NaN, so the one finite test below rejects it together with an
    // infinite result.
    const double value = IsNumber(text, true) ? _IntWtof(text) : std::nan("");
    if (!std::isfinite(value))
        return MmValue::kBad;
    // Written only on success; after kAbsent or kBad the caller's value stands, so a default can
    // be set beforehand.
    out = value;
    return MmValue::kRead;
}

MmValue MmReadInt(IKWZXMLElement* element, const wchar_t* name, int32_t& out)
{
    const wchar_t* text = MmAttr(element, name);
    if (text == nullptr)
        return MmValue::kAbsent;
    if (!IsNumber(text, false))
        return MmValue::kBad;
    // Too many digits saturate, so they fail the range test as well.
    const int64_t value = _IntWcstoll(text, nullptr, 10);
    // The 64-bit value makes this test possible: "2147483647" is read, "2147483648" is kBad
    // instead of wrapping to a negative number.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return MmValue::kBad;
    out = static_cast<int32_t>(value);
    return MmValue::kRead;
}

CKwzComPtr<IKWZXMLElement> MmFirstBelow(IKWZXMLElement* element, const wchar_t* name)
{
    if (element == nullptr)
        return {};
    CKwzComPtr<IKWZXMLNodeList> list(element->getElementsByTagName(name));
    if (!list || list->getLength() == 0)
        return {};
    CKwzComPtr<IKWZXMLNode> first(list->item(0));
    return CKwzComPtr<IKWZXMLElement>(MmAsElement(first), true);
}

const wchar_t* MmElementText(IKWZXMLElement* element)
{
    const wchar_t* text = nullptr;
    // Answering false ends the walk at the first text node, so later ones are not joined: for
    // a<b/>c the result is "a".
    MmEachChild(element, [&text](IKWZXMLNode* node) {
        if (node->getNodeType() != KWZXML_TEXT_NODE)
            return true;
        text = node->getNodeValue();
        return false;
    });
    return text;
}
