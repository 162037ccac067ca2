// The ways a map leaves the application and a foreign map comes in: import of another
// program's map or of text into a new untitled document, and export of a document's
// sheets as pictures or of its book as text. Every failure is told with its reason and
// leaves no file behind; a cancelled panel does nothing.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;
class RVDocument;
class RVSheetView;

class RVExportActions {
public:
    // The largest picture side the engine draws a sheet at.
    static constexpr int kMaxPictureSide = 4096;

    // The one extension the import panel allows by the menu item's tag (0 to 3); empty
    // for any other tag.
    static QString importExtension(int64_t tag);
    // The picture extensions with the tag's type first (1 png, 2 jpg, 3 bmp, 4 gif,
    // 5 tiff); any other tag keeps the order.
    static QStringList imageExtensions(int64_t tag);

    // The chosen file imported into a new document with its window; null when cancelled
    // or, with the file and the reason shown, when it could not be read.
    static RVDocument* importDocument(int64_t tag, QWidget* window);
    // The location chosen for an export of the document: the name proposed is its title,
    // a name without an offered extension gets the first, and a file that may not be
    // written is refused with the reason and the panel shown again. Empty when cancelled.
    static QString export_(const RVDocument& document, const QStringList& extensions);
    // The active sheet, or for TIFF every sheet as a page of one file; false when
    // nothing was written (cancelled, or the reason shown and logged).
    static bool exportImage(RVDocument& document, int64_t tag);
    // The book as text through a copy save, so the document stays changed and its own
    // file is still written by its next Save; false when nothing was written.
    static bool exportText(RVDocument& document);
    // The sheet as the engine draws it at the export size; none when it could not.
    static std::optional<QImage> sheetPicture(const RVSheetView& view);

private:
    static QString WriteRefusal(const QString& path);
    static std::vector<RVSheetView*> SheetViews(const RVDocument& document, bool every);
    static bool WriteTiff(const std::vector<RVSheetView*>& views, const QString& path, QString& error);
    static bool WriteSingle(const RVSheetView& view, const QString& path, QString& error);
    // Logs the reason and tells it in an alert.
    static void ReportFailure(const QString& reason);
};
