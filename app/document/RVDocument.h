// A document: one engine book, its sheets and the map window that shows them. It reads
// and writes its file through the engine and keeps its own change state beside the
// engine's.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class RVFrameController;
class RVSheet;
class RVUndoManager;
class MindDataset;

class RVDocument : public QObject {
    Q_OBJECT
public:
    ~RVDocument() override;

    // A new book from the theme (the default template for an empty path); null with the
    // reason in error when the engine refuses.
    static std::unique_ptr<RVDocument> openNewDocument_(const QString& themePath, int untitledNumber, QString& error);
    static std::unique_ptr<RVDocument> createDocumentWithThemePath(const QString& themePath, QString& error);
    // The book of the file; null with the file's name and the reason in error.
    static std::unique_ptr<RVDocument> readFromURL(const QString& path, QString& error);
    // A file of another program's format (or plain text) read into a new untitled book
    // that counts as changed, so its first save asks for a map file of its own.
    static std::unique_ptr<RVDocument> import(const QString& path, int untitledNumber, QString& error);
    // The file read into a new untitled, unchanged document that shows the title, so its
    // first save asks for a file of its own and the file read is never written.
    static std::unique_ptr<RVDocument> untitledCopy(const QString& path, const QString& title, QString& error);
    // The recovery copy at the path read into a new untitled, changed document that shows
    // the title of the map it was copied from.
    static std::unique_ptr<RVDocument> recover(const QString& copyPath, const QString& title, QString& error);
    // Whether the file is of another format than this program's maps and templates.
    static bool isForeignFile(const QString& path);

    void makeWindowControllers();
    RVFrameController* frameController() const { return m_frame.get(); }

    uint32_t bookID() const { return m_bookID; }
    const QString& fileURL() const { return m_fileURL; }
    // The file name without its extension; "Untitled", "Untitled 2" ... while new.
    QString title() const;
    bool isNewDocument() const { return m_fileURL.isEmpty(); }
    // The pictures and attached files the open could not keep, to be told of.
    uint32_t leftOutFiles() const { return m_leftOutFiles; }
    // The File menu's save actions as the document enables them: none while an
    // application-modal window runs; Save As only once the document has a file; Save
    // always, its title telling a first save apart. Other actions are left enabled.
    enum class MenuAction { Save, SaveAs, Other };
    bool validateUserInterfaceItem(MenuAction action, QAction* item) const;
    // Changed since it was opened or last saved, by the engine's account or its own.
    bool isDocumentEdited() const;
    void updateChangeCount() { m_changed = true; }
    // A sheet view's zoom changed since loading completed or the last save: the engine
    // does not count a zoom as a change, yet the document has it to write.
    bool zoomChanged() const { return m_zoomChanged; }
    void setZoomChanged(bool changed) { m_zoomChanged = changed; }

    const std::vector<std::shared_ptr<RVSheet>>& sheets() const { return m_sheets; }
    RVSheet* sheetFromID(uint32_t sheetID) const;
    RVSheet* activeSheet() const { return sheetFromID(m_activeSheetID); }
    void setActiveSheetID(uint32_t sheetID) { m_activeSheetID = sheetID; }
    RVUndoManager* undoManager() const;
    // The position of the sheet in the book's order; -1 when it is not this document's.
    int indexFromSheet(const RVSheet* sheet) const;
    void setSheets(std::vector<std::shared_ptr<RVSheet>> sheets) { m_sheets = std::move(sheets); }
    // New records of this document for the sheets a sheet list answered: their ids
    // ("OpenedBookSheetList") with their titles ("OpenedBookSheetTitles").
    std::vector<std::shared_ptr<RVSheet>> sheetsOf(const MindDataset& dataset);
    // The sheet operations change the document's records only when the engine did the
    // same to the book; each answers null or false when it refused.
    std::shared_ptr<RVSheet> newSheet(const QString& title, const QString& themePath);
    bool deleteSheet(const RVSheet* sheet);
    // A copy of a sheet of any open document, inserted at the index.
    std::shared_ptr<RVSheet> copyFromSheet(const RVSheet* sheet, int index);
    bool moveSheet(const RVSheet* sheet, int index);
    // The dataset a window fills to create views of this book's sheets.
    MindDataset getNewParam();

    // Save: to the document's own file without forcing (nothing is written when nothing
    // changed), or Save As for a new document. False with the reason in error; false with
    // no reason, writing nothing, while the document prints.
    bool saveDocument(QString& error);
    bool saveDocumentEx(QString& error) { return saveUrl(m_fileURL, false, error); }
    // Always writes, also onto an existing file; a name without an extension gets ".qdm".
    bool saveDocumentAsEx(const QString& path, QString& error) { return saveUrl(path, true, error); }
    bool saveUrl(const QString& path, bool saveAs, QString& error);
    // Writes the book to the path and leaves it changed, bound to its own file.
    bool saveRecoveryCopy(const QString& path, QString& error);
    // Closes the book and the window.
    void close();
    // Reads the document's file into a new book that takes the old one's place, in the
    // window too, and closes the old book; a file that does not read keeps the old book and
    // the document as they were (false with the reason in error).
    bool revertToContentsOfURL(QString& error);

    // A path beginning with "." is taken relative to the document's folder and answered
    // absolute, with slashes; any other path, or any path of an untitled document, as it is.
    QString relativePathToAbsPath(const QString& path) const;
    // A document's file is locked when it may not be written; locking takes the file's
    // write permissions away (false when the file system refused).
    bool isLockDocument() const;
    bool lockDocument();

    // True while a print, print preview or PDF export of this document runs; setting a
    // new state announces it.
    bool nowPrinting() const { return m_nowPrinting; }
    void setNowPrinting(bool printing);

    // The capability answers of the document architecture.
    static bool autosavesInPlace() { return false; }
    static bool canConcurrentlyReadDocumentsOfType() { return false; }

Q_SIGNALS:
    // The sheets were replaced by those of another book: the window shows them anew.
    void sheetsChanged();
    // The document closes: its window goes first, before the book.
    void closing();
    void closed(RVDocument* document);
    void saved(RVDocument* document);
    void nowPrintingChanged(RVDocument* document, bool printing);

private:
    RVDocument() = default;

    static std::unique_ptr<RVDocument> OpenBook(const QString& path, QString& error);

    bool TakeBook(MindDataset& dataset);
    bool saveToURL(const QString& path, bool forced, QString& error);
    bool writeSafelyToURL(const QString& path, bool forced, QString& error);
    bool WriteThroughTemporary(const QString& path, bool forced, QString& error);
    int64_t SaveBook(const QString& path, bool forced, bool copy = false);

    uint32_t m_bookID = 0;
    QString m_fileURL;
    int m_untitledNumber = 1;
    // The title an untitled document shows instead of "Untitled".
    QString m_displayName;
    bool m_changed = false;
    bool m_closed = false;
    bool m_nowPrinting = false;
    bool m_zoomChanged = false;
    uint32_t m_activeSheetID = 0;
    uint32_t m_leftOutFiles = 0;
    std::vector<std::shared_ptr<RVSheet>> m_sheets;
    std::unique_ptr<RVFrameController> m_frame;
};
