// A split view that draws no dividers of its own and carries size bounds for its panes,
// which the panel that owns it applies as its panes are resized.
#pragma once

#include <QSplitter>

class RVSplitView : public QSplitter {
    Q_OBJECT
public:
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

    using QSplitter::QSplitter;

    const Bounds& bounds() const { return m_bounds; }
    Bounds& bounds() { return m_bounds; }

protected:
    QSplitterHandle* createHandle() override;

private:
    Bounds m_bounds;
};
