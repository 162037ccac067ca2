/*
 * Takes the canvas's pages, numbered from 1, to a PDF file or a paged device. Both ways first ask
 * the canvas for its page count on the given paper, narrow it to the wanted range, and then draw
 * each page through DrawPage, which expects points with y running downward from the paper's top
 * left corner. The PDF way flips each page into that space; the device way draws it into bitmap
 * bands and paints those. The static entry points load the book's print options into the
 * controller before any page is drawn.
 */
#include "frame/panels/print/RVPrintOperation.h"

#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/alerts/RVAlert.h"
#include "frame/panels/print/RVPrintCanvas.h"
#include "frame/panels/print/RVPrintContentView.h"
#include "frame/panels/print/RVPrintViewController.h"
#include "platform/graphics/CBitmapContext.h"
#include "platform/graphics/CPdfContext.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

constexpr double kPointsPerInch = 72.0;

// Ends a run however it ends: its engine views go back to the engine.
class ReleaseOnExit {
public:
    explicit ReleaseOnExit(RVPrintCanvas& canvas) : m_canvas(canvas) {}
    ~ReleaseOnExit() { m_canvas.releaseSheetCanvas(); }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    RVPrintCanvas& m_canvas;
};

// Turns the context's y-up user space over the page of this height, so y runs downward
// from the page's top edge as the canvas draws.
void FlipDown(CGraphicsContext& context, double height)
{
    // The move comes first, in the unflipped space: on a page 800 high, y 0 then lands on 800, the
    // top edge, and y 100 on 700.
    context.TranslateBy(0, height);
    context.ScaleBy(1, -1);
}

}  // namespace

bool RVPrintOperation::DrawPage(int page, CGraphicsContext& context)
{
    // No rectangle means that the canvas has no such page, which fails the run.
    const std::optional<QRectF> rect = m_canvas.rectForPage(page);
    if (!rect)
        return false;
    context.SaveState();
    // Page margins are applied here, in points, so the canvas draws from the corner of the printed
    // area. The state is restored whether or not drawing succeeded, which keeps the shift from
    // adding up over pages.
    context.TranslateBy(m_canvas.pagegMargine().left(), m_canvas.pagegMargine().top());
    const bool drawn = m_canvas.drawRect(context, *rect);
    context.RestoreState();
    return drawn;
}

// Numbers outside the document drop out: with 5 pages and a range of 2-3 and 9 the result is 2, 3.
// A count of 0 gives an empty list, which callers treat as failure.
QList<int> RVPrintOperation::pagesInRange(int count, const QPageRanges& ranges)
{
    QList<int> pages;
    for (int page = 1; page <= count; ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            pages.append(page);
    return pages;
}

bool RVPrintOperation::writePDF(const QString& path, const QSizeF& paper, const QPageRanges& ranges)
{
    // Declared first and so destroyed last: the engine views outlive the PDF context on every
    // return path.
    ReleaseOnExit release(m_canvas);
    const QList<int> pages = pagesInRange(m_canvas.knowsPageRange(paper), ranges);
    // QSaveFile writes to a temporary file, and leaving without commit discards it. The file is
    // declared before the PDF context, whose callback refers to it, so it also outlives that
    // context.
    QSaveFile file(path);
    if (pages.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    std::unique_ptr<CPdfContext> pdf = CPdfContext::CreateStreaming(
        GRect{0, 0, paper.width(), paper.height()}, [&file](const uint8_t* data, size_t n) {
            // A short write counts as failure, so a full disk is reported to the PDF context.
            return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(n)) == static_cast<qint64>(n);
        });
    if (pdf == nullptr)
        return false;
    for (int page : pages) {
        pdf->BeginPage();
        FlipDown(*pdf, paper.height());
        const bool drawn = DrawPage(page, *pdf);
        // The page is closed before the result is looked at, so a failed page does not leave it
        // open.
        pdf->EndPage();
        if (!drawn)
            return false;
    }
    // The file replaces the old one only if closing the PDF succeeded; otherwise commit is not
    // reached.
    return pdf->Close() && file.commit();
}

bool RVPrintOperation::printToDevice(QPagedPaintDevice& device, int maxResolution)
{
    ReleaseOnExit release(m_canvas);
    const QPageLayout layout = device.pageLayout();
    const QList<int> pages = pagesInRange(m_canvas.knowsPageRange(layout.fullRectPoints().size()), device.pageRanges());
    QPainter painter;
    // The range is tested first, so an empty one never starts a job on the device.
    if (pages.isEmpty() || !painter.begin(&device))
        return false;
    bool made = true;
    for (qsizetype i = 0; made && i < pages.size(); ++i) {
        // Beginning the painter already opened the first page, so three pages need two calls.
        if (i > 0)
            device.newPage();
        made = RenderPage(pages[i], device, painter, maxResolution);
    }
    painter.end();
    return made;
}

// The painter's origin is the corner of the printable area; the page is drawn from the
// paper's corner. A band drawn below the device's resolution is stretched over the device
// rows it stands for; the rows are rounded from the page's top alike for a band's bottom
// and the next one's top, so bands meet without a gap or an overlap.
bool RVPrintOperation::RenderPage(int page, QPagedPaintDevice& device, QPainter& painter, int maxResolution)
{
    const int deviceResolution = device.logicalDpiX();
    const int resolution = maxResolution > 0 ? std::min(maxResolution, deviceResolution) : deviceResolution;
    const QPageLayout layout = device.pageLayout();
    const QRect full = layout.fullRectPixels(resolution);
    const QRect deviceFull = layout.fullRectPixels(deviceResolution);
    // Shifts from the printable corner back to the paper's corner: with unprintable edges of 100
    // pixels the origin is (-100, -100).
    const QPoint origin = deviceFull.topLeft() - layout.paintRectPixels(deviceResolution).topLeft();
    // Pixels per point: 150 dots per inch give about 2.08.
    const double scale = resolution / kPointsPerInch;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, resolution < deviceResolution);
    const auto deviceRow = [&](int row) {
        // With 1200 rows drawn for 4800 device rows, the bands 0-512, 512-1024 and 1024-1200 cover
        // device rows 0-2048, 2048-4096 and 4096-4800.
        return origin.y() +
               static_cast<int>(std::lround(static_cast<double>(row) * deviceFull.height() / full.height()));
    };
    for (int top = 0; top < full.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, full.height() - top);
        QImage band(full.width(), rows, QImage::Format_ARGB32_Premultiplied);
        if (band.isNull())
            return false;
        // A new QImage holds undefined pixels, so the paper's white has to be laid down before
        // drawing.
        band.fill(Qt::white);
        // The context draws straight into the band's own memory, so the band has to outlive it.
        std::unique_ptr<CBitmapContext> context = CBitmapContext::CreateWithData(
            band.bits(), band.width(), band.height(), static_cast<int>(band.bytesPerLine()));
        if (context == nullptr)
            return false;
        FlipDown(*context, rows);
        // Moves the page up by the rows already done, in pixels and therefore before the scale to
        // points. For the band at 512, page row 512 lands on band row 0. Each band draws the whole
        // page, and what lies outside the band falls away.
        context->TranslateBy(0, -top);
        context->ScaleBy(scale, scale);
        if (!DrawPage(page, *context))
            return false;
        // Ends the context before the painter reads the pixels it was drawing into.
        context.reset();
        const int bandTop = deviceRow(top);
        painter.drawImage(QRect(origin.x(), bandTop, deviceFull.width(), deviceRow(top + rows) - bandTop), band);
    }
    return true;
}

