// Texts and paths crossing to the engine and back. The engine takes wide text of 32-bit
// characters and turns every wide path into UTF-8 itself, so a path crosses as its
// Unicode characters: a name with "é" names the same file on both sides.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The engine's wide form of a platform path.
std::wstring PlvEnginePath(const QString& path);
// The engine's wide form of a path given as the file system's bytes (a command-line
// argument); none when the bytes are not UTF-8, which no wide path could name.
std::optional<std::wstring> PlvEnginePathFromBytes(std::string_view bytes);
// The engine's text form of a platform string (the engineString of the bridge).
std::wstring PlvEngineString(const QString& text);
// A platform string of length characters of engine text; empty for a null text.
QString PlvPlatformString(const wchar_t* text, int64_t length);
