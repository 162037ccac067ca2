/*
 * Implements a handle as a pair: a reference-counted storage object that several handles may
 * share, and a path prefix that says where in it this handle stands. Each entry call puts the
 * prefix before the caller's path and then asks the shared object, so a sub-storage handle needs
 * no storage object of its own. Attach returns the handle to the root, and AttachBelow sets the
 * prefix afterwards.
 */
#include "storage/cfb/CKwzStorage.h"

#include <ios>

#include "foundation/KwzPlatform.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kStreamError = 10;
constexpr uint32_t kCreateBit = 0x1000;

}  // namespace

CKwzStorage::CKwzStorage(POLE::StorageT<void>* storage, bool addRef) : m_storage(storage)
{
    if (m_storage != nullptr && addRef)
        m_storage->InternalAddRef();
}

CKwzStorage::~CKwzStorage()
{
    Detach(true);
}

void CKwzStorage::Close()
{
    if (m_storage != nullptr)
        Detach(true);
}

// With release false the reference stays counted and is no longer this handle's to give back.
// Calling this on an empty handle does no harm, so Close followed by the destructor releases once.
void CKwzStorage::Detach(bool release)
{
    if (m_storage != nullptr && release)
        m_storage->InternalRelease();
    m_storage = nullptr;
    m_base.clear();
}

// With addRef false the handle takes over a reference the caller already holds, and gives it back
// on Detach(true).
bool CKwzStorage::Attach(POLE::StorageT<void>* storage, bool addRef)
{
    if (m_storage != nullptr)
        m_storage->InternalRelease();
    m_storage = storage;
    m_base.clear();
    if (m_storage != nullptr && addRef)
        m_storage->InternalAddRef();
    return m_storage != nullptr;
}

void CKwzStorage::AttachBelow(POLE::StorageT<void>* storage, const std::wstring& base)
{
    // Taking the reference first keeps the object alive when out already held it.
    storage->InternalAddRef();
    // No second reference is added here, as the one above is the handle's own. Attach clears the
    // prefix, so m_base has to be set after it.
    Attach(storage, false);
    m_base = base;
}

bool CKwzStorage::CreateStream(const wchar_t* path, CKwzStream& stream, uint32_t)
{
    if (m_storage == nullptr || path == nullptr)
        return false;
    const std::wstring full = Below(path);
    // In a file read in place this block is skipped, and the call can only reach a stream that
    // already exists.
    if (m_storage->writable()) {
        // A stream of that name is emptied; any other entry of that name goes.
        using Entry = POLE::DirEntryT<void>;
        Entry* entry = m_storage->getEntry(full);
        if (entry != nullptr && entry->type() != Entry::kStream && m_storage->delete_entry(full))
            entry = nullptr;
        // If there is no entry, or one of another type was just deleted, a new one is added. A
        // stream entry is truncated and kept. An entry of another type that could not be deleted
        // makes this false.
        const bool made = entry == nullptr ? m_storage->add_entry(full, Entry::kStream) != nullptr
                                           : entry->type() == Entry::kStream && m_storage->truncate(entry);
        if (!made) {
            _IntSetLastError(kStreamError);
            KwzThrowLastError();
            return false;
        }
    }
    POLE::Stream* created = m_storage->stream(full, false);
    if (created == nullptr) {
        _IntSetLastError(kStreamError);
        KwzThrowLastError();
        return false;
    }
    stream.Attach(created, true);
    return true;
}

bool CKwzStorage::_OpenStream(const wchar_t* path, CKwzStream& stream, uint32_t, bool quiet)
{
    if (m_storage == nullptr || path == nullptr)
        return false;
    const std::wstring full = Below(path);
    // The directory is asked first, so stream() is called only for a path that has an entry.
    POLE::Stream* opened = m_storage->getEntry(full) != nullptr ? m_storage->stream(full, true) : nullptr;
    if (opened == nullptr) {
        // quiet is for callers that expect a miss, such as OpenOrCreateStream, where a leftover
        // error code would be misleading.
        if (!quiet)
            _IntSetLastError(kStreamError);
        return false;
    }
    // The storage hands out one object per stream: a stream opened again starts at its
    // beginning, whatever an earlier reader left.
    opened->seek(0, std::ios_base::beg, std::ios_base::in);
    opened->seek(0, std::ios_base::beg, std::ios_base::out);
    stream.Attach(opened, true);
    return true;
}

// Creation is tried only after the quiet open fails, so an existing stream keeps its contents
// instead of being emptied. If creation fails too, CreateStream reports it.
bool CKwzStorage::OpenOrCreateStream(const wchar_t* path, CKwzStream& stream, uint32_t mode)
{
    return _OpenStream(path, stream, mode, true) || CreateStream(path, stream, mode | kCreateBit);
}

bool CKwzStorage::DeleteEntry(const wchar_t* path)
{
    return m_storage != nullptr && path != nullptr && m_storage->delete_entry(Below(path));
}

bool CKwzStorage::Commit(uint32_t)
{
    return m_storage != nullptr && m_storage->commit();
}

bool CKwzStorage::CreateStorage(const wchar_t* name, CKwzStorage& out, uint32_t)
{
    if (m_storage == nullptr || name == nullptr || !m_storage->writable())
        return false;
    const std::wstring full = Below(name);
    if (m_storage->getEntry(full) != nullptr && !m_storage->delete_entry(full))
        return false;
    if (m_storage->add_entry(full, POLE::DirEntryT<void>::kStorage) == nullptr)
        return false;
    // The closing slash lets later paths be appended directly: with prefix "A/" and name "B", out
    // gets "A/B/", and its stream "C" is looked up as "A/B/C".
    out.AttachBelow(m_storage, full + L'/');
    return true;
}

bool CKwzStorage::OpenStorage(const wchar_t* name, CKwzStorage& out, uint32_t)
{
    // An empty name is refused because it would leave just the prefix, which names no child.
    if (m_storage == nullptr || name == nullptr || name[0] == L'\0')
        return false;
    const std::wstring full = Below(name);
    const POLE::DirEntryT<void>* entry = m_storage->getEntry(full);
    // Only a storage entry will do; a stream of that name fails and leaves out untouched.
    if (entry == nullptr || entry->type() != POLE::DirEntryT<void>::kStorage)
        return false;
    out.AttachBelow(m_storage, full + L'/');
    return true;
}

bool CKwzStorage::AttachFrom(CKwzStorage& other)
{
    if (other.m_storage == nullptr)
        return false;
    AttachBelow(other.m_storage, other.m_base);
    return true;
}
