// A pop-up button drawn only as the small context-menu picture ("btn_table_context"),
// 14 × 14, centred across the width one point below the top; a disabled one draws
// nothing at all. A press opens its menu.
#pragma once

#include <QToolButton>

class RVImagePopupButtonCell : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kPictureSide = 14;

    explicit RVImagePopupButtonCell(QWidget* parent = nullptr);

    // Where the picture goes in a frame: x + (width − height) / 2, y + 1.
    static QRect pictureRect(const QRect& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
};
