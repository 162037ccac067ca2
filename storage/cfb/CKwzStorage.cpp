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

void CKwzStorage::Detach(bool release)
{
    if (m_storage != nullptr && release)
        m_storage->InternalRelease();
    m_storage = nullptr;
}

bool CKwzStorage::Attach(POLE::StorageT<void>* storage, bool addRef)
{
    if (m_storage != nullptr)
        m_storage->InternalRelease();
    m_storage = storage;
    if (m_storage != nullptr && addRef)
        m_storage->InternalAddRef();
    return m_storage != nullptr;
}

bool CKwzStorage::CreateStream(const wchar_t* path, CKwzStream& stream, uint32_t)
{
    if (m_storage == nullptr || path == nullptr)
        return false;
    POLE::Stream* created = m_storage->stream(path, false);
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
    POLE::Stream* opened = m_storage->getEntry(path) != nullptr ? m_storage->stream(path, true) : nullptr;
    if (opened == nullptr) {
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

bool CKwzStorage::OpenOrCreateStream(const wchar_t* path, CKwzStream& stream, uint32_t mode)
{
    return _OpenStream(path, stream, mode, true) || CreateStream(path, stream, mode | kCreateBit);
}

bool CKwzStorage::DeleteEntry(const wchar_t* path)
{
    return m_storage != nullptr && path != nullptr && m_storage->delete_entry(path);
}

bool CKwzStorage::Commit(uint32_t)
{
    return m_storage != nullptr;
}

bool CKwzStorage::CreateStorage(const wchar_t*, CKwzStorage&, uint32_t)
{
    return false;
}

bool CKwzStorage::OpenStorage(const wchar_t*, CKwzStorage&, uint32_t)
{
    return false;
}

bool CKwzStorage::AttachFrom(CKwzStorage&)
{
    return false;
}
