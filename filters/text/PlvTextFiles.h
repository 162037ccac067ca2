// Opening and creating the text filters' file streams. The Unicode opener decides how a
// file is decoded: after the mark FF FE or FE FF as UTF-16, after the UTF-8 mark (read
// again as the character U+FEFF) or when the file passes both UTF-8 tests as UTF-8, and
// otherwise as 16-bit units that report no Unicode (as UTF-8 with code page 65001).
#pragma once

#include <cstdint>
#include <memory>

#include "filters/text/CFileReadAscii.h"
#include "filters/text/CFileReadUni.h"
#include "filters/text/CFileWriteAscii.h"
#include "filters/text/CFileWriteUni.h"

// The code page that makes an unmarked file that fails the UTF-8 tests UTF-8 all the same.
inline constexpr uint32_t PLV_CODEPAGE_UTF8 = 65001;

// A byte reader of the file; null when it cannot be opened or starts with FF FE.
std::unique_ptr<CFileReadAscii> _OpenCFileAscii(const wchar_t* path);
// A Unicode reader of the file; null when it cannot be opened or measured.
std::unique_ptr<CFileReadUni> _OpenCFileUni(const wchar_t* path, uint32_t codePage);
// A writer of a new empty file (one there is emptied), which begins with the mark FF FE
// unless noMark is set; null when the file cannot be created.
std::unique_ptr<CFileWriteUni> _CreateCFileUni(const wchar_t* path, bool noMark);
std::unique_ptr<CFileWriteAscii> _CreateCFileAscii(const wchar_t* path);

// Whether the file holds Unicode text: a UTF-16 mark, or bytes that pass the UTF-8 tests.
bool PlvIsUnicodeTextFile(const wchar_t* path);
