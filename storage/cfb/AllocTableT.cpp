#include "storage/cfb/AllocTableT.h"

namespace POLE {

template <typename T>
AllocTableT<T>::AllocTableT() : m_blockSize(4096)
{
    set_block_size(4096);
}

template <typename T>
void AllocTableT<T>::set_block_size(uint64_t size)
{
    m_blockSize = size;
    m_data.clear();
    resize(128);
}

template <typename T>
bool AllocTableT<T>::load(const unsigned char* buffer, uint64_t length)
{
    if (buffer == nullptr || length % 4 != 0)
        return false;
    m_data.resize(length / 4);
    for (uint64_t i = 0; i < m_data.size(); ++i)
        m_data[i] = readU32(buffer + i * 4);
    return true;
}

template <typename T>
bool AllocTableT<T>::follow(uint64_t start, std::vector<uint64_t>& chain) const
{
    chain.clear();
    if (start >= count())
        return false;
    // A chain that comes back to a block it passed loops: it ends before the repeat, so
    // no block is counted twice.
    std::vector<bool> passed(count(), false);
    uint64_t current = start;
    while (current < count()) {
        if (passed[current])
            return false;
        passed[current] = true;
        chain.push_back(current);
        current = m_data[current];
    }
    return true;
}

template class AllocTableT<void>;

}  // namespace POLE
