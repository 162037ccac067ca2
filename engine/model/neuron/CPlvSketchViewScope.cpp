#include "engine/model/neuron/CPlvSketchViewScope.h"

#include "drawing/PresentUtilView.h"
#include "engine/view/IPlvDrawView.h"

namespace {

// Sketches run on the thread that owns the map; another thread has scopes of its own.
thread_local const CPlvSketchViewScope* t_innermost = nullptr;

}  // namespace

CPlvSketchViewScope::CPlvSketchViewScope(Present::Util::View* view)
    : m_view(view), m_drawView(dynamic_cast<IPlvDrawView*>(view)), m_previous(t_innermost)
{
    t_innermost = this;
}

CPlvSketchViewScope::~CPlvSketchViewScope()
{
    t_innermost = m_previous;
}

IPlvDrawView* CPlvSketchViewScope::_DrawViewOf(Present::Util::View* view)
{
    if (t_innermost != nullptr && view != nullptr && view == t_innermost->m_view)
        return t_innermost->m_drawView;
    return dynamic_cast<IPlvDrawView*>(view);
}
