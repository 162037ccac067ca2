// Feeds arbitrary bytes to a sheet's map master: as records 57 and 58 followed by the
// masters' records 60 to 62, and as document text holding "m:mapMaster". What the
// records accept writes back to bytes that read back to the same writing; what the text
// gives stays within the tables' rules and writes an element that reads back to the
// same element.
#include <cstddef>
#include <cstdint>

#include "engine/files/CPlvIdentityShapeMapper.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/XmlRoundTrip.h"

namespace {

void CheckText(CPlvMapMaster& read)
{
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type)
        FuzzCheck(read._GetLevelCount(type) <= PLVMASTER_MAX_LEVELS);
    const uint32_t floating = read._GetDefaultFloatingMasterType();
    FuzzCheck(floating == PLVMASTER_FLOATING || floating == PLVMASTER_FLOATING_ORGCHART);
    const bool summary = read._GetBoundary() == PLVMAPMASTER_BOUNDARY_SUMMARY;
    FuzzCheck(summary == (read._GetBoundaryCatalog() >= PLVMAPMASTER_FIRST_SUMMARY_CATALOG));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRecordRewrite<CPlvMapMaster>(
        data, size, [](CPlvMapMaster& master, CKwzDataBlock& block) { return master._Serialize(block); });
    CPlvIdentityShapeMapper mapper;
    CheckXmlRewrite<CPlvMapMaster>(
        data, size,
        [&](CPlvMapMaster& master, CKwzXMLBlock& block) {
            block.SetShapeMapperCtx(&mapper);
            master._SerializePLVX(block);
        },
        CheckText);
    return 0;
}
