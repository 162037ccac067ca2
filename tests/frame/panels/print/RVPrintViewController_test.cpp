// The print options over a book on the real engine: the settings as the book's print
// information holds them, the limits, PDF-export mode and stepping through sheets.
#include "frame/panels/print/RVPrintViewController.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/document/RVUndoManager.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "tests/app/support/AppWorld.h"
#include "tests/support/qt/PlvWaitUntil.h"

namespace {

// Checks the controller as the layer between option keys and the book's stored print items, using
// a four-sheet book. Values go in through setValueForKey, are limited and converted, and are
// compared both in the item table and after the controller has read them again. Export mode is
// checked as an overlay on the answers that leaves the stored items as they were. The stepping
// test keeps one position across its rows, so their order matters.
class RVPrintViewControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        const QString path = world.PathOf(QStringLiteral("four.qdm"));
        ASSERT_TRUE(AppWorld::MakeBook(path, {"One", "Two", "Three", "Four"}));
        QString error;
        document = world.controller->openDocumentURL(path, error);
        ASSERT_NE(document, nullptr) << error.toStdString();
        controller = RVPrintViewController::createController(document);
        ASSERT_TRUE(controller->setRepresentedObject());
    }

    // The number the book's print information holds for the item.
    int Stored(const char* item) const
    {
        return static_cast<int>(document->frameController()->axonTable().item(QLatin1String(item))->intValue());
    }
    // A change can show up as the document's edited mark or as an undo step on the active sheet;
    // both are asked, so a write that leaves only one of these traces is still seen.
    bool Changed() const { return document->isDocumentEdited() || document->activeSheet()->undoManager()->canUndo(); }

    AppWorld world;
    RVDocument* document = nullptr;
    std::unique_ptr<RVPrintViewController> controller;
};

// A new book holds half-inch margins (12.7 mm) and full scale; reading them writes nothing,
// so opening and closing the options leaves the book unchanged.
TEST_F(RVPrintViewControllerTest, ANewBooksSettingsReadAsStoredWithoutChangingTheBook)
{
    EXPECT_EQ(controller->valueForKey(QStringLiteral("margin_top")), 3600);
    EXPECT_EQ(controller->valueForKey(QStringLiteral("margin_left")), 3600);
    EXPECT_EQ(controller->valueForKey(QStringLiteral("page_scale")), 100);
    EXPECT_EQ(controller->valueForKey(QStringLiteral("only_one_page")), 0);
    EXPECT_EQ(controller->valueForKey(QStringLiteral("fit_to_width")), 1);
    EXPECT_EQ(controller->settings().marginTop, 3600);
    // Destroying the controller stands for closing the options, so a write made on the way out
    // would show below. Both checks go through the document and do not need the controller.
    controller.reset();
    EXPECT_FALSE(Changed());
    EXPECT_EQ(Stored("ID_RV_PRINT_MARGIN_TOP"), 3600);
}

