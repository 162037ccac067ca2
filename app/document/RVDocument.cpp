/*
 * Ties one engine book to its file, its sheet records and its window. To open a book, a dataset is
 * filled and sent through PortalManager, and TakeBook reads the book id and the sheets back out of
 * that same dataset. The sheet operations ask the engine first and alter m_sheets only after it
 * agreed, so both keep the same order. A save runs from saveUrl through the lock check to the
 * engine's native writer or to a temporary file that is renamed. A nonzero m_bookID means this
 * object owns the book and closes it in close().
 */
#include "app/document/RVDocument.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/alerts/RVBusyWindow.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/NotifyServices.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/core/PlvEngineErrorText.h"
#include "app/document/RVSheet.h"
#include "app/prefs/RVRecentFiles.h"
#include "engine/shell/host/PlvFastCall.h"
#include "foundation/KwzFileMode.h"
#include "frame/RVFrameController.h"
#include "params/PlvHostIds.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

constexpr uint64_t kOpenDatasetID = 0x2003;

// Why a file could not be read, as far as the file system tells.
QString ReadReason(const QFileInfo& file)
{
    // The order matters: a missing file is not readable either, so existence is tested first to
    // give the more exact reason. An empty answer lets OpenBook go on.
    if (!file.exists())
        return QObject::tr("The file does not exist.");
    if (file.isDir())
        return QObject::tr("It is a folder, not a map.");
    if (!file.isReadable())
        return QObject::tr("You do not have permission to read it.");
    return QString();
}

// Looks at the target's folder, not the target: for "/maps/plan.qdm" that is "/maps". Empty when
// the folder exists and can be written, so the file system gives no reason here.
QString WriteReason(const QFileInfo& target)
{
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QObject::tr("The folder does not exist.");
    if (!folder.isWritable())
        return QObject::tr("You do not have permission to write in its folder.");
    return QString();
}

constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// A file no one may write is one its owner keeps as it is, whoever asks (an administrator
// too, whom the system would let write it).
bool IsLockedFile(const QFileInfo& file)
{
    // A file that does not exist is not locked, so a save to a new name passes. Mode 0444 is
    // locked even where isWritable() answers true, as no write bit is left.
    return file.exists() && (!file.isWritable() || (file.permissions() & kAnyWrite) == 0);
}

// Compares filter names, which are in capitals and matched exactly, not file extensions;
// isForeignFile does the same job for extensions and lowers their case first.
bool IsNativeFilter(const QString& filter)
{
    return filter == QLatin1String("QDM") || filter == QLatin1String("QDMT");
}

}  // namespace

RVDocument::~RVDocument()
{
    // Does nothing after an explicit close(). Otherwise the closing signals go out from here,
    // while the members still exist; a slot of closed() must not keep the pointer it is given.
    close();
}

std::unique_ptr<RVDocument> RVDocument::openNewDocument_(const QString& themePath, int untitledNumber, QString& error)
{
    std::unique_ptr<RVDocument> document(new RVDocument);
    document->m_untitledNumber = untitledNumber;
    MindDataset dataset;
    dataset.setString(QStringLiteral("ThemePath"), themePath);
    PlvEngineErrorText::clear();
    // The dataset carries the request in and the answer out, so TakeBook may read it only after
    // the call succeeded. On failure the half-made document is destroyed on return.
    if (PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_NEW_BOOK, dataset)) || !document->TakeBook(dataset)) {
        error =
            PlvEngineErrorText::reason(themePath.isEmpty() ? QObject::tr("Default template") : themePath, QString());
        return nullptr;
    }
    return document;
}

std::unique_ptr<RVDocument> RVDocument::createDocumentWithThemePath(const QString& themePath, QString& error)
{
    return openNewDocument_(themePath, 1, error);
}

std::unique_ptr<RVDocument> RVDocument::readFromURL(const QString& path, QString& error)
{
    std::unique_ptr<RVDocument> document = OpenBook(path, error);
    // Setting the path is what makes this a saved document: isNewDocument() tests nothing but
    // m_fileURL. The absolute form is kept because saveUrl compares it with an absolute target.
    if (document != nullptr)
        document->m_fileURL = QFileInfo(path).absoluteFilePath();
    return document;
}

