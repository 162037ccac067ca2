/*
 * Hands the input on unchanged, in pieces no larger than the caller's buffer. Setting an input
 * starts a new block, and each step copies on from m_copied; both directions share this path.
 */
#include "storage/zip/AlgoStore.h"

#include <cstring>

int32_t AlgoStore::Reset()
{
    m_input = nullptr;
    m_inputSize = 0;
    m_copied = 0;
    return kAlgoDone;
}

int32_t AlgoStore::Copy(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    // Cannot wrap, since m_copied never passes m_inputSize. With 100000 bytes and a capacity of
    // 65536, the steps give 65536 (kAlgoMore), then 34464 (kAlgoDone).
    const uint32_t remaining = m_inputSize - m_copied;
    const uint32_t n = remaining > capacity ? capacity : remaining;
    if (n != 0)
        std::memcpy(buffer, m_input + m_copied, n);
    m_copied += n;
    *produced = n;
    return remaining > capacity ? kAlgoMore : kAlgoDone;
}

int32_t AlgoStore::DoBeginCompress(const AlgoParams&)
{
    return Reset();
}

int32_t AlgoStore::DoSetCompressInput(const uint8_t* data, uint32_t size)
{
    // Only the pointer is kept, so the block must stay valid until its last step.
    m_input = data;
    m_inputSize = size;
    m_copied = 0;
    return kAlgoDone;
}

int32_t AlgoStore::DoFinishCompress()
{
    return kAlgoDone;
}

int32_t AlgoStore::DoCompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    return Copy(buffer, capacity, produced);
}

int32_t AlgoStore::DoEndCompress()
{
    return Reset();
}

int32_t AlgoStore::DoBeginDecompress(const AlgoParams&)
{
    return Reset();
}

int32_t AlgoStore::DoSetDecompressInput(const uint8_t* data, uint32_t size)
{
    return DoSetCompressInput(data, size);
}

int32_t AlgoStore::DoDecompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    return Copy(buffer, capacity, produced);
}

int32_t AlgoStore::DoEndDecompress()
{
    return Reset();
}
