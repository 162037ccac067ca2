/*
 * Paints one grid item in layers: the selection highlight first, then either the thumbnail or the
 * placeholder over it. The image comes from the model's decoration role, and its absence is what
 * selects the placeholder. The size hint is the same for each item, whatever its picture.
 */
#include "frame/views/BrowserImageCell.h"

#include <QImage>
#include <QPainter>

namespace {

const QColor kPlaceholder = QColor(0, 0, 0, 24);
const QColor kSelection = QColor(56, 117, 215, 96);
constexpr double kCorner = 4;

}  // namespace

BrowserImageCell::BrowserImageCell(QSize cellSize, QObject* parent) : QStyledItemDelegate(parent), m_cellSize(cellSize)
{
}

QRectF BrowserImageCell::imageRect(const QRectF& item, QSizeF image)
{
    const QRectF area = item.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (image.isEmpty() || area.isEmpty())
        return {};
    // In a 108 by 108 item at the origin the area is 100 by 100: a 200 by 100 image shrinks to 100
    // by 50 and lands at (4, 29), while a 50 by 50 one keeps its size at (29, 29).
    const QSizeF shown = image.width() <= area.width() && image.height() <= area.height()
                             ? image
                             : image.scaled(area.size(), Qt::KeepAspectRatio);
    return {area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2, shown.width(),
            shown.height()};
}

void BrowserImageCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view shares this painter between items, so the pen, brush and hints set here must not
    // outlast the call.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kSelection);
        // Inset by 1 where the picture is inset by kMargin, so a rim of highlight shows even
        // around a thumbnail that fills its area.
        painter->drawRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -1), kCorner, kCorner);
    }
    const QImage image = index.data(Qt::DecorationRole).value<QImage>();
    if (image.isNull()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kPlaceholder);
        painter->drawRoundedRect(QRectF(option.rect).adjusted(kMargin, kMargin, -kMargin, -kMargin), kCorner, kCorner);
    } else {
        painter->drawImage(imageRect(option.rect, image.size()), image);
    }
    painter->restore();
}

QSize BrowserImageCell::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_cellSize;
}
