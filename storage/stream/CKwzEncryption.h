// The protection framing of a buffered stream's codec blocks: every block handed to the
// stream is zero-padded to the cipher's block size and counted into a running CRC-32,
// and a writing stream ends with a trailer holding that checksum.
//
// NOT ENCRYPTION. The cipher transforms of the document-password feature are empty in
// this system: the blocks are written in plain form, padded, and the key is not used;
// a reading stream takes the bytes as they are (padding and trailer included).
// Nothing built on this class may be presented to a user as protecting data.
#pragma once

#include <cstdint>
#include <memory>

class CKwzEncryption {
public:
    // On a storing stream the checksum starts and a trailer becomes due.
    CKwzEncryption(bool storing, int32_t version, const wchar_t* key);

    // Pads data of *length bytes (to a multiple of 8; with version 0 of 16) into the
    // work buffer, adds the padded block to the checksum and transforms it in place.
    // *length becomes the padded length. False when the work buffer cannot grow.
    bool EncryptBuffer(const uint8_t* data, int32_t* length);
    // Hands out the checksum of the padded blocks so far and answers whether the
    // trailer was still due; it is due once only.
    bool _ResetCRC(uint32_t* crc);

    const uint8_t* GetWorkBuffer() const { return m_work.get(); }

private:
    std::unique_ptr<uint8_t[]> m_work;
    int32_t m_workCapacity = 0;
    int32_t m_version;
    bool m_checksumPending = false;
    uint32_t m_lastChecksum = 0;
    uint32_t m_crcState = 0;
};
