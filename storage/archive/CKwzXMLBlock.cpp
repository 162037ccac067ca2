/*
 * Turns numbers, flags, GUIDs, dates and lengths into XML attribute and element text and back.
 * Writers format a value and hand the text to SetAttributeNS or AppendElement, which work on the
 * tree made by m_document; readers fetch text through AttributeText or FirstElement, parse it and
 * clamp it to the caller's range. Enumeration values travel as tokens from tables, lengths as
 * numbers with a unit suffix from kUnits. Some answers point into shared members, m_readText and
 * m_unitText, and hold until the next call that refills them. Paths found by _FindElementByPath
 * keep their references until _ReleasePath or the destructor.
 */
#include "storage/archive/CKwzXMLBlock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <cwchar>
#include <limits>

#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzTime.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzStrUtil.h"
#include "storage/archive/DecimalText.h"
#include "storage/xml/CKWZXMLElement.h"

namespace {

using CommonMain::Util::StringUtil::Ustrlcpy;

// Room for any integer, GUID or time text the block writes.
constexpr size_t kNumberText = 80;
// Room for a double in "%f" form with the precisions callers use.
constexpr size_t kDoubleText = 1024;
// Suffix runs longer than this are not looked at and count as points.
constexpr size_t kUnitSuffixMax = 1024;

// Per unit code: the suffix and the factors a / b that turn engine units into units.
struct UnitRow {
    const wchar_t* suffix;
    int32_t a;
    int32_t b;
};
// The index is the unit code, and the switch in _StringToPlvUnit holds the inverse factors under
// the same codes, so a change of order or factor must be made in both places. One point is 100
// engine units, one inch 7200, and 100 cm are 283465.
constexpr UnitRow kUnits[] = {
    {L"pt", 1, 100},  {L"ch", 1, 500},    {L"cm", 100, 283465}, {L"mm", 1000, 283465},
    {L"\"", 1, 7200}, {L"px", 132, 7200}, {L"pi", 1, 1200},     {L"geup", 34, 2400},
};
constexpr int kUnitCount = static_cast<int>(sizeof kUnits / sizeof kUnits[0]);

// Room for the values the attribute readers parse (numbers, names, lengths, GUIDs): read
// into it, they leave no text behind with the attribute. A longer value is read as the
// element keeps it.
using AttributeBuffer = std::array<wchar_t, 128>;

// The answer may point into buffer, so it is good only while the caller's buffer lives. A copied
// length of 0 counts as no attribute; a negative one, also used for an element of another class,
// falls back to the text from getAttribute.
const wchar_t* AttributeText(IKWZXMLElement* element, const wchar_t* name, AttributeBuffer& buffer)
{
    if (!element || !name)
        return nullptr;
    auto* own = dynamic_cast<CKWZXMLElement*>(element);
    const int32_t length = own ? own->CopyAttribute(name, buffer.data(), static_cast<int32_t>(buffer.size())) : -1;
    if (length > 0)
        return buffer.data();
    return length == 0 ? nullptr : element->getAttribute(name);
}

// Equal limits mean no limits: 5 with 0 and 0 stays 5, while 5 with 1 and 3 becomes 3. A range of
// one single value can therefore not be asked for.
template <class T>
T ClampUnlessEqual(T value, T min, T max)
{
    if (min == max)
        return value;
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

// Lengths are formed in 32 bits: values beyond that wrap instead of overflowing.
int32_t Wrap32(int64_t value)
{
    // Keeps the low 32 bits: 2147483648 comes back as -2147483648.
    return static_cast<int32_t>(value);
}

// Truncation toward zero that saturates at the 32-bit limits (document text can hold
// any number); NaN reads 0.
// The hundredths in x. A text with at most two decimals names its hundredths exactly,
// whatever binary rounding made of x × 100 ("10.56" is 1056, not 1057); finer digits
// round up, or towards zero.
double Hundredths(double x, bool roundUp)
{
    const double scaled = x * 100;
    const double nearest = std::nearbyint(scaled);
    // The tolerance grows with the number, about a millionth for 1056. So 10.56 gives 1056 in both
    // modes, while 10.561 gives 1057 rounded up and 1056 otherwise. Rounding up goes towards
    // positive infinity: -1.001 gives -100.
    if (std::fabs(scaled - nearest) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
        return nearest;
    return roundUp ? std::ceil(scaled) : std::trunc(scaled);
}

// The limits are tested before the cast, because casting a double outside the range of int32_t is
// undefined. 3e9 gives 2147483647 and -2.9 gives -2.
int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// The calendar range that file times can hold without overflowing their 64-bit count.
bool IsFileTimeCalendar(int year, int month, int day, int hour, int minute, int second)
{
    // The day is compared with 31 whatever the month, and a leap second (60) is refused.
    return year >= 1601 && year <= 30827 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 &&
           hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

bool IsFileTimeCalendar(const KwzSystemTime& time)
{
    return IsFileTimeCalendar(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

// A date holds a time whose local calendar year is 1900 or later. The zero file time
// that a missing time element reads as (in 1601) is none, so it stays "no date" rather
// than being recomposed into 1970.
bool IsDateTime(const _FILETIME& time)
{
    std::tm local{};
    // tm_year counts from 1900, so 0 is the first year accepted.
    return CKwzTime(KwzFileTimeToTime(time)).GetLocalTm(&local) && local.tm_year >= 0;
}

// Reads "%d-%d-%dT%d:%d:%dZ" the way the C library's scanner does (blanks before each
// number, an optional sign, separators matched exactly) and answers the number of
// fields converted. A number that does not fit an int ends the scan.
int ScanTimeFields(const wchar_t* p, int (&fields)[6])
{
    // Entry i - 1 stands before field i. "2024-03-05T10:20:30Z" converts six fields and "2024-03"
    // two; the closing Z is not looked at, since nothing is converted after it.
    static constexpr wchar_t kSeparators[] = L"--T::";
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (*p != kSeparators[i - 1])
                return i;
            ++p;
        }
        while (KwzIsWideSpace(*p))
            ++p;
        bool negative = false;
        if (*p == L'-' || *p == L'+')
            negative = *p++ == L'-';
        if (*p < L'0' || *p > L'9')
            return i;
        int64_t value = 0;
        for (; *p >= L'0' && *p <= L'9'; ++p) {
            value = value * 10 + (*p - L'0');
            // Tested after each digit, so the 64-bit value cannot overflow on a long run of
            // digits. One more than the int maximum passes for now, because with a minus sign it
            // is the int minimum; without the sign the test after the loop refuses it.
            if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
                return i;
        }
        value = negative ? -value : value;
        if (value > std::numeric_limits<int32_t>::max())
            return i;
        fields[i] = static_cast<int>(value);
    }
    return 6;
}

}  // namespace

CKwzXMLBlock::CKwzXMLBlock() = default;

CKwzXMLBlock::~CKwzXMLBlock()
{
    // _ReleasePath empties an entry but does not erase it, so the loop's iterator stays valid.
    for (auto& entry : m_pathCache)
        _ReleasePath(entry.first);
}

// ---- State ------------------------------------------------------------------------------

void CKwzXMLBlock::SetAccessMode(uint32_t mode)
{
    // Two bits are kept, so a mode of 4 becomes 0.
    m_accessMode = static_cast<uint8_t>(mode & 3);
}

bool CKwzXMLBlock::IsStoring() const
{
    // Modes 0 and 2 write; 1 and 3 read.
    return m_accessMode == 2 || m_accessMode == 0;
}

IKWZXMLElement* CKwzXMLBlock::_SetParentElement(IKWZXMLElement* element)
{
    // The replaced element is answered so that a caller can put it back when it returns from a
    // nested level.
    IKWZXMLElement* previous = m_parent;
    m_parent = element;
    return previous;
}

IKWZXMLNodeList* CKwzXMLBlock::_SetNodeList(IKWZXMLNodeList* list)
{
    IKWZXMLNodeList* previous = m_nodeList;
    m_nodeList = list;
    return previous;
}

void CKwzXMLBlock::SetNameSpaceURI(const wchar_t* uri)
{
    // A null uri empties the stored one; the size passed includes the terminator, so a longer uri
    // is cut to KWZ_XMLBLOCK_URI_MAX characters.
    Ustrlcpy(m_nameSpaceURI, uri ? uri : L"", KWZ_XMLBLOCK_URI_MAX + 1);
}

// ---- Creation ---------------------------------------------------------------------------

IKWZXMLElement* CKwzXMLBlock::CreateElementNS(const wchar_t* name)
{
    if (!m_document || !name)
        return nullptr;
    if (UsesNameSpace())
        return m_document->createElementNS(L"", name);
    return m_document->createElement(name);
}

void CKwzXMLBlock::SetAttributeNS(IKWZXMLElement* element, const wchar_t* name, const wchar_t* text)
{
    // A null text leaves the attribute out. The writers above this level rely on it: an
    // enumeration value without a table row and a unit code outside kUnits both arrive here as
    // null.
    if (!element || !name || !text)
        return;
    if (UsesNameSpace())
        element->setAttributeNS(L"", name, text);
    else
        element->setAttribute(name, text);
}

const wchar_t* CKwzXMLBlock::GetAttributeNS(IKWZXMLElement* element, const wchar_t* name)
{
    if (!element || !name)
        return nullptr;
    if (UsesNameSpace())
        return element->getAttributeNS(L"", name);
    return element->getAttribute(name);
}

// The child is filled before it is appended, so it joins the tree complete. Without a parent, a
// document or a name nothing is created and fill does not run.
template <class Fill>
void CKwzXMLBlock::AppendElement(IKWZXMLElement* parent, const wchar_t* name, Fill fill)
{
    if (!parent)
        return;
    CKwzComPtr<IKWZXMLElement> child(CreateElementNS(name));
    if (!child)
        return;
    fill(child);
    parent->appendChild(child);
}

// m_document needs no test inside the lambda, which runs only after CreateElementNS has used it.
// If the text node cannot be made, the return leaves just the lambda, and the child is still
// appended, empty.
void CKwzXMLBlock::AppendTextElement(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* text, bool cdata)
{
    AppendElement(parent, name, [&](IKWZXMLElement* child) {
        CKwzComPtr<IKWZXMLText> node(m_document->createTextNode(text));
        if (!node)
            return;
        if (cdata)
            node->setCDATA(1);
        child->appendChild(node);
    });
}

// The bare element is itself the information: the two-argument ReadElementNS tests for its
// presence.
void CKwzXMLBlock::WriteElementNS(IKWZXMLElement* parent, const wchar_t* name)
{
    AppendElement(parent, name, [](IKWZXMLElement*) {});
}

void CKwzXMLBlock::WriteElementNS(IKWZXMLElement* parent, const tagENUMLIST* table, uint32_t value)
{
    // A value that the table does not hold writes no element at all, unlike the overload with an
    // attribute, which then writes the element without it.
    if (const wchar_t* name = _GetEnumListItemToken(table, value))
        WriteElementNS(parent, name);
}

void CKwzXMLBlock::WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute,
                                  const wchar_t* text)
{
    AppendElement(parent, name, [&](IKWZXMLElement* child) { SetAttributeNS(child, attribute, text); });
}

void CKwzXMLBlock::WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, int32_t value)
{
    AppendElement(parent, name, [&](IKWZXMLElement* child) { SetAttribute(child, attribute, value); });
}

void CKwzXMLBlock::WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute,
                                  const _GUID& guid)
{
    AppendElement(parent, name, [&](IKWZXMLElement* child) { SetAttributeUUID(child, attribute, guid); });
}

