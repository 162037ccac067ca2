// The map's tab of the print dialog over a book on the real engine: its controls show and
// store the book's settings, its picture shows the page grid, and the print dialog
// prints the pages to the PDF file the printer names.
#include "frame/panels/print/RVPrintContentView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "frame/RVFrameController.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/panels/print/RVPrintOperation.h"
#include "frame/panels/print/RVPrintOverview.h"
#include "frame/panels/print/RVPrintViewController.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Drives the print tab, its overview picture and the print and preview operations through one
// RVPrintViewController over a freshly made two-sheet book. SetUp opens the book and lets the
// controller read its settings; the tests then act on widgets, controller keys or dialogs and
// check the result at the other end: in the book's stored items, in a rendered image, in a PDF or
// in the windows the test world recorded. The book, the controller and the test world are shared
// by the parts of a test, so a setting made early stays in force for later steps.
class RVPrintContentViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        // The expected text "12.70 mm" depends on this setting, so it is fixed here rather than
        // left to whatever the preference held before.
        Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_MEASUREMENT_UNIT"))->setIntValue(0);
        const QString path = world.PathOf(QStringLiteral("two.qdm"));
        ASSERT_TRUE(AppWorld::MakeBook(path, {"One", "Two"}));
        QString error;
        document = world.controller->openDocumentURL(path, error);
        ASSERT_NE(document, nullptr) << error.toStdString();
        controller = RVPrintViewController::createController(document);
        // The controller reads the book's print settings in this call, so it has to come before a
        // view is built on the controller.
        ASSERT_TRUE(controller->setRepresentedObject());
    }
    // Reads the number straight from the frame's item table instead of asking the controller, so a
    // value that stayed in the widget or the controller and never reached the book is noticed.
    int Stored(const char* item) const
    {
        return static_cast<int>(document->frameController()->axonTable().item(QLatin1String(item))->intValue());
    }

    // Members are destroyed in reverse order: the controller goes first, while the world that
    // opened its document still exists.
    AppWorld world;
    RVDocument* document = nullptr;
    std::unique_ptr<RVPrintViewController> controller;
};

TEST_F(RVPrintContentViewTest, TheControlsShowAndStoreTheBooksSettings)
{
    RVPrintContentView view(*controller);
    auto* top = view.findChild<QDoubleSpinBox*>(QStringLiteral("margin_top"));
    auto* scale = view.findChild<QSpinBox*>(QStringLiteral("page_scale"));
    auto* tiled = view.findChild<QCheckBox*>(QStringLiteral("only_one_page"));
    ASSERT_TRUE(top && scale && tiled);
    // The book stores margins at 7200 to the inch, so the stored 3600 is half an inch and shows as
    // 12.7 mm.
    EXPECT_NEAR(top->value(), 12.7, 0.01) << "a new book's half inch";
    EXPECT_EQ(top->text(), QStringLiteral("12.70 mm"));
    EXPECT_EQ(scale->value(), 100);
    EXPECT_FALSE(document->isDocumentEdited()) << "showing the settings changes nothing";

    // The scale is stored as a hundred times the percentage: 50 becomes 5000.
    scale->setValue(50);
    EXPECT_EQ(Stored("ID_RV_PRINT_ZOOM"), 5000);
    top->setValue(10);
    // 10 mm / 25.4 * 7200 = 2834.6, stored as a whole number near 2835; the tolerance of 1 leaves
    // room for either rounding.
    EXPECT_NEAR(Stored("ID_RV_PRINT_MARGIN_TOP"), 2835, 1);
    // The spy starts only now, so the two changes made above are not part of its count.
    QSignalSpy stores(controller.get(), &RVPrintViewController::reloadOverview);
    top->selectAll();
    QTest::keyClicks(top, QStringLiteral("7.5 cm"));
    QTest::keyClick(top, Qt::Key_Return);
    // 7.5 taken as millimetres gives 7.5 / 25.4 * 7200 = 2126; had the typed "cm" counted, the
    // result would be ten times as large.
    EXPECT_NEAR(Stored("ID_RV_PRINT_MARGIN_TOP"), 2126, 1) << "the number is taken, the typed unit ignored";
    EXPECT_EQ(stores.count(), 1) << "a typed margin is one change of the book, not one per keystroke";
    top->selectAll();
    QTest::keyClicks(top, QStringLiteral("1"));
    QTest::keyClick(top, Qt::Key_Return);
    // 1 mm would be 283 units. The entry is not raised to the 5 mm limit of 1417 but dropped, so
    // the 2126 from the step before remains.
    EXPECT_NEAR(Stored("ID_RV_PRINT_MARGIN_TOP"), 2126, 1) << "below 5 mm the last margin comes back";
    auto* across = view.findChild<QSpinBox*>(QStringLiteral("fit_to_width"));
    ASSERT_NE(across, nullptr);
    stores.clear();
    across->selectAll();
    QTest::keyClicks(across, QStringLiteral("12"));
    EXPECT_EQ(stores.count(), 0) << "nothing is stored while the number is typed";
    QTest::keyClick(across, Qt::Key_Return);
    // Asking the controller shows that the committed number went past the widget, while the count
    // below shows that "1" was not stored on the way to "12".
    EXPECT_EQ(controller->valueForKey(QStringLiteral("fit_to_width")), 12);
    EXPECT_EQ(stores.count(), 1) << "a typed number is one change, not 1 and then 12";
    tiled->setChecked(true);
    // The check box knows only on and off, but the book's method item holds 3 for the tiled way of
    // printing.
    EXPECT_EQ(Stored("ID_RV_PRINT_METHOD"), 3);
}

