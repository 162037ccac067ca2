// Path variables: the host's folders bound to short names ("${Temp}", "${App}", ...),
// the expansion of paths written with them, and the creation of a file's directories.
// The list is process-wide and unlocked: it is filled at start, before any other thread
// runs, and only read afterwards.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t KWZ_PATHVAR_NAME_SIZE = 16;     // at most 15 characters
inline constexpr size_t KWZ_PATHVAR_VALUE_SIZE = 1024;  // at most 1023 characters
// Characters (with the terminator) of the buffers _IntExpandPath and _IntCollapsePath fill.
inline constexpr size_t KWZ_EXPANDED_PATH_SIZE = 1024;

// One path variable; the list is a block of them ended by a record with an empty name.
struct PATHVARITEM {
    wchar_t name[KWZ_PATHVAR_NAME_SIZE];
    wchar_t value[KWZ_PATHVAR_VALUE_SIZE];
};

// Kinds of the host's folders bound at start.
inline constexpr uint32_t KWZ_SYSPATH_APP = 0;          // "App"
inline constexpr uint32_t KWZ_SYSPATH_TEMP = 1;         // "Temp"
inline constexpr uint32_t KWZ_SYSPATH_PROGRAMINFO = 2;  // "ProgramInfo" and "UserData"
inline constexpr uint32_t KWZ_SYSPATH_CONTENTS = 3;     // "Contents"
inline constexpr uint32_t KWZ_SYSPATH_PRESENT = 4;      // "Present"

struct KwzSystemPathEntry {
    uint32_t kind;
    const wchar_t* path;
};

// Adds a variable; false when the name exists already (letter case ignored), when the
// name or value is missing or too long for a record, or when the list cannot grow.
bool _IntAddPathVar(const wchar_t* name, const wchar_t* value);
// Binds the host's folders (one trailing separator removed) under their names.
void _IntSystemInitPath(const KwzSystemPathEntry* entries, int count);
void _IntBindSystemPaths(const KwzSystemPathEntry* entries, int count);
// Writes source into out (KWZ_EXPANDED_PATH_SIZE characters) with every "${Name}"
// replaced by its value (unknown names give nothing, an unterminated reference ends
// the text) and every other "\" turned into "/". False, with an empty text written,
// when the result does not fit.
bool _IntExpandPath(const wchar_t* source, wchar_t* out);
// Creates every missing directory above the file name of path (a path ending in "/"
// names a directory, which is created too). False at the first one that is neither a
// directory nor could be made.
bool _IntEnsureFileDirectory(const wchar_t* path);
// Creates every missing directory of a directory path (variables not expanded).
bool _IntCreateDirectories(const wchar_t* directory);
bool _IntFindPathVar(const wchar_t* name);
// Removes the first variable of that name, keeping the order of the others.
bool _IntRemovePathVar(const wchar_t* name);
// "${Name}" and the rest of path, for the first variable whose value begins path; an
// empty text when none does. False when nothing was written (no match, or the text
// does not fit in KWZ_EXPANDED_PATH_SIZE characters).
bool _IntCollapsePath(const wchar_t* path, wchar_t* out);
// Null before the first variable is added.
PATHVARITEM* _IntGetPathList();
void _IntSystemReleasePath();
// Removes one final "\" or "/" unless the path is that one character or the separator
// follows ":" (a drive root).
void _IntStripTrailingSeparator(wchar_t* path);

namespace CommonMain::Util::StringUtil {
// Compares at most count characters, ASCII letters folded to upper case; answers the
// difference of the last compared folded characters (0 when all are equal).
int Ustrnicmp(const wchar_t* a, const wchar_t* b, size_t count);
}  // namespace CommonMain::Util::StringUtil
