// Feeds arbitrary bytes to a sheet's stored forms: as record 17 with record 30 and the
// sign catalogue's and saved queries' records after it, and as document text holding
// "mapHead" with the catalogue's and queries' elements. What a sheet accepts writes back
// to bytes (or an element) that read back into another sheet to the same writing.
#include <cstddef>
#include <cstdint>

#include "engine/book/CPlvSheet.h"
#include "engine/files/CPlvIdentityShapeMapper.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "tests/engine/support/PlvBlockTestDocs.h"

namespace {

// A sheet outside any book, as a reader fills it.
struct LoneSheet {
    LoneSheet() { FuzzCheck(sheet._Init(nullptr)); }
    BaseComObject<CPlvSheet> sheet;
};

RecordBytes Written(CPlvSheet& sheet, IKwzShapeMapperCtx& mapper)
{
    return WritePlvRecords([&](CPlvDataBlock& block) { sheet._Serialize(block, nullptr); }, &mapper);
}

void CheckRecords(const uint8_t* data, size_t size)
{
    CPlvIdentityShapeMapper mapper;
    LoneSheet read;
    bool accepted = false;
    ReadRecordInput<CPlvDataBlock>(data, size, [&](CPlvDataBlock& block) {
        block.SetShapeMapperCtx(&mapper);
        try {
            accepted = read.sheet._Serialize(block, nullptr);
        } catch (uint32_t) {
            accepted = false;
        }
    });
    if (!accepted)
        return;
    const RecordBytes first = Written(read.sheet, mapper);
    LoneSheet back;
    ReadPlvRecords(
        first, [&](CPlvDataBlock& block) { FuzzCheck(back.sheet._Serialize(block, nullptr)); }, &mapper);
    FuzzCheck(Written(back.sheet, mapper) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRecords(data, size);
    CPlvIdentityShapeMapper mapper;
    CheckXmlRewrite<LoneSheet, CPlvXMLBlock>(
        data, size,
        [&](LoneSheet& read, CPlvXMLBlock& block) {
            block.SetShapeMapperCtx(&mapper);
            read.sheet._SerializeMapHeadPLVX(block);
        },
        [](LoneSheet& read) {
            const uint32_t zoom = read.sheet._GetViewZoomRatio();
            FuzzCheck(zoom >= 10 && zoom <= 500);
        });
    return 0;
}
