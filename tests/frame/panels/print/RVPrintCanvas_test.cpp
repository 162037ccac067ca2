// Pages of a book on the real engine: pagination, page rectangles, engine views, and
// pages written to PDF files read back with the PDF tools.
#include "frame/panels/print/RVPrintCanvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/view/IPlvMapView.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/panels/print/RVPrintOperation.h"
#include "frame/panels/print/RVPrintViewController.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/SetTopicTitle.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Titles the sheet's central topic and gives it main topics with these titles.
void Grow(RVSheet* sheet, const std::wstring& central, const std::vector<std::wstring>& children)
{
    IPlvMapView* map = PlvFindViewByWindowID(static_cast<int32_t>(sheet->sheetView()->windowID()));
    IPlvMarker* marker = map != nullptr ? PlvAsMarker(map->_GetMarker()) : nullptr;
    ASSERT_NE(marker, nullptr);
    CPlvNeuron* head = marker->_GetRootNerve()->_GetHeadNeuron();
    SetTopicTitle(head, central);
    for (const std::wstring& title : children) {
        marker->_GetRange()->_CancelSelection();
        ASSERT_TRUE(marker->_GetRange()->_SelectNeuron(false, head));
        ASSERT_TRUE(marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, nullptr));
        SetTopicTitle(marker->_GetRange()->_GetNeuron(), title);
    }
}

// A4 in points.
const QSizeF kA4(595.276, 841.89);

// Pages rendered by the PDF tools, darker than this count as ink.
constexpr int kInk = 160;

QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Tool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PageSize(const QString& pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts"))
                                              .match(Tool(QStringLiteral("pdfinfo"), {pdf}));
    return match.captured(1);
}

// Page n of the PDF as pixels at the resolution, or only the part of it the crop holds.
QImage Page(const QString& pdf, int page, int dpi, const QRect& crop = {})
{
    const QString stem = pdf + QStringLiteral("-page");
    const QString n = QString::number(page);
    QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n, QStringLiteral("-l"), n};
    if (!crop.isEmpty())
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
                  << QStringLiteral("-H") << QString::number(crop.height());
    Tool(QStringLiteral("pdftoppm"),
         arguments + QStringList{QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The sizes of the images a PDF's pages hold, in the order they are drawn.
QList<QSize> ImageSizes(const QString& pdf)
{
    QList<QSize> sizes;
    for (const QString& line : Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n')) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() > 4 && fields[2] == QLatin1String("image"))
            sizes.append(QSize(fields[3].toInt(), fields[4].toInt()));
    }
    return sizes;
}

// The box, in points from the page's top left corner, that holds every word the PDF tools
// find on the first page; empty when they find none.
QRectF WordsBox(const QString& pdf)
{
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    QRectF box;
    const QString words =
        Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                           QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    for (QRegularExpressionMatchIterator it = word.globalMatch(words); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        box |= QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return box;
}

bool IsInk(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < kInk;
}

// The smallest rectangle holding every inked pixel; empty for a blank page.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

class RVPrintCanvasTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.started); }

    // A book of sheets with these titles, each with a titled central topic and main
    // topics, open in its window.
    RVDocument* Open(const QStringList& titles)
    {
        const QString path = world.PathOf(QStringLiteral("book.qdm"));
        EXPECT_TRUE(AppWorld::MakeBook(path, titles));
        QString error;
        RVDocument* document = world.controller->openDocumentURL(path, error);
        EXPECT_NE(document, nullptr) << error.toStdString();
        if (document == nullptr)
            return nullptr;
        for (const std::shared_ptr<RVSheet>& sheet : document->sheets())
            Grow(sheet.get(), L"Harbour " + sheet->title().toStdWString(), {L"Cranes", L"Ferries", L"Lighthouse"});
        return document;
    }

    RVPrintCanvas& Canvas(RVDocument* document)
    {
        settings.currentSheet = document->activeSheet();
        canvas = std::make_unique<RVPrintCanvas>(document, [this] { return settings; });
        return *canvas;
    }

    AppWorld world;
    RVPrintSettings settings;
    std::unique_ptr<RVPrintCanvas> canvas;
};

