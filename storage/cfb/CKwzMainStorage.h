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
    // Opens an existing compound file: for update when the mode word asks for writing
    // (its access bits 0x1 or 0x2; the file must then be writable), else for reading.
    // With report, a failure sets last error 10 (detail 14, the path) and throws in
    // throw mode.
    bool Open(const wchar_t* path, uint32_t mode, bool report);
    // Creates the file when missing; the storage is then being written, holding only
    // its root entry, and the file keeps what it held until a commit lays the storage
    // out over it. A file that cannot be created fails (with report: last error 10,
    // detail 4, the path, thrown in throw mode).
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
