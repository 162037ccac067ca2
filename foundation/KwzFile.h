// The engine's Windows-style system interface on POSIX, first half: file handles with
// Windows-style access and disposition codes, attributes, folders, copies, temporary
// names, and the POSIX file calls taking wide paths.
//
// Every wide path is converted to UTF-8 (whatever the process locale is) into at most
// 1023 bytes; a path that does not convert whole, or does not fit, fails the call as a
// missing file would (POSIX forms: -1 with errno ENAMETOOLONG or EILSEQ).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

// An open file: the C library's stream seen as a 64-bit value; -1 means none.
using KwzFileHandle = int64_t;
inline constexpr KwzFileHandle KWZ_INVALID_FILE_HANDLE = -1;

// Access codes of _IntCreateFile.
inline constexpr uint32_t KWZ_GENERIC_READ = 0x80000000u;
inline constexpr uint32_t KWZ_GENERIC_WRITE = 0x40000000u;
// Dispositions of _IntCreateFile.
inline constexpr uint32_t KWZ_CREATE_NEW = 1;     // new file only; never through a link
inline constexpr uint32_t KWZ_CREATE_ALWAYS = 2;  // created or emptied
inline constexpr uint32_t KWZ_OPEN_EXISTING = 3;
inline constexpr uint32_t KWZ_OPEN_ALWAYS = 4;        // created when missing, kept otherwise
inline constexpr uint32_t KWZ_TRUNCATE_EXISTING = 5;  // must exist; emptied

// File attribute bits; KWZ_INVALID_FILE_ATTRIBUTES when the path does not exist.
inline constexpr uint32_t KWZ_FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr uint32_t KWZ_FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr uint32_t KWZ_FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr uint32_t KWZ_INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Converts a wide path to its UTF-8 form in out (size bytes with the terminator); false
// when the path is null (errno EINVAL), holds a character UTF-8 cannot carry
// (EILSEQ), or does not fit (ENAMETOOLONG).
bool KwzPathToMultiByte(const wchar_t* path, char* out, size_t size);

// ---- Handles -------------------------------------------------------------------------

// Opens with an access code and a disposition; share mode, security and flags are not
// used. -1 when the file cannot be opened.
KwzFileHandle _IntCreateFile(const wchar_t* path, uint32_t access, uint32_t shareMode, void* security,
                             uint32_t disposition, uint32_t flags);
// Mode index 0 "rb", 1 "r+b", 2 "r+b", 3 "w+b", 4 "a+b", 5 "rb"; -1 for any other index.
KwzFileHandle _IntOpenFileMode(const wchar_t* path, int mode);
std::FILE* _IntWfopen(const wchar_t* path, const wchar_t* mode);
std::FILE* _IntWfreopen(const wchar_t* path, const wchar_t* mode, std::FILE* stream);
// Closes the caller's handle and sets it to -1; false when there was none.
bool _IntFileClose(KwzFileHandle* handle);
// Both answer true for an open handle, whatever moved; the out counts tell how much did.
bool _IntReadFile(KwzFileHandle* handle, void* buffer, uint32_t count, uint32_t* read);
bool _IntWriteFile(KwzFileHandle* handle, const void* data, uint32_t count, uint32_t* written);
// origin 0 start, 1 current, 2 end; 0 on success.
int _IntFileSeek(KwzFileHandle* handle, int64_t offset, int origin);
// Size in bytes including what is still buffered; -1 for no handle.
int64_t _IntGetFileSize(KwzFileHandle* handle);
// Cuts or extends the file to length; false when that failed.
bool _IntFileTruncate(KwzFileHandle* handle, int64_t length);

// ---- Paths and folders -----------------------------------------------------------------

int _IntDeleteFile(const wchar_t* path);
uint32_t _IntGetFileAttributes(const wchar_t* path);
bool _IntSetFileAttributes(const wchar_t* path, uint32_t attributes);
bool _IntIsDirectory(const wchar_t* path);
bool _IntIsFile(const wchar_t* path);
// Mode 0755 before the process's mask; false when it exists already or cannot be made.
bool _IntCreateDirectory(const wchar_t* path, void* security);
// Removes an empty directory; answers 0 whatever happened.
int _IntRemoveDirectory(const wchar_t* path);
// The working directory into buffer of size characters: the buffer, or null.
wchar_t* _IntGetCurrentDirectory(wchar_t* buffer, size_t size);
bool _IntGetCurrentDirectory(size_t size, wchar_t* buffer);
// True when the whole source was copied; the destination gets the source's permissions.
bool _IntCopyFile(const wchar_t* destination, const wchar_t* source);
// The same through file handles; true when all the source's bytes were moved.
bool _IntCopyFileByHandle(const wchar_t* destination, const wchar_t* source);
// Copies a regular file onto destination without ever writing through a link: a file
// or link already at destination is removed, the destination is created exclusively
// (never following a link), filled, and given mode on its open descriptor before it is
// closed. A source that is not a regular file (a folder, device or pipe) is refused
// without being waited on. False on any failure; a destination begun is removed again.
bool _IntCopyFileNoFollow(const wchar_t* destination, const wchar_t* source, mode_t mode);
// A new private directory "/tmp/XXXXXX"; its path's length in characters, 0 on failure.
int _IntMakeTempDirectory(size_t size, wchar_t* buffer);
// A temporary file name "${Temp}/<folder><prefix>%08x%04x.<extension>" expanded into out
// (1024 characters). The folder (or null) is joined unchanged, so it carries its
// trailing "/". With unique 0 the folders are made and a new, empty file is created
// exclusively under a free name; the answer packs the thread word (low 32 bits) and the
// counter (high 32 bits), and 0 means failure. A non-zero unique only rebuilds the name
// of that answer, touching nothing, and is answered again.
uint64_t _IntGetTempFileName(const wchar_t* folder, const wchar_t* prefix, uint64_t unique, const wchar_t* extension,
                             wchar_t* out);

// ---- POSIX calls with wide paths -------------------------------------------------------

int _IntWaccess(const wchar_t* path, int mode);
int _IntWchdir(const wchar_t* path);
int _IntWchmod(const wchar_t* path, mode_t mode);
int _IntWmkdir(const wchar_t* path);
int _IntWopen(const wchar_t* path, int flags, mode_t mode);
int _IntWopenNoMode(const wchar_t* path, int flags);
int _IntWcreat(const wchar_t* path, mode_t mode);
int _IntWremove(const wchar_t* path);
int _IntWunlink(const wchar_t* path);
int _IntWrename(const wchar_t* oldPath, const wchar_t* newPath);
int _IntWstat(const wchar_t* path, struct stat* status);
int64_t _IntFileLength(int descriptor);
ssize_t _IntRead(int descriptor, void* buffer, size_t count);
ssize_t _IntWrite(int descriptor, const void* data, size_t count);
int _IntClose(int descriptor);
