// One swatch of the colour panel's theme grid: a colour to show and the raw engine colour
// it stands for. A click on it (even while the panel is inactive) reports the swatch; a
// press that moves 4 points away drags the colour out (to any colour drop target) and
// chooses nothing.
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <cstdint>

class RVColorPanelColorButton : public QWidget {
    Q_OBJECT
public:
    explicit RVColorPanelColorButton(QWidget* parent = nullptr);

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    uint64_t rcolor() const { return m_rcolor; }
    void setRcolor(uint64_t rcolor) { m_rcolor = rcolor; }
    bool isPressed() const { return m_pressed; }

Q_SIGNALS:
    // The swatch's action, sent on release.
    void selected(RVColorPanelColorButton* swatch);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetPressed(bool pressed);
    void DragColor();

    QColor m_color;
    uint64_t m_rcolor = 0;
    bool m_pressed = false;
    QPoint m_pressedAt;
};
