/*
 * Replaces the tool button's own painting with a single themed picture, leaving out the frame and
 * arrow the base class would draw.
 */
#include "frame/views/RVImagePopupButtonCell.h"

#include <QPainter>

#include "app/core/Config.h"

RVImagePopupButtonCell::RVImagePopupButtonCell(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
}

QRect RVImagePopupButtonCell::pictureRect(const QRect& frame)
{
    // The inset comes from the frame's height, not the picture's side: a 30 × 14 frame at the
    // origin gives x 8, y 1.
    return {frame.x() + (frame.width() - frame.height()) / 2, frame.y() + 1, kPictureSide, kPictureSide};
}

void RVImagePopupButtonCell::paintEvent(QPaintEvent* /*event*/)
{
    const Config* config = Config::getConfig();
    if (!isEnabled() || config == nullptr)
        return;
    const std::optional<QIcon> picture = config->frameImageWithKey(QStringLiteral("btn_table_context"));
    if (!picture)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect target = pictureRect(rect());
    // Asking for the screen's pixel ratio keeps the picture sharp on dense displays.
    painter.drawPixmap(target, picture->pixmap(target.size(), devicePixelRatioF()));
}
