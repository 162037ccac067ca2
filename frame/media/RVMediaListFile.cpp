/*
 * Reads and writes property-list arrays, with strict rules for the user's own lists and lenient
 * ones for shipped lists. Loading checks the file's kind and size, then has parse accept or reject
 * the content as a whole; a rejected file is moved aside before the alert. Writing goes through a
 * temporary file, and one flag shared by all lists limits the failure alert.
 */
#include "frame/media/RVMediaListFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/alerts/RVAlert.h"
#include "app/core/Config.h"
#include "platform/ui/CPropertyList.h"

namespace {

const QString kUnreadable = QStringLiteral("RVALERT_MEDIA_LIST_UNREADABLE");
const QString kSaveFailed = QStringLiteral("RVALERT_FILE_SAVE_FAILED");
// Media lists are small; a larger file is no list of ours.
constexpr qint64 kMaxListBytes = qint64(16) << 20;
// The shipped lists are short; a larger file is none of ours.
constexpr qint64 kMaxShippedBytes = qint64(1) << 20;

bool& WriteFailureReported()
{
    static bool reported = false;
    return reported;
}

}  // namespace

RVMediaListFile::Loaded RVMediaListFile::load() const
{
    const QFileInfo info(m_path);
    // A link whose target is missing does not "exist" to Qt, so it is tested separately and
    // treated as unreadable, not as an absent list.
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(m_path);
    std::optional<QVariantList> entries;
    if (info.isFile() && info.size() <= kMaxListBytes && file.open(QIODevice::ReadOnly))
        entries = parse(file.readAll(), m_entries);
    if (entries)
        return {*entries, false};
    MoveAside();
    const QString message = RVLocalResString(QStringLiteral("RVALERT_MESSAGE_MEDIA_LIST_UNREADABLE")).arg(m_path);
    RVAlert::runModal(kUnreadable, message);
    return {{}, true};
}

void RVMediaListFile::MoveAside() const
{
    const QString aside = m_path + QStringLiteral(".unreadable");
    // QFile::rename does not replace an existing file, so an older copy has to be removed first.
    QFile::remove(aside);
    QFile::rename(m_path, aside);
}

bool RVMediaListFile::write(const QVariantList& entries)
{
    QSaveFile file(m_path);
    const QByteArray bytes = CPropertyList::write(entries);
    // Empty output counts as a failure and never replaces the file. The old content stays until
    // commit succeeds.
    const bool written =
        !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    // After the first report, later failures return false without an alert, even for another list.
    if (written || WriteFailureReported())
        return written;
    WriteFailureReported() = true;
    const QString message = RVLocalResString(QStringLiteral("RVALERT_MESSAGE_FILE_SAVE_FAILED")).arg(m_path);
    RVAlert::runModal(kSaveFailed, message, file.errorString());
    return false;
}

std::optional<QVariantList> RVMediaListFile::parse(const QByteArray& bytes, Entries kind)
{
    const std::optional<QVariant> root = CPropertyList::read(bytes);
    if (!root || root->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList entries = root->toList();
    const int wanted = kind == Entries::Texts ? QMetaType::QString : QMetaType::QVariantMap;
    // One entry of the wrong type rejects the whole array, while an empty array is valid.
    for (const QVariant& entry : entries)
        if (entry.typeId() != wanted)
            return std::nullopt;
    return entries;
}

QVariantList RVMediaListFile::shippedList(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).size() > kMaxShippedBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QVariant> root = CPropertyList::read(file.readAll());
    return root && root->typeId() == QMetaType::QVariantList ? root->toList() : QVariantList();
}

QStringList RVMediaListFile::shippedTexts(const QString& path)
{
    QStringList texts;
    // Unlike parse, this skips entries of other types and keeps the rest.
    for (const QVariant& text : shippedList(path))
        if (text.typeId() == QMetaType::QString)
            texts.append(text.toString());
    return texts;
}

void RVMediaListFile::resetReports()
{
    WriteFailureReported() = false;
}
