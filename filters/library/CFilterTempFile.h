// A temporary file below "${Temp}/PloraVine1/XML/" for what a filter must pass through a
// file (a picture, an icon, an attachment of a package; an export before it replaces
// its target): made empty under a name no other file has, and deleted when its owner
// goes, on every path.
#pragma once

#include <cstdint>
#include <string>

class IPlvBinDataManager;

class CFilterTempFile {
public:
    CFilterTempFile() = default;
    CFilterTempFile(const CFilterTempFile&) = delete;
    CFilterTempFile& operator=(const CFilterTempFile&) = delete;
    ~CFilterTempFile() { Remove(); }

    // A new empty file with the extension (without its dot) in place of the one held;
    // false, holding none, when no file can be made.
    bool Make(const wchar_t* extension);
    // Deletes the file held, if any.
    void Remove();
    // Gives the file to the book's data as a new embedding that takes the file over, so
    // its bytes are not written a second time; the new id (one reference), the file no
    // longer held. 0 when none can be made, the file still held.
    uint32_t HandOver(IPlvBinDataManager& data);
    // The file's path; null while none is held.
    const wchar_t* Path() const { return m_path.empty() ? nullptr : m_path.c_str(); }

private:
    std::wstring m_path;
};
