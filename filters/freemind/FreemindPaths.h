// The files a map names, as the file system takes them: a wide path crosses as its UTF-8
// bytes whatever the process locale is, as every file call of the engine does, so a
// name outside ASCII is a name and never an error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The path of the wide text; none when it holds a character UTF-8 cannot carry.
std::optional<std::filesystem::path> FmFilePath(const std::wstring& path);
// The wide text of a path; empty when its bytes are not UTF-8.
std::wstring FmWidePath(const std::filesystem::path& path);
