/*
 * Exports first settle a path through export_, which loops until the name passes WriteRefusal or
 * the panel is cancelled. They then write under the application's save lock. A picture export
 * takes its format from the extension of the settled path. The engine draws each sheet into a
 * temporary PNG, which is read back as an image and encoded again as the chosen type. Failure
 * reasons travel up in an error string and are reported once, after the lock is released. Import
 * takes no lock: it maps the menu tag to one extension and hands the chosen file to the
 * application site.
 */
#include "frame/window/RVExportActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProgressDialog>
#include <QUuid>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "app/alerts/RVAlert.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/App.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSavePanel.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVTabviewItem.h"
#include "frame/RVWindow.h"
#include "frame/views/BrowserThumbnailLoader.h"
#include "frame/window/RVPictureWriter.h"
#include "frame/window/RVTiffPages.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

// Indexed by the import tag, in the same order as kImportKinds: a new kind goes at the same
// position in both.
const char* const kImportExtensions[] = {"mmap", "xmind", "mm", "txt"};
// What the import chooser calls each of those files.
const char* const kImportKinds[] = {
    QT_TRANSLATE_NOOP("RVExportActions", "MindManager Map"), QT_TRANSLATE_NOOP("RVExportActions", "XMind Map"),
    QT_TRANSLATE_NOOP("RVExportActions", "FreeMind Map"), QT_TRANSLATE_NOOP("RVExportActions", "Text")};
// Checks only that the counts agree; the matching order has to be kept by hand.
static_assert(std::size(kImportKinds) == std::size(kImportExtensions));
// Every name in kImageByTag must also stand here, because imageExtensions looks it up and moves it
// from the index found. The first entry is the default for tags that name no type.
const char* const kImageExtensions[] = {"png", "jpg", "jpeg", "bmp", "gif", "tiff"};
// The picture extension each export item's tag puts first.
const char* const kImageByTag[] = {nullptr, "png", "jpg", "bmp", "gif", "tiff"};

// Holds the application's save lock while an export reads the book and writes its file.
class SaveLockHold {
public:
    // The site is looked up once and kept, so the unlock goes to the same object that was locked.
    SaveLockHold() : m_controller(RVApplicationSite::current())
    {
        if (m_controller != nullptr)
            m_controller->saveLock();
    }
    ~SaveLockHold()
    {
        if (m_controller != nullptr)
            m_controller->saveUnlock();
    }
    // A copy would release the lock a second time.
    SaveLockHold(const SaveLockHold&) = delete;
    SaveLockHold& operator=(const SaveLockHold&) = delete;

private:
    RVApplicationSite* m_controller;
};

// The progress of an export of many sheets in a window-modal dialog. Every value such a
// dialog takes once shown runs a turn of the event loop, and each turn also refreshes the
// window and its side panel, which cost more than a small sheet's picture. So after the
// turn that first paints the dialog, a value is given at most every kTurnMillis: the bar
// still moves smoothly and a click on Cancel is still taken.
class SheetProgress {
public:
    SheetProgress(size_t sheets, QWidget* window)
    {
        // One sheet needs no dialog; m_dialog then stays null and reach always answers true.
        if (sheets <= 1)
            return;
        m_dialog = std::make_unique<QProgressDialog>(QObject::tr("Exporting sheets…"), QObject::tr("Cancel"), 0,
                                                     static_cast<int>(sheets), window);
        m_dialog->setWindowModality(Qt::WindowModal);
        // Without this the dialog would hold back until its default delay suggests a long job.
        m_dialog->setMinimumDuration(0);
    }

    // Shows the sheet about to be drawn; false once the user has cancelled.
    bool reach(size_t sheet)
    {
        if (m_dialog == nullptr)
            return true;
        // Read before setValue, which may itself bring the dialog up. The interval starts only
        // after a call that found the dialog visible, so the turn that first paints it is never
        // skipped. After that, sheets reached 20 and 40 ms after the last turn pass straight
        // through, and one at 60 ms gives its value.
        const bool shown = m_dialog->isVisible();
        if (shown && m_sinceTurn.isValid() && !m_sinceTurn.hasExpired(kTurnMillis))
            return true;
        // The values are zero-based: five sheets give at most 4 of 5, so the dialog never reaches
        // its maximum and resets itself during the loop. It goes away with this object.
        m_dialog->setValue(static_cast<int>(sheet));
        if (shown)
            m_sinceTurn.start();
        // Asked after setValue, since a click on Cancel is taken in the event turn that call runs.
        return !m_dialog->wasCanceled();
    }

private:
    static constexpr qint64 kTurnMillis = 50;

    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceTurn;
};

QWidget* WindowOf(const RVDocument& document)
{
    return document.frameController() != nullptr ? document.frameController()->window() : nullptr;
}