TEST_F(RVPrintContentViewTest, ThePictureShowsTheCurrentSheetsPagesAndLetsGoOfItsView)
{
    // Tiling and two pages across are set before the view exists, so the picture is drawn from
    // them from the start. Two upright pages side by side are wider than high, which the width
    // check below relies on.
    controller->setValueForKey(QStringLiteral("only_one_page"), 1);
    controller->setValueForKey(QStringLiteral("fit_to_width"), 2);
    RVPrintContentView view(*controller);
    view.resize(600, 400);
    const QImage picture = view.overview()->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QImage map = controller->canvas()->overviewImage(300);
    EXPECT_FALSE(map.isNull());
    EXPECT_GT(map.width(), map.height()) << "two pages across of upright paper";
    controller->canvas()->releaseSheetCanvas();
}

TEST_F(RVPrintContentViewTest, ThePrintDialogPrintsThePagesToThePrintersFile)
{
    const QString pdf = world.PathOf(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // With the range opened to the whole book, the two sheets give one page each, hence the two
    // pages looked for in the PDF.
    controller->setValueForKey(QStringLiteral("onlyCurrentPage"), 0);
    EXPECT_TRUE(RVPrintOperation::runPrintDialog(*controller, printer, nullptr));
    QProcess info;
    // The page count comes from the external pdfinfo tool, which must be installed: if it cannot
    // start, its output is empty and the match below fails.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << text.toStdString();

    // Escape is queued for the next dialog, which must then report that nothing was printed by
    // returning false.
    world.dialogs.windowKeys = {Qt::Key_Escape};
    EXPECT_FALSE(RVPrintOperation::runPrintDialog(*controller, printer, nullptr));
}

// The title line is the whole text when it fits and otherwise a beginning with "..."
// that fits, measured in the underlined system font.
TEST_F(RVPrintContentViewTest, TheSheetsTitleIsShortenedToItsField)
{
    QFont link = QApplication::font();
    // Underlining is part of the font the title is measured in, so the test's own metrics have to
    // use it too or the widths would not be comparable.
    link.setUnderline(true);
    const QFontMetricsF metrics(link);
    const QString whole = QStringLiteral("Sheet: Harbour cranes and ferries of the northern quay");
    const double full = metrics.horizontalAdvance(whole);
    const struct {
        const char* name;
        double width;
    } cases[] = {
        {"Wide", full + 10}, {"Half", full / 2}, {"Narrow", metrics.horizontalAdvance(QStringLiteral("Shee..."))}};
    for (const auto& c : cases) {
        // The bare title goes in and the "Sheet: " prefix is added by the function, which is why
        // the results are compared with the prefixed text.
        const QString shown = RVPrintContentView::shortenedTitle(
            QStringLiteral("Harbour cranes and ferries of the northern quay"), c.width);
        if (c.width > full) {
            EXPECT_EQ(shown, whole) << c.name;
            continue;
        }
        EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << c.name;
        // Taking the three dots off must leave an unchanged beginning of the full line. The narrow
        // case has room for "Shee...", so at least one character has to stay in front of the dots.
        EXPECT_TRUE(whole.startsWith(shown.chopped(3))) << c.name;
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << c.name;
        EXPECT_GT(shown.size(), 3) << c.name;
    }

    RVPrintContentView view(*controller);
    view.resize(800, 400);
    view.show();
    auto* title = view.findChild<QLabel*>(QStringLiteral("currentMaptitle_"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Sheet: ") + controller->currentSheet()->title());
}

// The preview shows the pages on the printer's paper; the accessory's button and the File
// menu's item both lead to it.
TEST_F(RVPrintContentViewTest, ThePreviewDrawsThePagesFromTheAccessoryAndTheMenu)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    controller->setValueForKey(QStringLiteral("onlyCurrentPage"), 0);
    EXPECT_TRUE(RVPrintOperation::runPreview(*controller, printer, nullptr));
    EXPECT_EQ(world.dialogs.windows.size(), 1);
    // A window ID of 0 tells that the canvas no longer has a native view once the preview has
    // returned.
    EXPECT_EQ(controller->canvas()->contentView().windowID(), 0u) << "the preview's views are released";

    RVPrintContentView view(*controller);
    QSignalSpy asked(&view, &RVPrintContentView::previewRequested);
    // No object name is given, so this takes the first push button found in the view; a further
    // button placed before it would make the test click the wrong one.
    auto* preview = view.findChild<QPushButton*>();
    ASSERT_NE(preview, nullptr);
    preview->click();
    EXPECT_EQ(asked.count(), 1);

    QAction* item = nullptr;
    // Entries of the menu bar without a submenu contribute an empty list. The text is compared
    // with its "&" mnemonic, so moving the shortcut letter breaks the lookup.
    for (QAction* menu : document->frameController()->window()->menuBar()->actions())
        for (QAction* action : menu->menu() != nullptr ? menu->menu()->actions() : QList<QAction*>())
            if (action->text() == QStringLiteral("Print Pre&view..."))
                item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    // One window came from runPreview and one from the menu item. The button's click added none,
    // because by itself it only emits previewRequested.
    EXPECT_EQ(world.dialogs.windows.size(), 2);
}

}  // namespace
