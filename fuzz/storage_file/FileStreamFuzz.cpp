// Arbitrary bytes read through the codec of a buffered stream over a file, as a
// document's compressed parts are read from disk (see BufferedCodecSteps.h). The file
// stream delivers what a stream over the same bytes in memory delivers; what it
// delivered, written through a new file with the same framing, reads back the same; and
// the file opened for update cuts to its plain head.
#include <cstdint>
#include <vector>

#include "fuzz/support/BufferedCodecSteps.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "storage/stream/CKwzFile.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

constexpr uint32_t kRead = 0;
constexpr uint32_t kUpdate = 1;
constexpr uint32_t kCreate = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    FuzzCheck(folder.Write("in", data, size));
    const CodecOptions options = CodecOptionsOf(data, size);

    CodecBytes fromFile;
    CKwzFile input(folder.WideFile("in").c_str(), kRead);
    FuzzCheck(input.IsOpen());
    const bool read = ReadThroughCodec(input, size, options, fromFile);
    input.Close();
    CodecBytes fromMemory;
    CKwzMemFile memory(MallocCopy(data, size), static_cast<uint32_t>(size));
    FuzzCheck(ReadThroughCodec(memory, size, options, fromMemory) == read && fromMemory == fromFile);
    if (!read)
        return 0;

    CKwzFile output(folder.WideFile("out").c_str(), kCreate);
    FuzzCheck(output.IsOpen());
    WriteThroughCodec(output, fromFile, options);
    output.Close();
    const std::vector<uint8_t> written = folder.Read("out");
    CodecBytes back;
    CKwzFile again(folder.WideFile("out").c_str(), kRead);
    FuzzCheck(ReadThroughCodec(again, written.size(), options, back) && back == fromFile);
    again.Close();

    CKwzFile update(folder.WideFile("out").c_str(), kUpdate);
    FuzzCheck(update._SetLength(options.head) && update._GetLength() == options.head);
    return 0;
}
