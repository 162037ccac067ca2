// Feeds arbitrary bytes to a book's print settings: as record 32 and as document text
// holding "cp:printInfo". What the settings accept writes back to bytes (or an element)
// that read back into fresh settings to the same writing; the text's values stay within
// the element's limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/book/CPlvBookPrintInfo.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "tests/support/XmlTestDoc.h"

namespace {

Bytes Written(CPlvBookPrintInfo& info)
{
    return WrittenBlock([&](CKwzDataBlock& block) { FuzzCheck(info._Serialize(block)); });
}

void CheckRecords(const uint8_t* data, size_t size)
{
    CPlvBookPrintInfo read;
    if (!ReadRecordInputAccepted(data, size, [&](CKwzDataBlock& block) { return read._Serialize(block); }))
        return;
    const Bytes first = Written(read);
    BlockReader reader(first);
    CPlvBookPrintInfo back;
    FuzzCheck(back._Serialize(*reader));
    FuzzCheck(Written(back) == first);
}

std::string WrittenXml(CPlvBookPrintInfo& info)
{
    XmlTestDoc out;
    info._SerializePLVX(out.block);
    return out.Out();
}

std::string ReadBack(const std::string& text)
{
    XmlTestDoc in(text.c_str());
    CPlvBookPrintInfo back;
    back._SerializePLVX(in.block);
    return WrittenXml(back);
}

void CheckText(const uint8_t* data, size_t size)
{
    XmlTestDoc in(std::string(reinterpret_cast<const char*>(data), size).c_str());
    if (!in.root)
        return;
    CPlvBookPrintInfo read;
    read._SerializePLVX(in.block);
    FuzzCheck(read.m_pagesAcross >= 1 && read.m_pagesAcross <= 10);
    FuzzCheck(read.m_pagesDown >= 1 && read.m_pagesDown <= 10);
    FuzzCheck(read.m_zoom >= 1000 && read.m_zoom <= 10000);
    const std::string first = ReadBack(WrittenXml(read));
    FuzzCheck(ReadBack(first) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRecords(data, size);
    CheckText(data, size);
    return 0;
}
