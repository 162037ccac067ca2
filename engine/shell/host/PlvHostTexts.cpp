/*
 * Carries GUIDs and strings across the host boundary. GUID text from the host is checked character
 * by character before the platform parser sees it. Outgoing text is moved into the process's
 * string store, so its pointer lasts until its handle is released, while the text of an incoming
 * record is copied into a string of its own.
 */
#include "engine/shell/host/PlvHostTexts.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "engine/shell/host/StringMapHandler.h"
#include "foundation/KwzPlatform.h"

namespace {

bool IsHexDigit(wchar_t ch)
{
    return (ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F');
}

// The braced form character by character; the terminator must follow the closing brace.
bool IsGUIDText(const wchar_t* text)
{
    // A text that is too short fails at its terminator, which fits no position, so nothing beyond
    // it is read.
    for (size_t i = 0; i < PLV_GUID_TEXT_LENGTH; ++i) {
        const wchar_t ch = text[i];
        bool fits = false;
        if (i == 0)
            fits = ch == L'{';
        else if (i == PLV_GUID_TEXT_LENGTH - 1)
            fits = ch == L'}';
        else if (i == 9 || i == 14 || i == 19 || i == 24)
            fits = ch == L'-';
        else
            fits = IsHexDigit(ch);
        if (!fits)
            return false;
    }
    return text[PLV_GUID_TEXT_LENGTH] == L'\0';
}

}  // namespace

PRESULT PlvGUIDFromHostText(const wchar_t* text, _GUID* guid)
{
    if (text == nullptr)
        return KWZ_E_POINTER;
    // Parsed into a local first, so a failure leaves the caller's GUID untouched.
    _GUID read{};
    if (!IsGUIDText(text) || _IntGUIDFromString(text, &read) != KWZ_S_OK)
        return KWZ_E_ABORT;
    *guid = read;
    return KWZ_S_OK;
}

std::wstring PlvHostTextFromGUID(const _GUID& guid)
{
    wchar_t buffer[1024];
    const int written = _IntStringFromGUID2(guid, buffer, 1024);
    return std::wstring(buffer, written > 0 ? static_cast<size_t>(written) : 0);
}

PRESULT PlvHandOutText(std::wstring text, const wchar_t** out, uint32_t* handle)
{
    const wchar_t* stored = nullptr;
    const uint32_t kept = PlvGetStringMapHandler().Insert(std::move(text), &stored);
    *out = kept != 0 ? stored : nullptr;
    *handle = kept;
    return kept != 0 ? KWZ_S_OK : KWZ_E_ABORT;
}

std::wstring PlvRecordText(const PLVTEXTRECORD* record, int64_t limit)
{
    if (record == nullptr || record->text == nullptr || record->length <= 0 || limit <= 0)
        return {};
    const int64_t length = std::min(record->length, limit);
    // The clamp comes before the search for a terminator: with length 10, limit 4 and "ab\0cd",
    // four characters are copied and "ab" is returned. Without a terminator the whole copy stays.
    std::wstring text(record->text, static_cast<size_t>(length));
    return text.substr(0, text.find(L'\0'));
}

void PlvSetRecordLength(PLVTEXTRECORD* record)
{
    record->length = record->text != nullptr ? static_cast<int64_t>(std::wcslen(record->text)) : 0;
}