void CKwzXMLBlock::WriteElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute,
                                  const tagENUMLIST* table, uint32_t value)
{
    AppendElement(parent, name, [&](IKWZXMLElement* child) { SetAttribute(child, attribute, table, value); });
}

void CKwzXMLBlock::WriteTextElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* text, bool cdata)
{
    // Null, empty or blank text writes no element, so ReadTextElementNS later answers false rather
    // than giving back the blanks.
    if (IsStringWithOnlyWhiteSpace(text))
        return;
    AppendTextElement(parent, name, text, cdata);
}

void CKwzXMLBlock::WriteIntegerElementNS(IKWZXMLElement* parent, const wchar_t* name, int32_t value)
{
    wchar_t text[kNumberText];
    _IntWsprintf(text, kNumberText, L"%d", value);
    AppendTextElement(parent, name, text, false);
}

void CKwzXMLBlock::WriteTimeElementNS(IKWZXMLElement* parent, const wchar_t* name, const _FILETIME& time)
{
    // A count with the top bit set lies beyond any calendar date file times hold.
    if (KwzFileTimeValue(time) <= 0)
        return;
    const KwzSystemTime utc = KwzFileTimeToSystemTime(time);
    if (!IsFileTimeCalendar(utc))
        return;
    wchar_t text[kNumberText];
    // The year has at least four digits here (1601 or later), so the %4d never pads with a blank
    // that would end up in the text. Fractions of a second are dropped.
    _IntWsprintf(text, kNumberText, L"%4d-%02d-%02dT%02d:%02d:%02dZ", utc.wYear, utc.wMonth, utc.wDay, utc.wHour,
                 utc.wMinute, utc.wSecond);
    AppendTextElement(parent, name, text, false);
}

