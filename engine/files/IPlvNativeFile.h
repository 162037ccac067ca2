// The document file of one save or load as the serialisers below the file layer see it:
// its path, whether it carries only part of a book, and the entries of its package
// (the content files of the zip form; the compound-storage form has none).
#pragma once

#include <cstdint>

class IPlvNativeFile {
public:
    // The file's path; null or empty for a run over a byte stream or a book never saved.
    virtual const wchar_t* _GetPathName() = 0;
    // The run carries only part of a book (a clipboard transfer, an online sub-list):
    // book-level parts stay out.
    virtual bool _IsOnlineSubList() = 0;
    // The run is a clipboard transfer: what a file load recomputes is kept.
    virtual bool _IsClipboard() = 0;
    // The version of the file being read.
    virtual uint32_t GetFileVersion() = 0;
    // Whether the package holds an entry of that name.
    virtual bool HasContentEntry(const wchar_t* name) = 0;
    // Adds the file under the entry name; the file is read when the package is written.
    virtual bool AddContentFile(const wchar_t* name, const wchar_t* path) = 0;
    // Writes the entry's bytes into the file at path.
    virtual bool ExtractContentEntry(const wchar_t* name, const wchar_t* path) = 0;

protected:
    virtual ~IPlvNativeFile() = default;
};