TEST_F(RVPrintCanvasTest, PagesRunSheetBySheetAndRowByRowWithinASheet)
{
    RVDocument* document = Open({"One", "Two", "Three"});
    ASSERT_NE(document, nullptr);
    RVPrintCanvas& pages = Canvas(document);
    struct Row {
        const char* name;
        bool onlyCurrent;
        int across;
        int down;
        int pages;
    };
    const Row rows[] = {
        {"every sheet on one page", false, 1, 1, 3},
        {"every sheet on 2 x 3", false, 2, 3, 18},
        {"the current sheet on 2 x 2", true, 2, 2, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        settings.onlyCurrentPage = row.onlyCurrent;
        settings.tiled = row.across * row.down > 1;
        settings.pagesAcross = row.across;
        settings.pagesDown = row.down;
        EXPECT_EQ(pages.knowsPageRange(kA4), row.pages);
    }
    settings.onlyCurrentPage = false;
    settings.pagesAcross = 2;
    settings.pagesDown = 3;
    ASSERT_EQ(pages.knowsPageRange(kA4), 18);
    const double pw = std::floor(kA4.width() - 2 * 14.17);
    const double ph = std::floor(kA4.height() - 2 * 14.17);
    EXPECT_EQ(pages.frame(), QSizeF(2 * pw, 3 * ph));
    // Page 7 is the first tile of the second sheet, page 6 the last of the first.
    EXPECT_EQ(pages.rectForPage(7), QRectF(0, 0, pw, ph));
    EXPECT_EQ(pages.contentView().sheet(), document->sheets()[1].get());
    EXPECT_EQ(pages.rectForPage(6), QRectF(pw, 2 * ph, pw, ph));
    EXPECT_EQ(pages.contentView().sheet(), document->sheets()[0].get());
    EXPECT_EQ(pages.rectForPage(19), std::nullopt);
    EXPECT_EQ(pages.rectForPage(0), std::nullopt);
}

// The smallest margin is 5 mm: 14.17 points, not the 25 that screen pixels taken as points
// would give.
TEST_F(RVPrintCanvasTest, MarginsArePointsOfTheirLengthAndNeverBelowTheSmallest)
{
    RVDocument* document = Open({"One"});
    ASSERT_NE(document, nullptr);
    RVPrintCanvas& pages = Canvas(document);
    settings.marginTop = 3600;
    settings.marginLeft = 100;
    pages.knowsPageRange(kA4);
    EXPECT_DOUBLE_EQ(pages.pagegMargine().top(), 36.0);
    EXPECT_DOUBLE_EQ(pages.pagegMargine().left(), 14.17);
    EXPECT_DOUBLE_EQ(pages.pagegMargine().right(), 14.17);
}

TEST(RVPrintCanvasBounds, FitCentreAndScaleTheMapInTheFramesProportions)
{
    struct Row {
        const char* name;
        QSize map;
        QSizeF frame;
        int scale;
        QRectF bounds;
    };
    const Row rows[] = {
        {"twice as wide as high fills the width", {400, 200}, {100, 100}, 100, {0, -100, 400, 400}},
        {"twice as high as wide fills the height", {200, 400}, {100, 100}, 100, {-100, 0, 400, 400}},
        {"a wide frame keeps its proportions", {100, 100}, {300, 100}, 100, {-100, 0, 300, 100}},
        {"50 % doubles both sides around the centre", {400, 200}, {100, 100}, 50, {-200, -300, 800, 800}},
        {"a map without width prints nothing", {0, 200}, {100, 100}, 100, {}},
        {"a map without height prints nothing", {300, 0}, {100, 100}, 100, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RVPrintCanvas::fittedBounds(row.map, row.frame, row.scale), row.bounds);
    }
}

// Pages of one sheet share one engine view; a new pagination lets it go, and so does the
// end of a print.
TEST_F(RVPrintCanvasTest, EachSheetsPagesShareOneEngineViewThatGoesWithThePrint)
{
    RVDocument* document = Open({"One", "Two"});
    ASSERT_NE(document, nullptr);
    RVPrintCanvas& pages = Canvas(document);
    settings.tiled = true;
    settings.pagesAcross = 2;
    ASSERT_EQ(pages.knowsPageRange(kA4), 4);
    ASSERT_TRUE(pages.rectForPage(1));
    const uint64_t first = pages.contentView().windowID();
    ASSERT_NE(first, 0u);
    EXPECT_NE(PlvFindViewByWindowID(static_cast<int32_t>(first)), nullptr);
    ASSERT_TRUE(pages.rectForPage(2));
    EXPECT_EQ(pages.contentView().windowID(), first) << "the same sheet's next page";
    ASSERT_TRUE(pages.rectForPage(3));
    const uint64_t second = pages.contentView().windowID();
    EXPECT_NE(second, first);
    EXPECT_EQ(PlvFindViewByWindowID(static_cast<int32_t>(first)), nullptr) << "released on the sheet change";

    pages.knowsPageRange(kA4);
    EXPECT_EQ(pages.contentView().windowID(), 0u);
    EXPECT_EQ(PlvFindViewByWindowID(static_cast<int32_t>(second)), nullptr) << "released by the new pagination";
    ASSERT_TRUE(pages.rectForPage(4));
    const uint64_t third = pages.contentView().windowID();
    pages.releaseSheetCanvas();
    EXPECT_EQ(PlvFindViewByWindowID(static_cast<int32_t>(third)), nullptr);
}

class RVPrintOperationTest : public RVPrintCanvasTest {};

TEST_F(RVPrintOperationTest, APdfExportHasOnePagePerSheetWithItsWordsOnTheSharedPaperWithinTheMargins)
{
    RVDocument* document = Open({"One", "Two"});
    ASSERT_NE(document, nullptr);
    RVPrintOperation operation(Canvas(document));
    const QString pdf = world.PathOf(QStringLiteral("map.pdf"));
    const QVariantMap letter{{"PaperName", "Letter"}, {"Orientation", "Portrait"}};
    ASSERT_TRUE(operation.exportPDF(pdf, letter, nullptr));
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_EQ(PageSize(pdf), QStringLiteral("612 x 792"));
    EXPECT_EQ(canvas->contentView().windowID(), 0u) << "the run releases its views";
    // The words are text, so a reader finds and copies them; the second page is the
    // second sheet's.
    const QString words = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    EXPECT_EQ(words.count(QStringLiteral("Cranes")), 2) << words.toStdString();
    EXPECT_EQ(words.count(QStringLiteral("Lighthouse")), 2);
    const QString second =
        Tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), pdf, QStringLiteral("-")})
            .simplified();
    EXPECT_TRUE(second.contains(QStringLiteral("Harbour Two"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Ferries")));
    // The map is wider than high: it fills the width between the 14.17-point margins and
    // sits in the middle of the height.
    const QImage page = Page(pdf, 2, 72);
    const QRect ink = InkBox(page);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), 14, 1);
    EXPECT_GT(ink.right(), 612 * 9 / 10);
    EXPECT_LE(ink.right(), 612 - 14);
    EXPECT_NEAR(ink.center().y(), 396, 20);
}

