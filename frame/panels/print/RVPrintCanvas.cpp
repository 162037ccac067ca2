/*
 * Paginates a document's maps and draws single pages of them. knowsPageRange comes first: it reads
 * the settings and fixes the margins, the page grid, the frame and the list of sheets that the
 * later calls use. For a page, rectForPage then readies the sheet's view and answers the part to
 * show, which drawRect paints through that view. overviewImage needs the same pagination but draws
 * through a second view, so it leaves the page's view alone.
 */
#include "frame/panels/print/RVPrintCanvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVSheetView.h"
#include "platform/graphics/CBitmapContext.h"
#include "platform/graphics/CGraphicsContext.h"

namespace {

// Engine lengths are 1/7200 inch; a point is 1/72 inch.
constexpr double kUnitsPerPoint = 100.0;

}  // namespace

RVPrintCanvas::RVPrintCanvas(RVDocument* document, SettingsSource settings)
    : m_document(document), m_settings(std::move(settings))
{
}

RVPrintCanvas::~RVPrintCanvas()
{
    releaseSheetCanvas();
}

QMarginsF RVPrintCanvas::MarginsInPoints(const RVPrintSettings& settings)
{
    const auto points = [](int units) { return std::max(units, RVPrintSettings::kMinMargin) / kUnitsPerPoint; };
    return QMarginsF(points(settings.marginLeft), points(settings.marginTop), points(settings.marginRight),
                     points(settings.marginBottom));
}

int RVPrintCanvas::knowsPageRange(const QSizeF& paper)
{
    const RVPrintSettings settings = m_settings();
    m_currentSheet = settings.currentSheet;
    m_margins = MarginsInPoints(settings);
    m_printable = QSizeF(std::max(0.0, paper.width() - m_margins.left() - m_margins.right()),
                         std::max(0.0, paper.height() - m_margins.top() - m_margins.bottom()));
    m_colPage = settings.tiled ? std::max(1, settings.pagesAcross) : 1;
    m_rowPage = settings.tiled ? std::max(1, settings.pagesDown) : 1;
    m_border = settings.border;
    // Each page counts in whole points, rounded down as in rectForPage, so the pages fill the
    // frame exactly: a printable width of 523.6 with 2 pages across gives 1046, not 1047.2.
    m_frame = QSizeF(std::floor(m_printable.width()) * m_colPage, std::floor(m_printable.height()) * m_rowPage);
    BuildInfoList(settings);
    // rectForPage compares only sheet and bounds, not the frame, so the content canvas is emptied
    // here to make the next page set it up again.
    m_contentView.setSheet(nullptr, QRectF(), QSizeF());
    return static_cast<int>(m_contentInfoList.size()) * m_colPage * m_rowPage;
}

void RVPrintCanvas::BuildInfoList(const RVPrintSettings& settings)
{
    m_contentInfoList.clear();
    if (m_document == nullptr)
        return;
    const int scale = std::clamp(settings.pageScale, RVPrintSettings::kMinScale, RVPrintSettings::kMaxScale);
    for (const std::shared_ptr<RVSheet>& sheet : m_document->sheets()) {
        if (settings.onlyCurrentPage && sheet.get() != settings.currentSheet)
            continue;
        m_contentInfoList.push_back({sheet.get(), fittedBounds(MapSize(sheet.get()), m_frame, scale)});
    }
}

QSize RVPrintCanvas::MapSize(RVSheet* sheet)
{
    const auto kept = m_mapSizes.find(sheet->identifier());
    if (kept != m_mapSizes.end())
        return kept->second;
    PLVMAPSIZE size{0, 0};
    const RVSheetView* view = sheet->sheetView();
    // A sheet without a view or a failed call counts as 0 by 0, which leads to empty bounds and
    // blank pages.
    if (view == nullptr || !PlvSucceeded(PortalManager::onFastCall(PLVFAST_MAP_SIZE, view->windowID(), 0, &size)))
        size = PLVMAPSIZE{0, 0};
    // The engine's sizes are unsigned; one above INT32_MAX could turn negative as an int.
    const QSize answer(static_cast<int>(std::min<uint32_t>(size.width, INT32_MAX)),
                       static_cast<int>(std::min<uint32_t>(size.height, INT32_MAX)));
    m_mapSizes.emplace(sheet->identifier(), answer);
    return answer;
}

