// The file-system side of binary-data items: which paths name a regular file, and the
// relative path of a link written with a document and resolved again when it is read.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/CKwzStringW.h"

// True when path names a regular file (following links); *seconds, when given, gets its
// modification time. Folders, devices and pipes answer false, so nothing waits on them.
bool PlvIsRegularFile(const wchar_t* path, int64_t* seconds = nullptr);

// The target's path relative to the document's folder: "..\" for each folder to climb,
// then the rest of the target's folder, its name and extension ("..\pics/x.png" for
// /Users/a/docs/map.qdm and /Users/a/pics/x.png). Empty when either path is empty or
// their first characters differ.
CKwzStringW PlvMakeRelativePath(const wchar_t* document, const wchar_t* target);

// A stored link read with a document: path stays when it names a regular file;
// otherwise a file of the stored name in the document's folder is taken, so a target
// moved along with its document is found. (The stored relative path is written for
// other readers; this platform finds a moved target through the document's folder.)
// Answers whether path names a regular file afterwards.
bool PlvResolveLinkPath(const wchar_t* document, CKwzStringW& path);

// The path written plainly: separators ('/' or '\\') as single '/', no "." parts, a ".."
// taking away the part before it (at the root, itself), no trailing separator.
std::wstring PlvNormalPath(const wchar_t* path);
// Two paths name one file when their plain forms are equal character for character:
// names that differ in letter case are two files here.
bool PlvIsSamePath(const wchar_t* first, const wchar_t* second);
