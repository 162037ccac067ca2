/*
 * Works out where a window's outer frame goes within a screen area and sets the window's geometry
 * to match. The corners from beside, centred and cascaded are those of the whole frame, and put
 * moves in by the margins again. place joins the steps: it fits the wanted size, asks the callback
 * for a corner for the size with margins, and moves the window there.
 */
#include "frame/window/RVWindowPlacement.h"

#include <QWidget>
#include <algorithm>

namespace {

// The value within the bounds; the low bound when they cross.
int Within(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// The corner moved as little as it takes to bring the frame inside the area.
QPoint Inside(const QPoint& corner, const QSize& frame, const QRect& area)
{
    // QRect::right() is the last column inside, hence the + 1: in an area from 0 to 1919 a frame
    // 400 wide may start at 1520 at most. A frame larger than the area starts at its left or top
    // edge.
    return {Within(corner.x(), area.left(), area.right() + 1 - frame.width()),
            Within(corner.y(), area.top(), area.bottom() + 1 - frame.height())};
}

}  // namespace

QPoint RVWindowPlacement::beside(const QSize& frame, const QRect& served, int contentTop, const QRect& area,
                                 const QRect& keepClear)
{
    const int roomRight = area.right() - served.right();
    const int roomLeft = served.left() - area.left();
    // The right side wins when the frame fits there or when it has at least as much room as the
    // left.
    const bool right = roomRight >= frame.width() || roomRight >= roomLeft;
    const int x = right ? served.right() + 1 : served.left() - frame.width();
    const QPoint inside = Inside({x, served.top()}, frame, area);
    // An unmoved x means the frame stands wholly to one side. With the area 0 to 1919 and a frame
    // 400 wide, a served window ending at 1499 gives 1500, which stays; one ending at 1699 gives
    // 1700, pushed back to 1520 and over the window.
    if (inside.x() == x)
        return inside;
    // Now that they overlap, the frame aims to start no higher than the content; Inside may still
    // raise one too tall for that.
    const int top = std::max(contentTop, served.top());
    const QPoint pushed = Inside({inside.x(), top}, frame, area);
    if (keepClear.isEmpty() || !QRect(pushed, frame).intersects(keepClear))
        return pushed;
    const int otherX = right ? served.left() - frame.width() : served.right() + 1;
    // In order of preference: the other side, below keepClear, above it. Inside can push a
    // candidate back over keepClear, so each is tested again.
    const QPoint others[] = {
        Inside({otherX, top}, frame, area),
        Inside({pushed.x(), keepClear.bottom() + 1}, frame, area),
        Inside({pushed.x(), std::max(top, keepClear.top() - frame.height())}, frame, area),
    };
    // None of them over the served window's menus either.
    for (const QPoint& other : others)
        if (!QRect(other, frame).intersects(keepClear) && (other.y() >= top || !QRect(other, frame).intersects(served)))
            return other;
    return pushed;
}

QPoint RVWindowPlacement::centred(const QSize& frame, const QRect& area)
{
    return Inside({area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2},
                  frame, area);
}

QPoint RVWindowPlacement::cascaded(const QSize& frame, const QRect& previous, const QRect& area,
                                   const std::vector<QPoint>& taken)
{
    QPoint corner = previous.topLeft();
    // At most one corner more than there are taken ones is tried, so the loop ends even if the
    // steps come round again; the last corner is then answered although taken.
    for (size_t steps = 0; steps <= taken.size(); ++steps) {
        QPoint step = corner + QPoint(kCascadeStep, kCascadeStep);
        // Past the bottom a new run starts at the top, still a step to the right; past the
        // right edge at the left.
        if (step.y() + frame.height() > area.bottom() + 1)
            step.setY(area.top());
        if (step.x() + frame.width() > area.right() + 1)
            step.setX(area.left());
        corner = Inside(step, frame, area);
        if (std::find(taken.begin(), taken.end(), corner) == taken.end())
            break;
    }
    return corner;
}

QMargins RVWindowPlacement::frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QSize RVWindowPlacement::fitted(const QWidget& window, const QSize& size, const QMargins& frame, const QRect& area)
{
    // The minimum size is applied last and wins over the area: with 800 of width and margins of 8
    // and 8, a wanted 1000 is cut to 784, but a minimum of 900 raises it again.
    return size.boundedTo(area.size().shrunkBy(frame)).expandedTo(window.minimumSize());
}

void RVWindowPlacement::put(QWidget& window, const QPoint& corner, const QSize& size, const QMargins& frame)
{
    // setGeometry takes the rectangle without the frame: a corner at (100, 100) with margins of 8
    // left and 30 top puts the inside at (108, 130).
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size));
}

void RVWindowPlacement::place(QWidget& window, const QSize& wanted, const QMargins& frame, const QRect& area,
                              const std::function<QPoint(const QSize& frameSize)>& corner)
{
    const QSize size = fitted(window, wanted, frame, area);
    put(window, corner(size.grownBy(frame)), size, frame);
}
