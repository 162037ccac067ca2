/*
 * Connects the engine to the Qt clipboard through one process-wide state. A signal handler counts
 * changes, and ownChangeCount holds the count at the last write, clear or acknowledgement, so a
 * higher changeCount means that something may be new. The mark then separates a late signal of
 * this process's own write from foreign content. Reads are cached per change count, with the
 * picture kept as a file. Changes are counted only after start(), and pictures can be handed out
 * only once a temporary folder is set.
 */
#include "app/host/HostClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>
#include <QSaveFile>

#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/host/RVPasteboardImporter.h"

struct HostClipboard::State {
    // The clipboard's changes counted from its signal, and the count the engine's last
    // write or acknowledgement saw.
    int64_t changeCount = 0;
    int64_t ownChangeCount = 0;
    // The receiver of the signal connection, owned by the application object. The QPointer becomes
    // null when that object is destroyed, so a later start() can connect again.
    QPointer<QObject> watcher;
    // The mark of this process's last write.
    QByteArray lastMark;
    // Raised for each marked write, so two copies by one process differ, such as "4711:1" and
    // "4711:2".
    uint64_t sequence = 0;
    // What getClipBoard read at cachedCount.
    int64_t cachedCount = -1;
    QString cachedText;
    QString cachedPath;
    std::wstring textBuffer;
    std::wstring pathBuffer;
    QString temporaryFolder;
};

namespace {

constexpr const char* kPictureFolder = "PasteboardImages";

QClipboard* Clipboard()
{
    return QGuiApplication::clipboard();
}

// The engine's copy of a picture: its own file, read under the pasteboard's limits.
QImage ReadPicture(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    const std::optional<QImage> image = RVPasteboardImporter::decodeLimited(file.readAll());
    return image ? *image : QImage();
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

}  // namespace

HostClipboard::State& HostClipboard::Shared()
{
    static State state;
    return state;
}

void HostClipboard::start()
{
    State& state = Shared();
    state.ownChangeCount = 0;
    // A second connection would count each change twice, so a living watcher ends the call here.
    if (state.watcher)
        return;
    state.watcher = new QObject(QCoreApplication::instance());
    QObject::connect(Clipboard(), &QClipboard::dataChanged, state.watcher, [] { ++Shared().changeCount; });
}

void HostClipboard::setTemporaryFolder(const QString& folder)
{
    Shared().temporaryFolder = folder;
}

bool HostClipboard::getClipBoard(const wchar_t** text, const wchar_t** picturePath)
{
    State& state = Shared();
    // The cache also falls when its picture file has been deleted, even without a clipboard
    // change. The initial cachedCount of -1 matches no real count, so the first call reads the
    // clipboard.
    const bool cacheStands =
        state.cachedCount == state.changeCount && (state.cachedPath.isEmpty() || QFile::exists(state.cachedPath));
    if (!cacheStands) {
        state.cachedText = RVPasteboardImporter::string().value_or(QString());
        // WritePicture still needs the old cachedPath to delete that file, so the path is
        // overwritten only with its result.
        state.cachedPath = WritePicture(state);
        state.cachedCount = state.changeCount;
    }
    state.textBuffer = PlvEngineString(state.cachedText);
    state.pathBuffer = PlvEnginePath(state.cachedPath);
    if (text != nullptr)
        *text = state.cachedText.isEmpty() ? nullptr : state.textBuffer.c_str();
    if (picturePath != nullptr)
        *picturePath = state.cachedPath.isEmpty() ? nullptr : state.pathBuffer.c_str();
    return !state.cachedText.isEmpty() || !state.cachedPath.isEmpty();
}

// Writes the clipboard's picture as a new PNG file that replaces the one written before;
// the path, or empty without a picture or when the file is not written whole.
QString HostClipboard::WritePicture(State& state)
{
    // The old file goes first, even when the clipboard no longer holds a picture.
    if (!state.cachedPath.isEmpty())
        QFile::remove(state.cachedPath);
    const std::optional<QImage> picture = RVPasteboardImporter::image();
    if (!picture || state.temporaryFolder.isEmpty())
        return QString();
    const QString folder = QDir(state.temporaryFolder).filePath(QString::fromLatin1(kPictureFolder));
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(FrameGuidUtil::uuid() + QStringLiteral(".png"));
    // QSaveFile puts the file under its final name only at commit(), so a failed encoding leaves
    // no partial picture at the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture->save(&file, "PNG") || !file.commit())
        return QString();
    return path;
}

bool HostClipboard::setClipBoard(const wchar_t* text, const wchar_t* picturePath)
{
    State& state = Shared();
    const QString copied = text != nullptr ? QString::fromWCharArray(text) : QString();
    const QImage picture = ReadPicture(picturePath != nullptr ? QString::fromWCharArray(picturePath) : QString());
    const bool hasText = !copied.trimmed().isEmpty();
    const QByteArray png = picture.isNull() ? QByteArray() : PngBytes(picture);
    if (!hasText && png.isEmpty()) {
        Clipboard()->clear(QClipboard::Clipboard);
        // A cleared clipboard carries no mark. If the signal for the clear arrives late, the
        // status check finds neither text nor picture and still answers 0.
        state.lastMark.clear();
        state.ownChangeCount = state.changeCount;
        return true;
    }
    auto* contents = new QMimeData;
    if (hasText)
        contents->setText(copied);
    if (!png.isEmpty())
        contents->setData(QStringLiteral("image/png"), png);
    state.lastMark =
        QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(++state.sequence);
    contents->setData(QString::fromLatin1(kMarkFormat), state.lastMark);
    // The clipboard takes ownership of contents. A change signal sent during this call is included
    // in the count taken next; one that arrives later is recognized by the mark.
    Clipboard()->setMimeData(contents, QClipboard::Clipboard);
    state.ownChangeCount = state.changeCount;
    return true;
}

bool HostClipboard::CarriesOwnMark()
{
    const QMimeData* contents = Clipboard()->mimeData(QClipboard::Clipboard);
    const QByteArray& mark = Shared().lastMark;
    // data() gives an empty array for a missing format, so without the isEmpty() test foreign
    // content would match a mark that was cleared or never set.
    return contents != nullptr && !mark.isEmpty() && contents->data(QString::fromLatin1(kMarkFormat)) == mark;
}

int32_t HostClipboard::getClipBoardStatus()
{
    State& state = Shared();
    if (state.changeCount <= state.ownChangeCount)
        return 0;
    // Foreign content is not acknowledged here, so the answer stays 1 on each query until the
    // engine writes or resets, or the content changes.
    if (!CarriesOwnMark() && (RVPasteboardImporter::string() || RVPasteboardImporter::image()))
        return 1;
    // The process's own copy, or content without text or picture, is acknowledged. With
    // changeCount 5 and ownChangeCount 4, the latter becomes 5 and the next query stops at the
    // first comparison.
    state.ownChangeCount = state.changeCount;
    return 0;
}

void HostClipboard::resetClipBoardStatus()
{
    Shared().ownChangeCount = Shared().changeCount;
}
