// Feeds arbitrary bytes to the map readers of the binary form: the container header
// (record 72) followed by the branch records 73 and 74, as the document files read them
// with the throw mode on, and the branch records alone with it off.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/model/CPlvRootNerve.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"
#include "storage/KwzThrowMode.h"
#include "tests/engine/model/support/ModelTestKinds.h"

namespace {

template <class Read>
void LoadMap(const uint8_t* data, size_t size, bool throwing, Read read)
{
    void* copy = std::malloc(size + 1);
    if (!copy)
        return;
    if (size)
        std::memcpy(copy, data, size);
    CKwzMemFile file(copy, static_cast<uint32_t>(size));
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    CPlvMarkerNerve nerve;
    if (!nerve._Init(nullptr, nullptr))
        return;
    const bool previous = KwzSetThrowMode(throwing);
    try {
        read(nerve, block);
    } catch (uint32_t) {
    }
    KwzSetThrowMode(previous);
}

bool LoadBranches(CPlvNerve& nerve, CKwzDataBlock& block)
{
    bool end = false;
    CPlvNeuronTreeT::iterator position(&nerve._GetTree(), 0);
    return nerve._LoadTopicBranch(block, nullptr, end, position);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterTestTextBox();
    LoadMap(data, size, true, [](CPlvNerve& nerve, CKwzDataBlock& block) {
        if (nerve._Serialize(block))
            LoadBranches(nerve, block);
    });
    LoadMap(data, size, false, LoadBranches);
    return 0;
}