TEST_F(RVPrintViewControllerTest, ValuesAreStoredWithinTheLimitsAndReadBackAsShown)
{
    struct Row {
        const char* name;
        const char* key;
        const char* item;
        // The value handed to setValueForKey, in the unit the options use: percent for the scale,
        // 7200 to the inch for margins.
        int written;
        // The raw number expected in the book's item, after limiting and conversion.
        int stored;
        // What the key answers once the controller has read the book again; it differs from the
        // stored number where the item uses another scale or code.
        int read;
    };
    // The scale is held between 25 and 100 percent and stored a hundredfold: 200 is cut to 100 and
    // stored as 10000, 10 is raised to 25 and stored as 2500. A margin of 100 is raised to 1417,
    // which is 5 mm (5 / 25.4 * 7200). The tiled switch is stored as 3 but reads back as 1, and a
    // range of 5 is reduced to 1.
    const Row rows[] = {
        {"scale above the limit", "page_scale", "ID_RV_PRINT_ZOOM", 200, 10000, 100},
        {"scale below the limit", "page_scale", "ID_RV_PRINT_ZOOM", 10, 2500, 25},
        {"scale within", "page_scale", "ID_RV_PRINT_ZOOM", 50, 5000, 50},
        {"margin in plain units", "margin_top", "ID_RV_PRINT_MARGIN_TOP", 7200, 7200, 7200},
        {"margin below the smallest", "margin_left", "ID_RV_PRINT_MARGIN_LEFT", 100, 1417, 1417},
        {"tiled method", "only_one_page", "ID_RV_PRINT_METHOD", 1, 3, 1},
        {"one page per sheet", "only_one_page", "ID_RV_PRINT_METHOD", 0, 0, 0},
        {"current sheet only", "onlyCurrentPage", "ID_RV_PRINT_RANGE", 5, 1, 1},
        {"border", "border", "ID_RV_PRINT_BORDER", 1, 1, 1},
        {"pages across", "fit_to_width", "ID_RV_PRINT_PAPER_HORZ_CNT", 3, 3, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(controller->setValueForKey(QLatin1String(row.key), row.written));
        EXPECT_EQ(Stored(row.item), row.stored);
        // Without this second read the next check could be met by a value the controller merely
        // remembers, not by one converted back from the stored item.
        ASSERT_TRUE(controller->setRepresentedObject()) << "read again from the engine";
        EXPECT_EQ(controller->valueForKey(QLatin1String(row.key)), row.read);
    }
    EXPECT_TRUE(Changed());
    // An unknown key is refused through the return value, so a misspelt key does not pass for a
    // stored setting.
    EXPECT_FALSE(controller->setValueForKey(QStringLiteral("no_such_key"), 1));
}

// A stored scale outside the limits shows the nearer limit and stays as it is.
TEST_F(RVPrintViewControllerTest, AStoredValueOutsideTheLimitsReadsAsTheLimitWithoutWriting)
{
    RVAxonTableItem* zoom = document->frameController()->axonTable().item(QStringLiteral("ID_RV_PRINT_ZOOM"));
    // 1000 means 10 percent, which is under the lower limit of 25. It is written directly to the
    // item because setValueForKey would have raised it first.
    zoom->setIntValue(1000);
    // The item was changed behind the controller's back, so the settings have to be read again
    // before the key can answer for it.
    ASSERT_TRUE(controller->setRepresentedObject());
    EXPECT_EQ(controller->valueForKey(QStringLiteral("page_scale")), 25);
    EXPECT_EQ(Stored("ID_RV_PRINT_ZOOM"), 1000);
}

// PDF export prints every sheet once, at full scale and without a frame, whatever the
// book holds, within the book's margins as a print does, and leaves the book's settings
// alone.
TEST_F(RVPrintViewControllerTest, PdfExportModeAnswersTheExportsSettings)
{
    // These values differ from what export mode must answer, except the margin, which must come
    // through. Otherwise an export that simply passed on the book's settings could go unnoticed.
    controller->setValueForKey(QStringLiteral("margin_right"), 7200);
    controller->setValueForKey(QStringLiteral("only_one_page"), 1);
    controller->setValueForKey(QStringLiteral("onlyCurrentPage"), 1);
    controller->setValueForKey(QStringLiteral("page_scale"), 50);
    controller->setValueForKey(QStringLiteral("border"), 1);
    controller->setPdfExportMode(true);
    const RVPrintSettings settings = controller->settings();
    EXPECT_FALSE(settings.tiled);
    EXPECT_FALSE(settings.onlyCurrentPage);
    EXPECT_EQ(settings.pageScale, 100);
    EXPECT_FALSE(settings.border);
    EXPECT_EQ(settings.marginTop, 3600);
    EXPECT_EQ(settings.marginRight, 7200);
    // The size is A4 in points. Four pages mean one for each sheet, although the book itself is
    // set to tiled printing of the current sheet only.
    EXPECT_EQ(controller->canvas()->knowsPageRange(QSizeF(595, 842)), 4);
    // The 50 percent set above is still in the book while the settings answer 100, so the export's
    // values were not written back.
    EXPECT_EQ(Stored("ID_RV_PRINT_ZOOM"), 5000);
}

TEST_F(RVPrintViewControllerTest, SteppingThroughSheetsShowsThePositionAndWhereItCanGo)
{
    struct Row {
        const char* name;
        int step;
        // The index setWindowIndex_ returns, counted from 0, or -1 when the step leads out of the
        // book.
        int index;
        const char* text;
        bool back;
        bool forward;
    };
    // Each row starts where the one before ended: index 0, then 0 + 1 = 1, then 1 + 2 = 3. One
    // more step would be 4, so the call returns -1 and the position stays at "4/4"; the step back
    // then gives 2. The text counts from 1, and the two flags turn false at the ends of the book.
    const Row rows[] = {
        {"to the first", -2, 0, "1/4", false, true}, {"forward", 1, 1, "2/4", true, true},
        {"to the last", 2, 3, "4/4", true, false},   {"beyond the last keeps the position", 1, -1, "4/4", true, false},
        {"back", -1, 2, "3/4", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(controller->setWindowIndex_(row.step), row.index);
        EXPECT_EQ(controller->currentSheetText(), QLatin1String(row.text));
        EXPECT_EQ(controller->prevSheetEnable(), row.back);
        EXPECT_EQ(controller->nextSheetEnable(), row.forward);
    }
    // The last row ended at "3/4", which is index 2 in the document's list.
    EXPECT_EQ(controller->currentSheet(), document->sheets()[2].get());
}

TEST_F(RVPrintViewControllerTest, TheActiveSheetIsCurrentOnceTheEventLoopRuns)
{
    // The current sheet is right immediately, but the position text is only checked after the
    // queued calls have run.
    EXPECT_EQ(controller->currentSheet(), document->activeSheet());
    PlvWaitQueuedCalls();
    // The index counts from 0 and the text from 1, so the first sheet reads "1/4".
    EXPECT_EQ(controller->currentSheetText(),
              QStringLiteral("%1/4").arg(document->indexFromSheet(document->activeSheet()) + 1));
}

}  // namespace