std::unique_ptr<RVDocument> RVDocument::import(const QString& path, int untitledNumber, QString& error)
{
    std::unique_ptr<RVDocument> document = OpenBook(path, error);
    if (document == nullptr)
        return nullptr;
    // m_fileURL stays empty, so the document counts as new although it was read from a file.
    document->m_untitledNumber = untitledNumber;
    document->m_changed = true;
    return document;
}

std::unique_ptr<RVDocument> RVDocument::untitledCopy(const QString& path, const QString& title, QString& error)
{
    std::unique_ptr<RVDocument> document = OpenBook(path, error);
    if (document != nullptr)
        document->m_displayName = title;
    return document;
}

std::unique_ptr<RVDocument> RVDocument::recover(const QString& copyPath, const QString& title, QString& error)
{
    std::unique_ptr<RVDocument> document = untitledCopy(copyPath, title, error);
    // Builds on untitledCopy and adds only the changed flag, so isDocumentEdited() answers true
    // even when the engine sees no modification in the book it has just read.
    if (document != nullptr)
        document->m_changed = true;
    return document;
}

bool RVDocument::validateUserInterfaceItem(MenuAction action, QAction* item) const
{
    // Only application-modal windows switch the actions off; a window-modal one leaves them
    // enabled. This test comes first and so also covers MenuAction::Other.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->windowModality() == Qt::ApplicationModal)
        return false;
    if (action == MenuAction::SaveAs)
        return !isNewDocument();
    Config* config = Config::getConfig();
    // The title is refreshed at each validation because the first save turns a new document into a
    // saved one. Without an item, a Config or a text for the key, the action stays enabled and its
    // text is left alone.
    if (action == MenuAction::Save && item != nullptr && config != nullptr) {
        const QString key =
            isNewDocument() ? QStringLiteral("RVMENU_FILE_NEWSAVE") : QStringLiteral("RVMENU_FILE_SAVE");
        if (const std::optional<QString> title = config->stringFromRes(key))
            item->setText(*title);
    }
    return true;
}

bool RVDocument::isForeignFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A name without an extension counts as foreign, and "Plan.QDM" does not, as the suffix is
    // lowered first.
    return suffix != QLatin1String("qdm") && suffix != QLatin1String("qdmt");
}

// The open service picks the filter by the file's extension.
std::unique_ptr<RVDocument> RVDocument::OpenBook(const QString& path, QString& error)
{
    const QFileInfo file(path);
    if (const QString why = ReadReason(file); !why.isEmpty()) {
        error = PlvEngineErrorText::reason(path, why);
        return nullptr;
    }
    // A local object, so the busy window lasts until this method returns, on failure as well as on
    // success.
    const RVBusyWindow busy(file, tr("Opening \"%1\"...").arg(file.fileName()));
    std::unique_ptr<RVDocument> document(new RVDocument);
    MindDataset dataset(kOpenDatasetID);
    dataset.setString(QStringLiteral("OpenBookPath"), file.absoluteFilePath());
    dataset.setBool(QStringLiteral("OpenBookEditHold"), false);
    // Cleared just before the call so that a text left by an earlier call is not taken as the
    // reason for this one. The saving methods do the same.
    PlvEngineErrorText::clear();
    if (PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_OPEN_BOOK, dataset)) || !document->TakeBook(dataset)) {
        error = PlvEngineErrorText::reason(path, QObject::tr("It is not a map this program can open."));
        return nullptr;
    }
    document->m_leftOutFiles = static_cast<uint32_t>(dataset.getUInt(QStringLiteral("OpenBookLeftOutFiles")));
    return document;
}