// The border frames each sheet's whole printed area, so on a 2 x 3 grid the first tile
// shows it along its top and left edges only, and the last along its bottom and right.
TEST_F(RVPrintOperationTest, TilesOfAGridShowTheirPartOfTheSheetsFrame)
{
    RVDocument* document = Open({"One", "Two"});
    ASSERT_NE(document, nullptr);
    RVPrintOperation operation(Canvas(document));
    settings.tiled = true;
    settings.pagesAcross = 2;
    settings.pagesDown = 3;
    settings.border = true;
    const QString pdf = world.PathOf(QStringLiteral("grid.pdf"));
    ASSERT_TRUE(operation.writePDF(pdf, kA4));
    ASSERT_EQ(PageCount(pdf), 12);
    // At 144 dpi the frame's line covers two pixels inside the tile's edges: the tile
    // starts at the 14.17-point margin and is a whole number of points wide and high.
    const QImage first = Page(pdf, 7, 144);
    const QImage last = Page(pdf, 6, 144);
    ASSERT_FALSE(first.isNull());
    const auto pixel = [](double points) { return static_cast<int>(points * 2); };
    const int left = pixel(14.17 + 0.5);
    const int right = pixel(14.17 + std::floor(kA4.width() - 2 * 14.17) - 0.5);
    const int bottom = pixel(14.17 + std::floor(kA4.height() - 2 * 14.17) - 0.5);
    const int mx = first.width() / 2;
    const int my = first.height() / 2;
    EXPECT_TRUE(IsInk(first, left, my)) << "left edge";
    EXPECT_TRUE(IsInk(first, mx, left)) << "top edge";
    EXPECT_FALSE(IsInk(first, right, my)) << "no right edge";
    EXPECT_FALSE(IsInk(first, mx, bottom)) << "no bottom edge";
    EXPECT_FALSE(IsInk(last, left, my));
    EXPECT_FALSE(IsInk(last, mx, left));
    EXPECT_TRUE(IsInk(last, right, my)) << "right edge";
    EXPECT_TRUE(IsInk(last, mx, bottom)) << "bottom edge";
}

