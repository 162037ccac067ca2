#include "frame/RVZoomingScrollView.h"

#include <algorithm>

RVZoomingScrollView::RVZoomingScrollView(QWidget* parent) : QAbstractScrollArea(parent)
{
    initRoutine();
}

void RVZoomingScrollView::initRoutine()
{
    m_zoomScale = 1.0;
    m_minZoomScale = 0.25;
    m_maxZoomScale = 4.0;
}

void RVZoomingScrollView::setZoomScale(double zoom)
{
    const double clamped = std::clamp(zoom, m_minZoomScale, m_maxZoomScale);
    if (clamped == m_zoomScale)
        return;
    m_zoomScale = clamped;
    zoomChanged();
}

void RVZoomingScrollView::setMaxZoomScale(double zoom)
{
    if (zoom < m_minZoomScale)
        return;
    m_maxZoomScale = zoom;
    setZoomScale(m_zoomScale);
}

void RVZoomingScrollView::setMinZoomScale(double zoom)
{
    if (zoom > m_maxZoomScale || zoom <= 0)
        return;
    m_minZoomScale = zoom;
    setZoomScale(m_zoomScale);
}
