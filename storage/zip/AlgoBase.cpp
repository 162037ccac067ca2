/*
 * Guards the algorithm hooks: each public call checks its arguments and the active flag, then
 * passes on the hook's status unchanged. A run goes from begin through input and steps to end, and
 * both directions share the one flag.
 */
#include "storage/zip/AlgoBase.h"

int32_t AlgoBase::Begin(const AlgoParams* params, bool compress)
{
    if (params == nullptr)
        return kAlgoFailed;
    const int32_t status = compress ? DoBeginCompress(*params) : DoBeginDecompress(*params);
    // Any other status leaves the flag as it was, so a failed first begin keeps later calls
    // refused.
    if (status == kAlgoDone)
        m_active = true;
    return status;
}

int32_t AlgoBase::BeginCompress(const AlgoParams* params)
{
    return Begin(params, true);
}

int32_t AlgoBase::BeginDecompress(const AlgoParams* params)
{
    return Begin(params, false);
}

int32_t AlgoBase::SetCompressInput(const uint8_t* data, uint32_t size)
{
    // The hook therefore gets at least one byte.
    if (!m_active || data == nullptr || size == 0)
        return kAlgoFailed;
    return DoSetCompressInput(data, size);
}

int32_t AlgoBase::SetDecompressInput(const uint8_t* data, uint32_t size)
{
    if (!m_active || data == nullptr || size == 0)
        return kAlgoFailed;
    return DoSetDecompressInput(data, size);
}

int32_t AlgoBase::FinishCompress()
{
    return m_active ? DoFinishCompress() : kAlgoFailed;
}

int32_t AlgoBase::CompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    if (!m_active || buffer == nullptr || capacity == 0 || produced == nullptr)
        return kAlgoFailed;
    return DoCompressStep(buffer, capacity, produced);
}

int32_t AlgoBase::DecompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced)
{
    if (!m_active || buffer == nullptr || capacity == 0 || produced == nullptr)
        return kAlgoFailed;
    return DoDecompressStep(buffer, capacity, produced);
}

int32_t AlgoBase::EndCompress()
{
    if (!m_active)
        return kAlgoFailed;
    // Cleared before the hook runs, so the run is over even if the hook fails, and a second end
    // answers kAlgoFailed.
    m_active = false;
    return DoEndCompress();
}

int32_t AlgoBase::EndDecompress()
{
    if (!m_active)
        return kAlgoFailed;
    m_active = false;
    return DoEndDecompress();
}
