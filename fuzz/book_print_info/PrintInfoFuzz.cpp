// Feeds arbitrary bytes to a book's print settings: as record 32 and as document text
// holding "cp:printInfo". What the settings accept writes back to bytes (or an element)
// that read back into fresh settings to the same writing; the text's values stay within
// the element's limits.
#include <cstddef>
#include <cstdint>

#include "engine/book/CPlvBookPrintInfo.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/XmlRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRecordRewrite<CPlvBookPrintInfo>(
        data, size, [](CPlvBookPrintInfo& info, CKwzDataBlock& block) { return info._Serialize(block); });
    CheckXmlRewrite<CPlvBookPrintInfo>(
        data, size, [](CPlvBookPrintInfo& info, CKwzXMLBlock& block) { info._SerializePLVX(block); },
        [](const CPlvBookPrintInfo& read) {
            FuzzCheck(read.m_pagesAcross >= 1 && read.m_pagesAcross <= 10);
            FuzzCheck(read.m_pagesDown >= 1 && read.m_pagesDown <= 10);
            FuzzCheck(read.m_zoom >= 1000 && read.m_zoom <= 10000);
        });
    return 0;
}
