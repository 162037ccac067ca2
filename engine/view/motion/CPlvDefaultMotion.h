// The motion that takes a view's pointer events while no other work is under way: clicks,
// presses, drags and releases select topics, items and text through the range of the
// view's editing controller; a press on empty map draws a selection rectangle; a click
// on a selected topic opens its text box; a double click on empty map inserts a floating
// topic; items are activated; and a press or a move on the knobs of a topic, picture or
// relationship hands the events over to the motion that resizes or reshapes it. While no
// button is down it follows the pointer with the cursor, the focus highlight of items
// and their tooltips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/view/motion/CPlvMotion.h"
#include "foundation/CKwzRect.h"
#include "params/axon/PlvAxonIDs.h"

class CPlvCtrl;
class CPlvNeuron;
class CPlvRange;
class CPlvSomaComponent;
class CPlvSomaRelationship;
class IPlvMapView;
class IPlvMarker;

// Flags of _SelectOnPointer.
inline constexpr uint32_t PLVSELECT_HANDLE = 0x1;          // mark the event handled, run actions
inline constexpr uint32_t PLVSELECT_SELECT = 0x2;          // select
inline constexpr uint32_t PLVSELECT_RELEASE = 0x4;         // the pointer was released
inline constexpr uint32_t PLVSELECT_KEEP = 0x8;            // a press keeps a multi-selection, a release collapses it
inline constexpr uint32_t PLVSELECT_ACTIVATED = 0x10;      // the range was just activated
inline constexpr uint32_t PLVSELECT_VIEWACTIVATED = 0x20;  // the view was just activated

// The host's cursors the motion asks for.
inline constexpr int32_t PLVCURSOR_ARROW = 0;
inline constexpr int32_t PLVCURSOR_CLOSED_HAND = 2;
inline constexpr int32_t PLVCURSOR_POINTING_HAND = 3;

// Range notifications to the host.
inline constexpr int32_t PLVRANGENOTIFY_FOCUS_LOST = 1;
inline constexpr int32_t PLVRANGENOTIFY_ACTIVATED = 2;
inline constexpr int32_t PLVRANGENOTIFY_TEXT_EDIT = 3;
inline constexpr int32_t PLVRANGENOTIFY_CARET_TOPIC = 11;

// How far inside a picture's edge the pointer offers the picture resizer, in units.
inline constexpr int64_t PLVPICTURE_RESIZE_EDGE = 160;

class CPlvDefaultMotion : public CPlvMotion {
public:
    CPlvDefaultMotion();

    void OnScroll(int64_t dx, int64_t dy) override;
    void OnBeforeMouseMove(const tagPOINT& point) override;
    void OnAfterMouseMove(const tagPOINT& point) override;
    void OnAfterClick(const tagPOINT& point) override { _OnButtonUp(point, false); }
    void OnAfterDoubleClick(const tagPOINT& point) override;
    // A drag begins: the press.
    void OnAfterPressDown(const tagPOINT& point) override;
    void OnAfterPressMove(const tagPOINT& point) override;
    // The release after a drag.
    void OnAfterPressUp(const tagPOINT& point) override;
    void OnAfterRightClick(const tagPOINT& point) override { _OnButtonUp(point, true); }

    // Forgets the flags and the highlighted topic and item (their canvas marks stay);
    // unless keepHandled is set, marks the event handled.
    void _Reset(bool keepHandled);
    // The click on an object, also for the motions that pass clicks on.
    void _OnObjectClick(const tagPOINT& point, CPlvCtrl* ctrl, bool right);
    // Replays a press, selecting as if no modifier were down when plain is set.
    void _DirectOnAfterPressDown(const tagPOINT& point, bool plain);

    // Selects by the control kind with the PLVSELECT_ flags; whether the clicked topic
    // already had the caret.
    bool _SelectOnPointer(CPlvCtrl* ctrl, uint32_t flags, int32_t clickCount);
    // Moves the caret onto the topic (exact: onto its box only); whether it came from
    // elsewhere.
    bool _SelectTopic(CPlvNeuron* topic, uint32_t flags, bool exact);
    void _SelectSoma(CPlvSomaComponent* item);
    // Asks the host for the text box over the topic; false when the topic has no box.
    bool _ShowTopicTextBox(CPlvView* view, CPlvNeuron* topic);
    // Asks the host for the text box of the relationship's title, the relationship
    // selected with the caret on it: over its title topic, or where a title sits on its
    // line; false without a laid-out line.
    bool _ShowRelationshipTitleBox(CPlvView* view, CPlvSomaRelationship* relationship);
    // The text box of what the caret is on: a relationship's title, else the caret
    // topic's text; false when the host was asked for none.
    bool _ShowCaretTextBox(CPlvView* view);
    bool _InsertFloatingTopicAt(const tagPOINT& point);
    static bool _RunAxon(IPlvMarker* marker, uint32_t axonID);