// Takes the book the dataset names with its sheet records; a book without sheets is
// closed again, as no window could show it.
bool RVDocument::TakeBook(MindDataset& dataset)
{
    m_bookID = static_cast<uint32_t>(dataset.getUInt(QStringLiteral("OpenedBookID")));
    for (std::shared_ptr<RVSheet>& sheet : sheetsOf(dataset))
        m_sheets.push_back(std::move(sheet));
    m_activeSheetID = static_cast<uint32_t>(dataset.getInt(QStringLiteral("SelectedSheetID")));
    // The selected id may match none of the sheets; the first sheet then becomes active, so a book
    // that was taken has an active sheet from the start.
    if (activeSheet() == nullptr && !m_sheets.empty())
        m_activeSheetID = m_sheets.front()->identifier();
    if (m_sheets.empty() && m_bookID != 0) {
        MindDataset closing;
        closing.setUInt(QStringLiteral("OpenedBookID"), m_bookID);
        PortalManager::openNotifyPortal(PLVNOTIFY_CLOSE_BOOK, closing);
        // The id is zeroed because the book is closed already: close(), which the destructor runs,
        // would otherwise close it a second time.
        m_bookID = 0;
    }
    return !m_sheets.empty();
}

std::vector<std::shared_ptr<RVSheet>> RVDocument::sheetsOf(const MindDataset& dataset)
{
    const QVariantList ids = dataset.getArray(QStringLiteral("OpenedBookSheetList"));
    const QVariantList titles = dataset.getArray(QStringLiteral("OpenedBookSheetTitles"));
    std::vector<std::shared_ptr<RVSheet>> sheets;
    // Ids and titles are paired by position and the shorter list sets the end: three ids with two
    // titles give two sheets. The records point back to this document without owning it.
    for (qsizetype index = 0; index < ids.size() && index < titles.size(); ++index)
        sheets.push_back(
            std::make_shared<RVSheet>(titles[index].toString(), static_cast<uint32_t>(ids[index].toULongLong()), this));
    return sheets;
}

void RVDocument::makeWindowControllers()
{
    // A printing state left set is reset here and announced. The frame is made once; a later call
    // keeps the existing one.
    setNowPrinting(false);
    if (!m_frame)
        m_frame = std::make_unique<RVFrameController>(this);
}

QString RVDocument::title() const
{
    // Only the last extension is dropped: "plan.v2.qdm" shows as "plan.v2". For a new document
    // m_displayName wins over the number, and the number 1 is not shown.
    if (!isNewDocument())
        return QFileInfo(m_fileURL).completeBaseName();
    if (!m_displayName.isEmpty())
        return m_displayName;
    return m_untitledNumber <= 1 ? tr("Untitled") : tr("Untitled %1").arg(m_untitledNumber);
}

bool RVDocument::isDocumentEdited() const
{
    // A zoom is the view's, not an edit: a save writes it, but it marks nothing changed.
    if (m_changed)
        return true;
    // Asked only while m_changed is false and there is a book. Any answer not above zero counts as
    // unmodified.
    return m_bookID != 0 && PortalManager::onFastCall(PLVFAST_BOOK_MODIFIED, 0, m_bookID, nullptr) > 0;
}

RVSheet* RVDocument::sheetFromID(uint32_t sheetID) const
{
    for (const auto& sheet : m_sheets)
        if (sheet->identifier() == sheetID)
            return sheet.get();
    return nullptr;
}

RVUndoManager* RVDocument::undoManager() const
{
    // The undo manager belongs to the active sheet, so the answer changes with the selection and
    // is null when no sheet matches m_activeSheetID.
    RVSheet* sheet = activeSheet();
    return sheet != nullptr ? sheet->undoManager() : nullptr;
}

int RVDocument::indexFromSheet(const RVSheet* sheet) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].get() == sheet)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<RVSheet> RVDocument::newSheet(const QString& title, const QString& themePath)
{
    // The record holds bare pointers into these two strings, so they must outlive the fast call.
    // An empty theme path goes as a null pointer with length 0.
    const std::wstring wideTitle = title.toStdWString();
    const std::wstring widePath = themePath.toStdWString();
    PLVNEWSHEET record{m_bookID,
                       0,
                       wideTitle.c_str(),
                       static_cast<uint32_t>(wideTitle.size()),
                       themePath.isEmpty() ? nullptr : widePath.c_str(),
                       static_cast<uint32_t>(widePath.size())};
    // sheetID goes in as 0 and is filled by the engine; a 0 left after a successful call is
    // treated as a refusal. The new record goes to the end of m_sheets and the active sheet is not
    // changed.
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_NEW_SHEET, 0, 0, &record)) || record.sheetID == 0)
        return nullptr;
    auto sheet = std::make_shared<RVSheet>(title, record.sheetID, this);
    m_sheets.push_back(sheet);
    return sheet;
}

