// Moves a window's frame to a new one over a short time, optionally through one frame on
// the way. A move asked for while another runs starts where the window is and replaces it.
#pragma once

#include <QPointer>
#include <QRect>
#include <optional>

class QPropertyAnimation;
class QWidget;

class RVWindowFrameAnimation {
public:
    static constexpr int kMillis = 200;

    explicit RVWindowFrameAnimation(QWidget& window) : m_window(window) {}

    void animateTo(const QRect& to, const std::optional<QRect>& through = std::nullopt);
    // Where the running move ends; the window's frame when none runs.
    QRect target() const;

private:
    QWidget& m_window;
    QPointer<QPropertyAnimation> m_animation;
};
