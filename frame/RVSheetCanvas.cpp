#include "frame/RVSheetCanvas.h"

#include <QImage>
#include <QPainter>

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

// The image has the canvas's layout: the engine's pixels are wrapped, never converted.
// Its user space is flipped to run downward and scaled by the zoom at the screen's pixel
// ratio, so the engine draws in canvas points; the engine itself draws the map from the
// view's origin, which follows the visible origin.
void RVSheetCanvas::drawRect()
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.fill(Qt::white);
    std::unique_ptr<CBitmapContext> context = CBitmapContext::CreateWithData(
        image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine()));
    if (context != nullptr) {
        const double zoom = m_parentView->zoomScale();
        context->TranslateBy(0, image.height());
        context->ScaleBy(1, -1);
        context->ScaleBy(ratio * zoom, ratio * zoom);
        context->ClipToRect(GRect{0, 0, width() / zoom, height() / zoom});
        PortalManager::openPaintPortalWindowID(m_parentView->windowID(), context.get());
    }
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image);
}
