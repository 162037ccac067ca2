/*
 * Answers and stores the print options by key name through one table, whose row gives a key's
 * item, its conversion and its PDF-export answer. A read goes from the item through Stored and
 * Shown, a write through Storable back to the item. The canvas asks settings() for a snapshot
 * through a callback, so it sees the same converted values as a caller of valueForKey. The current
 * sheet is kept apart from the items and moves through setCurrentSheet and setWindowIndex_.
 */
#include "frame/panels/print/RVPrintViewController.h"

#include <QTimer>
#include <algorithm>
#include <iterator>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"

// How one key reads and writes its item of the print information.
struct RVPrintViewController::Key {
    // Picks the branch in both Shown and Storable. A new kind needs a case in each, or its number
    // passes through unchanged.
    enum class Kind { Switch, Method, Count, Scale, Margin };
    const char* name;
    const char* item;
    Kind kind;
    // The answer in PDF-export mode; negative: the stored value.
    int exported;
};

namespace {

using Kind = RVPrintViewController::Key::Kind;

// The tiled method's stored number; one page per sheet is 0.
constexpr int kTiledMethod = 3;
// The engine keeps the scale in hundredths of a percent.
constexpr int kScaleUnit = 100;

// A PDF export takes the book's margins as a print does, so that both place the map on
// the paper alike; its other settings are fixed.
const RVPrintViewController::Key kKeys[] = {
    {"only_one_page", "ID_RV_PRINT_METHOD", Kind::Method, 0},
    {"fit_to_width", "ID_RV_PRINT_PAPER_HORZ_CNT", Kind::Count, -1},
    {"fit_to_height", "ID_RV_PRINT_PAPER_VERT_CNT", Kind::Count, -1},
    {"page_scale", "ID_RV_PRINT_ZOOM", Kind::Scale, 100},
    {"onlyCurrentPage", "ID_RV_PRINT_RANGE", Kind::Switch, 0},
    {"backgroundcolor", "ID_RV_PRINT_BACKGROUND", Kind::Switch, 0},
    {"border", "ID_RV_PRINT_BORDER", Kind::Switch, 0},
    {"note", "ID_RV_PRINT_NOTE", Kind::Switch, 0},
    {"margin_top", "ID_RV_PRINT_MARGIN_TOP", Kind::Margin, -1},
    {"margin_left", "ID_RV_PRINT_MARGIN_LEFT", Kind::Margin, -1},
    {"margin_right", "ID_RV_PRINT_MARGIN_RIGHT", Kind::Margin, -1},
    {"margin_bottom", "ID_RV_PRINT_MARGIN_BOTTOM", Kind::Margin, -1},
};

// The stored number as the key shows it.
int Shown(Kind kind, int stored)
{
    // A stored scale of 8550 reads as 85, as the division drops the rest, and 1000 gives 10 and so
    // reads as 25. A stored method other than 3 reads as 0.
    switch (kind) {
        case Kind::Switch: return stored != 0 ? 1 : 0;
        case Kind::Method: return stored == kTiledMethod ? 1 : 0;
        case Kind::Count: return stored;
        case Kind::Scale:
            return std::clamp(stored / kScaleUnit, RVPrintViewController::kMinPageScale,
                              RVPrintViewController::kMaxPageScale);
        case Kind::Margin: return std::max(stored, RVPrintViewController::kMinMargin);
    }
    return stored;
}

// The number a shown value is stored as.
int Storable(Kind kind, int value)
{
    // The way back from Shown: 85 percent is stored as 8500, and 10 is first raised to 25 and
    // stored as 2500. Clamping before the multiplication keeps the product from overflowing.
    switch (kind) {
        case Kind::Switch: return value != 0 ? 1 : 0;
        case Kind::Method: return value != 0 ? kTiledMethod : 0;
        case Kind::Count: return value;
        case Kind::Scale:
            return std::clamp(value, RVPrintViewController::kMinPageScale, RVPrintViewController::kMaxPageScale) *
                   kScaleUnit;
        case Kind::Margin: return std::max(value, RVPrintViewController::kMinMargin);
    }
    return value;
}

}  // namespace

// The canvas gets a callback instead of a copy of the settings, so each call reads the options as
// they are then. The callback holds this, so it must not outlive the controller.
RVPrintViewController::RVPrintViewController(RVDocument* document)
    : m_document(document), m_canvas(std::make_unique<RVPrintCanvas>(document, [this] { return settings(); }))
{
}

RVPrintViewController::~RVPrintViewController()
{
    // Done in the destructor's body, while the members that settings() reads still exist.
    releaseSheetCanvas();
}

std::unique_ptr<RVPrintViewController> RVPrintViewController::createController(RVDocument* document)
{
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<RVPrintViewController> controller(new RVPrintViewController(document));
    // The position text and the step buttons are not set yet on return: they wait for the queued
    // call in setCurrentSheet.
    controller->setCurrentSheet(document != nullptr ? document->activeSheet() : nullptr);
    return controller;
}

bool RVPrintViewController::setRepresentedObject()
{
    RVFrameController* frame = m_document != nullptr ? m_document->frameController() : nullptr;
    const bool read = frame != nullptr && frame->axonTable().openParametsetState(QString::fromLatin1(kPrintInfoKey));
    // Sent after a failed read too, so listeners must not take it as a sign of success.
    Q_EMIT reloadOverview();
    return read;
}

