// The settings one pagination runs on, as the print options hold them: margins in engine
// lengths of 1/7200 inch, the sheets to print, the page grid, the scale and the frame.
#pragma once

class RVSheet;

struct RVPrintSettings {
    // 5 mm: no margin prints narrower.
    static constexpr int kMinMargin = 1417;
    static constexpr int kMinScale = 25;
    static constexpr int kMaxScale = 100;

    int marginTop = kMinMargin;
    int marginLeft = kMinMargin;
    int marginRight = kMinMargin;
    int marginBottom = kMinMargin;
    // Only the current sheet, or every sheet of the book in its order.
    bool onlyCurrentPage = false;
    // Each sheet on a grid of pagesAcross × pagesDown pages; otherwise on one page.
    bool tiled = false;
    int pagesAcross = 1;
    int pagesDown = 1;
    // Percent; below 100 the map prints smaller.
    int pageScale = 100;
    bool border = false;
    RVSheet* currentSheet = nullptr;

    // What a PDF export of a book with the smallest margins prints: every sheet once, at
    // full scale and without a frame.
    static RVPrintSettings pdfExport(RVSheet* current)
    {
        RVPrintSettings settings;
        settings.currentSheet = current;
        return settings;
    }
};
