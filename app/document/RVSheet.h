// A sheet of a document as the windows know it: its engine id, its title, its document,
// the sheet view that shows it and the undo manager that stands for its engine history.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class RVDocument;
class RVSheetView;
class RVUndoManager;

class RVSheet {
public:
    RVSheet(const QString& title, uint32_t identifier, RVDocument* book);
    ~RVSheet();
    RVSheet(const RVSheet&) = delete;
    RVSheet& operator=(const RVSheet&) = delete;

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    uint32_t identifier() const { return m_identifier; }
    RVDocument* book() const { return m_book; }
    void setBook(RVDocument* book) { m_book = book; }
    RVSheetView* sheetView() const { return m_sheetView; }
    void setSheetView(RVSheetView* view) { m_sheetView = view; }
    RVUndoManager* undoManager() const { return m_undoManager.get(); }

private:
    QString m_title;
    uint32_t m_identifier;
    RVDocument* m_book;
    RVSheetView* m_sheetView = nullptr;
    std::unique_ptr<RVUndoManager> m_undoManager;
};
