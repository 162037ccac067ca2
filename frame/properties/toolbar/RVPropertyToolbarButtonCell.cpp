/*
 * Paints a toolbar button in two steps, bezel before picture, because the bezel's fill would
 * otherwise cover the picture and the lock.
 */
#include "frame/properties/toolbar/RVPropertyToolbarButtonCell.h"

#include <QPainter>

#include "app/core/Config.h"
#include "frame/properties/toolbar/RVPropertyToolbarItem.h"

namespace {

const QRectF kLockFrame(17, 17, 16, 16);

}  // namespace

void RVPropertyToolbarButtonCell::drawBezelWithFrame(QPainter& painter, const QRectF& frame, int64_t selectionState)
{
    if (selectionState == RVPropertyToolbarItem::kOff)
        return;
    painter.fillRect(frame, QColor::fromRgbF(0.85f, 0.85f, 0.85f));
    painter.setPen(QPen(Qt::gray, 1));
    // The half-point inset keeps the one-wide pen inside the frame: a side of 32 is outlined from
    // 0.5 to 31.5.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
}

void RVPropertyToolbarButtonCell::drawImage(QPainter& painter, const QIcon& image, int64_t selectionState)
{
    image.paint(&painter, QRect(0, 0, kSide, kSide));
    if (selectionState != RVPropertyToolbarItem::kPinned)
        return;
    // Without a configuration or a lock image, a pinned button shows just its picture and bezel.
    Config* config = Config::getConfig();
    if (std::optional<QIcon> lock =
            config ? config->frameImageWithKey(QStringLiteral("ico_property_toolbar_lock")) : std::nullopt)
        lock->paint(&painter, kLockFrame.toRect());
}
