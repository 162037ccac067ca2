// Feeds arbitrary bytes to the reader of the application's string tables. What it read,
// written back and read again, gives the same pairs; and a well-formed line after the
// input is read whatever the input was, unless an open comment takes it.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/ui/CStringsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CStringsFile::Table table = CStringsFile::read(bytes);
    if (CStringsFile::read(CStringsFile::write(table)) != table)
        std::abort();
    if (!bytes.contains("/*")) {
        const CStringsFile::Table tailed = CStringsFile::read(bytes + "\n\"fuzz tail\" = \"read\";\n");
        const auto found = tailed.find(QStringLiteral("fuzz tail"));
        if (found == tailed.end() || found->second != QStringLiteral("read"))
            std::abort();
    }
    return 0;
}