// A sheet whose engine view cannot be made fails the export with its alert, and the file
// that was there stays byte for byte.
TEST_F(RVPrintOperationTest, AnExportWhosePagesCannotBeMadeWritesNothingAndSaysSo)
{
    RVDocument* document = Open({"One", "Two"});
    ASSERT_NE(document, nullptr);
    const std::vector<std::shared_ptr<RVSheet>> kept = document->sheets();
    // A record the book does not know, with a map size borrowed from a real sheet.
    auto ghost = std::make_shared<RVSheet>(QStringLiteral("Ghost"), 0xFFFFFF, document);
    ghost->setSheetView(kept[0]->sheetView());
    document->setSheets({kept[0], ghost});
    const QString pdf = world.PathOf(QStringLiteral("old.pdf"));
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    PlvWriteFile(pdf.toStdString(), old);
    world.dialogs.alertKeys = {Qt::Key_Return};
    RVPrintOperation operation(Canvas(document));
    EXPECT_FALSE(operation.exportPDF(pdf, {}, nullptr));
    document->setSheets(kept);
    EXPECT_EQ(PlvReadFile(pdf.toStdString()), old);
    ASSERT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_TRUE(world.dialogs.alerts.front().startsWith(QStringLiteral("The pages of this map cannot be made.")));
    EXPECT_EQ(canvas->contentView().windowID(), 0u) << "the failed run released its views too";
}

// Printers and the preview take pages rendered in bands: the page looks as the vector page
// does, with no band out of place.
TEST_F(RVPrintOperationTest, RasterPagesOnAPagedDeviceMatchTheVectorPages)
{
    RVDocument* document = Open({"One", "Two"});
    ASSERT_NE(document, nullptr);
    RVPrintOperation operation(Canvas(document));
    const QString vector = world.PathOf(QStringLiteral("vector.pdf"));
    ASSERT_TRUE(operation.writePDF(vector, kA4));
    const QString raster = world.PathOf(QStringLiteral("raster.pdf"));
    {
        QPdfWriter writer(raster);
        writer.setResolution(150);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Point);
        ASSERT_TRUE(operation.printToDevice(writer));
    }
    EXPECT_EQ(PageCount(raster), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QRect expected = InkBox(Page(vector, page, 72));
        const QRect drawn = InkBox(Page(raster, page, 72));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_NEAR(drawn.left(), expected.left(), 2);
        EXPECT_NEAR(drawn.top(), expected.top(), 2);
        EXPECT_NEAR(drawn.right(), expected.right(), 2);
        EXPECT_NEAR(drawn.bottom(), expected.bottom(), 2);
    }
}

