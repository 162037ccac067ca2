// Writes a new content for a file so that it replaces the old one only once it is whole:
// the bytes go to a new file beside the target, which is renamed over the target on
// Commit. A failed or abandoned write leaves the target as it was and no file behind. A
// target that is a symbolic link is written through: the file its chain of links ends
// at is replaced, and the link stays.
#pragma once

#include <cstdio>

#include "foundation/CKwzStringW.h"

class CKwzReplaceFile {
public:
    // Creates the new file exclusively beside `target` (beside the file its links lead
    // to); File() is null when it cannot.
    explicit CKwzReplaceFile(const wchar_t* target);
    ~CKwzReplaceFile();
    CKwzReplaceFile(const CKwzReplaceFile&) = delete;
    CKwzReplaceFile& operator=(const CKwzReplaceFile&) = delete;

    std::FILE* File() const { return m_file; }
    // The new file's path, for a writer that opens it by name.
    const wchar_t* Path() const { return m_sibling; }

    // Gives the new file the target's permission bits and owner (a new document's mode
    // when there is no target), puts it on disk and renames it over the target. Answers
    // false, and removes the new file, when any step fails or `written` says the content
    // is not whole.
    bool Commit(bool written = true);

private:
    void Discard();

    CKwzStringW m_target;
    CKwzStringW m_sibling;
    std::FILE* m_file = nullptr;
};
