#include "frame/RVSheetCanvas.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "frame/RVSheetView.h"
#include "platform/graphics/CBitmapContext.h"

RVSheetCanvas::RVSheetCanvas(RVSheetView* parentView) : QWidget(parentView), m_parentView(parentView)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RVSheetCanvas::updateSketch()
{
    PortalManager::onFastCall(PLV_VIEWPORTAL_INVALIDATE, m_parentView->windowID(), 0, nullptr);
}

void RVSheetCanvas::invalidate(const QRect& part)
{
    m_moved -= part;
    m_asked += part;
    update(part);
}

void RVSheetCanvas::scrollPicture(int dx, int dy)
{
    const qreal ratio = devicePixelRatioF();
    const int rows = static_cast<int>(std::lround(dy * ratio));
    const int columns = static_cast<int>(std::lround(dx * ratio));
    if (m_picture.size() != size() * ratio || std::abs(rows) >= m_picture.height() ||
        std::abs(columns) >= m_picture.width()) {
        invalidate();
        return;
    }
    // Rows move in the order that reads each before it is overwritten.
    const size_t bytes = static_cast<size_t>(m_picture.width() - std::abs(columns)) * 4;
    const auto moveRow = [&](int to) {
        uchar* target = m_picture.scanLine(to) + static_cast<size_t>(std::max(columns, 0)) * 4;
        const uchar* source = m_picture.constScanLine(to - rows) + static_cast<size_t>(std::max(-columns, 0)) * 4;
        std::memmove(target, source, bytes);
    };
    if (rows > 0)
        for (int y = m_picture.height() - 1; y >= rows; --y)
            moveRow(y);
    else
        for (int y = 0; y < m_picture.height() + rows; ++y)
            moveRow(y);
    // Before the first scroll since a paint the whole picture is the one shown.
    const QRegion valid = (m_scrolled ? m_moved : QRegion(rect())) - m_asked;
    m_moved = valid.translated(dx, dy) & QRegion(rect());
    m_asked += m_asked.translated(dx, dy);
    m_scrolled = true;
    update();
}

// The picture has the canvas's layout: the engine's pixels are wrapped, never converted.
// Its user space is flipped to run downward, moved to the part and scaled by the zoom at
// the screen's pixel ratio, so the engine draws in canvas points, skipping what lies
// outside the part; the engine itself draws the map from the view's origin, which
// follows the visible origin.
void RVSheetCanvas::DrawPart(const QRect& part)
{
    const qreal ratio = devicePixelRatioF();
    std::unique_ptr<CBitmapContext> context = CBitmapContext::CreateWithData(
        m_picture.bits(), m_picture.width(), m_picture.height(), static_cast<int>(m_picture.bytesPerLine()));
    if (context == nullptr)
        return;
    const double zoom = m_parentView->zoomScale();
    context->TranslateBy(0, m_picture.height());
    context->ScaleBy(1, -1);
    context->ScaleBy(ratio, ratio);
    context->ClipToRect(GRect{static_cast<double>(part.x()), static_cast<double>(part.y()),
                              static_cast<double>(part.width()), static_cast<double>(part.height())});
    context->ScaleBy(zoom, zoom);
    PortalManager::openPaintPortalWindowID(m_parentView->windowID(), context.get());
}

void RVSheetCanvas::drawRect(const QRect& exposed)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_picture.size() != pixels) {
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        if (m_picture.isNull())
            return;
        m_picture.setDevicePixelRatio(ratio);
        m_scrolled = false;
        m_moved = QRegion();
    }
    QRegion drawn(exposed);
    m_asked = QRegion();
    if (std::exchange(m_scrolled, false))
        drawn -= std::exchange(m_moved, QRegion());
    if (!drawn.isEmpty()) {
        const QRect part = drawn.boundingRect();
        QPainter(&m_picture).fillRect(part, Qt::white);
        DrawPart(part);
        m_drawnArea += int64_t{part.width()} * part.height();
    }
    QPainter painter(this);
    painter.drawImage(exposed, m_picture, QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
}