bool RVDocument::deleteSheet(const RVSheet* sheet)
{
    const int index = indexFromSheet(sheet);
    if (index < 0)
        return false;
    // The record may go with the erase; its id is kept apart.
    const uint32_t deleted = sheet->identifier();
    uint32_t sheetID = deleted;
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_DELETE_SHEET, 0, m_bookID, &sheetID)))
        return false;
    m_sheets.erase(m_sheets.begin() + index);
    // Id 0 stands for no active sheet: activeSheet() and undoManager() answer null until the
    // caller sets another one with setActiveSheetID.
    if (m_activeSheetID == deleted)
        m_activeSheetID = 0;
    return true;
}

std::shared_ptr<RVSheet> RVDocument::copyFromSheet(const RVSheet* sheet, int index)
{
    const RVDocument* source = sheet != nullptr ? sheet->book() : nullptr;
    // The index may equal the number of sheets, which appends the copy; moveSheet refuses that
    // value because a move adds no sheet.
    if (source == nullptr || index < 0 || index > static_cast<int>(m_sheets.size()))
        return nullptr;
    // sheetID names the source sheet going in and the copy coming out. The call is given this
    // book's id as its target, where moveSheet passes 0.
    PLVSHEETMOVE record{source->bookID(), sheet->identifier(), static_cast<uint32_t>(index)};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_MOVE_SHEET, 0, m_bookID, &record)) || record.sheetID == 0)
        return nullptr;
    // The book titles a copy apart from a sheet of the same title, as "Plan (2)".
    MindDataset titled = getNewParam();
    titled.setUInt(QStringLiteral("SheetID"), record.sheetID);
    // When the title cannot be read, the copy shows the source's title; the copy exists in the
    // book by then, so its record is made either way.
    const bool read = PlvSucceeded(PortalManager::openNotifyPortal(PLVNOTIFY_SHEET_TITLE, titled));
    auto copy = std::make_shared<RVSheet>(
        read ? titled.getString(QStringLiteral("GetSheetTitleResult")) : sheet->title(), record.sheetID, this);
    m_sheets.insert(m_sheets.begin() + index, copy);
    return copy;
}

// An index past the sheets is refused here, before the engine is asked.
bool RVDocument::moveSheet(const RVSheet* sheet, int index)
{
    const int from = indexFromSheet(sheet);
    if (from < 0 || index < 0 || index >= static_cast<int>(m_sheets.size()))
        return false;
    PLVSHEETMOVE record{m_bookID, sheet->identifier(), static_cast<uint32_t>(index)};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_MOVE_SHEET, 0, 0, &record)))
        return false;
    // The index is the final position, counted after the removal. With A, B, C, moving A to 2
    // erases it to B, C and inserts it at 2, giving B, C, A. The shared pointer is held here so
    // the record survives the erase.
    std::shared_ptr<RVSheet> moved = m_sheets[static_cast<size_t>(from)];
    m_sheets.erase(m_sheets.begin() + from);
    m_sheets.insert(m_sheets.begin() + index, std::move(moved));
    return true;
}

MindDataset RVDocument::getNewParam()
{
    MindDataset dataset;
    dataset.setUInt(QStringLiteral("OpenedBookID"), m_bookID);
    return dataset;
}

bool RVDocument::saveDocument(QString& error)
{
    // The printing check is made only here; saveDocumentEx and saveDocumentAsEx go straight to
    // saveUrl.
    if (m_nowPrinting)
        return false;
    return saveDocumentEx(error);
}

