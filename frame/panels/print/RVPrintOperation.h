// Runs a print canvas's pages to their destination: a PDF file drawn as vectors by the
// engine, or a paged device (a printer, the print preview, a PDF writer) rendered in
// bands at the device's resolution. A run either makes every page or reports failure;
// its engine views are released on every path.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageRanges>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

class CGraphicsContext;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class RVPrintCanvas;
class RVPrintViewController;

class RVPrintOperation {
public:
    // The tallest band rendered at once, in device pixels: memory stays bounded per band
    // whatever the page size and resolution.
    static constexpr int kBandRows = 512;
    // The finest resolution the print preview draws its pages at, in dots per inch: fine
    // enough for a screen, where the printer's resolution would hold hundreds of
    // megabytes a page in the preview's recording.
    static constexpr int kPreviewResolution = 150;

    explicit RVPrintOperation(RVPrintCanvas& canvas) : m_canvas(canvas) {}

    // The pages of the range (every page when it is empty) on paper of this size in
    // points, streamed to a file beside the path and renamed over it when whole. False
    // when a page cannot be made, the range holds none of the pages or the file cannot be
    // written; an existing file at the path then stays as it was.
    bool writePDF(const QString& path, const QSizeF& paper, const QPageRanges& ranges = {});
    // The pages of the device's range (every page when it has none) onto the device, whose
    // page layout gives the paper. Bands are drawn at the device's resolution, or at most
    // at maxResolution when it is above zero and scaled into their place. False when a page
    // cannot be made or the range holds none of the pages.
    bool printToDevice(QPagedPaintDevice& device, int maxResolution = 0);

    // A PDF export: the pages on the shared paper, or the alert "RVALERT_PRINT_FAILED"
    // over the window when they cannot be made.
    bool exportPDF(const QString& path, const QVariantMap& printInfo, QWidget* window);

    // The print command: the print dialog over the printer with the map's options as a
    // tab of it, then the pages to the chosen printer, or to the PDF file it names. False
    // when the person cancelled or the pages cannot be made (then after the alert).
    static bool runPrintDialog(RVPrintViewController& controller, QPrinter& printer, QWidget* window);
    // The pages in the print preview on the printer's paper, redrawn as the preview asks;
    // false when the last drawing could not make them.
    static bool runPreview(RVPrintViewController& controller, QPrinter& printer, QWidget* window);

    // The paper of the shared print information: its paper name and orientation, A4
    // upright for a name it does not know.
    static QPageLayout sharedPageLayout(const QVariantMap& printInfo);

    // The page numbers of the range among pages 1 to count, in order; all of them for an
    // empty range.
    static QList<int> pagesInRange(int count, const QPageRanges& ranges);

private:
    bool DrawPage(int page, CGraphicsContext& context);
    bool RenderPage(int page, QPagedPaintDevice& device, QPainter& painter, int maxResolution);

    RVPrintCanvas& m_canvas;
};
