/*
 * Keeps typed values as text items in a plain list and converts that list to and from a one-line
 * text form. The typed setters turn a value into text and hand it to PutItem; the typed getters go
 * through TypedValue, which demands the exact type, and convert the text back. The text form is a
 * cache: adding or overwriting an item clears a flag, and GetText rebuilds the buffer through
 * BuildText while that flag is clear. SetText runs the other way, filling the buffer first and
 * letting ParseBuffer cut it into items.
 */
#include "params/sets/CKwzStringParameterSet.h"

#include <cwchar>
#include <new>
#include <string_view>

#include "foundation/KwzConvert.h"

namespace {

constexpr const wchar_t* kDefaultName = L"DefaultSet";

struct TypeName {
    int32_t type;
    std::wstring_view name;
};

// Writing and parsing share this table, so a name that is written is also the name that is read.
// Codes must stay unique and non-zero, because TypeOfName answers 0 for "no such type".
constexpr TypeName kTypeNames[] = {
    {KWZ_SPS_SET, L"set"},         {KWZ_SPS_INT, L"int"},   {KWZ_SPS_BOOL, L"bool"},   {KWZ_SPS_FLOAT, L"float"},
    {KWZ_SPS_WSTRING, L"wstring"}, {KWZ_SPS_UINT, L"uint"}, {KWZ_SPS_ARRAY, L"array"},
};

// The type name of a code; empty for an unknown code.
std::wstring_view NameOfType(int32_t type)
{
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            return entry.name;
    return {};
}

// The code of a type name that the text form can carry; 0 otherwise ("array" items
// have no text form).
int32_t TypeOfName(std::wstring_view name)
{
    for (const TypeName& entry : kTypeNames)
        if (entry.name == name && entry.type != KWZ_SPS_ARRAY)
            return entry.type;
    return 0;
}

// Values carried with their length, so they may hold blanks and colons.
bool IsCounted(int32_t type)
{
    return type == KWZ_SPS_SET || type == KWZ_SPS_WSTRING;
}

}  // namespace

CKwzStringParameterSet::CKwzStringParameterSet() : m_strName(kDefaultName) {}

CKwzStringParameterSet::CKwzStringParameterSet(const wchar_t* name) : m_strName(name) {}

void CKwzStringParameterSet::Reset()
{
    m_items.clear();
    _SetBufferValid(false);
    m_strName = kDefaultName;
    m_strBuffer.Empty();
}

void CKwzStringParameterSet::_SetBufferValid(bool valid)
{
    if (valid)
        m_uFlags |= kBufferValid;
    else
        m_uFlags &= ~kBufferValid;
}

tagITEM* CKwzStringParameterSet::FindItem(const wchar_t* key)
{
    if (!key)
        return nullptr;
    // Linear search, first match wins. AddItem does not look for duplicates, so a parsed text may
    // hold a key twice; the later item is then hidden from lookups but still written out by
    // BuildText.
    for (const std::unique_ptr<tagITEM>& item : m_items)
        if (item->key == key)
            return item.get();
    return nullptr;
}

bool CKwzStringParameterSet::AddItem(const wchar_t* key, int32_t type, const wchar_t* value)
{
    // State 0 marks an item that was added or parsed; PutItem raises it to 1.
    std::unique_ptr<tagITEM> item(new (std::nothrow) tagITEM{key, type, 0, value});
    if (!item)
        return false;
    m_items.push_back(std::move(item));
    _SetBufferValid(false);
    return true;
}

bool CKwzStringParameterSet::PutItem(const wchar_t* key, int32_t type, const wchar_t* value)
{
    tagITEM* item = FindItem(key);
    if (!item) {
        if (!AddItem(key, type, value))
            return false;
        item = m_items.back().get();
    } else {
        item->value = value;
    }
    item->nType = type;
    item->nState = 1;
    // AddItem has already cleared the flag for a new item, but overwriting an existing one
    // bypasses it, so the flag is cleared here for both paths.
    _SetBufferValid(false);
    return true;
}

bool CKwzStringParameterSet::SetInt(const wchar_t* key, int32_t value)
{
    // The longest result, "-2147483648", takes 11 characters and a terminator, so it fits easily.
    wchar_t text[66];
    return PutItem(key, KWZ_SPS_INT, _IntItow(value, text, 10));
}

bool CKwzStringParameterSet::SetBool(const wchar_t* key, bool value)
{
    return PutItem(key, KWZ_SPS_BOOL, value ? L"1" : L"0");
}

