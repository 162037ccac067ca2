/*
 * Animates a window's geometry, one move at a time, with the guarded pointer telling whether a
 * move is running.
 */
#include "frame/panels/RVWindowFrameAnimation.h"

#include <QPropertyAnimation>
#include <QWidget>

void RVWindowFrameAnimation::animateTo(const QRect& to, const std::optional<QRect>& through)
{
    // Stopping leaves the window where it is, the next start value, and has the old animation
    // deleted.
    if (m_animation)
        m_animation->stop();
    m_animation = new QPropertyAnimation(&m_window, "geometry", &m_window);
    m_animation->setDuration(kMillis);
    m_animation->setStartValue(m_window.geometry());
    if (through)
        m_animation->setKeyValueAt(0.5, *through);
    m_animation->setEndValue(to);
    m_animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QRect RVWindowFrameAnimation::target() const
{
    return m_animation ? m_animation->endValue().toRect() : m_window.geometry();
}