// For a map of 200 by 100 in a frame of 500 by 500 the width decides: s is 2.5 and the bounds grow
// to 200 by 200, at (0, -50). At 50 percent they double to 400 by 400, at (-100, -150), so the map
// prints at half the size.
QRectF RVPrintCanvas::fittedBounds(const QSize& map, const QSizeF& frame, int scalePercent)
{
    if (map.width() <= 0 || map.height() <= 0 || frame.isEmpty() || scalePercent <= 0)
        return QRectF();
    const double w = map.width();
    const double h = map.height();
    double s = frame.width() / w;
    double bw = w;
    double bh = h;
    if (h * s > frame.height()) {
        s = frame.height() / h;
        bw = frame.width() / s;
    } else {
        bh = frame.height() / s;
    }
    const double factor = scalePercent / 100.0;
    bw /= factor;
    bh /= factor;
    return QRectF(map.width() / 2 - bw / 2, map.height() / 2 - bh / 2, bw, bh);
}

std::optional<QRectF> RVPrintCanvas::rectForPage(int page)
{
    const int perSheet = m_colPage * m_rowPage;
    const int count = static_cast<int>(m_contentInfoList.size()) * perSheet;
    if (page < 1 || page > count)
        return std::nullopt;
    // With 2 pages across and 3 down, page 9 is the second sheet's third page: index 1, k 3,
    // column 0, row 1. Pages run across before down.
    const int index = (page - 1) / perSheet;
    const int k = page - index * perSheet;
    const RVPrintCanvasInfo& info = m_contentInfoList[static_cast<size_t>(index)];
    if (m_contentView.sheet() != info.sheet || m_contentView.bounds() != info.bounds) {
        m_contentView.setSheet(info.sheet, info.bounds, m_frame);
        // A map without size prints empty pages: no view is needed for them.
        if (!info.bounds.isEmpty() && !m_contentView.createView())
            return std::nullopt;
    }
    const double pw = std::floor(m_printable.width());
    const double ph = std::floor(m_printable.height());
    const int column = (k - 1) % m_colPage;
    const int row = (k - 1) / m_colPage;
    return QRectF(column * pw, row * ph, pw, ph);
}

bool RVPrintCanvas::drawRect(CGraphicsContext& context, const QRectF& rect) const
{
    context.SaveState();
    // The clip must come before the shift: afterwards (0, 0) would be the canvas's corner, not the
    // page's.
    context.ClipToRect(GRect{0, 0, rect.width(), rect.height()});
    context.TranslateBy(-rect.x(), -rect.y());
    const bool painted = m_contentView.draw(context);
    if (m_border)
        m_borderView.draw(context, m_frame);
    context.RestoreState();
    return painted;
}

QImage RVPrintCanvas::overviewImage(int maxSide)
{
    const auto entry = std::find_if(m_contentInfoList.begin(), m_contentInfoList.end(),
                                    [this](const RVPrintCanvasInfo& info) { return info.sheet == m_currentSheet; });
    if (entry == m_contentInfoList.end() || m_frame.isEmpty() || maxSide < 1)
        return QImage();
    // A frame of 1000 by 500 and a maxSide of 200 give 0.2 and a picture of 200 by 100.
    const double scale = maxSide / std::max(m_frame.width(), m_frame.height());
    QImage image(std::max(1, static_cast<int>(m_frame.width() * scale)),
                 std::max(1, static_cast<int>(m_frame.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::white);
    m_overView.setSheet(entry->sheet, entry->bounds, m_frame);
    if (!entry->bounds.isEmpty() && !m_overView.createView())
        return QImage();
    // The context writes straight into the image's pixels, so the image must outlive it.
    std::unique_ptr<CBitmapContext> context = CBitmapContext::CreateWithData(
        image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine()));
    if (context == nullptr)
        return QImage();
    // Turns the y axis downward for the drawing: at scale 0.2 and height 100, canvas y 0 lands at
    // 100 and y 500 at 0.
    context->TranslateBy(0, image.height());
    context->ScaleBy(scale, -scale);
    if (!m_overView.draw(*context))
        return QImage();
    if (m_border)
        m_borderView.draw(*context, m_frame);
    return image;
}

void RVPrintCanvas::releaseSheetCanvas()
{
    m_contentView.releaseView();
    m_overView.releaseView();
}
