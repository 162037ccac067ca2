// Arbitrary bytes read through a buffered stream's codec, as a document's compressed
// parts are read: a few plain bytes, then the codec (with the protection framing when
// the first byte asks for it) read in pieces of varying size, then the plain bytes
// behind it. Whatever the codec delivered must write through a stream with the same
// framing and read back the same, and a protected writer must end with its trailer.
#include <cstdint>

#include "fuzz/support/BufferedCodecSteps.h"
#include "fuzz/support/FuzzCheck.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

bool ReadStream(const uint8_t* data, size_t size, const CodecOptions& options, CodecBytes& decoded)
{
    CKwzMemFile file(MallocCopy(data, size), static_cast<uint32_t>(size));
    return ReadThroughCodec(file, size, options, decoded);
}

void CheckWrittenForm(const CodecBytes& decoded, const CodecOptions& options)
{
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    WriteThroughCodec(out, decoded, options);
    const auto length = static_cast<size_t>(out.GetLength());
    const uint8_t* written = out.GetData();
    if (options.protectedStream) {
        FuzzCheck(length >= options.head + 8);
        const uint8_t* trailer = written + length - 8;
        const uint32_t tag = static_cast<uint32_t>(trailer[0] | trailer[1] << 8 | trailer[2] << 16 | trailer[3] << 24);
        FuzzCheck(tag == CKwzBufIO::kProtectionTrailerTag);
    }
    CodecBytes back;
    FuzzCheck(ReadStream(written, length, options, back));
    FuzzCheck(back == decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CodecOptions options = CodecOptionsOf(data, size);
    CodecBytes decoded;
    if (ReadStream(data, size, options, decoded))
        CheckWrittenForm(decoded, options);
    return 0;
}
