// Feeds arbitrary bytes to the document properties as the property-set stream of a
// compound-storage book. What the stream gives is written back as a stream that reads
// into fresh properties equal to those written; read from a book that holds the stream,
// it gives the same properties.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <vector>

#include "engine/book/CPlvDocSummaryInfo.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzScratchFile.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/property/CKwzPropertySet.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/storage/support/CfbTestFile.h"

namespace {

// The stream over its own copy of the bytes, read into a property set.
bool ReadSet(const uint8_t* data, size_t size, CKwzPropertySet& set)
{
    void* copy = std::malloc(size + 1);
    if (copy == nullptr)
        return false;
    if (size != 0)
        std::memcpy(copy, data, size);
    CKwzMemFile memory(copy, static_cast<uint32_t>(size));
    return set.ReadFromStream(memory);
}

std::vector<uint8_t> Written(CKwzPropertySet& set)
{
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_READWRITE);
    FuzzCheck(set.WriteToStream(memory));
    return std::vector<uint8_t>(memory.GetData(), memory.GetData() + memory._GetLength());
}

bool Same(IPlvDocSummaryInfo& a, IPlvDocSummaryInfo& b)
{
    using Text = const wchar_t* (IPlvDocSummaryInfo::*)();
    for (Text text : {&IPlvDocSummaryInfo::GetTitle, &IPlvDocSummaryInfo::GetSubject, &IPlvDocSummaryInfo::GetAuthor,
                      &IPlvDocSummaryInfo::GetEmail, &IPlvDocSummaryInfo::GetCompany, &IPlvDocSummaryInfo::GetCategory,
                      &IPlvDocSummaryInfo::GetKeywords, &IPlvDocSummaryInfo::GetDescription,
                      &IPlvDocSummaryInfo::GetCreatedBy, &IPlvDocSummaryInfo::GetLastModifiedBy,
                      &IPlvDocSummaryInfo::GetHyperlinkBase, &IPlvDocSummaryInfo::GetDocVersion})
        if (std::wcscmp((a.*text)(), (b.*text)()) != 0)
            return false;
    return a.GetCreatedTime() == b.GetCreatedTime() && a.GetModifiedTime() == b.GetModifiedTime() &&
           a.GetPrintedTime() == b.GetPrintedTime() && a.GetRevision() == b.GetRevision();
}

// The bytes as the summary stream of a compound-storage book whose "DocumentCore" record
// is the first bytes: the summary read from the storage is the one its stream's set
// gives, with the writer's version from the record.
void CheckStorage(const uint8_t* data, size_t size)
{
    CKwzPropertySet set;
    ReadSet(data, size, set);
    // A new summary takes the current time as its created time: both start from one.
    const uint64_t created = 1;
    CPlvDocSummaryInfo fromSet;
    fromSet.SetCreatedTime(&created);
    fromSet._TakePropertySet(set, nullptr, false);

    std::vector<uint8_t> record(data, data + std::min(size, CKwzMainStorage::kDocumentCoreSize));
    record.resize(CKwzMainStorage::kDocumentCoreSize);
    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", record);
    cfb.addStream(
        L"\x05"
        L"BookSummaryInformation",
        std::vector<uint8_t>(data, data + size));
    static const FuzzScratchFile file;
    const std::vector<uint8_t> book = cfb.build();
    FuzzCheck(file.Hold(book.data(), book.size()));
    CKwzMainStorage storage;
    FuzzCheck(storage.Open(file.WidePath().c_str(), 0x10, false));
    CPlvDocSummaryInfo fromStorage;
    fromStorage.SetCreatedTime(&created);
    FuzzCheck(fromStorage._ReadPropertySet(&storage, false) && Same(fromStorage, fromSet));
    const uint8_t* version = record.data() + CKwzMainStorage::kVersionOffset;
    wchar_t expected[16] = {};
    std::swprintf(expected, std::size(expected), L"%x.%x.%x.%x", version[3], version[2], version[1], version[0]);
    FuzzCheck(std::wcscmp(fromStorage._GetWriterVersion(), expected) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKwzPropertySet input;
    ReadSet(data, size, input);
    CPlvDocSummaryInfo read;
    read._TakePropertySet(input, nullptr, false);
    CKwzPropertySet out;
    read._BuildPropertySet(out, nullptr, false);
    const std::vector<uint8_t> bytes = Written(out);
    CKwzPropertySet again;
    FuzzCheck(ReadSet(bytes.data(), bytes.size(), again));
    CPlvDocSummaryInfo back;
    back._TakePropertySet(again, nullptr, false);
    FuzzCheck(Same(read, back));
    CheckStorage(data, size);
    return 0;
}
