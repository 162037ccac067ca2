// Feeds arbitrary bytes to the property-list reader. A list that reads, written and read
// again, gives the same tree; and no tree read is nested deeper than the bound.
#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <cstdlib>

#include "platform/ui/CPropertyList.h"

namespace {

int Depth(const QVariant& value)
{
    int deepest = 0;
    if (value.typeId() == QMetaType::QVariantMap)
        for (const QVariant& item : value.toMap())
            deepest = std::max(deepest, Depth(item));
    else if (value.typeId() == QMetaType::QVariantList)
        for (const QVariant& item : value.toList())
            deepest = std::max(deepest, Depth(item));
    else
        return 0;
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QVariant> tree = CPropertyList::read(bytes);
    if (!tree)
        return 0;
    if (Depth(*tree) > CPropertyList::kMaxDepth)
        std::abort();
    const std::optional<QVariant> again = CPropertyList::read(CPropertyList::write(*tree));
    if (!again || *again != *tree)
        std::abort();
    return 0;
}
