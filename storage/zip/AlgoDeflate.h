// Raw DEFLATE (no zlib header or trailer) through zlib, for deflated zip entries.
#pragma once

#include <memory>

#include "storage/zip/AlgoBase.h"

class AlgoDeflate : public AlgoBase {
public:
    AlgoDeflate();
    // Releases zlib's state when a run was begun and not ended.
    ~AlgoDeflate() override;
    AlgoDeflate(const AlgoDeflate&) = delete;
    AlgoDeflate& operator=(const AlgoDeflate&) = delete;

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
    enum class Mode { None, Deflating, Inflating };
    // zlib's stream and flush mode, kept out of this header so that zlib's names stay
    // out of every file that includes it.
    struct Stream;

    void Release();

    std::unique_ptr<Stream> m_stream;
    Mode m_mode = Mode::None;
};
