/*
 * Decodes the header fields and judges them in separate steps. load accepts any 512 bytes, so a
 * caller must then ask is_ole about the signature and valid about the numbers.
 */
#include "storage/cfb/HeaderT.h"

#include <cstring>

namespace POLE {

template <typename T>
HeaderT<T>::HeaderT()
    : m_bShift(9),
      m_sShift(6),
      m_numBat(0),
      m_direntStart(0),
      m_threshold(4096),
      m_sbatStart(0),
      m_numSbat(0),
      m_mbatStart(0),
      m_numMbat(0)
{
    std::memcpy(m_id, pole_magic, sizeof m_id);
    for (uint64_t& block : m_bbBlocks)
        block = kNone;
}

template <typename T>
bool HeaderT<T>::load(const unsigned char* buffer, uint64_t length)
{
    if (buffer == nullptr || length < kSize)
        return false;
    std::memcpy(m_id, buffer, sizeof m_id);
    m_bShift = readU16(buffer + 0x1E);
    m_sShift = readU16(buffer + 0x20);
    m_numBat = readU32(buffer + 0x2C);
    m_direntStart = readU32(buffer + 0x30);
    m_threshold = readU32(buffer + 0x38);
    m_sbatStart = readU32(buffer + 0x3C);
    m_numSbat = readU32(buffer + 0x40);
    m_mbatStart = readU32(buffer + 0x44);
    m_numMbat = readU32(buffer + 0x48);
    // The list fills the header exactly: 0x4C + 109 * 4 = 512.
    for (size_t i = 0; i < kHeaderBatCount; ++i)
        m_bbBlocks[i] = readU32(buffer + 0x4C + i * 4);
    return true;
}

template <typename T>
bool HeaderT<T>::is_ole() const
{
    return std::memcmp(m_id, pole_magic, sizeof m_id) == 0;
}

template <typename T>
bool HeaderT<T>::valid() const
{
    if (m_threshold != 4096)
        return false;
    if (m_numBat == 0)
        return false;
    // Each further table sector lists 127 BAT sectors, so one such sector allows at most 127 + 109
    // = 236.
    if (m_numBat > kHeaderBatCount && m_numBat > m_numMbat * 127 + kHeaderBatCount)
        return false;
    if (m_numBat < kHeaderBatCount && m_numMbat != 0)
        return false;
    // A small block may not be larger than a sector.
    if (m_sShift > m_bShift)
        return false;
    // Allows sectors from 128 bytes to 1 GiB, keeping later shifts within 32 bits.
    if (m_bShift < 7 || m_bShift > 30)
        return false;
    return true;
}

template class HeaderT<void>;

}  // namespace POLE
