// Wide paths as std::filesystem takes them. A wide path crosses as its UTF-8 bytes
// whatever the process locale is, as every file call of the engine does: the library's
// own conversion of a wide text follows the C++ locale, which takes nothing outside
// ASCII, and throws, so a name in any other letters would end the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The path of the wide text; none when it holds a character UTF-8 cannot carry.
std::optional<std::filesystem::path> KwzFsPath(const std::wstring& path);
// The wide text of a path; empty when its bytes are not UTF-8.
std::wstring KwzWidePath(const std::filesystem::path& path);
