// A background that fills itself with a gradient at an angle and draws a grey line along
// its lower edge.
#pragma once

#include <QGradientStops>
#include <QWidget>

class RVGradientView : public QWidget {
    Q_OBJECT
public:
    explicit RVGradientView(QWidget* parent = nullptr);

    const QGradientStops& gradient() const { return m_gradient; }
    // Redraws only when the gradient changed; no stops draw only the edge.
    void setGradient(const QGradientStops& gradient);
    // Degrees: 0 runs from left to right, angles turn counter-clockwise, so 270 runs from
    // the top down.
    double angle() const { return m_angle; }
    void setAngle(double angle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QGradientStops m_gradient;
    double m_angle = 270;
};
