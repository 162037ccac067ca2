// The look of a menu whose items carry wide pictures (the theme colour strips): each such
// picture is drawn at its own size between the check column and the title, where a menu
// would otherwise squeeze it into a small square; the check mark keeps its own column.
#pragma once

#include <QProxyStyle>

class RVWideIconMenuStyle : public QProxyStyle {
public:
    // The width of the check column in front of the picture.
    static constexpr int kCheckColumn = 20;
    // Space around the picture, on either side and above and below it.
    static constexpr int kPictureMargin = 3;

    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

    // The picture's own size when it is wider than tall; empty otherwise.
    static QSize widePictureSize(const QIcon& icon);
};
