// The base of the engine's pointer motions: the state machine of one kind of work on the
// map (selecting, dragging, resizing, relating, placing, format painting). The drawing
// library's gesture calls the current motion with each raw event and then around its hit
// test of the event; by default every call does nothing and answers "not handled". A motion
// binds a drawing-library motion on first use and reads the hit results through it.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/IPresentGesture.h"
#include "drawing/PresentUtilQuietMotion.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"

class CPlvNeuron;
class CPlvRange;
class CPlvSomaComponent;
class CPlvView;

// The gesture handlers a bound motion works with.
inline constexpr uint8_t PLVMOTION_HANDLER_NONE = 0;
inline constexpr uint8_t PLVMOTION_HANDLER_GENERAL = 1;
inline constexpr uint8_t PLVMOTION_HANDLER_EDITOR = 2;

// What the editor handler reports of a press or a trace (_GetHandlerStatus).
inline constexpr uint8_t PLVHANDLER_LEAVE = 1;
inline constexpr uint8_t PLVHANDLER_ON_HANDLE = 2;
inline constexpr uint8_t PLVHANDLER_TRACING = 3;
inline constexpr uint8_t PLVHANDLER_TRACED = 4;
inline constexpr uint8_t PLVHANDLER_ON_MOVE_ZONE = 7;

// Where on a hit diagram the point lies (_GetHitKind), as the drawing library's hit test
// answers: a knob or an edge of the frame, inside, the collapse button, the move handle.
inline constexpr uint8_t PLVHIT_KNOB = 3;
inline constexpr uint8_t PLVHIT_INSIDE = 6;
inline constexpr uint8_t PLVHIT_COLLAPSE = 8;
inline constexpr uint8_t PLVHIT_MOVE_HANDLE = 9;

// The cursor a drawing-library handler asks for (_GetHandlerCursor): none, resizing, on a
// vertical, rising-diagonal, horizontal or falling-diagonal knob, on an adjust handle, in
// the move zone.
inline constexpr uint8_t PLVHANDLERCURSOR_NONE = 0;
inline constexpr uint8_t PLVHANDLERCURSOR_RESIZING = 1;
inline constexpr uint8_t PLVHANDLERCURSOR_VERTICAL = 2;
inline constexpr uint8_t PLVHANDLERCURSOR_RISING_DIAGONAL = 3;
inline constexpr uint8_t PLVHANDLERCURSOR_HORIZONTAL = 4;
inline constexpr uint8_t PLVHANDLERCURSOR_FALLING_DIAGONAL = 5;
inline constexpr uint8_t PLVHANDLERCURSOR_ADJUST = 7;
inline constexpr uint8_t PLVHANDLERCURSOR_MOVE_ZONE = 8;

class CPlvMotion : public Present::Util::QuietMotion {
public:
    CPlvMotion();
    CPlvMotion(const CPlvMotion&) = delete;
    CPlvMotion& operator=(const CPlvMotion&) = delete;

    // Leaves the list of motions; the bound motion belongs to the drawing library.
    ~CPlvMotion() override;
    virtual bool IsReusable() { return true; }
    // Whether the motion may be left for another; nothing asks it yet.
    virtual bool CanLeaveMotion() { return true; }
    // The motion's work ended.
    virtual void OnFinish() {}

    // Binds a drawing-library motion with the handler once; the motion then receives the
    // gesture's calls for it.
    void _BindPresentMotion(uint8_t handlerKind);
    // Hands the bound motion back to the gesture, which frees it.
    void _ReleasePresentMotion();
    IPresentMotion* GetPresentMotion() const { return m_bound; }

    // What the bound motion holds; null, 0, false or -1 without one.
    Present::Util::View* _GetPresentView() const;
    CPlvView* _GetView() const;
    // The range of the bound view's editing controller; null without one.
    CPlvRange* _GetRange() const;
    // The range of the view's editing controller; null without a view or controller.
    static CPlvRange* _GetRange(CPlvView* view);
    void _SetPresentView(Present::Util::View* view);
    bool _IsCommandKey() const;
    bool _IsShiftKey() const;
    void _SetHitTestDiagramType(uint16_t type);
    // The numeric control id of the owner of the hit diagram; 0 when nothing was hit.
    int64_t _GetHitCtrlID() const;
    // -1 an item, 0 a topic's box, 1 a topic's branch line.
    int32_t _GetHitPart() const;
    // Where on the diagram the point lies: a PLVHIT_ kind, 0 none.
    uint8_t _GetHitKind() const;
    bool _IsHit() const;
    // The hit diagram is hovered (the hit state's bit 0).
    bool _IsHoverHit() const;
    bool _IsFocusHit() const;
    bool _IsCollapseButtonHit() const;
    int32_t _GetKnobIndex() const;
    uint8_t _GetHandlerStatus() const;
    uint8_t _GetHandlerCursor() const;
    bool _GetModify(PresentModify* modify) const;
    void _SetHandled(bool handled);
    bool _IsHandled() const;
    // Asks the host for the cursor in the window of the view, or of the bound view when
    // none is given.
    void _UpdateCursor(int32_t cursor, CPlvView* view);
    // Whether the topic is still in the bound view's map: a command may delete a topic a
    // motion remembers between two pointer events.
    bool _IsInMap(const CPlvNeuron* topic) const;
    // The same, and the topic there is still the one of the instance GUID, not a new one
    // made where a deleted one was.
    bool _IsInMap(const CPlvNeuron* topic, const _GUID& instance) const;
    // The item's rectangle at its topic's place plus its own layout offset in the view;
    // false when the item has no layout there.
    static bool _GetSomaBox(CPlvSomaComponent* item, int32_t viewIndex, CKwzRect& rect);
    // Whether the point lies in the rectangle, edges included.
    static bool _IsInBox(const CKwzRect& rect, const tagPOINT& point)
    {
        return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
    }
    // Has the view repaint what changed after the motion changed the marks or previews of
    // its canvas; nothing without a view.
    static void _UpdateView(CPlvView* view);
    // Hides the canvas previews of the kind (3: every preview overlay) and, with refresh,
    // repaints.
    static void _ResetPreview(CPlvView* view, uint8_t kind, bool refresh);

    // Every motion of the process, in the order they were made.
    static const std::vector<CPlvMotion*>& _GetMotions();

private:
    IPresentMotion* m_bound = nullptr;
};

// Hands every bound drawing-library motion back before the drawing library goes; an
// accessor used afterwards binds a new one.
void PlvReleasePresentMotions();

// The motion of an accessor: bound with its handler before it is answered.
template <class M>
M* PlvBoundMotion(M& motion, uint8_t handlerKind)
{
    motion._BindPresentMotion(handlerKind);
    return motion.GetPresentMotion() != nullptr ? &motion : nullptr;
}
