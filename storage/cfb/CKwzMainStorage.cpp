/*
 * Ties a storage handle to a whole compound file. Open and Create each build a storage object from
 * a path, hand it to the inherited handle only if it is usable, and otherwise destroy it and
 * answer false. The DocumentCore record then moves through a short-lived CKwzStream, and both
 * directions refresh the version that GetVersion answers.
 */
#include "storage/cfb/CKwzMainStorage.h"

#include <memory>

#include "foundation/KwzPlatform.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/cfb/PoleByteAccess.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kStreamError = 10;
constexpr int kOpenFailedDetail = 14;
constexpr int kCreateFailedDetail = 4;
const wchar_t* const kDocumentCore = L"DocumentCore";

// Both error records are set before the last call, because nothing after KwzThrowLastError runs
// when it throws. Outside throw mode it returns, and the caller goes on to answer false.
void Report(int detail, const wchar_t* path)
{
    _IntSetLastError(kStreamError);
    _IntSetFileError(detail, path);
    KwzThrowLastError();
}

}  // namespace

CKwzMainStorage::CKwzMainStorage() : CKwzStorage(nullptr, false) {}

// Close drops the reference and nulls the pointer, so the base destructor that runs next finds
// nothing left to release.
CKwzMainStorage::~CKwzMainStorage()
{
    CKwzMainStorage::Close();
}

void CKwzMainStorage::Close()
{
    if (_GetIStorage() != nullptr)
        CKwzStorage::Close();
}

bool CKwzMainStorage::Open(const wchar_t* path, uint32_t mode, bool report)
{
    auto storage = std::make_unique<POLE::StorageT<void>>(path != nullptr ? path : L"", std::ios_base::in, false,
                                                          (mode & KWZ_STORAGE_WRITE_ACCESS) != 0);
    if (storage->result() == POLE::StorageIOT<void>::kOk) {
        // release() ends the unique_ptr's ownership; from here the storage lives by its reference
        // count.
        Attach(storage.release(), true);
        return true;
    }
    storage.reset();
    if (report)
        Report(kOpenFailedDetail, path);
    return false;
}

bool CKwzMainStorage::Create(const wchar_t* path, uint32_t, bool report)
{
    auto storage = std::make_unique<POLE::StorageT<void>>(path != nullptr ? path : L"", std::ios_base::in, true);
    // A new storage is never loaded, so its result is 1 whether or not its file was
    // made: only an open file counts as created.
    const int result = storage->result();
    if ((result == POLE::StorageIOT<void>::kOk || result == POLE::StorageIOT<void>::kOpenFailed) &&
        storage->is_open()) {
        Attach(storage.release(), true);
        return true;
    }
    storage.reset();
    if (report)
        Report(kCreateFailedDetail, path);
    return false;
}

bool CKwzMainStorage::ReadDocumentCore(void* record)
{
    if (_GetIStorage() == nullptr || record == nullptr)
        return false;
    CKwzStream stream;
    if (!OpenStream(kDocumentCore, stream, KWZ_STORAGE_MODE_READ))
        return false;
    const int64_t got = stream.Read(record, kDocumentCoreSize);
    // The version word fills bytes 32 to 35, so 36 bytes are enough: a 40-byte record updates the
    // version although the method still answers false. The signed cast matters, since a failed
    // read of -1 compared as unsigned would pass.
    if (got >= static_cast<int64_t>(kVersionOffset + 4))
        TakeVersion(record);
    return got == static_cast<int64_t>(kDocumentCoreSize);
}

bool CKwzMainStorage::WriteDocumentCore(const void* record)
{
    if (record == nullptr)
        return false;
    CKwzStream stream;
    // An existing record is overwritten from its first byte, because opening a stream rewinds its
    // write position; a missing one is created.
    if (!OpenOrCreateStream(kDocumentCore, stream, KWZ_STORAGE_MODE_READWRITE))
        return false;
    const int64_t written = stream.Write(record, kDocumentCoreSize);
    if (written != 0)
        TakeVersion(record);
    return written == static_cast<int64_t>(kDocumentCoreSize);
}

void CKwzMainStorage::TakeVersion(const void* record)
{
    m_version = POLE::readU32(static_cast<const unsigned char*>(record) + kVersionOffset);
}
