/*
 * Splits extensions off paths and replaces unfit names with a neutral one built from the source
 * part.
 */
#include "filters/library/PlvImportFileName.h"

namespace {

bool IsPlainName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    for (wchar_t c : name)
        if (static_cast<uint32_t>(c) < 32 || c == 0x7F || c == L'\\' || c == L'/' || c == L':')
            return false;
    return true;
}

}  // namespace

std::wstring PlvImportExtension(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"/\\");
    const size_t dot = path.rfind(L'.');
    // A dot before the last slash belongs to a folder: "a.b/c" has none.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

std::wstring PlvImportSafeName(const std::wstring& name, const std::wstring& part)
{
    if (IsPlainName(name))
        return name;
    const std::wstring extension = PlvImportExtension(part);
    // The part "bin/7.png" gives "attachment.png"; a part without a plain extension gives
    // "attachment".
    return extension.empty() || !IsPlainName(extension) ? L"attachment" : L"attachment." + extension;
}
