// Feeds arbitrary bytes to the document properties as the property-set stream of a
// compound-storage book. What the stream gives is written back as a stream that reads
// into fresh properties equal to those written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "engine/book/CPlvDocSummaryInfo.h"
#include "fuzz/support/FuzzCheck.h"
#include "storage/CKwzMemFile.h"
#include "storage/CKwzPropertySet.h"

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
    return 0;
}
