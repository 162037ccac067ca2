// Feeds arbitrary bytes to the map readers of the binary form: the container header
// (record 72) followed by the branch records 73 and 74, as the document files read them
// with the throw mode on, and the branch records alone with it off. A map read whole, in
// either mode, must write and read back to the same tree.
#include <cstdint>
#include <memory>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/TopicMapChecks.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

bool LoadBranches(CPlvNerve& nerve, CKwzDataBlock& block)
{
    bool end = false;
    CPlvNeuronTreeT::iterator position = nerve._GetTree().begin();
    return nerve._LoadTopicBranch(block, nullptr, end, position) && end;
}

// The header, then the branches, the way a document holds them.
bool SerializeMap(CPlvNerve& nerve, CKwzDataBlock& block)
{
    if (!nerve._Serialize(block))
        return false;
    if (block.IsStoring())
        return nerve._SaveTopicBranch(block, CPlvNeuronTreeT::iterator(), 0);
    return LoadBranches(nerve, block);
}

// The map written and read back into a fresh one has the same tree.
void CheckRoundTrip(CPlvNerve& map)
{
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { FuzzCheck(SerializeMap(map, block)); });
    std::unique_ptr<CPlvMarkerNerve> back = NewFuzzMap();
    BlockReader reader(bytes);
    FuzzCheck(back && SerializeMap(*back, *reader));
    FuzzCheck(MapSignature(*back) == MapSignature(map));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool previous = KwzSetThrowMode(true);
    std::unique_ptr<CPlvMarkerNerve> map = NewFuzzMap();
    if (map && ReadRecordInputAccepted(data, size, [&](CKwzDataBlock& block) { return SerializeMap(*map, block); }))
        CheckRoundTrip(*map);
    KwzSetThrowMode(false);
    if (std::unique_ptr<CPlvMarkerNerve> lenient = NewFuzzMap()) {
        bool whole = false;
        ReadRecordInput(data, size, [&](CKwzDataBlock& block) { whole = LoadBranches(*lenient, block); });
        KwzSetThrowMode(true);
        if (whole)
            CheckRoundTrip(*lenient);
    }
    KwzSetThrowMode(previous);
    return 0;
}
