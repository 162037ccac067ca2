// The About window's background: white, whatever the style.
#pragma once

#include <QPainter>
#include <QWidget>

class RVAboutPanelView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};
