/*
 * Pads each block with zeros into a reusable work buffer and runs a CRC-32 over the padded bytes.
 * The stream calls EncryptBuffer per codec block, writes the work buffer out, and finally collects
 * the checksum through _ResetCRC.
 */
#include "storage/stream/CKwzEncryption.h"

#include <cstring>
#include <new>

#include "storage/deflate/Crc32.h"

CKwzEncryption::CKwzEncryption(bool storing, int32_t version, const wchar_t*) : m_version(version)
{
    if (storing) {
        m_checksumPending = true;
        Crc32Update(m_crcState, nullptr, 0);
    }
}

bool CKwzEncryption::EncryptBuffer(const uint8_t* data, int32_t* length)
{
    if (length == nullptr || *length < 0)
        return false;
    // 20 bytes become 24, and with version 0 then 32; an exact multiple gains nothing.
    int64_t padded = (static_cast<int64_t>(*length) + 7) / 8 * 8;
    if (m_version == 0)
        padded = (padded + 15) / 16 * 16;
    if (padded > INT32_MAX)
        return false;
    // The buffer only grows, and its contents last until the next call.
    if (!m_work || m_workCapacity < padded) {
        std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[static_cast<size_t>(padded)]);
        if (!work)
            return false;
        m_work = std::move(work);
        m_workCapacity = static_cast<int32_t>(padded);
    }
    if (*length > 0)
        std::memcpy(m_work.get(), data, static_cast<size_t>(*length));
    // The zeros enter the checksum as well, so it covers the bytes as written.
    std::memset(m_work.get() + *length, 0, static_cast<size_t>(padded - *length));
    m_lastChecksum = Crc32Update(m_crcState, m_work.get(), static_cast<size_t>(padded));
    // The cipher transform of the block would run here; it is the identity.
    *length = static_cast<int32_t>(padded);
    return true;
}

bool CKwzEncryption::_ResetCRC(uint32_t* crc)
{
    if (crc != nullptr)
        *crc = m_lastChecksum;
    const bool pending = m_checksumPending;
    m_checksumPending = false;
    return pending;
}
