// A storage of the binary-data manager: bound to one document storage (the engine's
// temporary storage, or a document file for the length of a save or load), it opens the
// streams of the payloads it keeps under the document's sub-storage "ExternalData".
#pragma once

#include <cstdint>

#include "storage/cfb/CKwzStorage.h"

class CKwzStream;

class CKwzBinDataStorage : public CKwzStorage {
public:
    CKwzBinDataStorage() = default;
    ~CKwzBinDataStorage() override;

    // Sets the storage index (when index >= 0) and attaches the document storage's
    // object, taking a reference of it; a storage without one attaches nothing.
    void _Attach(CKwzStorage* storage, int32_t index);
    // Releases the sub-storage and the document storage.
    void _Detach();
    // The attached object is the given storage's (two absent objects count as equal).
    bool _IsAttached(const CKwzStorage* storage) const;

    // 0 marks a free slot of the manager's table; 1 is the temporary storage.
    uint16_t _GetStorageIndex() const { return m_storageIndex; }
    bool _IsTemp() const { return m_storageIndex == 1; }
    void _SetCompressMode(bool on) { m_flags = static_cast<uint8_t>(on ? m_flags | 1 : m_flags & ~1); }
    bool _IsCompressMode() const { return (m_flags & 1) != 0; }

    // Opens (or, writing, creates) the payload stream name in "ExternalData"; the codec
    // runs when a password is given or the compression asks for it, and a password also
    // protects the stream. The storage layer does not throw meanwhile.
    bool _OpenStream(const wchar_t* name, uint16_t compression, CKwzStream& stream, bool write, const wchar_t* password,
                     int32_t encryptVersion);
    void _CloseStream(CKwzStream& stream);
    // Removes the payload stream name from "ExternalData" when that opens.
    void _DeleteStream(const wchar_t* name);

protected:
    // Storage index 0, compress flag cleared, then _Detach.
    void ResetStorage();

private:
    // "ExternalData" opened on first use; false when it cannot be opened or created.
    bool OpenExternalData();

    CKwzStorage m_externalData;
    bool m_externalOpen = false;
    uint8_t m_flags = 0;
    uint16_t m_storageIndex = 0;
};
