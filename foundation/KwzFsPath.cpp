/*
 * Carries paths between wide text and std::filesystem as UTF-8 bytes, sizing each buffer for the
 * longest possible result so that no measuring pass is needed.
 */
#include "foundation/KwzFsPath.h"

#include <vector>

#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"

std::optional<std::filesystem::path> KwzFsPath(const std::wstring& path)
{
    // Four bytes a character and the terminator.
    std::vector<char> bytes(path.size() * 4 + 1);
    if (!KwzPathToMultiByte(path.c_str(), bytes.data(), bytes.size()))
        return std::nullopt;
    return std::filesystem::path(bytes.data());
}

std::wstring KwzWidePath(const std::filesystem::path& path)
{
    const std::string& bytes = path.native();
    if (bytes.empty())
        return {};
    // A UTF-8 text never has more characters than bytes.
    std::vector<wchar_t> wide(bytes.size() + 1);
    // The result is cut to the count the converter answers, so the unused tail of the buffer never
    // gets into the text.
    const int made = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                             static_cast<int>(wide.size()));
    return std::wstring(wide.data(), static_cast<size_t>(made));
}
