/*
 * Reads and edits a list of options, each a key or key:value, separated by semicolons in one
 * wide-character buffer. The getters share one search that takes the first matching token, and
 * they fall back to the caller's default when none matches. The setters turn their value into
 * text, remove all matching tokens and append the new one, so a changed option moves to the end.
 * With a null option buffer the getters return defaults and the setters do nothing.
 */
#include "storage/options/CKwzFileArg.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "foundation/KwzConvert.h"
#include "foundation/KwzStrUtil.h"

namespace {

// The option string as the lookups see it: at most 1023 characters, copied into the
// caller's local buffer so that writing the option string back never reads itself.
std::wstring_view Snapshot(const wchar_t* args, wchar_t* local)
{
    if (args == nullptr)
        return {};
    const size_t length = wcsnlen(args, CKwzFileArg::kBufferSize - 1);
    std::wmemcpy(local, args, length);
    return std::wstring_view(local, length);
}

// Calls visit(token) for every non-empty token in order until it answers false.
template <typename Visit>
void ForEachToken(std::wstring_view text, Visit visit)
{
    size_t start = 0;
    // The last token ends at the text size, which puts start one past it and stops the loop. Empty
    // tokens are skipped, so "a;;b" visits a and b.
    while (start <= text.size()) {
        size_t end = text.find(L';', start);
        if (end == std::wstring_view::npos)
            end = text.size();
        if (end > start && !visit(text.substr(start, end - start)))
            return;
        start = end + 1;
    }
}

// Case-sensitive prefix test; substr clamps its count, so a token shorter than the key simply
// compares unequal.
bool BeginsWith(std::wstring_view token, std::wstring_view key)
{
    return token.substr(0, key.size()) == key;
}

void CopyBounded(wchar_t* out, std::wstring_view text)
{
    const size_t length = std::min(text.size(), CKwzFileArg::kBufferSize - 1);
    text.copy(out, length);
    out[length] = L'\0';
}

}  // namespace

bool CKwzFileArg::_Find(const wchar_t* key, wchar_t* value) const
{
    if (key == nullptr)
        return false;
    wchar_t local[kBufferSize];
    const std::wstring_view text = Snapshot(m_args, local);
    const std::wstring_view wanted(key);
    bool found = false;
    ForEachToken(text, [&](std::wstring_view token) {
        if (!BeginsWith(token, wanted))
            return true;
        found = true;
        // Only the colon right after the key separates, so key "K" reads "K:x:y" as "x:y". Both
        // "K" and "K:" give an empty value but still count as found.
        if (token.size() > wanted.size() + 1 && token[wanted.size()] == L':') {
            CopyBounded(value, token.substr(wanted.size() + 1));
        } else {
            value[0] = L'\0';
        }
        return false;
    });
    return found;
}

bool CKwzFileArg::HasArg(const wchar_t* key) const
{
    wchar_t value[kBufferSize];
    return _Find(key, value);
}

bool CKwzFileArg::GetBool(const wchar_t* key, bool defaultValue) const
{
    wchar_t value[kBufferSize];
    if (!_Find(key, value))
        return defaultValue;
    // A bare key switches the option on; with a value present, only "true" does, so "K:1" reads as
    // false.
    return value[0] == L'\0' || _IntWcsicmp(value, L"true") == 0;
}

int CKwzFileArg::GetInt(const wchar_t* key, int defaultValue) const
{
    wchar_t value[kBufferSize];
    return _Find(key, value) ? _IntWtoi(value) : defaultValue;
}

void CKwzFileArg::GetString(const wchar_t* key, wchar_t* out, const wchar_t* defaultValue) const
{
    if (out == nullptr)
        return;
    // The value is written straight into out, which therefore needs room for kBufferSize
    // characters including the terminator.
    if (_Find(key, out))
        return;
    CopyBounded(out, defaultValue != nullptr ? std::wstring_view(defaultValue) : std::wstring_view());
}

// False only for a null buffer or key; having nothing to remove still counts as success, which
// SetString relies on to add new options.
bool CKwzFileArg::RemoveArg(const wchar_t* key)
{
    if (m_args == nullptr || key == nullptr)
        return false;
    wchar_t local[kBufferSize];
    const std::wstring_view text = Snapshot(m_args, local);
    const std::wstring_view unwanted(key);
    // The kept tokens are never longer than the text, so they fit the option buffer.
    size_t length = 0;
    // Packs the kept tokens to the front of the buffer while reading from the local copy. Removing
    // "A" from "A:1;B:2;A:3" writes "B:2;", and the last semicolon is cut off below.
    ForEachToken(text, [&](std::wstring_view token) {
        if (!BeginsWith(token, unwanted)) {
            token.copy(m_args + length, token.size());
            length += token.size();
            m_args[length++] = L';';
        }
        return true;
    });
    if (length != 0)
        --length;
    m_args[length] = L'\0';
    return true;
}

void CKwzFileArg::SetString(const wchar_t* key, const wchar_t* text)
{
    if (!RemoveArg(key))
        return;
    const std::wstring_view keyText(key);
    const std::wstring_view valueText(text != nullptr ? text : L"");
    const size_t tokenLength = keyText.size() + 1 + valueText.size();
    size_t length = std::wcslen(m_args);
    const size_t separator = length != 0 ? 1 : 0;
    // The sum must stay below kBufferSize to leave a place for the terminator.
    if (length + tokenLength + separator >= kBufferSize)
        return;
    if (separator != 0)
        m_args[length++] = L';';
    keyText.copy(m_args + length, keyText.size());
    length += keyText.size();
    m_args[length++] = L':';
    valueText.copy(m_args + length, valueText.size());
    m_args[length + valueText.size()] = L'\0';
}

void CKwzFileArg::SetBool(const wchar_t* key, bool value)
{
    SetString(key, value ? L"true" : L"false");
}

void CKwzFileArg::SetInt(const wchar_t* key, int value)
{
    wchar_t digits[66];
    SetString(key, _IntItow(value, digits, 10));
}
