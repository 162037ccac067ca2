// Path-variable expansion and collapse, GUID text and due-date text on arbitrary input:
// every byte becomes one wide character.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/CKwzDatePresets.h"
#include "foundation/KwzPlatform.h"
#include "params/KwzPathVar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (_IntGetPathList() == nullptr) {
        _IntAddPathVar(L"Temp", L"/tmp/fuzz");
        _IntAddPathVar(L"App", L"C:\\Prog");
    }
    const std::wstring text(data, data + size);
    wchar_t out[KWZ_EXPANDED_PATH_SIZE];
    _IntExpandPath(text.c_str(), out);
    _IntCollapsePath(text.c_str(), out);
    _GUID guid{};
    _IntGUIDFromString(text.c_str(), &guid);
    KwzGetDatePresets().Parse(text.c_str());
    return 0;
}
