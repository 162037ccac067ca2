// Plain copy, for zip entries stored without compression.
#pragma once

#include "storage/zip/AlgoBase.h"

// Steps through borrowed input with the same calls as the deflate class, so that a caller can use
// either through AlgoBase.
class AlgoStore : public AlgoBase {
protected:
    int32_t DoBeginCompress(const AlgoParams& params) override;
    int32_t DoSetCompressInput(const uint8_t* data, uint32_t size) override;
    int32_t DoFinishCompress() override;
    int32_t DoCompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced) override;
    int32_t DoEndCompress() override;
    int32_t DoBeginDecompress(const AlgoParams& params) override;
    int32_t DoSetDecompressInput(const uint8_t* data, uint32_t size) override;
    int32_t DoDecompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced) override;
    int32_t DoEndDecompress() override;

private:
    int32_t Reset();
    int32_t Copy(uint8_t* buffer, uint32_t capacity, uint32_t* produced);

    // Not owned; null between runs.
    const uint8_t* m_input = nullptr;
    uint32_t m_inputSize = 0;
    // Bytes of the current input already handed out, at most m_inputSize; it restarts at 0 with
    // each new input.
    uint32_t m_copied = 0;
};
