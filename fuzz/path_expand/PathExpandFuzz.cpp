// Path-variable expansion and collapse, GUID text and due-date text on arbitrary input:
// every byte becomes one wide character. A path collapsed onto a variable expands as
// the path itself does, a GUID read from text reads back from its own text, and a due
// date read from text reads back from the text of its fields (a preset from its name).
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "foundation/CKwzDatePresets.h"
#include "foundation/CKwzTime.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzPlatform.h"
#include "fuzz/support/FuzzCheck.h"

namespace {

// A preset read is the one whose name the text is; a time read writes a text of its
// local year, month, day, hour, minute and second that reads back as the same time.
void CheckDate(const std::wstring& text)
{
    CKwzDatePresets& presets = KwzGetDatePresets();
    const int64_t value = presets.Parse(text.c_str());
    if (value >= KWZ_DATE_PRESET && value < KWZ_DATE_PRESET + KWZ_DATE_PRESET_COUNT) {
        const wchar_t* name = presets.GetName(value);
        FuzzCheck(name != nullptr && text == name);
        return;
    }
    const CKwzTime time(value);
    if (value < 0 || time.GetYear() == 0)
        return;
    wchar_t written[96];
    std::swprintf(written, 96, L"%d-%d-%d %d:%d:%d", time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
                  time.GetMinute(), time.GetSecond());
    FuzzCheck(presets.Parse(written) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (_IntGetPathList() == nullptr) {
        _IntAddPathVar(L"Temp", L"/tmp/fuzz");
        _IntAddPathVar(L"App", L"C:\\Prog");
    }
    const std::wstring text(data, data + size);
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE];
    const bool expandedWhole = _IntExpandPath(text.c_str(), expanded);
    wchar_t collapsed[KWZ_EXPANDED_PATH_SIZE];
    // A value without "\" comes back as it stands, as the rest of the path does.
    if (_IntCollapsePath(text.c_str(), collapsed) && std::wcsncmp(collapsed, L"${Temp}", 7) == 0) {
        wchar_t again[KWZ_EXPANDED_PATH_SIZE];
        if (_IntExpandPath(collapsed, again) && expandedWhole)
            FuzzCheck(std::wcscmp(again, expanded) == 0);
    }
    _GUID guid{};
    if (_IntGUIDFromString(text.c_str(), &guid) == KWZ_S_OK) {
        wchar_t guidText[80];
        FuzzCheck(_IntStringFromGUID2(guid, guidText, 80) == KWZ_GUID_TEXT_LENGTH);
        _GUID back{};
        FuzzCheck(_IntGUIDFromString(guidText, &back) == KWZ_S_OK && _IntIsEqualGUID(back, guid));
    }
    CheckDate(text);
    return 0;
}
