// Lays a book's maps out on pages: which sheets print and on how many pages each (one
// page or a grid across and down), where each sheet's map sits in its printed area
// (fitted, centred and scaled), which part of the canvas each page shows, and the
// drawing of that part through an engine view of the canvas's own. The same pages serve
// the printer, the preview and PDF files.
#pragma once

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "frame/panels/print/RVPrintBorderCanvas.h"
#include "frame/panels/print/RVPrintCanvasInfo.h"
#include "frame/panels/print/RVPrintContentCanvas.h"
#include "frame/panels/print/RVPrintSettings.h"

class CGraphicsContext;
class RVDocument;

class RVPrintCanvas {
public:
    // Asked at every pagination, so a changed setting takes effect at the next one.
    using SettingsSource = std::function<RVPrintSettings()>;

    RVPrintCanvas(RVDocument* document, SettingsSource settings);
    ~RVPrintCanvas();
    RVPrintCanvas(const RVPrintCanvas&) = delete;
    RVPrintCanvas& operator=(const RVPrintCanvas&) = delete;

    RVDocument* document() const { return m_document; }

    // Paginates for paper of this size in points and answers the page count. The map
    // sizes are asked once per sheet and kept for the print run: the book cannot change
    // while it prints.
    int knowsPageRange(const QSizeF& paper);
    // The margins of the last pagination in points.
    const QMarginsF& pagegMargine() const { return m_margins; }
    // The whole canvas: every page of one sheet side by side, in points.
    const QSizeF& frame() const { return m_frame; }
    const std::vector<RVPrintCanvasInfo>& contentInfoList() const { return m_contentInfoList; }
    const RVPrintContentCanvas& contentView() const { return m_contentView; }

    // The part of the canvas page n (from 1) shows, its content canvas made ready for the
    // page's sheet; none for a page out of range or a sheet whose engine view cannot be
    // made.
    std::optional<QRectF> rectForPage(int page);
    // Draws the canvas part rect at the origin of the context's user space (y downward),
    // clipped to it; false when the engine painted nothing.
    bool drawRect(CGraphicsContext& context, const QRectF& rect) const;

    // The current sheet's printed area as a picture whose longer side is at most
    // maxSide pixels, drawn through an engine view of its own; a null image when the
    // current sheet does not print or its view cannot be made.
    QImage overviewImage(int maxSide);

    // Lets go of the engine views; every path that ends a print comes here.
    void releaseSheetCanvas();

    // The bounds that fit a map of this size into a frame: the frame's proportions,
    // holding the whole map, centred on it, and enlarged by 100 / scale percent. Empty
    // for a map without size.
    static QRectF fittedBounds(const QSize& map, const QSizeF& frame, int scalePercent);

private:
    static QMarginsF MarginsInPoints(const RVPrintSettings& settings);
    void BuildInfoList(const RVPrintSettings& settings);
    QSize MapSize(RVSheet* sheet);

    RVDocument* m_document;
    SettingsSource m_settings;
    std::vector<RVPrintCanvasInfo> m_contentInfoList;
    RVPrintContentCanvas m_contentView;
    RVPrintContentCanvas m_overView;
    // The sheet the overview was last drawn for.
    RVSheet* m_currentSheet = nullptr;
    RVPrintBorderCanvas m_borderView;
    QMarginsF m_margins;
    QSizeF m_printable;
    QSizeF m_frame;
    bool m_border = false;
    int m_colPage = 1;
    int m_rowPage = 1;
    // By sheet id, for the print run.
    std::map<uint32_t, QSize> m_mapSizes;
};