void CKwzXMLBlock::WriteElementDate(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table,
                                    int64_t value)
{
    // Negative values are presets: their low 32 bits are looked up in the table and stored as an
    // attribute of element itself. Other values are points in time and become a child element of
    // the same name. ReadElementDate tries the two forms in the same order.
    if (value < 0) {
        SetAttribute(element, name, table, static_cast<uint32_t>(value));
        return;
    }
    KwzSystemTime utc{};
    // A time outside the calendar range writes nothing, and ReadElementDate then answers
    // KWZ_DATE_PRESET.
    if (!CKwzTime(value).GetAsUTCSystemTime(utc) || !IsFileTimeCalendar(utc))
        return;
    WriteTimeElementNS(element, name, KwzSystemTimeToFileTime(utc));
}

// ---- Attribute writers ------------------------------------------------------------------

void CKwzXMLBlock::SetAttribute(IKWZXMLElement* element, const wchar_t* name, bool value)
{
    SetAttributeNS(element, name, value ? L"true" : L"false");
}

void CKwzXMLBlock::SetAttribute(IKWZXMLElement* element, const wchar_t* name, int32_t value)
{
    wchar_t text[kNumberText];
    _IntWsprintf(text, kNumberText, L"%d", value);
    SetAttributeNS(element, name, text);
}

