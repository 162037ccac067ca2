// The motion that is current while the pointer hovers over a topic's body: it shows the
// resize cursors over the topic's size handles, traces a resize of the selected topics
// while a handle is dragged and applies it at the release as one undo step; a press on
// the move zone, clicks and other presses go back to the default motion. The gesture's
// editor handler hit-tests the handles and traces the new size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/tree/PlvNestedNeurons.h"
#include "engine/view/motion/CPlvMotion.h"
#include "foundation/CKwzRect.h"

class CPlvCtrl;
class CPlvNeuron;
class CPlvRange;

// The host's cursors over a topic.
inline constexpr int32_t PLVCURSOR_RESIZE_PLUS = 14;
inline constexpr int32_t PLVCURSOR_RESIZE_NESW = 10;
inline constexpr int32_t PLVCURSOR_RESIZE_NWSE = 11;
inline constexpr int32_t PLVCURSOR_TOUCH_DRAW_ADD = 25;

// A topic being resized, with its bound rectangle when the resize began.
struct PLVRESIZEDTOPIC {
    NeuronLevelItem level;
    CKwzRect bound;
    // The topic's instance GUID, to tell it from a topic made where it was once deleted.
    _GUID instance{};
};

class CPlvTopicResizerMotion : public CPlvMotion {
public:
    CPlvTopicResizerMotion() = default;

    void OnCancel() override;
    void OnAfterMouseMove(const tagPOINT& point) override;
    // The click goes to the default motion, dispatched again with the keys held.
    void OnAfterClick(const tagPOINT& point) override;
    void OnAfterPressDown(const tagPOINT& point) override;
    void OnAfterPressMove(const tagPOINT& point) override;
    void OnAfterPressUp(const tagPOINT& point) override;
    void OnAfterRightClick(const tagPOINT& point) override;
    // Back to idle: an unapplied trace's topics redrawn, the topic's marks taken off,
    // capture and previews released, the view's pointer mode left and the default motion
    // current again.
    void OnFinish() override;

    // Starts hovering the topic in the view at the pixel point; always true.
    bool _Begin(CPlvView* view, const tagPOINT& point, CPlvNeuron* topic);
    // The cursor for the handle under the pointer.
    int32_t _GetHoverCursor();
    // The topics a resize applies to, each with its bound rectangle: the selected topics,
    // or the caret topic; a hovered unselected topic is selected first. False when none
    // or when one of the selected topics refuses the change (the list is then empty).
    bool _CollectResizedTopics(CPlvRange* range, std::vector<PLVRESIZEDTOPIC>& topics);
    void _ShowResizeGhosts();
    // Scales the collected topics by the traced factors as one undo step; false when
    // nothing was scaled.
    bool _ApplyResize(const tagPOINT& point);
    void _HideResizePreview();

    bool _GetTrace() const { return m_trace != 0; }
    void _SetTrace(bool on) { m_trace = on ? 1 : 0; }
    void _SetFirstDraw(bool on) { m_firstDraw = on ? 1 : 0; }
    bool _GetRunResize() const { return m_runResize != 0; }
    void _SetRunResize(bool on) { m_runResize = on ? 1 : 0; }
    uint32_t _GetCursorType() const { return m_cursorType; }
    void _SetCursorType(uint32_t type) { m_cursorType = type; }
    CPlvNeuron* _GetNeuron() const { return m_topic; }
    const CKwzPoint& _GetPressPoint() const { return m_pressPoint; }
    const std::vector<PLVRESIZEDTOPIC>& _GetResizedTopics() const { return m_resized; }

private:
    // Whether the topics the motion remembers are all still in the map; when one is gone
    // the motion forgets them and leaves without an edit, and the answer is false.
    bool _KeepsItsTopics();
    // Leaves when the pointer is over one of the topic's pictures or icon markers, whose
    // own motions take over there.
    void _LeaveOverPicture(const tagPOINT& point);
    // Follows the editing handler after a move: leaves when it let go, repaints while it
    // traces the resize, and otherwise leaves over a picture or icon marker.
    void _FollowHandler(const tagPOINT& point);

    uint8_t m_trace = 0;
    uint8_t m_firstDraw = 0;
    uint8_t m_runResize = 0;
    uint32_t m_cursorType = 0;
    CKwzPoint m_pressPoint{0, 0};
    CPlvNeuron* m_topic = nullptr;
    _GUID m_topicID{};
    std::vector<PLVRESIZEDTOPIC> m_resized;
};

// The process's topic resizer, bound to the drawing library; null without one.
CPlvTopicResizerMotion* PlvGetTopicResizerMotion();
// The default motion's hand-over: the resizer starts hovering the topic (the object) at
// the pixel point of the view; false for an object that is no topic.
bool PlvBeginTopicResizer(CPlvView* view, const tagPOINT& point, CPlvCtrl* object);
