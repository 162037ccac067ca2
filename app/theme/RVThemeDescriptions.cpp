/*
 * Turns a folder of XML descriptions into theme items. load has the engine expand the path, goes
 * through the folder's XML files and passes each to read, which lets the engine parse it, checks
 * what came back and picks the preview file. Engine calls fill a record whose texts must be given
 * back, so the texts are taken into QStrings first and released right after. A description that
 * fails a check is skipped and the others still load.
 */
#include "app/theme/RVThemeDescriptions.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStringList>
#include <algorithm>

#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"

namespace {

QString Taken(const PLVTEXTHANDLE& text)
{
    return PlvPlatformString(text.text, text.length);
}

bool HasXmlExtension(const QFileInfo& file)
{
    return file.suffix().compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0;
}

// The three texts of a description as the engine read them; none when it could not.
struct Description {
    uint64_t id = 0;
    QString keyword;
    QString filePath;
    QString previewPath;
};

std::optional<Description> ReadDescription(const QString& file)
{
    // The record keeps a pointer into this string, so it has to live until both engine calls are
    // done.
    const std::wstring path = PlvEnginePath(file);
    PLVTHEMEDESCRIPTION record{path.c_str(), 0, {nullptr, 0, 0}, {nullptr, 0, 0}, {nullptr, 0, 0}};
    const bool read = PlvSucceeded(PortalManager::onFastCall(PLVFAST_READ_THEME, 0, 0, &record));
    Description description{record.id, Taken(record.keyword), Taken(record.filePath), Taken(record.previewPath)};
    // Every text the engine handed out goes back, whether the read succeeded or not.
    PortalManager::onFastCall(PLVFAST_RELEASE_THEME, 0, 0, &record);
    if (!read)
        return std::nullopt;
    return description;
}

// The reader's list is rebuilt from its plugins on every call, and a folder asks once per
// theme, so the names are taken once; the plugins do not change while the application runs.
const QStringList& ReadableTypes()
{
    static const QStringList names = [] {
        QStringList list;
        for (const QByteArray& readable : QImageReader::supportedMimeTypes())
            list.append(QString::fromLatin1(readable));
        return list;
    }();
    return names;
}

}  // namespace

std::vector<RVThemeItem> RVThemeDescriptions::load(const QString& enginePath, bool highResolution)
{
    std::vector<RVThemeItem> themes;
    const std::optional<QString> expanded = expandedPath(enginePath);
    if (!expanded || expanded->isEmpty())
        return themes;
    const QFileInfo named(*expanded);
    // A path that ends in .xml stands for the folder it lies in, so naming Default.xml goes
    // through the other XML files beside it as well. The suffix alone decides, whether or not that
    // file exists.
    const QDir folder = HasXmlExtension(named) ? named.dir() : QDir(*expanded);
    if (!folder.exists())
        return themes;
    // Subfolders are not entered, and the name order fixes the order of the previews.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!HasXmlExtension(entry))
            continue;
        if (std::optional<RVThemeItem> theme = read(entry.absoluteFilePath(), highResolution))
            themes.push_back(std::move(*theme));
    }
    return themes;
}

std::optional<QString> RVThemeDescriptions::expandedPath(const QString& enginePath)
{
    const std::wstring path = PlvEngineString(enginePath);
    PLVTEXTHANDLE record{nullptr, 0, 0};
    const int64_t result =
        PortalManager::onFastCall(PLVFAST_EXPAND_PATH, 0, reinterpret_cast<uint64_t>(path.c_str()), &record);
    const QString expanded = Taken(record);
    PortalManager::onFastCall(PLVFAST_RELEASE_STRING, 0, static_cast<uint64_t>(record.handle), nullptr);
    // A null text means failure, while an empty one is returned as it is; load treats both as
    // nothing to read. The pointer is just compared here, as its text has already been released.
    if (PlvFailed(result) || record.text == nullptr)
        return std::nullopt;
    return expanded;
}

std::optional<RVThemeItem> RVThemeDescriptions::read(const QString& file, bool highResolution)
{
    const std::optional<Description> description = ReadDescription(file);
    if (!description || description->keyword.isEmpty() || description->filePath.isEmpty() ||
        description->previewPath.isEmpty())
        return std::nullopt;
    if (!QFileInfo(description->filePath).isFile() || !isPicture(description->previewPath))
        return std::nullopt;
    return RVThemeItem(description->id, previewFor(description->previewPath, highResolution), description->keyword,
                       description->filePath);
}

bool RVThemeDescriptions::isPicture(const QString& file)
{
    // MatchExtension goes by the name and does not open the file. An unknown extension yields the
    // default type, which is turned down here.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return false;
    const QStringList& readable = ReadableTypes();
    // inherits is true for the same type and for one derived from a readable type.
    return std::any_of(readable.begin(), readable.end(), [&type](const QString& name) { return type.inherits(name); });
}

QString RVThemeDescriptions::previewFor(const QString& preview, bool highResolution)
{
    if (!highResolution)
        return preview;
    const QFileInfo named(preview);
    const QString doubled = named.dir().filePath(named.completeBaseName() + QStringLiteral("@2x.") + named.suffix());
    return QFileInfo::exists(doubled) ? doubled : preview;
}
