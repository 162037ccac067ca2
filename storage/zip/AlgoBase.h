// Compression algorithms of the zip package, driven piece by piece: input is handed
// over, then steps fill output buffers until one is not filled completely.
#pragma once

#include <cstdint>

// Parameter record of a compression or decompression run.
struct AlgoParams {
    int32_t kind = 0;   // 0 stored, 1 deflate
    int32_t level = 0;  // deflate level 1 to 9; anything else is the library default
};

// Step results: failure, all output for the given input produced, or the output buffer
// was filled and more may follow (call again with a fresh buffer).
inline constexpr int32_t kAlgoFailed = 0;
inline constexpr int32_t kAlgoDone = 1;
inline constexpr int32_t kAlgoMore = 2;

class AlgoBase {
public:
    virtual ~AlgoBase() = default;

    // 0 for a null record; otherwise the hook's status, the algorithm being active when
    // it answered 1.
    int32_t BeginCompress(const AlgoParams* params);
    int32_t BeginDecompress(const AlgoParams* params);
    // 0 unless active with data and a non-zero size.
    int32_t SetCompressInput(const uint8_t* data, uint32_t size);
    int32_t SetDecompressInput(const uint8_t* data, uint32_t size);
    // 0 unless active.
    int32_t FinishCompress();
    // 0 unless active and every argument is given.
    int32_t CompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced);
    int32_t DecompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced);
    // 0 unless active; the algorithm is no longer active afterwards.
    int32_t EndCompress();
    int32_t EndDecompress();

protected:
    virtual int32_t DoBeginCompress(const AlgoParams& params) = 0;
    virtual int32_t DoSetCompressInput(const uint8_t* data, uint32_t size) = 0;
    virtual int32_t DoFinishCompress() = 0;
    virtual int32_t DoCompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced) = 0;
    virtual int32_t DoEndCompress() = 0;
    virtual int32_t DoBeginDecompress(const AlgoParams& params) = 0;
    virtual int32_t DoSetDecompressInput(const uint8_t* data, uint32_t size) = 0;
    virtual int32_t DoDecompressStep(uint8_t* buffer, uint32_t capacity, uint32_t* produced) = 0;
    virtual int32_t DoEndDecompress() = 0;

private:
    int32_t Begin(const AlgoParams* params, bool compress);

    bool m_active = false;
};
