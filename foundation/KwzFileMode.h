// The permissions and owner a saved file ends with: a file written in place of another
// keeps the other's, so a save never opens a private document to others (nor closes a
// shared one); a file that replaces nothing gets the mode of a new document.
#pragma once

#include <sys/types.h>

// 0644 less the process's file-creation mask.
mode_t KwzNewFileMode();

// Gives the open file the permission bits, user and group of the file at `target`, or the
// new-file mode when nothing is there. The owner is kept as far as the process may give
// it (the group alone when the user cannot be); false when the mode could not be set.
bool KwzTakeFileMode(int descriptor, const wchar_t* target);

// The same for the file at `path`, made empty and owner-only first when it is missing (a
// link there is never followed); false when it cannot be opened or the mode not set.
bool KwzTakeFileModeAt(const wchar_t* path, const wchar_t* target);