// The preview's bands are drawn at a screen's resolution however fine the device is, and
// stretched over the rows they stand for, so its page looks as the printed page does, only
// coarser; a print keeps the device's resolution.
TEST_F(RVPrintOperationTest, ThePreviewsBandsAreCoarseAndShowThePrintedPage)
{
    RVDocument* document = Open({"One"});
    ASSERT_NE(document, nullptr);
    RVPrintOperation operation(Canvas(document));
    const auto print = [&](const QString& name, int resolution, int maxResolution) {
        const QString pdf = world.PathOf(name);
        QPdfWriter writer(pdf);
        writer.setResolution(resolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Point);
        EXPECT_TRUE(operation.printToDevice(writer, maxResolution));
        return pdf;
    };
    const QString preview = print(QStringLiteral("preview.pdf"), 600, RVPrintOperation::kPreviewResolution);
    const QString printed = print(QStringLiteral("printed.pdf"), 600, 0);
    // A4, 595 x 842 points, is 1240 x 1754 pixels at 150 dpi and 4958 x 7017 at 600.
    const auto bands = [](const QString& pdf) {
        QSize page(0, 0);
        for (const QSize& band : ImageSizes(pdf)) {
            EXPECT_TRUE(page.width() == 0 || band.width() == page.width()) << pdf.toStdString();
            EXPECT_LE(band.height(), RVPrintOperation::kBandRows);
            page = QSize(band.width(), page.height() + band.height());
        }
        return page;
    };
    EXPECT_EQ(bands(preview), QSize(1240, 1754));
    EXPECT_EQ(bands(printed), QSize(4958, 7017));

    const QImage coarse = Page(preview, 1, 150);
    const QImage fine = Page(printed, 1, 150);
    ASSERT_EQ(coarse.size(), fine.size());
    const QRect expected = InkBox(fine);
    const QRect drawn = InkBox(coarse);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_NEAR(drawn.left(), expected.left(), 1);
    EXPECT_NEAR(drawn.top(), expected.top(), 1);
    EXPECT_NEAR(drawn.right(), expected.right(), 1);
    EXPECT_NEAR(drawn.bottom(), expected.bottom(), 1);
    // No band is out of place: the pages differ by little more than the
    // smoothing of their edges.
    qint64 difference = 0;
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x)
            difference += std::abs(qGray(coarse.pixel(x, y)) - qGray(fine.pixel(x, y)));
    const double mean = static_cast<double>(difference) / (static_cast<double>(fine.width()) * fine.height());
    EXPECT_LT(mean, 1.0);

    // At 500 dpi a band of 512 preview rows stands for 1706.67 rows: rounded alike for a
    // band's bottom and the next one's top, the bands meet. Seen at twice the device's
    // resolution, the border's left edge, a line sixteen pixels wide at 192, runs unbroken
    // down the page.
    settings.border = true;
    const QString seams = print(QStringLiteral("seams.pdf"), 500, RVPrintOperation::kPreviewResolution);
    const QImage strip = Page(seams, 1, 1000, QRect(160, 0, 80, 11694));
    ASSERT_EQ(strip.height(), 11694);
    for (int y = 220; y < 11460; ++y) {
        int ink = 0;
        for (int x = 0; x < strip.width(); ++x)
            ink += IsInk(strip, x, y) ? 1 : 0;
        ASSERT_GE(ink, 12) << "a gap at row " << y;
    }
}

