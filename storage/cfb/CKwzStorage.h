// A handle on a compound-file storage: opens its streams by path and deletes its
// entries. Handles share a storage by attaching the same object; each holds one
// reference unless attached without one. Every stream opened through a handle must be
// closed before the storage's last reference goes.
#pragma once

#include <cstdint>

#include "storage/cfb/StorageT.h"

class CKwzStream;

class CKwzStorage {
public:
    explicit CKwzStorage(POLE::StorageT<void>* storage = nullptr, bool addRef = false);
    CKwzStorage(const CKwzStorage&) = delete;
    CKwzStorage& operator=(const CKwzStorage&) = delete;
    virtual ~CKwzStorage();

    virtual void Close();
    void Detach(bool release);
    // Drops the previous storage; answers whether a storage is attached now.
    bool Attach(POLE::StorageT<void>* storage, bool addRef);
    POLE::StorageT<void>* _GetIStorage() const { return m_storage; }

    // A stream over an existing entry (the file gains no entries); failure sets last
    // error 10 and throws in throw mode. The mode word is accepted and not used.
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
    // Nothing to write now: true when a storage is attached.
    bool Commit(uint32_t flags);
    // Sub-storages and sharing another handle's file are not supported: false, and
    // out is left as it is.
    bool CreateStorage(const wchar_t* name, CKwzStorage& out, uint32_t mode);
    bool OpenStorage(const wchar_t* name, CKwzStorage& out, uint32_t mode);
    bool AttachFrom(CKwzStorage& other);

private:
    POLE::StorageT<void>* m_storage = nullptr;
};
