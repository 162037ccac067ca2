/*
 * Works on two levels: the attached document storage and, inside it, the sub-storage
 * "ExternalData", which is opened by the first stream operation and kept until _Detach. Opening
 * and deleting payload streams both go through OpenExternalData with the storage layer's throw
 * mode off. The storage index and the compress flag outlive a _Detach, while ResetStorage clears
 * them as well.
 */
#include "engine/book/CKwzBinDataStorage.h"

#include "engine/book/IPlvBinDataManager.h"
#include "storage/cfb/CKwzStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

const wchar_t kExternalData[] = L"ExternalData";

// The storage layer's failures stay results, never exceptions, while it lives.
class QuietStorage {
public:
    QuietStorage() : m_previous(KwzSetThrowMode(false)) {}
    // Putting back the saved mode, not a fixed one, lets these guards nest.
    ~QuietStorage() { KwzSetThrowMode(m_previous); }
    QuietStorage(const QuietStorage&) = delete;
    QuietStorage& operator=(const QuietStorage&) = delete;

private:
    bool m_previous;
};

}  // namespace

CKwzBinDataStorage::~CKwzBinDataStorage()
{
    _Detach();
}

void CKwzBinDataStorage::_Attach(CKwzStorage* storage, int32_t index)
{
    if (index >= 0)
        m_storageIndex = static_cast<uint16_t>(index);
    if (storage != nullptr && storage->_GetIStorage() != nullptr)
        Attach(storage->_GetIStorage(), true);
}

void CKwzBinDataStorage::_Detach()
{
    // The sub-storage goes before the storage it was opened from. Clearing the flag makes a later
    // attachment open its own "ExternalData".
    m_externalData.Detach(true);
    m_externalOpen = false;
    Detach(true);
}

bool CKwzBinDataStorage::_IsAttached(const CKwzStorage* storage) const
{
    return _GetIStorage() == (storage != nullptr ? storage->_GetIStorage() : nullptr);
}

bool CKwzBinDataStorage::OpenExternalData()
{
    // Read-only access is the fallback for a document that cannot be opened for writing; creation
    // is tried only when both opens fail.
    if (!m_externalOpen)
        m_externalOpen = OpenStorage(kExternalData, m_externalData, KWZ_STORAGE_MODE_READWRITE) ||
                         OpenStorage(kExternalData, m_externalData, KWZ_STORAGE_MODE_READ) ||
                         CreateStorage(kExternalData, m_externalData, KWZ_STORAGE_CREATE | KWZ_STORAGE_MODE_READWRITE);
    return m_externalOpen;
}

bool CKwzBinDataStorage::_OpenStream(const wchar_t* name, uint16_t compression, CKwzStream& stream, bool write,
                                     const wchar_t* password, int32_t encryptVersion)
{
    const QuietStorage quiet;
    if (!OpenExternalData())
        return false;
    const bool opened = write ? m_externalData.CreateStream(
                                    name, stream, KWZ_STORAGE_CREATE | KWZ_STORAGE_EXCLUSIVE | KWZ_STORAGE_WRITE)
                              : m_externalData.OpenStream(name, stream, KWZ_STORAGE_MODE_READ);
    if (!opened)
        return false;
    stream.SetAccessMode(write ? KWZ_ACCESS_WRITE : KWZ_ACCESS_READ);
    const bool protect = password != nullptr && password[0] != 0;
    // Without a password, compression 0 follows the storage's compress flag, and values other than
    // 0 and PLVBINDATA_CMP_COMPRESS leave the codec off.
    const bool codec = protect || compression == PLVBINDATA_CMP_COMPRESS || (compression == 0 && _IsCompressMode());
    // Encryption is set before the codec starts. If either step fails the stream is closed, so the
    // caller is not left with a half-prepared one.
    if ((protect && !stream.SetEncryption(encryptVersion, password)) || (codec && !stream.StartCodec())) {
        stream.Close();
        return false;
    }
    return true;
}

void CKwzBinDataStorage::_CloseStream(CKwzStream& stream)
{
    stream.Close();
}

void CKwzBinDataStorage::_DeleteStream(const wchar_t* name)
{
    const QuietStorage quiet;
    if (OpenExternalData())
        m_externalData.DeleteEntry(name);
}

void CKwzBinDataStorage::ResetStorage()
{
    m_storageIndex = 0;
    m_flags = 0;
    _Detach();
}