    // The selection rectangle; the origin and the points are view pixels.
    void _BeginDragSelect(const tagPOINT& point);
    // Whether a topic was selected or removed.
    bool _EndDragSelect(const tagPOINT& point);
    void _ClearDragSelect();
    // The topics of the map whose box in the view overlaps the rectangle (map units; the
    // right and bottom edges exclusive), in tree order.
    void _CollectTopicsInRect(const CKwzRect& rect);

    // Each answers whether the other motion took over.
    bool _TryTopicResizer(const tagPOINT& point);
    bool _TryPictureResizer(const tagPOINT& point);
    bool _TryRelationshipRetouch(const tagPOINT& point);
    bool _IsOnTopicPicture(const tagPOINT& point, CPlvView* view, CPlvNeuron* topic);

    void _UpdateMoveCursor(const tagPOINT& point);
    void _UpdateToolTip(const tagPOINT& point);
    // Sends the tooltip of the control (null: none) to the host; false when its text
    // cannot be built or the host refuses it.
    bool _ShowToolTip(CPlvCtrl* ctrl, const tagPOINT& point);
    // The tooltip text of an item; false when the item's kind has none or it cannot be
    // built.
    bool _BuildToolTip(CPlvCtrl* ctrl, std::wstring& text);

    CPlvNeuron* _SetFocusedNeuron(CPlvNeuron* topic, bool clearFirst, bool redraw);
    void _ClearFocusedNeuron(bool redraw);
    void _SetFocusedSoma(CPlvSomaComponent* item);
    void _ClearFocusedSoma(bool redraw);

    bool isSelectDrag() const { return m_selectDrag; }
    void setSelectDrag(bool on) { m_selectDrag = on; }
    bool isAfterClickObject() const { return m_afterClickObject; }
    void setAfterClickObject(bool on) { m_afterClickObject = on; }
    bool isIgnoreClickObject() const { return m_ignoreClickObject; }
    void setIgnoreClickObject(bool on) { m_ignoreClickObject = on; }
    bool isIgnoreKeySelected() const { return m_ignoreKeySelected; }
    void setIgnoreKeySelected(bool on) { m_ignoreKeySelected = on; }
    const tagPOINT& _GetDragSelectOrigin() const { return m_dragSelectOrigin; }
    CPlvNeuron* _GetFocusedNeuron() const { return m_focusedNeuron; }
    const std::vector<CPlvNeuron*>& _GetCaughtNeurons() const { return m_caughtNeurons; }
    CPlvSomaComponent* _GetFocusedSoma() const { return m_focusedSoma; }

private:
    // The click or right click.
    void _OnButtonUp(const tagPOINT& point, bool right);
    void _OnPress(const tagPOINT& point);
    // Activates the range when no edit mode is on; whether it did.
    bool _ActivateRange(CPlvRange* range);
    void _DropFocus(CPlvView* view, CPlvRange* range, bool clearFocusedTopic);
    void _LeaveTextEdit(CPlvRange* range);
    bool _SelectSomaKind(CPlvCtrl* ctrl, uint32_t kind, uint32_t flags, int32_t clickCount);
    // The control the hit test found in the view's map; null for none. Within one pointer
    // move the control found is kept, so that the steps of the move look it up once.
    CPlvCtrl* _GetHitCtrl() const;

    bool m_selectDrag = false;
    bool m_afterClickObject = false;
    bool m_ignoreClickObject = false;
    bool m_ignoreKeySelected = false;
    tagPOINT m_dragSelectOrigin{0, 0};
    CPlvNeuron* m_focusedNeuron = nullptr;
    CPlvNeuron* m_focusedSomaNeuron = nullptr;
    CPlvSomaComponent* m_focusedSoma = nullptr;
    std::vector<CPlvNeuron*> m_caughtNeurons;
    // The hit control id of the last move that highlighted an item, so that a move on
    // the same item rebuilds neither tooltip nor highlight.
    int64_t m_hoverID = 0;
    // The control found for m_hitID while a pointer move is handled.
    bool m_keepHit = false;
    mutable int64_t m_hitID = 0;
    mutable CPlvCtrl* m_hitCtrl = nullptr;
};

// The process's default motion, bound to the drawing library; null without one.
CPlvDefaultMotion* PlvGetDefaultMotion();
// Makes the default motion the gesture's current and default one.
void PlvInstallDefaultMotion();
// Binds the default motion to the view and forgets its transient state.
void PlvBindDefaultMotion(IPlvMapView* view);