bool RVPrintOperation::exportPDF(const QString& path, const QVariantMap& printInfo, QWidget* window)
{
    if (writePDF(path, sharedPageLayout(printInfo).fullRectPoints().size()))
        return true;
    RVAlert::runModalSheet(QStringLiteral("RVALERT_PRINT_FAILED"), window);
    return false;
}

bool RVPrintOperation::runPrintDialog(RVPrintViewController& controller, QPrinter& printer, QWidget* window)
{
    // Comes before the options widget is made, since that widget reads the settings in its
    // constructor.
    controller.setRepresentedObject();
    QPrintDialog dialog(&printer, window);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintPageRange);
    // Made without a parent because setOptionTabs hands ownership to the dialog.
    auto* options = new RVPrintContentView(controller);
    QObject::connect(options, &RVPrintContentView::previewRequested, &dialog,
                     [&controller, &printer, &dialog] { runPreview(controller, printer, &dialog); });
    dialog.setOptionTabs({options});
    if (!PlvDialogRunner::Current().RunWindow(dialog))
        return false;
    RVPrintOperation operation(*controller.canvas());
    // A PDF with a file name goes through writePDF and stays vector drawing; without a name the
    // printer is driven as a device, in bands.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const bool made = toFile ? operation.writePDF(printer.outputFileName(),
                                                  printer.pageLayout().fullRectPoints().size(), printer.pageRanges())
                             : operation.printToDevice(printer);
    if (!made)
        RVAlert::runModalSheet(QStringLiteral("RVALERT_PRINT_FAILED"), window);
    return made;
}

bool RVPrintOperation::runPreview(RVPrintViewController& controller, QPrinter& printer, QWidget* window)
{
    // The pages follow the book's print options, as the print dialog's do: unread, every
    // option would count as 0, and the map would be drawn at the smallest scale.
    controller.setRepresentedObject();
    QPrintPreviewDialog preview(&printer, window);
    // Overwritten at each redraw, and still false if the preview never asked for pages.
    bool made = false;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&controller, &made](QPrinter* pages) {
        made = RVPrintOperation(*controller.canvas()).printToDevice(*pages, kPreviewResolution);
    });
    PlvDialogRunner::Current().RunWindow(preview);
    return made;
}

QPageLayout RVPrintOperation::sharedPageLayout(const QVariantMap& printInfo)
{
    const QString name = printInfo.value(QStringLiteral("PaperName")).toString();
    QPageSize size(QPageSize::A4);
    // Matches the name or the key of Qt's page sizes without regard to case, the first match
    // winning, so "a4" finds A4.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto candidate = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::name(candidate).compare(name, Qt::CaseInsensitive) == 0 ||
            QPageSize::key(candidate).compare(name, Qt::CaseInsensitive) == 0) {
            size = QPageSize(candidate);
            break;
        }
    }
    const QPageLayout::Orientation orientation =
        printInfo.value(QStringLiteral("Orientation")).toString() == QLatin1String("Landscape") ? QPageLayout::Landscape
                                                                                                : QPageLayout::Portrait;
    // The layout carries no margins; the map's own are applied in DrawPage.
    return QPageLayout(size, orientation, QMarginsF());
}
