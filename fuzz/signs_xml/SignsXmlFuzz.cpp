// Feeds arbitrary document text to the "m:signManager" reader, over the default groups a
// sheet starts from. Whatever was read must write an element that reads back to the same
// groups.
#include <cstdint>

#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/SignFuzz.h"

namespace {

void Read(CPlvSignManager& manager, CPlvXMLBlock& block, IKwzShapeMapperCtx* mapper)
{
    block.SetAccessMode(1);
    block.SetShapeMapperCtx(mapper);
    manager._ResetDefault();
    manager._SerializePLVX(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlvXmlFuzzDoc input(data, size);
    if (!input.Ok())
        return 0;
    CPlvIdentityShapeMapper mapper;
    CPlvSignManager manager;
    Read(manager, input.block, &mapper);

    PlvXmlFuzzDoc output;
    output.block.SetShapeMapperCtx(&mapper);
    manager._SerializePLVX(output.block);
    CPlvSignManager again;
    Read(again, output.block, &mapper);
    SignCheck(SameGroups(manager, again));
    return 0;
}
