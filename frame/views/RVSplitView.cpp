#include "frame/views/RVSplitView.h"

#include <QPaintEvent>
#include <algorithm>

namespace {

// A divider that can be dragged but paints nothing.
class BlankHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

RVSplitView::RVSplitView(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent)
{
    connect(this, &QSplitter::splitterMoved, this, &RVSplitView::OnSplitterMoved);
}

QSplitterHandle* RVSplitView::createHandle()
{
    return new BlankHandle(orientation(), this);
}

int RVSplitView::constrainSplitPosition(int proposed, int extent) const
{
    const bool vertical = orientation() == Qt::Vertical;
    const double minFirst = vertical ? m_bounds.minTopHeight : m_bounds.minLeftWidth;
    const double maxFirst = vertical ? m_bounds.maxTopHeight : m_bounds.maxLeftWidth;
    const double minSecond = vertical ? m_bounds.minBottomHeight : m_bounds.minRightWidth;
    const double maxSecond = vertical ? m_bounds.maxBottomHeight : m_bounds.maxRightWidth;
    double lowest = minFirst;
    if (maxSecond > 0)
        lowest = std::max(lowest, extent - maxSecond);
    double highest = extent - minSecond;
    if (maxFirst > 0)
        highest = std::min(highest, maxFirst);
    // Bounds that cannot all hold leave the first pane its smallest extent.
    const double position = std::max(lowest, std::min(static_cast<double>(proposed), highest));
    return std::clamp(static_cast<int>(position), 0, std::max(extent, 0));
}

void RVSplitView::setDividerPosition(int position)
{
    m_kept = position;
    PlaceDivider();
}

int RVSplitView::PanesExtent() const
{
    const int whole = orientation() == Qt::Vertical ? height() : width();
    return std::max(whole - handleWidth(), 0);
}

// Before the view is laid out its extent is unknown: the kept position then stands as
// it is, and the first resize constrains it.
void RVSplitView::PlaceDivider()
{
    if (count() != 2 || m_kept < 0)
        return;
    const int extent = PanesExtent();
    const int first = extent > 0 ? constrainSplitPosition(m_kept, extent) : m_kept;
    setSizes({first, std::max(extent - first, 0)});
}

void RVSplitView::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    PlaceDivider();
}

// The person dragged the first divider: the view keeps where it ended, within bounds.
void RVSplitView::OnSplitterMoved(int position, int index)
{
    if (index != 1)
        return;
    const int constrained = constrainSplitPosition(position, PanesExtent());
    m_kept = constrained;
    if (constrained != position)
        PlaceDivider();
}
