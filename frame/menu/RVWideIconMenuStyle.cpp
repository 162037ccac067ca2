/*
 * Makes room for wide menu pictures and paints them, leaving the rest of the item to the base
 * style. Measuring and drawing both hand the base style the same altered option from Plain, so the
 * title is drawn exactly where the measured width allowed for it. Items without a wide picture go
 * through unchanged.
 */
#include "frame/menu/RVWideIconMenuStyle.h"

#include <QIcon>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {

// The item as the base style draws it: no picture, no check of its own, and a left
// column wide enough for the check and the picture, so the title starts after both.
QStyleOptionMenuItem Plain(const QStyleOptionMenuItem& item, const QSize& picture)
{
    QStyleOptionMenuItem plain(item);
    plain.icon = QIcon();
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    plain.checked = false;
    // A picture 64 wide gives 20 + 64 + 6 = 90.
    plain.maxIconWidth = RVWideIconMenuStyle::kCheckColumn + picture.width() + 2 * RVWideIconMenuStyle::kPictureMargin;
    return plain;
}

}  // namespace

QSize RVWideIconMenuStyle::widePictureSize(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    // Only the first size is judged: 64 by 16 counts as wide, while a square 16 by 16 is left to
    // the base style.
    if (sizes.isEmpty() || sizes.front().width() <= sizes.front().height())
        return {};
    return sizes.front();
}

QSize RVWideIconMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                            const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const QSize picture = item != nullptr && type == CT_MenuItem ? widePictureSize(item->icon) : QSize();
    if (picture.isEmpty())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QStyleOptionMenuItem plain = Plain(*item, picture);
    QSize fitted = QProxyStyle::sizeFromContents(type, &plain, size, widget);
    // The base style no longer knows of the picture, so its height is enforced here: 16 high needs
    // a row of at least 22.
    fitted.setHeight(std::max(fitted.height(), picture.height() + 2 * kPictureMargin));
    return fitted;
}

void RVWideIconMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const QSize picture = item != nullptr && element == CE_MenuItem ? widePictureSize(item->icon) : QSize();
    if (picture.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QStyleOptionMenuItem plain = Plain(*item, picture);
    // Drawn first, since the item's background would otherwise cover the check and the picture.
    QProxyStyle::drawControl(element, &plain, painter, widget);
    const QRect& row = item->rect;
    // The check box a checked item of the base style shows, in the column before the
    // picture.
    if (item->checked) {
        QStyleOptionButton check;
        // Assigns only the part common to all options, such as palette and direction; the option
        // remains a button's.
        check.QStyleOption::operator=(*item);
        check.state = (item->state & State_Enabled) | State_On;
        // A row 22 high gives min(20, 22) - 6 = 14, centred in the column with 3 on either side.
        const int side = std::min(kCheckColumn, row.height()) - 2 * kPictureMargin;
        check.rect = QRect(row.left() + (kCheckColumn - side) / 2, row.center().y() - side / 2, side, side);
        proxy()->drawPrimitive(PE_IndicatorCheckBox, &check, painter, widget);
    }
    const QIcon::Mode mode = (item->state & State_Enabled) != 0 ? QIcon::Normal : QIcon::Disabled;
    // Starts at 20 + 3 = 23 from the row's left; a picture 64 wide ends at 87, and the margin
    // after it fills the 90 reserved in Plain.
    const QRect place(QPoint(row.left() + kCheckColumn + kPictureMargin, row.center().y() - picture.height() / 2),
                      picture);
    item->icon.paint(painter, place, Qt::AlignCenter, mode);
}
