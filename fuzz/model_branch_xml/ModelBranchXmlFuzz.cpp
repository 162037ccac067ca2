// Feeds arbitrary document text to the map readers of the XML form: "m:idea" and the
// nested "m:topicBranch" elements, with the throw mode on and off. A map read whole, in
// either mode, must write and read back to the same tree; one the strict read takes
// whole, the lenient read takes whole too, as the same tree. Both reads begin with maps
// of one GUID, which a text without "m:idea" leaves as it was.
#include <cstdint>
#include <memory>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "fuzz/support/TopicMapChecks.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/OffsetIdMapper.h"

namespace {

// A fresh map of the GUID both reads begin with; null when it cannot be made.
std::unique_ptr<CPlvMarkerNerve> NewReadMap()
{
    std::unique_ptr<CPlvMarkerNerve> map = NewFuzzMap();
    if (map)
        map->_SetInstUUID(_GUID{0x5eed, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});
    return map;
}

bool LoadMap(CPlvNerve& nerve, CKwzXMLBlock& block)
{
    if (!nerve._SerializePLVX(block))
        return false;
    uint32_t counter = 0;
    CPlvNeuronTreeT::iterator position = nerve._GetTree().begin();
    return nerve._LoadTopicBranchPLVX(block, nullptr, counter, position);
}

// Whether the map was read whole; a failure thrown ends the read, as it ends a load.
bool LoadCatching(CPlvNerve& nerve, CKwzXMLBlock& block)
{
    try {
        return LoadMap(nerve, block);
    } catch (uint32_t) {
        return false;
    }
}

// The map written and read back into a fresh one has the same tree.
void CheckRoundTrip(CPlvNerve& map, OffsetIdMapper& identity)
{
    std::unique_ptr<CPlvMarkerNerve> back = NewFuzzMap();
    FuzzCheck(back != nullptr);
    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&identity);
    FuzzCheck(map._SerializePLVX(out.block) && map._SaveTopicBranchPLVX(out.block, CPlvNeuronTreeT::iterator(), 0));
    out.block.SetAccessMode(1);
    FuzzCheck(LoadMap(*back, out.block));
    FuzzCheck(MapSignature(*back) == MapSignature(map));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlFuzzInput input(data, size);
    if (!input.root)
        return 0;
    // A document run maps the items' shape ids; here they go through unchanged.
    OffsetIdMapper identity([](uint32_t) { return 0u; });
    input.block.SetShapeMapperCtx(&identity);
    const bool previous = KwzSetThrowMode(true);
    std::unique_ptr<CPlvMarkerNerve> map = NewReadMap();
    const bool strict = map && LoadCatching(*map, input.block);
    if (strict)
        CheckRoundTrip(*map, identity);
    KwzSetThrowMode(false);
    // Reading takes the document apart: the lenient read parses the text afresh.
    XmlFuzzInput again(data, size);
    again.block.SetShapeMapperCtx(&identity);
    if (std::unique_ptr<CPlvMarkerNerve> lenient = NewReadMap()) {
        const bool whole = LoadMap(*lenient, again.block);
        KwzSetThrowMode(true);
        FuzzCheck(!strict || whole);
        if (strict)
            FuzzCheck(MapSignature(*lenient) == MapSignature(*map));
        if (whole)
            CheckRoundTrip(*lenient, identity);
    }
    KwzSetThrowMode(previous);
    return 0;
}