void CKwzXMLBlock::SetAttribute(IKWZXMLElement* element, const wchar_t* name, uint32_t value)
{
    wchar_t text[kNumberText];
    _IntWsprintf(text, kNumberText, L"%u", value);
    SetAttributeNS(element, name, text);
}

void CKwzXMLBlock::SetAttribute(IKWZXMLElement* element, const wchar_t* name, int64_t value)
{
    wchar_t text[kNumberText];
    // 64-bit values are written in base 16 and the int64_t reader parses base 16, while the 32-bit
    // overloads use decimal. The two must not be mixed for one attribute: the text "10" is 16 in
    // one and 10 in the other.
    _IntI64tow(value, text, 16);
    SetAttributeNS(element, name, text);
}

void CKwzXMLBlock::SetAttribute(IKWZXMLElement* element, const wchar_t* name, double value, int precision)
{
    wchar_t text[kDoubleText];
    // A precision of 0 or less takes the plain %f form with six decimals, so it does not give a
    // whole number.
    const int written = precision > 0 ? _IntWsprintf(text, kDoubleText, L"%.*f", precision, value)
                                      : _IntWsprintf(text, kDoubleText, L"%f", value);
    // A number cut short would read back as another value.
    if (written >= 0)
        SetAttributeNS(element, name, text);
}

void CKwzXMLBlock::SetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint32_t value)
{
    SetAttributeNS(element, name, _GetEnumListItemToken(table, value));
}

void CKwzXMLBlock::SetAttribute(IKWZXMLElement* element, const wchar_t* name, uint32_t value,
                                const wchar_t* specialText, uint32_t specialValue)
{
    // Without a specialText the special value is written as an ordinary number.
    if (value == specialValue && specialText)
        SetAttributeNS(element, name, specialText);
    else
        SetAttribute(element, name, value);
}

void CKwzXMLBlock::SetAttributeUUID(IKWZXMLElement* element, const wchar_t* name, const _GUID& guid)
{
    wchar_t text[kNumberText];
    if (_IntStringFromGUID2(guid, text, static_cast<int>(kNumberText)) > 0)
        SetAttributeNS(element, name, text);
}

void CKwzXMLBlock::SetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int32_t value, int unit)
{
    SetAttributeNS(element, name, _PlvUnitToString(value, unit));
}

void CKwzXMLBlock::SetAttributeURC(IKWZXMLElement* element, const wchar_t* name, int32_t value, int unit)
{
    // The lowest bit tells the kind and the rest is the amount. An even value is a length in
    // engine units, doubled: 2000 is 1000 units, or "10pt" in points. An odd value is hundredths
    // of a character: 301 is 150 hundredths, written "1.50ch". GetAttributeURC rebuilds both.
    if ((value & 1) == 0) {
        SetAttributeUNIT(element, name, value >> 1, unit);
        return;
    }
    wchar_t text[kNumberText];
    _IntWsprintf(text, kNumberText, L"%.2fch", (value >> 1) / 100.0);
    SetAttributeNS(element, name, text);
}

// ---- Attribute readers ------------------------------------------------------------------

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, bool& out)
{
    out = false;
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    // The words are compared without regard to case. Other text, such as "1", answers false and
    // leaves out at false.
    if (_IntWcsicmp(text, L"true") == 0) {
        out = true;
        return true;
    }
    return _IntWcsicmp(text, L"false") == 0;
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, int32_t& out, int32_t min, int32_t max)
{
    // A missing attribute leaves 0 in out, not the caller's earlier value; a default has to be set
    // after a false answer. The readers for enumerations and units differ: they leave out
    // untouched.
    out = 0;
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    out = ClampUnlessEqual(static_cast<int32_t>(_IntParseLong(text)), min, max);
    return true;
}