bool CKwzStringParameterSet::SetFloat(const wchar_t* key, double value)
{
    CKwzStringW text;
    // "%g" keeps six significant digits, so 1234567.0 is stored as "1.23457e+06" and reads back as
    // 1234570.
    text.Format(L"%g", value);
    return PutItem(key, KWZ_SPS_FLOAT, text);
}

bool CKwzStringParameterSet::SetUInt(const wchar_t* key, uint32_t value)
{
    CKwzStringW text;
    text.Format(L"%u", value);
    return PutItem(key, KWZ_SPS_UINT, text);
}

bool CKwzStringParameterSet::SetWString(const wchar_t* key, const wchar_t* value)
{
    return PutItem(key, KWZ_SPS_WSTRING, value);
}

bool CKwzStringParameterSet::SetWChar(const wchar_t* key, wchar_t value)
{
    const wchar_t text[2] = {value, 0};
    return PutItem(key, KWZ_SPS_WSTRING, text);
}

bool CKwzStringParameterSet::SetSet(CKwzStringParameterSet& child)
{
    // The child is stored as a snapshot of its text: later changes to the child do not reach this
    // set until SetSet is called again.
    const wchar_t* text = child.GetText();
    return text && PutItem(child.GetName(), KWZ_SPS_SET, text);
}

const CKwzStringW* CKwzStringParameterSet::TypedValue(const wchar_t* key, int32_t type)
{
    const tagITEM* item = FindItem(key);
    // There is no conversion between types: an item stored by SetInt is not found by GetUInt. The
    // pointer refers into the item itself, so it must not be kept across a change to the items.
    return item && item->nType == type ? &item->value : nullptr;
}

bool CKwzStringParameterSet::GetInt(const wchar_t* key, int32_t& value)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_INT);
    if (!text)
        return false;
    value = _IntWtoi(*text);
    return true;
}

bool CKwzStringParameterSet::GetBool(const wchar_t* key, bool& value)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_BOOL);
    if (!text)
        return false;
    // Any number other than zero counts as true, not just the "1" that SetBool writes.
    value = _IntWtoi(*text) != 0;
    return true;
}

bool CKwzStringParameterSet::GetFloat(const wchar_t* key, double& value)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_FLOAT);
    if (!text)
        return false;
    value = _IntWtof(*text);
    return true;
}

bool CKwzStringParameterSet::GetUInt(const wchar_t* key, uint32_t& value)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_UINT);
    if (!text)
        return false;
    // Read as 64 bits and cut to 32, as "%u" scanning reads it, but without the
    // undefined behaviour of scanning a number that does not fit.
    value = static_cast<uint32_t>(_IntWcstoull(*text, nullptr, 10));
    return true;
}

int CKwzStringParameterSet::GetWString(const wchar_t* key, wchar_t* buffer, int size)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_WSTRING);
    if (!text)
        return -1;
    const int length = static_cast<int>(text->GetLength());
    if (buffer && size > 0) {
        // A value that fits is copied with its terminator: length 3 and size 4 copy 4 characters.
        // Otherwise size characters are copied and the last is overwritten by the terminator:
        // length 5 and size 4 leave the first 3. The full length is answered either way, so a
        // result of size or more tells the caller that the value was cut.
        const int copied = length < size ? length + 1 : size;
        std::wmemcpy(buffer, *text, static_cast<size_t>(copied));
        if (length >= size)
            buffer[size - 1] = 0;
    }
    return length;
}

bool CKwzStringParameterSet::GetWString(const wchar_t* key, CKwzStringW& value)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_WSTRING);
    return text && (value = *text);
}

bool CKwzStringParameterSet::GetWChar(const wchar_t* key, wchar_t& value)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_WSTRING);
    if (!text)
        return false;
    // The output is written before the length is checked: for "ab" the caller gets 'a' together
    // with false.
    value = (*text)[0];
    return text->GetLength() == 1;
}

std::unique_ptr<CKwzStringParameterSet> CKwzStringParameterSet::GetSet(const wchar_t* key)
{
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_SET);
    if (!text)
        return nullptr;
    std::unique_ptr<CKwzStringParameterSet> set(new (std::nothrow) CKwzStringParameterSet(key));
    // The parse is lenient, so a malformed child text still yields a set, holding the items before
    // the bad one.
    if (!set || !set->SetText(*text, false))
        return nullptr;
    set->SetName(key);
    return set;
}

bool CKwzStringParameterSet::GetSet(const wchar_t* key, CKwzStringParameterSet& set)
{
    set.Reset();
    const CKwzStringW* text = TypedValue(key, KWZ_SPS_SET);
    if (!text || !set.SetText(*text, false))
        return false;
    // The reset above put the default name back, so the key is set as the name only after success;
    // a failure leaves the set empty under the default name.
    set.SetName(key);
    return true;
}

