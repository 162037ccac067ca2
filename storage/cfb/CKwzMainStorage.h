// A compound file opened or created by path, with the 128-byte "DocumentCore" record
// at its root and the document version it carries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/cfb/CKwzStorage.h"

class CKwzMainStorage : public CKwzStorage {
public:
    static constexpr size_t kDocumentCoreSize = 128;
    // Where the record keeps the document version (unsigned 32-bit, little-endian).
    static constexpr size_t kVersionOffset = 32;

    CKwzMainStorage();
    ~CKwzMainStorage() override;

    void Close() override;
    // Opens an existing compound file for reading, whatever the mode word says. With
    // report, a failure sets last error 10 (detail 14, the path) and throws in throw
    // mode.
    bool Open(const wchar_t* path, uint32_t mode, bool report);
    // Creates or empties the file; the new storage holds only its root entry and the
    // file stays empty. A file that cannot be created fails (with report: last error
    // 10, detail 4, the path, thrown in throw mode).
    bool Create(const wchar_t* path, uint32_t mode, bool report);
    uint32_t GetVersion() const { return m_version; }

    // The record as 128 bytes. True when the whole record moved; the version is taken
    // from every record that was read or written as far as the version word.
    bool ReadDocumentCore(void* record);
    bool WriteDocumentCore(const void* record);
    // The book calls this before each save; the storage holds nothing to release.
    void ReleaseFile() {}

private:
    void TakeVersion(const void* record);

    uint32_t m_version = 0;
};
