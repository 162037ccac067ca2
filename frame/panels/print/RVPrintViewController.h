// The print options of a book: the settings of its print information in the engine, read
// and written one item at a time through the window's print-information command, the
// sheet the preview shows, and the canvas that lays the pages out. In PDF-export mode it
// answers the export's fixed settings instead (the margins stay the book's) and leaves the
// book's as they are.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "frame/panels/print/RVPrintCanvas.h"
#include "frame/panels/print/RVPrintSettings.h"

class RVAxonTableItem;
class RVDocument;
class RVFrameController;
class RVSheet;

class RVPrintViewController : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinPageScale = RVPrintSettings::kMinScale;
    static constexpr int kMaxPageScale = RVPrintSettings::kMaxScale;
    static constexpr int kMinPageCount = 1;
    static constexpr int kMaxPageCount = 100;
    static constexpr int kMinMargin = RVPrintSettings::kMinMargin;
    static constexpr int kMaxMargin = 10 * kMinMargin;
    // The command item that carries the book's print information.
    static constexpr const char* kPrintInfoKey = "ID_AXON_FRAME_MAC_PRINT_INFO";
    // How one key reads and writes its item.
    struct Key;

    // The options of the document's book, its active sheet current.
    static std::unique_ptr<RVPrintViewController> createController(RVDocument* document);
    ~RVPrintViewController() override;

    RVPrintCanvas* canvas() const { return m_canvas.get(); }
    bool pdfExportMode() const { return m_pdfExportMode; }
    void setPdfExportMode(bool on) { m_pdfExportMode = on; }

    // Reads the book's print information from the engine, so every key answers it;
    // false when the engine refused.
    bool setRepresentedObject();

    // The settings by their key names ("margin_top", "page_scale", ...): lengths in
    // engine units of 1/7200 inch, the scale in percent, switches as 0 or 1. Reading
    // never writes; a stored value outside the limits reads as the nearer limit.
    int valueForKey(const QString& key) const;
    // Stores the value in the book at once, within the limits, as one change of the book;
    // a value equal to the stored one changes nothing. False for an unknown key.
    bool setValueForKey(const QString& key, int value);
    // What a pagination prints now.
    RVPrintSettings settings() const;

    RVSheet* currentSheet() const { return m_currentSheet; }
    // Makes the sheet current; the position text follows once the event loop runs.
    void setCurrentSheet(RVSheet* sheet);
    // Steps through the book's sheets: below -1 to the first, above 1 to the last,
    // otherwise by the step. Answers the new index, or -1 when the step leads nowhere or
    // the current sheet is not in the book; the position then stays as it was.
    int setWindowIndex_(int step);
    // "%ld/%d": the current sheet's position from 1 and the sheet count.
    const QString& currentSheetText() const { return m_currentSheetText; }
    bool prevSheetEnable() const { return m_prevSheetEnable; }
    bool nextSheetEnable() const { return m_nextSheetEnable; }

    void releaseSheetCanvas();

Q_SIGNALS:
    // A setting or the current sheet changed: the pages and the overview are redrawn.
    void reloadOverview();

private:
    explicit RVPrintViewController(RVDocument* document);
    static const Key* FindKey(const QString& key);
    RVAxonTableItem* Item(const char* itemKey) const;
    int Stored(const char* itemKey) const;

    RVDocument* m_document;
    std::unique_ptr<RVPrintCanvas> m_canvas;
    RVSheet* m_currentSheet = nullptr;
    QString m_currentSheetText;
    bool m_prevSheetEnable = false;
    bool m_nextSheetEnable = false;
    bool m_pdfExportMode = false;
};
