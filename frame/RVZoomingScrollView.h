// A scroll area with a bounded zoom: 1.0 shows the canvas at its own size, and the zoom
// stays within its limits (0.25 to 4.0 unless set otherwise).
#pragma once

#include <QAbstractScrollArea>

class QWheelEvent;

class RVZoomingScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit RVZoomingScrollView(QWidget* parent = nullptr);

    double zoomScale() const { return m_zoomScale; }
    // Clamped to the limits.
    void setZoomScale(double zoom);
    double maxZoomScale() const { return m_maxZoomScale; }
    double minZoomScale() const { return m_minZoomScale; }
    // A limit that would cross the other is refused; the zoom is brought within them.
    void setMaxZoomScale(double zoom);
    void setMinZoomScale(double zoom);

protected:
    void initRoutine();
    // Runs after the zoom changed from the previous value.
    virtual void zoomChanged(double) {}
    // The zoom the wheel asks for with the zoom modifier held: a wheel's notch changes it
    // by 0.1, a touchpad's pixels by a hundredth each.
    void magnifyWithWheel(const QWheelEvent* event);
    // A pinch changes the zoom by its magnification.
    void magnifyWithPinch(double magnification) { setZoomScale(m_zoomScale + magnification); }
    // A two-finger double tap zooms in and the next one out again, by 0.3 within the
    // limits.
    void smartMagnify();

private:
    // The last step zoomed in, so the next one zooms out.
    bool m_magnifyZoomed = false;
    double m_zoomScale = 1.0;
    double m_minZoomScale = 0.25;
    double m_maxZoomScale = 4.0;
};
