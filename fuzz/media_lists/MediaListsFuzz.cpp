// Any bytes as one of the user's media list files: they give entries (an array of
// dictionaries) or nothing, and entries written in the list form read back the same.
#include <cstddef>
#include <cstdint>

#include "frame/media/RVMediaListFile.h"
#include "fuzz/support/FuzzCheck.h"
#include "platform/ui/CPropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariantList> entries = RVMediaListFile::parse(bytes);
    if (!entries)
        return 0;
    const QByteArray written = CPropertyList::write(*entries);
    FuzzCheck(!written.isEmpty());
    const std::optional<QVariantList> again = RVMediaListFile::parse(written);
    FuzzCheck(again && *again == *entries);
    return 0;
}