bool CKwzStringParameterSet::BuildText()
{
    // Built in a local string, so an item that cannot be written leaves the old buffer untouched
    // and the flag still clear; the next GetText tries again.
    CKwzStringW text;
    wchar_t number[66];
    for (const std::unique_ptr<tagITEM>& item : m_items) {
        const std::wstring_view name = NameOfType(item->nType);
        // One item without a text form fails the whole text instead of being dropped silently.
        if (name.empty() || item->nType == KWZ_SPS_ARRAY)
            return false;
        bool ok = text += item->key;
        ok = ok && (text += L':');
        ok = ok && text.Append(name.data(), static_cast<long>(name.size()));
        ok = ok && (text += L':');
        // The length lets the parser step over blanks and colons, which a nested set's text always
        // has once it holds an item. Other values end at the first blank, so they must not contain
        // one.
        if (IsCounted(item->nType)) {
            ok = ok && (text += _IntItow(static_cast<int32_t>(item->value.GetLength()), number, 10));
            ok = ok && (text += L':');
        }
        ok = ok && (text += item->value);
        ok = ok && (text += L' ');
        if (!ok)
            return false;
    }
    if (!(m_strBuffer = std::move(text)))
        return false;
    _SetBufferValid(true);
    return true;
}

const wchar_t* CKwzStringParameterSet::GetText()
{
    if (!_GetBufferValid() && !BuildText())
        return nullptr;
    return m_strBuffer;
}

int CKwzStringParameterSet::GetTextLength()
{
    // GetText runs first because it may rebuild the buffer whose length is read.
    return GetText() ? static_cast<int>(m_strBuffer.GetLength()) : -1;
}

bool CKwzStringParameterSet::ParseBuffer()
{
    // A view into the buffer, so nothing in the loop may change m_strBuffer; AddItem touches only
    // the items and the flag.
    const std::wstring_view text(m_strBuffer, static_cast<size_t>(m_strBuffer.GetLength()));
    size_t pos = 0;
    // Each item, the last included, must end with a separator character. For "title:wstring:3:a b
    // " the key ends at 5, the type at 13 and the length at 15; the value starts at 16 with length
    // 3, and the next item would start at 20, the end of the text.
    while (pos < text.size()) {
        const size_t keyEnd = text.find(L':', pos);
        if (keyEnd == std::wstring_view::npos)
            return false;
        const size_t typeEnd = text.find(L':', keyEnd + 1);
        if (typeEnd == std::wstring_view::npos)
            return false;
        const int32_t type = TypeOfName(text.substr(keyEnd + 1, typeEnd - keyEnd - 1));
        if (type == 0)
            return false;

        size_t valueStart = typeEnd + 1;
        size_t valueLength = 0;
        if (IsCounted(type)) {
            const size_t lengthEnd = text.find(L':', valueStart);
            if (lengthEnd == std::wstring_view::npos)
                return false;
            // Copied into a string of its own because the conversion needs a terminated text,
            // which a view does not give.
            const std::wstring length(text.substr(valueStart, lengthEnd - valueStart));
            const int count = _IntWtoi(length.c_str());
            valueStart = lengthEnd + 1;
            // The value and the one character after it must lie inside the text.
            if (count < 0 || static_cast<size_t>(count) >= text.size() - valueStart)
                return false;
            valueLength = static_cast<size_t>(count);
        } else {
            const size_t blank = text.find(L' ', valueStart);
            if (blank == std::wstring_view::npos)
                return false;
            valueLength = blank - valueStart;
        }

        const std::wstring key(text.substr(pos, keyEnd - pos));
        const std::wstring value(text.substr(valueStart, valueLength));
        if (!AddItem(key.c_str(), type, value.c_str()))
            return false;
        pos = valueStart + valueLength + 1;
    }
    return true;
}

bool CKwzStringParameterSet::SetText(const wchar_t* text, bool strict)
{
    if (!text) {
        Reset();
        return false;
    }
    // The old items go before the parse, so no failure can bring them back. The set's name
    // survives a successful call, whereas each failure path resets it to the default.
    m_items.clear();
    if (!(m_strBuffer = text)) {
        Reset();
        return false;
    }
    // AddItem clears the flag for each parsed item, so its final value can be set only after the
    // parse.
    const bool complete = ParseBuffer();
    if (!complete && strict) {
        Reset();
        return false;
    }
    // After a lenient stop the buffer still holds the unread rest, so the text form is
    // rebuilt from the items when it is next asked for.
    _SetBufferValid(complete);
    return true;
}
