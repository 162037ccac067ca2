// The map's tab of the print dialog over a book on the real engine: its controls show and
// store the book's settings, its picture shows the page grid, and the print dialog
// prints the pages to the PDF file the printer names.
#include "frame/panels/print/RVPrintContentView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>

#include "app/Config.h"
#include "app/RVDocument.h"
#include "app/RVEngineState.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableItem.h"
#include "frame/panels/print/RVPrintOperation.h"
#include "frame/panels/print/RVPrintOverview.h"
#include "frame/panels/print/RVPrintViewController.h"
#include "tests/app/support/AppWorld.h"

namespace {

class RVPrintContentViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.started);
        Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_MEASUREMENT_UNIT"))->setIntValue(0);
        const QString path = world.PathOf(QStringLiteral("two.qdm"));
        ASSERT_TRUE(AppWorld::MakeBook(path, {"One", "Two"}));
        QString error;
        document = world.controller->openDocumentURL(path, error);
        ASSERT_NE(document, nullptr) << error.toStdString();
        controller = RVPrintViewController::createController(document);
        ASSERT_TRUE(controller->setRepresentedObject());
    }
    int Stored(const char* item) const
    {
        return static_cast<int>(document->frameController()->axonTable().item(QLatin1String(item))->intValue());
    }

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
    EXPECT_NEAR(top->value(), 12.7, 0.01) << "a new book's half inch";
    EXPECT_EQ(top->suffix(), QStringLiteral(" mm"));
    EXPECT_EQ(scale->value(), 100);
    EXPECT_FALSE(document->isDocumentEdited()) << "showing the settings changes nothing";

    scale->setValue(50);
    EXPECT_EQ(Stored("ID_RV_PRINT_ZOOM"), 5000);
    top->setValue(10);
    EXPECT_NEAR(Stored("ID_RV_PRINT_MARGIN_TOP"), 2835, 1);
    tiled->setChecked(true);
    EXPECT_EQ(Stored("ID_RV_PRINT_METHOD"), 3);
}

TEST_F(RVPrintContentViewTest, ThePictureShowsTheCurrentSheetsPagesAndLetsGoOfItsView)
{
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
    controller->setValueForKey(QStringLiteral("onlyCurrentPage"), 0);
    EXPECT_TRUE(RVPrintOperation::runPrintDialog(*controller, printer, nullptr));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << text.toStdString();

    world.dialogs.windowKeys = {Qt::Key_Escape};
    EXPECT_FALSE(RVPrintOperation::runPrintDialog(*controller, printer, nullptr));
}

}  // namespace
