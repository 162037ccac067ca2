// Telling the two native document forms apart by their content, whatever the file's
// name: the zip package of XML parts and the compound-storage book.
#pragma once

// Document kinds of PlvGetDocumentType.
inline constexpr int PLV_DOCTYPE_NONE = 0;
inline constexpr int PLV_DOCTYPE_COMPOUND = 1;  // the compound-storage book
inline constexpr int PLV_DOCTYPE_PACKAGE = 2;   // the zip package of XML parts

// The kind of the native document at path: PLV_DOCTYPE_PACKAGE for a zip package
// holding the first map and its map master, PLV_DOCTYPE_COMPOUND for a compound file
// whose "DocumentCore" begins with the book signature (letter case ignored), else
// PLV_DOCTYPE_NONE. A wanted kind of 1 or 2 tests only for that kind; 0 tests both.
int PlvGetDocumentType(const wchar_t* path, int wanted);
