// A scroll area with a bounded zoom: 1.0 shows the canvas at its own size, and the zoom
// stays within its limits (0.25 to 4.0 unless set otherwise).
#pragma once

#include <QAbstractScrollArea>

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
    // Runs after the zoom changed.
    virtual void zoomChanged() {}

private:
    double m_zoomScale = 1.0;
    double m_minZoomScale = 0.25;
    double m_maxZoomScale = 4.0;
};