// The common body of the 32-, 16- and 8-bit overloads, which differ only in the type of out and of
// the limits. As with the signed reader, out is 0 when the attribute is missing.
template <class T>
bool CKwzXMLBlock::GetUnsigned(IKWZXMLElement* element, const wchar_t* name, T& out, T min, T max)
{
    out = 0;
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    out = ClampUnlessEqual(static_cast<T>(_IntWcstoul(text)), min, max);
    return true;
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, uint32_t& out, uint32_t min, uint32_t max)
{
    return GetUnsigned(element, name, out, min, max);
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, uint16_t& out, uint16_t min, uint16_t max)
{
    return GetUnsigned(element, name, out, min, max);
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, uint8_t& out, uint8_t min, uint8_t max)
{
    return GetUnsigned(element, name, out, min, max);
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, int64_t& out, int64_t min, int64_t max)
{
    out = 0;
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    // Parsed unsigned and then cast, so that sixteen digits with the top bit set come back as a
    // negative number.
    out = ClampUnlessEqual(static_cast<int64_t>(_IntWcstoull(text, nullptr, 16)), min, max);
    return true;
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, double& out, double min, double max)
{
    out = 0;
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    out = ClampUnlessEqual(_IntParseDouble(text), min, max);
    return true;
}

template <class T>
bool CKwzXMLBlock::GetEnum(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, T& out)
{
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    const uint32_t id = _GetEnumListItemId(table, text);
    // An absent attribute and an unknown token both leave out as it was, so the caller can put its
    // default there first. A table row whose value equals KWZ_ENUMLIST_NO_ID could not be told
    // from a missing one.
    if (id == KWZ_ENUMLIST_NO_ID)
        return false;
    out = static_cast<T>(id);
    return true;
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint32_t& out)
{
    return GetEnum(element, name, table, out);
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint16_t& out)
{
    return GetEnum(element, name, table, out);
}

bool CKwzXMLBlock::GetAttribute(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, uint8_t& out)
{
    return GetEnum(element, name, table, out);
}

bool CKwzXMLBlock::GetAttributeSpecial(IKWZXMLElement* element, const wchar_t* name, uint32_t& out,
                                       const wchar_t* specialText, uint32_t specialValue)
{
    out = 0;
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    // The special word is matched without regard to case, unlike the tokens of enumeration tables.
    if (specialText && _IntWcsicmp(text, specialText) == 0)
        out = specialValue;
    else
        out = static_cast<uint32_t>(_IntWcstoul(text));
    return true;
}

bool CKwzXMLBlock::GetAttributeUUID(IKWZXMLElement* element, const wchar_t* name, _GUID& out)
{
    out = _GUID{};
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    // The true answer below tells that the attribute was there; the result of the conversion is
    // not passed on.
    _IntGUIDFromString(text, &out);
    return true;
}

template <class T>
bool CKwzXMLBlock::GetUnit(IKWZXMLElement* element, const wchar_t* name, T& out, T min, T max)
{
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    // The text's own suffix chooses the unit, so "12pt" reads as 1200 whatever unit the caller
    // writes with. An unknown or missing suffix gives unit -1 and a length of 0, which is then
    // clamped like any other.
    out = ClampUnlessEqual(static_cast<T>(_StringToPlvUnit(text, _GetUnitType(text))), min, max);
    return true;
}

bool CKwzXMLBlock::GetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int32_t& out, int32_t min,
                                    int32_t max)
{
    return GetUnit(element, name, out, min, max);
}

bool CKwzXMLBlock::GetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int64_t& out, int64_t min,
                                    int64_t max)
{
    return GetUnit(element, name, out, min, max);
}

bool CKwzXMLBlock::GetAttributeUNIT(IKWZXMLElement* element, const wchar_t* name, int16_t& out, int16_t min,
                                    int16_t max)
{
    return GetUnit(element, name, out, min, max);
}

bool CKwzXMLBlock::GetAttributeURC(IKWZXMLElement* element, const wchar_t* name, int32_t& out)
{
    AttributeBuffer buffer;
    const wchar_t* text = AttributeText(element, name, buffer);
    if (!text)
        return false;
    // Finer digits are cut here, not rounded up as for lengths: "1.505ch" is 150 hundredths and
    // gives 150 * 2 + 1 = 301. The added 1 marks the value as characters.
    if (std::wcsstr(text, L"ch")) {
        const int32_t hundredths = TruncateToInt32(Hundredths(_IntParseDouble(text), false));
        out = Wrap32(int64_t{hundredths} * 2 + 1);
        return true;
    }
    int32_t length = 0;
    // Limits of 0 and 0 switch clamping off. Doubling leaves the lowest bit 0, the mark of a
    // length: "10pt" is 1000 and gives 2000.
    GetAttributeUNIT(element, name, length, 0, 0);
    out = Wrap32(int64_t{length} * 2);
    return true;
}

