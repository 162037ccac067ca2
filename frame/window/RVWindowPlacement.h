// Where a window opens on its screen, in the coordinates of the window system: each
// answer is the top-left corner of the window's frame (the frame's size given), inside
// the area the screen leaves to windows wherever the frame fits there.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QWidget;

class RVWindowPlacement {
public:
    // How far a new window opens down and right of the window worked in.
    static constexpr int kCascadeStep = 24;

    // Beside the served window's frame, level with its top, on the side with more room;
    // where the room is short, pushed in over the served window, no higher than the top
    // of its content (below its menus and toolbar). Pushed in over what the person works
    // on there (keepClear, none when empty), it goes to the other side, below it or above
    // it instead, where the area has room for that.
    static QPoint beside(const QSize& frame, const QRect& served, int contentTop, const QRect& area,
                         const QRect& keepClear = {});
    // Centred on the area.
    static QPoint centred(const QSize& frame, const QRect& area);
    // A step down and right of the previous window's frame. Where the step would leave
    // the area at its bottom, a new run begins at its top, still a step to the right;
    // where it would leave it at its right edge, the run goes on from its left edge. A
    // corner another window's frame takes already is stepped over, so that no window
    // opens right over another.
    static QPoint cascaded(const QSize& frame, const QRect& previous, const QRect& area,
                           const std::vector<QPoint>& taken = {});

    // The window manager's frame about the window; none before the window was framed.
    static QMargins frameMargins(const QWidget& window);
    // The size a window of the size takes to fit the area with its frame, no smaller
    // than its minimum.
    static QSize fitted(const QWidget& window, const QSize& size, const QMargins& frame, const QRect& area);
    // Gives the window the size and puts its frame's corner there. The window's own
    // place is set, not its frame's: a window shown again after a close would otherwise
    // come up a frame's width off, the frame counted twice.
    static void put(QWidget& window, const QPoint& corner, const QSize& size, const QMargins& frame);
    // Fits the window of the wanted size to the area with its frame, and puts it where the
    // corner answers for a frame of the size it takes.
    static void place(QWidget& window, const QSize& wanted, const QMargins& frame, const QRect& area,
                      const std::function<QPoint(const QSize& frameSize)>& corner);
};
