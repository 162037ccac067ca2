// The start of a topic drag: what the dragger takes over from the default motion.
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/platform/CPlvViewiOS.h"

namespace {

constexpr uint32_t kSelTopic = 6;

}  // namespace

// With keepState the targets, topics and points are left as they stand; just the side, the preview
// diagram and the caret focus are renewed, and the answer is true even without a range.
bool CPlvTopicDraggerMotion::_BeginDrag(CPlvView* view, const tagPOINT& point, bool moveMode, bool keepState)
{
    m_dragSide = PLVDRAGSIDE_SELF;
    m_previewDiagram = nullptr;
    CPlvRange* range = _GetRange(view);
    if (!keepState) {
        if (view == nullptr || range == nullptr)
            return false;
        // Several selected topics turn the drag into a move whatever the caller asked for: three
        // selected give moveMode true, one leaves the argument as it came.
        if ((range->_GetSelectionMode() & 0xF) == kSelTopic && range->_GetSelCount() > 1)
            moveMode = true;
        _SetPresentView(view);
        m_moveMode = moveMode ? 1 : 0;
        m_touchSnapping = 0;
        m_firstDraw = 1;
        m_startTarget = nullptr;
        m_target = nullptr;
        const int32_t cursor = _GetDefaultCursor(point, 0);
        _SetCursorType(cursor);
        _UpdateCursor(cursor, view);
        CPlvNeuron* grabbed = nullptr;
        int32_t side = PLVDRAGSIDE_FREE;
        // When the hit test finds no drop target, the range's own topic stands in as both start
        // and current target.
        if (!_HitTestDropTarget(point, &grabbed, &side, true))
            grabbed = range->_GetNeuron();
        m_startTarget = grabbed;
        m_target = grabbed;
        m_invalidTarget = 1;
        std::vector<CPlvNeuron*> topics;
        // A copy, since the conversion writes into its argument. Capture is taken after both
        // checks pass, so a start that fails here has not taken it.
        tagPOINT press = point;
        // A start that lies on no page has no place to measure the drag from.
        if (!_CollectDragTopics(range, topics) || !view->PixelToPagePos(press)) {
            m_startTarget = nullptr;
            m_target = nullptr;
            return false;
        }
        _SetDragTopics(std::move(topics));
        view->_GetPlvViewHandle()->_SetCapture();
        m_pressPoint = CKwzPoint(press.x, press.y);
        // One point per dragged topic, each beginning at the press.
        m_topicPoints.assign(m_dragTopics.size(), m_pressPoint);
    }
    if (range != nullptr)
        range->_UpdateCaretFocus(view);
    return true;
}