// ---- Readers by element -----------------------------------------------------------------

IKWZXMLElement* CKwzXMLBlock::FirstElement(IKWZXMLElement* parent, const wchar_t* name)
{
    if (!parent || !name)
        return nullptr;
    // getElementsByTagName looks at descendants of every depth, so the element found may lie
    // deeper than a direct child. ChildElementExist also looks at the parent of what it finds.
    CKwzComPtr<IKWZXMLNodeList> list(parent->getElementsByTagName(name));
    if (!list || list->getLength() == 0)
        return nullptr;
    CKwzComPtr<IKWZXMLNode> node(list->item(0));
    auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
    if (!element)
        return nullptr;
    // The smart pointer lets go of the node without releasing it: the reference passes to the
    // caller, and the readers below take it into a CKwzComPtr of their own.
    node.Detach(false);
    return element;
}

bool CKwzXMLBlock::ReadElementNS(IKWZXMLElement* parent, const wchar_t* name)
{
    CKwzComPtr<IKWZXMLElement> element(FirstElement(parent, name));
    return element != nullptr;
}

bool CKwzXMLBlock::ReadElementNS(IKWZXMLElement* parent, const tagENUMLIST* table, uint32_t value)
{
    // A value without a token answers false, as if the element were missing.
    const wchar_t* name = _GetEnumListItemToken(table, value);
    return name && ReadElementNS(parent, name);
}

const wchar_t* CKwzXMLBlock::ReadElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute)
{
    CKwzComPtr<IKWZXMLElement> element(FirstElement(parent, name));
    const wchar_t* text = element ? GetAttributeNS(element, attribute) : nullptr;
    if (!text)
        return nullptr;
    // The element's text does not outlive the element object released here.
    m_readText = text;
    // The text holds until the next call of this overload that finds one; copy it before reading
    // another.
    return m_readText;
}

bool CKwzXMLBlock::ReadElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, int32_t& out,
                                 int32_t min, int32_t max)
{
    CKwzComPtr<IKWZXMLElement> element(FirstElement(parent, name));
    // Without the element out keeps its value; with the element but without the attribute it
    // becomes 0.
    return element && GetAttribute(element, attribute, out, min, max);
}

bool CKwzXMLBlock::ReadElementNS(IKWZXMLElement* parent, const wchar_t* name, const wchar_t* attribute, bool& out)
{
    CKwzComPtr<IKWZXMLElement> element(FirstElement(parent, name));
    return element && GetAttribute(element, attribute, out);
}

bool CKwzXMLBlock::ReadTextElementNS(IKWZXMLElement* parent, const wchar_t* name, wchar_t* buffer, size_t size)
{
    // A buffer of one character has room for the terminator alone and is refused.
    if (!buffer || size <= 1)
        return false;
    CKwzComPtr<IKWZXMLElement> element(FirstElement(parent, name));
    if (!element)
        return false;
    const wchar_t* text = element->getTextContent();
    // An element that is there but has no text gives an empty string and true, so the answer tells
    // presence, not content.
    Ustrlcpy(buffer, text ? text : L"", size);
    return true;
}

bool CKwzXMLBlock::ReadTextElementNS(IKWZXMLElement* parent, const wchar_t* name, CKwzStringW& out)
{
    CKwzComPtr<IKWZXMLElement> element(FirstElement(parent, name));
    if (!element)
        return false;
    out = element->getTextContent();
    return true;
}

bool CKwzXMLBlock::ReadTimeElementNS(IKWZXMLElement* parent, const wchar_t* name, _FILETIME& out)
{
    out = _FILETIME{};
    CKwzComPtr<IKWZXMLElement> element(FirstElement(parent, name));
    // A missing element is not an error: the answer is true with a zero time. False is kept for
    // text that is there but is no date, and out is zero then too.
    if (!element)
        return true;
    const wchar_t* text = element->getTextContent();
    int f[6] = {};
    // The range test comes before the fields are narrowed to 16 bits, where a negative or huge
    // number would turn into another one.
    if (!text || ScanTimeFields(text, f) < 6 || !IsFileTimeCalendar(f[0], f[1], f[2], f[3], f[4], f[5]))
        return false;
    KwzSystemTime utc{};
    utc.wYear = static_cast<uint16_t>(f[0]);
    utc.wMonth = static_cast<uint16_t>(f[1]);
    utc.wDay = static_cast<uint16_t>(f[2]);
    utc.wHour = static_cast<uint16_t>(f[3]);
    utc.wMinute = static_cast<uint16_t>(f[4]);
    utc.wSecond = static_cast<uint16_t>(f[5]);
    out = KwzSystemTimeToFileTime(utc);
    return true;
}

