// Feeds arbitrary bytes to a sheet's stored forms: as record 17 with record 30 and the
// sign catalogue's and saved queries' records after it, and as document text holding
// "mapHead" with the catalogue's and queries' elements. What a sheet accepts writes back
// to bytes (or an element) that read back into another sheet to the same writing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/book/CPlvSheet.h"
#include "engine/files/CPlvIdentityShapeMapper.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/RecordFuzzInput.h"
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

std::string WrittenXml(CPlvSheet& sheet, IKwzShapeMapperCtx& mapper)
{
    PlvXmlDoc out;
    out.block.SetShapeMapperCtx(&mapper);
    sheet._SerializeMapHeadPLVX(out.block);
    return out.Out();
}

std::string ReadBack(const std::string& text, IKwzShapeMapperCtx& mapper)
{
    PlvXmlDoc in(text.c_str());
    in.block.SetShapeMapperCtx(&mapper);
    LoneSheet back;
    back.sheet._SerializeMapHeadPLVX(in.block);
    return WrittenXml(back.sheet, mapper);
}

void CheckText(const uint8_t* data, size_t size)
{
    PlvXmlDoc in(std::string(reinterpret_cast<const char*>(data), size).c_str());
    if (!in.root)
        return;
    CPlvIdentityShapeMapper mapper;
    in.block.SetShapeMapperCtx(&mapper);
    LoneSheet read;
    read.sheet._SerializeMapHeadPLVX(in.block);
    const uint32_t zoom = read.sheet._GetViewZoomRatio();
    FuzzCheck(zoom >= 10 && zoom <= 500);
    // The parser may drop a text of white space alone, so the element is compared from
    // its second writing on.
    const std::string first = ReadBack(WrittenXml(read.sheet, mapper), mapper);
    FuzzCheck(ReadBack(first, mapper) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRecords(data, size);
    CheckText(data, size);
    return 0;
}
