// Any bytes as one of the user's media list files, read both as a list of dictionaries
// (recent pictures, clip art, backgrounds, shipped icons) and as a list of texts (icon
// candidates): loading the file gives the entries the bytes parse to, or reports it
// unreadable and leaves the bytes untouched beside it under ".unreadable", never
// rewritten; entries written in the list form read back the same.
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "frame/media/RVMediaListFile.h"
#include "fuzz/support/FuzzCheck.h"
#include "platform/ui/CPropertyList.h"

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckLoad(const QString& path, const QByteArray& bytes, RVMediaListFile::Entries kind)
{
    QFile::remove(path + QStringLiteral(".unreadable"));
    QFile file(path);
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();
    const std::optional<QVariantList> parsed = RVMediaListFile::parse(bytes, kind);
    const RVMediaListFile::Loaded loaded = RVMediaListFile(path, kind).load();
    if (parsed) {
        FuzzCheck(!loaded.unreadable && loaded.entries == *parsed && Contents(path) == bytes);
        return;
    }
    FuzzCheck(loaded.unreadable && loaded.entries.isEmpty() && !QFile::exists(path));
    FuzzCheck(Contents(path + QStringLiteral(".unreadable")) == bytes);
}

void CheckRoundTrip(const QByteArray& bytes, RVMediaListFile::Entries kind)
{
    const std::optional<QVariantList> entries = RVMediaListFile::parse(bytes, kind);
    if (!entries)
        return;
    const QByteArray written = CPropertyList::write(*entries);
    FuzzCheck(!written.isEmpty());
    const std::optional<QVariantList> again = RVMediaListFile::parse(written, kind);
    FuzzCheck(again && *again == *entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    FuzzCheck(folder.isValid());
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const RVMediaListFile::Entries kind :
         {RVMediaListFile::Entries::Dictionaries, RVMediaListFile::Entries::Texts}) {
        CheckLoad(folder.filePath(QStringLiteral("list.plist")), bytes, kind);
        CheckRoundTrip(bytes, kind);
    }
    return 0;
}