void CKwzXMLBlock::ReadElementDate(IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table, int64_t& out)
{
    uint32_t preset = 0;
    if (GetAttribute(element, name, table, preset)) {
        // KWZ_DATE_PRESET marks the value as a preset, and the table's id is joined to it in the
        // low bits that WriteElementDate looks up again.
        out = KWZ_DATE_PRESET | preset;
        return;
    }
    // The answer when neither form can be used: no known token, and a child element that is
    // missing, malformed or dated before 1900.
    out = KWZ_DATE_PRESET;
    _FILETIME time{};
    if (ReadTimeElementNS(element, name, time) && IsDateTime(time))
        out = KwzFileTimeToTime(time);
}

bool CKwzXMLBlock::ChildElementExist(IKWZXMLElement* parent, const wchar_t* name)
{
    if (!parent || !name)
        return false;
    const CKwzStringW parentName(parent->getTagName());
    CKwzComPtr<IKWZXMLNodeList> list(parent->getElementsByTagName(name));
    const uint32_t count = list ? list->getLength() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> node(list->item(static_cast<int32_t>(i)));
        if (!node)
            continue;
        CKwzComPtr<IKWZXMLNode> up(node->getParentNode());
        const wchar_t* upName = up ? up->getNodeName() : nullptr;
        // The list also holds deeper descendants, so a match counts when the tag name of its own
        // parent equals that of the given parent. Names are compared, not objects.
        if (upName && parentName == upName)
            return true;
    }
    return false;
}

bool CKwzXMLBlock::IsStringWithOnlyWhiteSpace(const wchar_t* text, int length)
{
    if (!text)
        return true;
    // A negative length reads up to the terminator; otherwise exactly length characters are
    // tested, and a zero character among them counts as text. An empty text is blank, and so is a
    // null one.
    for (int i = 0; length < 0 ? text[i] != 0 : i < length; ++i) {
        const wchar_t c = text[i];
        if (c != L' ' && c != L'\t' && c != L'\n' && c != L'\r')
            return false;
    }
    return true;
}

// ---- Enumeration tables -----------------------------------------------------------------

const wchar_t* CKwzXMLBlock::_GetEnumListItemToken(const tagENUMLIST* table, uint32_t value)
{
    // A row with a null name ends the table, and a null table acts like an empty one. When several
    // rows share a value, the first one gives the token that is written.
    for (const tagENUMLIST* row = table; row && row->name; ++row)
        if (row->value == value)
            return row->name;
    return nullptr;
}

uint32_t CKwzXMLBlock::_GetEnumListItemId(const tagENUMLIST* table, const wchar_t* name)
{
    if (!name)
        return KWZ_ENUMLIST_NO_ID;
    for (const tagENUMLIST* row = table; row && row->name; ++row)
        if (std::wcscmp(row->name, name) == 0)
            return row->value;
    return KWZ_ENUMLIST_NO_ID;
}

// ---- Lengths ----------------------------------------------------------------------------

const wchar_t* CKwzXMLBlock::_PlvUnitToString(int32_t value, int unit)
{
    if (unit < 0 || unit >= kUnitCount)
        return nullptr;
    const UnitRow& row = kUnits[unit];
    // Hundredths of the unit, rounded.
    const int32_t d = _IntMulDiv(Wrap32(int64_t{value} * 100), row.a, row.b);
    // Fractions are written from the single-precision quotient, as stored documents were.
    const float f = static_cast<float>(d) / 100.0f;
    size_t length = 0;
    // The form follows the fraction left in d: 1056 hundredths take the first branch, 1050 the
    // second, and 1000 are written as the whole number 10.
    if (d % 10 != 0)
        length = WriteFixedDecimal(f, 3, m_unitText);
    else if (d % 100 != 0)
        length = WriteFixedDecimal(f, 2, m_unitText);
    else
        length = WriteWholeNumber(d / 100, m_unitText);
    // The suffix goes straight behind the digits. The buffer is a member that the next call
    // overwrites, so SetAttributeUNIT hands the text on at once.
    std::wcscpy(m_unitText + length, row.suffix);
    return m_unitText;
}

