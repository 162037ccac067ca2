// Feeds arbitrary bytes to a sheet's map master: as records 57 and 58 followed by the
// masters' records 60 to 62, and as document text holding "m:mapMaster". What the
// records accept writes back to bytes that read back to the same writing; what the text
// gives stays within the tables' rules and writes an element that reads back to the
// same element.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/CPlvIdentityShapeMapper.h"
#include "engine/styles/CPlvMapMaster.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "tests/support/XmlTestDoc.h"

namespace {

Bytes Written(CPlvMapMaster& master)
{
    return WrittenBlock([&](CKwzDataBlock& block) { FuzzCheck(master._Serialize(block)); });
}

void CheckRecords(const uint8_t* data, size_t size)
{
    CPlvMapMaster read;
    if (!ReadRecordInputAccepted(data, size, [&](CKwzDataBlock& block) { return read._Serialize(block); }))
        return;
    const Bytes first = Written(read);
    BlockReader reader(first);
    CPlvMapMaster back;
    FuzzCheck(back._Serialize(*reader));
    FuzzCheck(Written(back) == first);
}

std::string WrittenXml(CPlvMapMaster& master, IKwzShapeMapperCtx& mapper)
{
    XmlTestDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    master._SerializePLVX(out.block);
    return out.Out();
}

// The element written by a map master read from the text.
std::string ReadBack(const std::string& text, IKwzShapeMapperCtx& mapper)
{
    XmlTestDoc in(text.c_str());
    in.block.SetShapeMapperCtx(&mapper);
    CPlvMapMaster back;
    back._SerializePLVX(in.block);
    return WrittenXml(back, mapper);
}

void CheckText(const uint8_t* data, size_t size)
{
    XmlTestDoc in(std::string(reinterpret_cast<const char*>(data), size).c_str());
    if (!in.root)
        return;
    CPlvIdentityShapeMapper mapper;
    in.block.SetShapeMapperCtx(&mapper);
    CPlvMapMaster read;
    read._SerializePLVX(in.block);
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type)
        FuzzCheck(read._GetLevelCount(type) <= PLVMASTER_MAX_LEVELS);
    const uint32_t floating = read._GetDefaultFloatingMasterType();
    FuzzCheck(floating == PLVMASTER_FLOATING || floating == PLVMASTER_FLOATING_ORGCHART);
    const bool summary = read._GetBoundary() == PLVMAPMASTER_BOUNDARY_SUMMARY;
    FuzzCheck(summary == (read._GetBoundaryCatalog() >= PLVMAPMASTER_FIRST_SUMMARY_CATALOG));

    // The document parser may drop a text of white space alone, so the element is
    // compared from its second writing on.
    const std::string first = ReadBack(WrittenXml(read, mapper), mapper);
    FuzzCheck(ReadBack(first, mapper) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRecords(data, size);
    CheckText(data, size);
    return 0;
}