// A printer takes the pages of the range the print dialog set, on the paper and in the
// orientation it set; a range that holds no page prints nothing.
TEST_F(RVPrintOperationTest, APrinterPrintsThePagesOfItsRangeOnItsPaper)
{
    RVDocument* document = Open({"One", "Two", "Three"});
    ASSERT_NE(document, nullptr);
    RVPrintOperation operation(Canvas(document));
    const QString pdf = world.PathOf(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2-3")));
    ASSERT_TRUE(operation.printToDevice(printer));
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_EQ(PageSize(pdf), QStringLiteral("842 x 595"));
    EXPECT_FALSE(InkBox(Page(pdf, 2, 36)).isEmpty()) << "the third sheet is drawn";

    const QString vector = world.PathOf(QStringLiteral("range.pdf"));
    ASSERT_TRUE(operation.writePDF(vector, kA4, QPageRanges::fromString(QStringLiteral("2"))));
    EXPECT_EQ(PageCount(vector), 1);
    const QString words = Tool(QStringLiteral("pdftotext"), {vector, QStringLiteral("-")});
    EXPECT_TRUE(words.contains(QStringLiteral("Harbour Two"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Harbour One")));

    const QString none = world.PathOf(QStringLiteral("none.pdf"));
    EXPECT_FALSE(operation.writePDF(none, kA4, QPageRanges::fromString(QStringLiteral("7-9"))));
    EXPECT_FALSE(QFile::exists(none));
}

// Where the ink of a page lies, as parts of the page's width and height.
QRectF InkOnPage(const QImage& image, const QRect& page)
{
    const QRect ink = InkBox(image.copy(page));
    return QRectF(static_cast<double>(ink.left()) / page.width(), static_cast<double>(ink.top()) / page.height(),
                  static_cast<double>(ink.width()) / page.width(), static_cast<double>(ink.height()) / page.height());
}

// File > Print Preview shows the page the print makes: the same map at the same place and
// size on the paper, by the book's print options as the print dialog reads them.
TEST_F(RVPrintOperationTest, ThePreviewOfTheFileMenuShowsThePageThePrintMakes)
{
    RVDocument* document = Open({"One"});
    ASSERT_NE(document, nullptr);
    // The preview first, as a person opens it, before anything else read the options.
    QImage shown;
    world.dialogs.windowKeys = {Qt::Key_Escape};
    world.dialogs.whenShown = [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* preview = window->isVisible() ? window->findChild<QPrintPreviewWidget*>() : nullptr)
                shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(document->frameController()->printPreview());
    ASSERT_FALSE(shown.isNull());
    // The page is the white on the preview's grey.
    QRect page;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == qRgb(255, 255, 255))
                page |= QRect(x, y, 1, 1);
    ASSERT_GT(page.width(), 100);
    const QRectF drawn = InkOnPage(shown, page);

    const std::unique_ptr<RVPrintViewController> controller = RVPrintViewController::createController(document);
    controller->setRepresentedObject();
    const QString printed = world.PathOf(QStringLiteral("printed.pdf"));
    ASSERT_TRUE(RVPrintOperation(*controller->canvas()).writePDF(printed, kA4));
    const QImage paper = Page(printed, 1, 72).convertToFormat(QImage::Format_RGB32);
    const QRectF expected = InkOnPage(paper, paper.rect());
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_NEAR(drawn.left(), expected.left(), 0.02);
    EXPECT_NEAR(drawn.width(), expected.width(), 0.02);
    EXPECT_NEAR(drawn.top(), expected.top(), 0.02);
    EXPECT_NEAR(drawn.height(), expected.height(), 0.02);
}

// File > Print to a PDF file and File > Export as PDF of the same map on A4 place it alike:
// within the book's margins, half an inch on each side for a new book, at one size.
TEST_F(RVPrintOperationTest, PrintToAFileAndTheExportPlaceTheMapAlike)
{
    RVDocument* document = Open({"One"});
    ASSERT_NE(document, nullptr);
    const QString printed = world.PathOf(QStringLiteral("printed.pdf"));
    const QString exported = world.PathOf(QStringLiteral("exported.pdf"));
    // The export first, as a person runs it on a new map, before anything else read the
    // book's options.
    world.dialogs.paths = {exported};
    ASSERT_TRUE(document->frameController()->exportPDF());
    // The print dialog prints to a file, as a person chooses it.
    bool named = false;
    world.dialogs.windowKeys = {Qt::Key_Return};
    world.dialogs.whenShown = [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(window); dialog != nullptr && dialog->isVisible())
                if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                    file->setText(printed);
                    named = true;
                }
    };
    ASSERT_TRUE(document->frameController()->printDocument());
    ASSERT_TRUE(named);

    EXPECT_EQ(PageSize(printed), QStringLiteral("595 x 842"));
    EXPECT_EQ(PageSize(exported), QStringLiteral("595 x 842"));
    const QRectF print = WordsBox(printed);
    const QRectF pdf = WordsBox(exported);
    ASSERT_FALSE(print.isEmpty());
    EXPECT_NEAR(pdf.left(), print.left(), 0.5);
    EXPECT_NEAR(pdf.top(), print.top(), 0.5);
    EXPECT_NEAR(pdf.width(), print.width(), 0.5);
    EXPECT_NEAR(pdf.height(), print.height(), 0.5);
    // The map is wider than high: it fills the width between the margins.
    EXPECT_GE(print.left(), 36.0);
    EXPECT_LE(print.right(), 595.276 - 36.0);
}

}  // namespace