QString Filter(const QStringList& extensions)
{
    // For png and jpg this gives "PNG (*.png);;JPG (*.jpg)", so the extension put first is also
    // the first filter offered.
    QStringList kinds;
    for (const QString& extension : extensions)
        kinds.append(extension.toUpper() + QStringLiteral(" (*.") + extension + QLatin1Char(')'));
    return kinds.join(QStringLiteral(";;"));
}

QString TemporaryFolder()
{
    // Falls back to the system's temporary folder when the site, the application or its
    // configuration is absent.
    RVApplicationSite* controller = RVApplicationSite::current();
    App* app = controller != nullptr ? controller->app() : nullptr;
    return app != nullptr && app->getCfg() != nullptr ? app->getCfg()->tmpFolder() : QDir::tempPath();
}

}  // namespace

QString RVExportActions::importExtension(int64_t tag)
{
    if (tag < 0 || tag >= static_cast<int64_t>(std::size(kImportExtensions)))
        return {};
    return QLatin1String(kImportExtensions[tag]);
}

QStringList RVExportActions::imageExtensions(int64_t tag)
{
    QStringList extensions;
    for (const char* extension : kImageExtensions)
        extensions.append(QLatin1String(extension));
    // Tag 0 is left out because its entry is null. Tag 3 moves bmp from index 3 to the front: bmp,
    // png, jpg, jpeg, gif, tiff.
    if (tag > 0 && tag < static_cast<int64_t>(std::size(kImageByTag)))
        extensions.move(extensions.indexOf(QLatin1String(kImageByTag[tag])), 0);
    return extensions;
}

RVDocument* RVExportActions::importDocument(int64_t tag, QWidget* window)
{
    const QString extension = importExtension(tag);
    RVApplicationSite* controller = RVApplicationSite::current();
    if (extension.isEmpty() || controller == nullptr)
        return nullptr;
    // The index is in range here: importExtension gives an empty string for any other tag, and
    // that has already returned.
    const QString kind = QCoreApplication::translate("RVExportActions", kImportKinds[tag]);
    const QString path = PlvDialogRunner::Current().OpenFileName(
        window, QObject::tr("Import"), kind + QStringLiteral(" (*.") + extension + QLatin1Char(')'));
    if (path.isEmpty())
        return nullptr;
    QString error;
    RVDocument* document = controller->openDocumentURL(path, error);
    if (document == nullptr)
        PlvDialogRunner::Current().ShowError(
            window, QObject::tr("“%1” could not be imported").arg(QFileInfo(path).fileName()), error);
    return document;
}

