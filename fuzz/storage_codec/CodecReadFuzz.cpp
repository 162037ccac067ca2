// Arbitrary bytes handed to the codec's reader, in pieces of varying size, then the
// trailer check.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "storage/CodecStream.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

int32_t Source(CodecStream*, void* context, uint8_t* buffer, int32_t room)
{
    auto* input = static_cast<Input*>(context);
    // The first byte picks the piece size, so short deliveries are covered as well.
    const size_t piece = input->size > 0 ? 1 + input->data[0] % 64 * 67 : 1;
    const size_t n = std::min({static_cast<size_t>(room), piece, input->size - input->pos});
    std::memcpy(buffer, input->data + input->pos, n);
    input->pos += n;
    return static_cast<int32_t>(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int windowType : {0, 2}) {
        Input input{data, size, 0};
        CodecStream* codec = CodecOpenReader(Source, &input, windowType);
        if (codec == nullptr)
            return 0;
        uint8_t buffer[3000];
        size_t total = 0;
        int32_t n = 0;
        // Deflate expands at most about 1032 times; stop well past that.
        while ((n = CodecRead(codec, buffer, sizeof buffer)) > 0 && total < (size + 1) * 2000)
            total += static_cast<size_t>(n);
        CodecCloseReader(codec);
    }
    return 0;
}
