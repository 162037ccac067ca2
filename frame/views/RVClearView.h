// The translucent cover laid over controls that must not be used: it lets the controls
// show through, swallows presses, drags, releases and the wheel over them, and takes the
// keyboard focus itself.
#pragma once

#include <QWidget>

class RVClearView : public QWidget {
    Q_OBJECT
public:
    explicit RVClearView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