void RVDocument::setNowPrinting(bool printing)
{
    // exchange stores the new state before the signal goes out, so a slot that asks nowPrinting()
    // gets the new value. Setting the same state again announces nothing.
    if (std::exchange(m_nowPrinting, printing) != printing)
        Q_EMIT nowPrintingChanged(this, printing);
}

bool RVDocument::saveUrl(const QString& path, bool saveAs, QString& error)
{
    QString target = path;
    // Only a Save As completes the name: "plan" becomes "plan.qdm", while "plan.txt" keeps its
    // extension and with it its format.
    if (saveAs && QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".qdm");
    // An unforced save writes nothing when nothing changed: that holds only for the
    // document's own file, and not after a zoom, which the engine does not count as a change.
    const bool forced = saveAs || m_zoomChanged || QFileInfo(target).absoluteFilePath() != m_fileURL;
    CNotificationCenter::Default().Post(QStringLiteral("RemoveTextBoxNotification"));
    if (!saveToURL(target, forced, error)) {
        std::fprintf(stderr, "Save Exception:%s\n", error.toLocal8Bit().constData());
        return false;
    }
    // Reached only after a successful write, so a failed save keeps the path and both flags. They
    // are set before saved() goes out, so its slots see the new path and title.
    m_fileURL = QFileInfo(target).absoluteFilePath();
    m_changed = false;
    m_zoomChanged = false;
    RVRecentFiles::noteRecentFile(m_fileURL);
    Q_EMIT saved(this);
    return true;
}

bool RVDocument::saveRecoveryCopy(const QString& path, QString& error)
{
    PlvEngineErrorText::clear();
    // Goes straight to SaveBook, without the lock check or the temporary file, and touches neither
    // m_fileURL nor the change flags.
    if (PlvFailed(SaveBook(path, true, true))) {
        error = PlvEngineErrorText::reason(path, WriteReason(QFileInfo(path)));
        return false;
    }
    return true;
}

bool RVDocument::saveToURL(const QString& path, bool forced, QString& error)
{
    // Tested before any writing because the target is replaced, not written into: a rename needs
    // write permission on the folder only, so the file's own mode would not stop it.
    if (IsLockedFile(QFileInfo(path))) {
        error = PlvEngineErrorText::reason(path, tr("The file is read-only."));
        return false;
    }
    return writeSafelyToURL(path, forced, error);
}

// The native writer replaces the target with a whole new file itself; any other format
// is written beside the target under a temporary name that replaces it only when whole.
bool RVDocument::writeSafelyToURL(const QString& path, bool forced, QString& error)
{
    if (!IsNativeFilter(NotifyServices::filterForSave(path)))
        return WriteThroughTemporary(path, forced, error);
    PlvEngineErrorText::clear();
    if (PlvFailed(SaveBook(path, forced))) {
        error = PlvEngineErrorText::reason(path, WriteReason(QFileInfo(path)));
        return false;
    }
    return true;
}

bool RVDocument::WriteThroughTemporary(const QString& path, bool forced, QString& error)
{
    const QFileInfo target(path);
    // The name lies in the target's folder, so the later rename stays within one file system, and
    // it keeps the extension: "/maps/plan.txt" gives "/maps/.plan-XXXXXX.txt" with the X's
    // replaced. A failed return below removes the file through its destructor.
    QTemporaryFile reserved(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                            QStringLiteral("-XXXXXX.") + target.suffix());
    if (!reserved.open()) {
        error = PlvEngineErrorText::reason(path, WriteReason(target));
        return false;
    }
    // Closes the handle but leaves the file, whose name is now reserved for the engine to write
    // to.
    reserved.close();
    PlvEngineErrorText::clear();
    if (PlvFailed(SaveBook(reserved.fileName(), forced))) {
        error = PlvEngineErrorText::reason(path, WriteReason(target));
        return false;
    }
    // The temporary file is the user's alone while it is written; it takes the target's
    // mode and owner (a new map's mode when there is none) before it takes its place.
    if (!KwzTakeFileModeAt(PlvEnginePath(reserved.fileName()).c_str(),
                           PlvEnginePath(target.absoluteFilePath()).c_str())) {
        error = PlvEngineErrorText::reason(path, WriteReason(target));
        return false;
    }
    std::error_code failed;
    // The target is untouched up to this step. The error_code form reports a failure without
    // throwing, and its message becomes the reason.
    std::filesystem::rename(reserved.fileName().toStdString(), target.absoluteFilePath().toStdString(), failed);
    if (failed) {
        error = PlvEngineErrorText::reason(path, QString::fromStdString(failed.message()));
        return false;
    }
    // The temporary name is gone after the rename, so the destructor has nothing left to remove.
    reserved.setAutoRemove(false);
    return true;
}

