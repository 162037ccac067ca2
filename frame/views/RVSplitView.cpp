#include "frame/views/RVSplitView.h"

#include <QPaintEvent>

namespace {

// A divider that can be dragged but paints nothing.
class BlankHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

QSplitterHandle* RVSplitView::createHandle()
{
    return new BlankHandle(orientation(), this);
}
