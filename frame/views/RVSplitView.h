// A split view that draws no dividers of its own and carries size bounds for its panes.
// With two panes it keeps its divider where its owner or the person put it last: the
// bounds constrain every position, and a resize that squeezed the panes gives the kept
// position back as soon as there is room for it again.
#pragma once

#include <QSplitter>

class RVSplitView : public QSplitter {
    Q_OBJECT
public:
    // Sizes in points; 0 is no bound. A vertical view uses the heights, a horizontal one
    // the widths.
    struct Bounds {
        double maxRightWidth = 0;
        double maxLeftWidth = 0;
        double maxTopHeight = 0;
        double maxBottomHeight = 0;
        double minRightWidth = 0;
        double minLeftWidth = 0;
        double minTopHeight = 0;
        double minBottomHeight = 0;
    };

    explicit RVSplitView(Qt::Orientation orientation, QWidget* parent = nullptr);

    const Bounds& bounds() const { return m_bounds; }
    Bounds& bounds() { return m_bounds; }

    // The first pane's extent the bounds allow for a proposed one, in a view whose panes
    // share the extent.
    int constrainSplitPosition(int proposed, int extent) const;
    // Puts the first divider at the position, constrained, and keeps it there.
    void setDividerPosition(int position);
    // The kept position; -1 before one was set or chosen.
    int dividerPosition() const { return m_kept; }

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the two panes share: the view's extent less the divider.
    int PanesExtent() const;
    void PlaceDivider();
    void OnSplitterMoved(int position, int index);

    Bounds m_bounds;
    int m_kept = -1;
};