int64_t RVDocument::SaveBook(const QString& path, bool forced, bool copy)
{
    MindDataset dataset;
    dataset.setUInt(QStringLiteral("OpenedBookID"), m_bookID);
    dataset.setString(QStringLiteral("DocumentBookPath"), path);
    dataset.setBool(QStringLiteral("DocumentForceSave"), forced);
    dataset.setBool(QStringLiteral("DocumentCopySave"), copy);
    return PortalManager::openNotifyPortal(PLVNOTIFY_SAVE_BOOK, dataset);
}

bool RVDocument::revertToContentsOfURL(QString& error)
{
    if (isNewDocument()) {
        error = tr("The map has never been saved.");
        return false;
    }
    // The file is read in full into a second document first; nothing of this one changes until
    // that has succeeded.
    std::unique_ptr<RVDocument> read = OpenBook(m_fileURL, error);
    if (read == nullptr)
        return false;
    const uint32_t oldBook = m_bookID;
    // The new book changes owner: with its id at 0, the document read no longer closes the book
    // when it is destroyed at the end of this method.
    m_bookID = std::exchange(read->m_bookID, 0);
    m_sheets = std::move(read->m_sheets);
    read->m_sheets.clear();
    // The records were made with the other document as their book, which is about to be destroyed,
    // so each is pointed at this one.
    for (const auto& sheet : m_sheets)
        sheet->setBook(this);
    m_activeSheetID = read->m_activeSheetID;
    m_changed = false;
    // The old book's views go with the window's old tabs, before the book itself.
    Q_EMIT sheetsChanged();
    MindDataset closing;
    closing.setUInt(QStringLiteral("OpenedBookID"), oldBook);
    PortalManager::openNotifyPortal(PLVNOTIFY_CLOSE_BOOK, closing);
    return true;
}

QString RVDocument::relativePathToAbsPath(const QString& path) const
{
    if (!path.startsWith(QLatin1Char('.')) || isNewDocument())
        return path;
    QString relative = path;
    // With the document "/maps/a/plan.qdm", the path "..\pics\x.png" becomes "../pics/x.png" and
    // then "/maps/pics/x.png". Only paths that begin with "." have their backslashes turned.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(m_fileURL).absoluteDir().absoluteFilePath(relative));
}

bool RVDocument::isLockDocument() const
{
    // Asks the file system at each call, so a change of mode made outside the program is seen.
    return !isNewDocument() && IsLockedFile(QFileInfo(m_fileURL));
}

bool RVDocument::lockDocument()
{
    if (isNewDocument())
        return false;
    QFile file(m_fileURL);
    // The user's own write bit stands for the owner's too: both go.
    return file.setPermissions(file.permissions() & ~(kAnyWrite | QFileDevice::WriteUser));
}

void RVDocument::close()
{
    if (m_closed)
        return;
    // Set before the signals so that a slot calling close() again returns at once. The order is
    // closing(), then the book, then closed(): the window's views must be gone before the book
    // they show.
    m_closed = true;
    Q_EMIT closing();
    if (m_bookID != 0) {
        MindDataset dataset;
        dataset.setUInt(QStringLiteral("OpenedBookID"), m_bookID);
        PortalManager::openNotifyPortal(PLVNOTIFY_CLOSE_BOOK, dataset);
    }
    Q_EMIT closed(this);
}
