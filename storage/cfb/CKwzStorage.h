// A handle on a compound-file storage: opens its streams by path and deletes its
// entries. Handles share a storage by attaching the same object; each holds one
// reference unless attached without one. A handle on a sub-storage shares its file's
// object and reaches every path below the sub-storage. Every stream opened through a
// handle must be closed before the storage's last reference goes.
//
// In a file being written (made with create, or opened for update) streams and
// sub-storages can be created, replacing entries of the same name, and a commit writes
// the file; in a file read in place only existing entries open.
#pragma once

#include <cstdint>
#include <string>

#include "storage/cfb/StorageT.h"

class CKwzStream;

// Mode words of the storage calls: the access bits (0x1 writing, 0x2 reading and
// writing), exclusive use, and making what is missing.
inline constexpr uint32_t KWZ_STORAGE_WRITE_ACCESS = 0x3;
inline constexpr uint32_t KWZ_STORAGE_WRITE = 0x1;
inline constexpr uint32_t KWZ_STORAGE_READWRITE = 0x2;
inline constexpr uint32_t KWZ_STORAGE_EXCLUSIVE = 0x10;
inline constexpr uint32_t KWZ_STORAGE_CREATE = 0x1000;
// Reading alone, and reading and writing, with exclusive use.
inline constexpr uint32_t KWZ_STORAGE_MODE_READ = KWZ_STORAGE_EXCLUSIVE;
inline constexpr uint32_t KWZ_STORAGE_MODE_READWRITE = KWZ_STORAGE_EXCLUSIVE | KWZ_STORAGE_READWRITE;

class CKwzStorage {
public:
    explicit CKwzStorage(POLE::StorageT<void>* storage = nullptr, bool addRef = false);
    CKwzStorage(const CKwzStorage&) = delete;
    CKwzStorage& operator=(const CKwzStorage&) = delete;
    virtual ~CKwzStorage();

    virtual void Close();
    void Detach(bool release);
    // Drops the previous storage; answers whether a storage is attached now. The handle
    // then reaches the storage's root.
    bool Attach(POLE::StorageT<void>* storage, bool addRef);
    POLE::StorageT<void>* _GetIStorage() const { return m_storage; }

    // In a file being written, a new empty stream in place of any entry of that name;
    // otherwise a stream over an existing entry. Failure sets last error 10 and throws
    // in throw mode. The mode word is accepted and not used.
    bool CreateStream(const wchar_t* path, CKwzStream& stream, uint32_t mode);
    // Failure sets last error 10 without throwing.
    bool OpenStream(const wchar_t* path, CKwzStream& stream, uint32_t mode)
    {
        return _OpenStream(path, stream, mode, false);
    }
    bool _OpenStream(const wchar_t* path, CKwzStream& stream, uint32_t mode, bool quiet);
    bool OpenOrCreateStream(const wchar_t* path, CKwzStream& stream, uint32_t mode);
    // Removes the entry with everything below it; the directory reaches the file when
    // the storage is destroyed.
    bool DeleteEntry(const wchar_t* path);
    // Writes a file being written; a file read in place has nothing to write. False
    // without a storage or when the file did not take every byte.
    bool Commit(uint32_t flags);
    // A new empty sub-storage in place of any entry of that name (only in a file being
    // written), or the existing one; out then reaches it. On failure out is left as it
    // is.
    bool CreateStorage(const wchar_t* name, CKwzStorage& out, uint32_t mode);
    bool OpenStorage(const wchar_t* name, CKwzStorage& out, uint32_t mode);
    // This handle reaches what the other one reaches; false when it has no storage.
    bool AttachFrom(CKwzStorage& other);

private:
    std::wstring Below(const wchar_t* path) const { return m_base + path; }
    void AttachBelow(POLE::StorageT<void>* storage, const std::wstring& base);

    POLE::StorageT<void>* m_storage = nullptr;
    // The sub-storage's path with a closing '/', empty at the root.
    std::wstring m_base;
};
