// What a sheet view offers the engine's host callbacks and host messages, all in canvas
// points (one device-independent pixel each; the zoom is applied on screen only).
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

class ViewInfoDelegate {
public:
    virtual ~ViewInfoDelegate() = default;

    // The visible area: the view's place with its size divided by the zoom.
    virtual QRectF getClientRect() const = 0;
    // Repaints the area (all of the canvas for none) on a later turn of the event loop.
    virtual void invalidateRect(const std::optional<QRect>& rect) = 0;
    // isOffset false: x and y are added to the visible origin; true: they are the origin.
    virtual void scrollWindowXY(int64_t x, int64_t y, bool isOffset) = 0;
    // The same in zoomed screen points.
    virtual void scrollZoomWindowXY(int64_t x, int64_t y, bool isOffset) = 0;
    virtual void setContentSize(const QSizeF& size) = 0;
    virtual QPointF getEngineScrollPoint() const = 0;
    virtual QPointF getEngineMousePoint() const = 0;
    // Opens the topic text editor over the box, in canvas points from the visible corner.
    virtual void showTextBox(const QRectF& box) = 0;
    // Opens the context menu of the selection at the point, in canvas points from the
    // visible corner.
    virtual void showContextMenu(const QPointF& point) = 0;
    // Shows, keeps or closes the tooltip of the object the pointer rests on.
    virtual void showTooltip(const QString& text, uint32_t type, uint64_t objectID) = 0;
    virtual double zoomScale() const = 0;
    virtual void setZoomScale(double zoom) = 0;
};
