// Feeds arbitrary document text to the reader of "m:content" (the document element).
// Whatever was read must write an element that reads back to the same item.
#include <cstdint>

#include "fuzz/support/BinDataFuzz.h"
#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "storage/stream/KwzThrowMode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlvXmlFuzzDoc input(data, size);
    if (!input.Ok())
        return 0;
    const bool previous = KwzSetThrowMode(true);
    CPlvBinDataItem item;
    item._SerializePLVX(input.block);

    PlvXmlFuzzDoc output;
    item._SerializePLVX(output.block);
    CKwzComPtr<IKWZXMLElement> written(CKwzXMLBlock::_FindChildElement(output.root, L"m:content"));
    BinDataCheck(written != nullptr);
    output.block.SetAccessMode(1);
    output.block._SetParentElement(written);
    CPlvBinDataItem again;
    again._SerializePLVX(output.block);
    BinDataCheck(SameStoredFields(item, again, false));
    KwzSetThrowMode(previous);
    return 0;
}