const RVPrintViewController::Key* RVPrintViewController::FindKey(const QString& key)
{
    // The match is case-sensitive. The row found lives in the static table, so its pointer stays
    // valid.
    const auto found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                    [&](const Key& row) { return key == QLatin1String(row.name); });
    return found != std::end(kKeys) ? found : nullptr;
}

RVAxonTableItem* RVPrintViewController::Item(const char* itemKey) const
{
    RVFrameController* frame = m_document != nullptr ? m_document->frameController() : nullptr;
    // Null without a document or a frame, so callers test the item before using it.
    return frame != nullptr ? frame->axonTable().item(QString::fromLatin1(itemKey)) : nullptr;
}

int RVPrintViewController::Stored(const char* itemKey) const
{
    const RVAxonTableItem* item = Item(itemKey);
    // A missing item counts as 0, which Shown then raises for some kinds: a scale reads as 25 and
    // a margin as 1417.
    return item != nullptr ? static_cast<int>(item->intValue()) : 0;
}

int RVPrintViewController::valueForKey(const QString& key) const
{
    const Key* row = FindKey(key);
    if (row == nullptr)
        return 0;
    // 0 is a real export answer, so only a negative entry falls through to the stored value, as
    // the margins do.
    if (m_pdfExportMode && row->exported >= 0)
        return row->exported;
    return Shown(row->kind, Stored(row->item));
}

bool RVPrintViewController::setValueForKey(const QString& key, int value)
{
    const Key* row = FindKey(key);
    RVAxonTableItem* item = row != nullptr ? Item(row->item) : nullptr;
    if (item == nullptr)
        return false;
    const int stored = Storable(row->kind, value);
    // Compared in stored form, after the limits: setting a scale of 10 over a stored 2500 writes
    // nothing. The redraw signal follows either way.
    if (item->intValue() != stored)
        item->setIntValue(stored);
    Q_EMIT reloadOverview();
    return true;
}

RVPrintSettings RVPrintViewController::settings() const
{
    // Each field goes through valueForKey, so the limits and the PDF-export answers hold here
    // without a second check.
    RVPrintSettings settings;
    settings.marginTop = valueForKey(QStringLiteral("margin_top"));
    settings.marginLeft = valueForKey(QStringLiteral("margin_left"));
    settings.marginRight = valueForKey(QStringLiteral("margin_right"));
    settings.marginBottom = valueForKey(QStringLiteral("margin_bottom"));
    settings.onlyCurrentPage = valueForKey(QStringLiteral("onlyCurrentPage")) != 0;
    // Whatever the key's name suggests, 1 stands for the tiled method, stored as 3.
    settings.tiled = valueForKey(QStringLiteral("only_one_page")) != 0;
    settings.pagesAcross = valueForKey(QStringLiteral("fit_to_width"));
    settings.pagesDown = valueForKey(QStringLiteral("fit_to_height"));
    settings.pageScale = valueForKey(QStringLiteral("page_scale"));
    settings.border = valueForKey(QStringLiteral("border")) != 0;
    settings.currentSheet = m_currentSheet;
    return settings;
}

void RVPrintViewController::setCurrentSheet(RVSheet* sheet)
{
    m_currentSheet = sheet;
    // Step 0 keeps the sheet and only works out its position, text and buttons. With this as
    // context, the call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, [this] { setWindowIndex_(0); });
}

int RVPrintViewController::setWindowIndex_(int step)
{
    const std::vector<std::shared_ptr<RVSheet>> empty;
    const auto& sheets = m_document != nullptr ? m_document->sheets() : empty;
    const int count = static_cast<int>(sheets.size());
    int index = -1;
    // With five sheets, step -2 gives index 0 and step 2 gives index 4, even when the current
    // sheet is not in the book. Step 1 from index 4 would give 5, so the index stays -1.
    if (count > 0 && step < -1) {
        index = 0;
    } else if (count > 0 && step > 1) {
        index = count - 1;
    } else if (const int position = m_document != nullptr ? m_document->indexFromSheet(m_currentSheet) : -1;
               position >= 0 && position + step >= 0 && position + step < count) {
        index = position + step;
    }
    // A plain pointer into the document's list, which keeps the ownership.
    if (index >= 0)
        m_currentSheet = sheets[static_cast<size_t>(index)].get();
    // An export moves the current sheet but leaves the text and buttons alone and asks for no
    // redraw.
    if (m_pdfExportMode)
        return index;
    if (index >= 0) {
        // Index 2 of five sheets reads "3/5" with both buttons enabled. With index -1 the earlier
        // text and buttons stay, though the signal is still sent.
        m_currentSheetText = QStringLiteral("%1/%2").arg(index + 1).arg(count);
        m_prevSheetEnable = index > 0;
        m_nextSheetEnable = index + 1 < count;
    }
    Q_EMIT reloadOverview();
    return index;
}

void RVPrintViewController::releaseSheetCanvas()
{
    if (m_canvas != nullptr)
        m_canvas->releaseSheetCanvas();
}