QString RVExportActions::export_(const RVDocument& document, const QStringList& extensions)
{
    QWidget* window = WindowOf(document);
    const QString filter = Filter(extensions);
    QString suggested =
        QDir(RVSavePanel::startFolder(document)).filePath(document.title() + QLatin1Char('.') + extensions.value(0));
    for (;;) {
        QString path = PlvDialogRunner::Current().SaveFileName(window, QObject::tr("Export"), suggested, filter);
        if (path.isEmpty())
            return {};
        // Case is ignored, so "Map.PNG" stays as it is, while "Map.v2" becomes "Map.v2.png". This
        // comes before the refusal check, which must judge the name really written.
        if (!extensions.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
            path += QLatin1Char('.') + extensions.value(0);
        const QString refusal = WriteRefusal(path);
        if (refusal.isEmpty())
            return path;
        PlvDialogRunner::Current().ShowError(window, QObject::tr("The map cannot be exported under this name"),
                                             refusal);
        // The panel opens again on the refused name, so the user can correct it instead of
        // starting over.
        suggested = path;
    }
}

// An export never changes a file's permissions: a file the user may not write stays.
QString RVExportActions::WriteRefusal(const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QObject::tr("The folder does not exist.");
    if (!folder.isWritable())
        return QObject::tr("You do not have permission to write in its folder.");
    // The file's own mode bits: the current user's answer is yes for the superuser.
    constexpr QFileDevice::Permissions kAnyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Both tests count. Another user's file with mode 0644 has a write bit but fails isWritable; a
    // 0444 file passes isWritable for the superuser but has no write bit.
    if (target.exists() && (!target.isWritable() || (target.permissions() & kAnyWrite) == 0))
        return QObject::tr("The file “%1” is read-only.").arg(target.fileName());
    return {};
}

bool RVExportActions::exportImage(RVDocument& document, int64_t tag)
{
    const QString path = export_(document, imageExtensions(tag));
    if (path.isEmpty())
        return false;
    // The settled name decides, not the tag: a user who came from the PNG item and typed a TIFF
    // name gets all the sheets.
    const bool tiff = RVPictureWriter::typeForExtension(QFileInfo(path).suffix()) == RVPictureWriter::Type::Tiff;
    const std::vector<RVSheetView*> views = SheetViews(document, tiff);
    QString error;
    bool written = false;
    {
        // The inner block ends the hold before ReportFailure, so the modal alert does not run with
        // saving locked.
        const SaveLockHold hold;
        written = views.empty() ? false
                  : tiff        ? WriteTiff(views, path, error)
                                : WriteSingle(*views.front(), path, error);
    }
    // A cancelled TIFF export returns false with the error still empty, and so raises no alert.
    if (!written && !error.isEmpty())
        ReportFailure(error);
    return written;
}

std::vector<RVSheetView*> RVExportActions::SheetViews(const RVDocument& document, bool every)
{
    RVFrameController* frame = document.frameController();
    if (frame == nullptr)
        return {};
    if (!every)
        return frame->activeSheetView() != nullptr ? std::vector<RVSheetView*>{frame->activeSheetView()}
                                                   : std::vector<RVSheetView*>{};
    std::vector<RVSheetView*> views;
    // Tab order becomes the page order of a TIFF; tabs without a sheet view are passed over.
    for (const std::unique_ptr<RVTabviewItem>& item : frame->tabItems())
        if (item->sheetView() != nullptr)
            views.push_back(item->sheetView());
    return views;
}

std::optional<QImage> RVExportActions::sheetPicture(const RVSheetView& view)
{
    // A fresh UUID for each picture keeps exports that share the folder from meeting on one name.
    const QString path =
        QDir(TemporaryFolder()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png"));
    // The target below points into this string's buffer, so it must stay alive and unchanged until
    // the engine call returns.
    const std::wstring wide = path.toStdWString();
    PLVEXPORTSIZE size{kMaxPictureSide, kMaxPictureSide};
    PLVPATH target{wide.c_str(), static_cast<int64_t>(wide.size())};
    const int64_t result =
        PortalManager::onFastCall(PLVFAST_EXPORT_PICTURE, view.windowID(), reinterpret_cast<uint64_t>(&size), &target);
    if (PlvFailed(result)) {
        // A failed call may have left a partial file; removing one that does not exist does no
        // harm.
        QFile::remove(path);
        return std::nullopt;
    }
    BrowserThumbnailLoader::Decoded decoded = BrowserThumbnailLoader::decode(path, kMaxPictureSide);
    // Removed before the null check, so an unreadable picture leaves no temporary file either.
    QFile::remove(path);
    if (decoded.image.isNull())
        return std::nullopt;
    // The image is a member of a local, which a plain return would copy; the move has to be asked
    // for.
    return std::move(decoded.image);
}

// Each sheet's page is written as soon as it is drawn, so one picture is held at most.
bool RVExportActions::WriteTiff(const std::vector<RVSheetView*>& views, const QString& path, QString& error)
{
    RVTiffPages pages(path);
    if (!pages.isOpen()) {
        error = QObject::tr("The file “%1” cannot be made.").arg(QFileInfo(path).fileName());
        return false;
    }
    SheetProgress progress(views.size(), views.front()->window());
    for (size_t i = 0; i < views.size(); ++i) {
        // Cancelling leaves before commit and sets no error, which is how exportImage tells it
        // from a failure.
        if (!progress.reach(i))
            return false;
        // A sheet that cannot be drawn is skipped and the export goes on: three sheets with the
        // second undrawable give two pages. A page that cannot be added ends the export.
        if (const std::optional<QImage> picture = sheetPicture(*views[i]); picture && !pages.addPage(*picture)) {
            error = QObject::tr("The file “%1” cannot be written.").arg(QFileInfo(path).fileName());
            return false;
        }
    }
    // Reached with no pages when none of the sheets could be drawn; only then do the skipped
    // sheets count as a failure.
    if (pages.pageCount() == 0) {
        error = QStringLiteral("Dont Create Image");
        return false;
    }
    return pages.commit(error);
}

bool RVExportActions::WriteSingle(const RVSheetView& view, const QString& path, QString& error)
{
    const std::optional<QImage> picture = sheetPicture(view);
    if (!picture) {
        error = QStringLiteral("Dont Create Image");
        return false;
    }
    return RVPictureWriter::write(*picture, RVPictureWriter::typeForExtension(QFileInfo(path).suffix()), path, error);
}

void RVExportActions::ReportFailure(const QString& reason)
{
    std::fprintf(stderr, "ExportException:%s\n", reason.toLocal8Bit().constData());
    RVAlert::runModalWithError(QObject::tr("The map could not be exported."), reason);
}

bool RVExportActions::exportText(RVDocument& document)
{
    // With txt as the only extension, a name such as "Map.doc" becomes "Map.doc.txt".
    const QString path = export_(document, {QStringLiteral("txt")});
    if (path.isEmpty())
        return false;
    QString error;
    bool written = false;
    {
        const SaveLockHold hold;
        written = document.saveRecoveryCopy(path, error);
    }
    // Nothing can be cancelled once the path is chosen, so every false result here is reported.
    if (!written)
        ReportFailure(error);
    return written;
}
