// Theme colour scheme files: UTF-16 XML with a root "themeColor" (attributes "name" and
// "free") and one element per colour ("dk1" ... "folHlink") whose "val" is the colour
// in hexadecimal. The built-in ones lie in "${Contents}\BuiltIn\Theme\Color\", the
// user's in "${UserData}\Theme\Color\", one file per scheme named after it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CKwzStringW.h"

class CPlvThemeColorItem;

// A colour of a scheme file: the text scanned as a hexadecimal number (an optional sign
// and "0x", digits up to the first other character; 0 without digits), kept to its low
// 24 bits as an opaque RGB colour.
uint64_t PlvParseSchemeColor(const wchar_t* text);
// The low 32 bits of a colour as a signed number in lower-case hexadecimal ("-1" for
// opaque white).
CKwzStringW PlvFormatSchemeColor(uint64_t color);

// Reads a scheme file into a new item: flags (plus 4 when the file says free="true"),
// the file's name or else entryName, the colours it names (the others black) stored in
// the theme colour table, and the path. False when the file cannot be read or parsed.
bool PlvLoadThemeColorFile(const wchar_t* path, const wchar_t* entryName, uint32_t flags, CPlvThemeColorItem& item);

// The file name of a user scheme: the name with "%", "/", "\" and a leading "." written
// as "%25", "%2F", "%5C" and "%2E", then ".xml". Different names give different files,
// and none leaves its folder.
CKwzStringW PlvThemeColorFileName(const wchar_t* name);
// Writes the item's name and colours, marked free, to its file in the user folder
// (created when missing) and makes that the item's path. False when the folder cannot
// be made or the file not written.
bool PlvWriteThemeColorFile(CPlvThemeColorItem& item);

// The regular files of a folder (path variables expanded): full path and entry name,
// in the order the folder lists them. Empty when the folder cannot be opened.
struct PLVFOLDERFILE {
    CKwzStringW path;
    CKwzStringW name;
};
std::vector<PLVFOLDERFILE> PlvListFolderFiles(const wchar_t* folder);
