/*
 * Keeps a zoom factor within limits, at first 0.25 to 4.0. The wheel, the smart zoom and limit
 * changes go through one setter, which clamps the value. It calls the zoomChanged hook with the
 * previous zoom only when the clamped value differs.
 */
#include "frame/RVZoomingScrollView.h"

#include <QWheelEvent>
#include <algorithm>
#include <utility>

RVZoomingScrollView::RVZoomingScrollView(QWidget* parent) : QAbstractScrollArea(parent)
{
    initRoutine();
}

void RVZoomingScrollView::initRoutine()
{
    m_zoomScale = 1.0;
    m_minZoomScale = 0.25;
    m_maxZoomScale = 4.0;
    m_magnifyZoomed = false;
}

void RVZoomingScrollView::setZoomScale(double zoom)
{
    const double clamped = std::clamp(zoom, m_minZoomScale, m_maxZoomScale);
    if (clamped == m_zoomScale)
        return;
    const double previous = std::exchange(m_zoomScale, clamped);
    zoomChanged(previous);
}

void RVZoomingScrollView::setMaxZoomScale(double zoom)
{
    if (zoom < m_minZoomScale)
        return;
    m_maxZoomScale = zoom;
    // Applying the current zoom again pulls it inside the new limit: at 3.0, a maximum of 2.0 sets
    // 2.0.
    setZoomScale(m_zoomScale);
}

void RVZoomingScrollView::setMinZoomScale(double zoom)
{
    if (zoom > m_maxZoomScale || zoom <= 0)
        return;
    m_minZoomScale = zoom;
    setZoomScale(m_zoomScale);
}

void RVZoomingScrollView::magnifyWithWheel(const QWheelEvent* event)
{
    // A notch (an angle delta of 120) is ten units.
    constexpr double kAnglePerUnit = 12;
    const double delta = event->pixelDelta().isNull() ? event->angleDelta().y() / kAnglePerUnit
                                                      : static_cast<double>(event->pixelDelta().y());
    // One notch gives 120 / 12 = 10, so 1.0 becomes 1.1.
    setZoomScale(m_zoomScale + delta / 100);
}

void RVZoomingScrollView::smartMagnify()
{
    // The step is a single-precision constant, so two steps from 1.0 come back to 1.0.
    constexpr auto kStep = static_cast<double>(0.3F);
    const double target =
        m_magnifyZoomed ? std::max(m_zoomScale - kStep, m_minZoomScale) : std::min(m_zoomScale + kStep, m_maxZoomScale);
    // The direction flips even when a limit cuts the step short: 3.9 goes up to 4.0, then down to
    // 3.7.
    m_magnifyZoomed = !m_magnifyZoomed;
    setZoomScale(target);
}