int CKwzXMLBlock::_GetUnitType(const wchar_t* text)
{
    if (!text)
        return -1;
    // The suffix is what follows the last digit or point: "12.5mm" leaves "mm", code 3. It must
    // match a row exactly, so "12 mm" with its blank and a bare "12" both give -1.
    const wchar_t* suffix = text;
    for (const wchar_t* p = text; *p; ++p)
        if ((*p >= L'0' && *p <= L'9') || *p == L'.')
            suffix = p + 1;
    if (std::wcslen(suffix) > kUnitSuffixMax)
        return 0;
    for (int unit = 0; unit < kUnitCount; ++unit)
        if (std::wcscmp(suffix, kUnits[unit].suffix) == 0)
            return unit;
    return -1;
}

int32_t CKwzXMLBlock::_StringToPlvUnit(const wchar_t* text, int unit)
{
    if (unit < 0 || unit >= kUnitCount)
        return 0;
    // Hundredths of the unit, rounded up.
    const int32_t h = TruncateToInt32(Hundredths(_IntParseDouble(text), true));
    // The metric and inch conversions run in single precision, as stored documents
    // were written with them.
    switch (unit) {
        // The engine unit is a hundredth of a point, so h is already the length. The other cases
        // multiply h by the engine units in one unit and divide by 100 last, dropping the
        // fraction: "10mm" has h = 1000, which becomes 283465 and then 2834.
        case 0: return h;
        case 1: return Wrap32(int64_t{h} * 500 / 100);
        case 2: return TruncateToInt32(static_cast<float>(h) * 283465.0f / 100.0f) / 100;
        case 3: return TruncateToInt32(static_cast<float>(h) * 283465.0f / 1000.0f) / 100;
        case 4: return TruncateToInt32(static_cast<float>(h) * 7200.0f) / 100;
        case 5: return _IntMulDiv(h, 7200, 132) / 100;
        case 6: return Wrap32(int64_t{h} * 1200 / 100);
        default: return _IntMulDiv(h, 2400, 34) / 100;
    }
}

// ---- Element paths ----------------------------------------------------------------------

IKWZXMLElement* CKwzXMLBlock::_FindElementByPath(IKWZXMLElement* start, const std::vector<const wchar_t*>& names,
                                                 uint32_t& key)
{
    // Entries are not erased, so the map's size is a key not yet in use. A failed search stores no
    // entry: _ReleasePath answers false for its key, and the next search gets the same one.
    key = static_cast<uint32_t>(m_pathCache.size());
    if (!start)
        return nullptr;
    // Holds the references to the lists and the elements passed on the way, in the order they were
    // taken; they are released in reverse.
    std::vector<IUnknown*> taken;
    auto releaseTaken = [&taken] {
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            (*it)->Release();
    };
    IKWZXMLElement* current = start;
    for (size_t i = 0; i < names.size(); ++i) {
        IKWZXMLNodeList* list = names[i] ? current->getElementsByTagName(names[i]) : nullptr;
        if (list)
            taken.push_back(list);
        IKWZXMLNode* node = list ? list->item(0) : nullptr;
        auto* element = dynamic_cast<IKWZXMLElement*>(node);
        if (!element) {
            // This node is not in taken yet, so it has to be released on its own.
            if (node)
                node->Release();
            releaseTaken();
            return nullptr;
        }
        // The last element is left out: its reference belongs to the caller, and _ReleasePath does
        // not give it back.
        if (i + 1 < names.size())
            taken.push_back(element);
        current = element;
    }
    // With no names the answer is start itself. The extra reference lets the caller release the
    // answer in the same way as a found element.
    if (names.empty())
        start->AddRef();
    m_pathCache[key] = std::move(taken);
    return current;
}

bool CKwzXMLBlock::_ReleasePath(uint32_t key)
{
    // False means that the key has no entry. A second call for the same key answers true and
    // releases nothing.
    const auto found = m_pathCache.find(key);
    if (found == m_pathCache.end())
        return false;
    std::vector<IUnknown*>& taken = found->second;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        (*it)->Release();
    // The entry stays so that its key is never handed out again; emptied, it cannot be
    // released twice.
    taken.clear();
    return true;
}

IKWZXMLElement* CKwzXMLBlock::_FindChildElement(IKWZXMLNode* parent, const wchar_t* name)
{
    // A parent that is not a CKWZXMLNode gives null, the same answer as no match. Together with
    // _FindNextSiblingElement this lets a caller step through elements without building a node
    // list.
    CKWZXMLNode* node = CKWZXMLNode::FromInterface(parent);
    return node ? node->FirstChildElement(name) : nullptr;
}

IKWZXMLElement* CKwzXMLBlock::_FindNextSiblingElement(IKWZXMLNode* element, const wchar_t* name)
{
    CKWZXMLNode* node = CKWZXMLNode::FromInterface(element);
    return node ? node->NextSiblingElement(name) : nullptr;
}
