// The names under which imported files are kept: a stored name is later used to make a
// file, so only a plain last component is taken, never a path or a control character.
#pragma once

#include <string>

// The extension (without its dot) of the last component of the path; empty for none.
std::wstring PlvImportExtension(const std::wstring& path);
// The name when it is a plain file name; else "attachment" with the extension of the
// part the file came from, when that extension is plain itself.
std::wstring PlvImportSafeName(const std::wstring& name, const std::wstring& part);
