// The motion that reshapes an existing relationship through the four handles the drawing
// library's editing handler offers on it: dragging a control point bends the curve,
// dragging an end over its own topic moves it to another connection site of that topic's
// figure, and dragging an end to another topic attaches it there (the begin end by
// re-creating the relationship, with the callouts that hang off it, on the new topic).
// Each applied change is one undo step. A click on the relationship selects it, a double
// click edits its title; a click elsewhere goes to the default motion. The default motion starts it
// when a relationship is clicked or hovered; it leaves after every release.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/view/motion/CPlvMotion.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"

class CPlvNeuron;
class CPlvSomaCallout;
class CPlvSomaRelationship;
class CPlvTopicPos2;
class CKwzParameterSet;
class CPlvCtrl;
class IPlvMarker;

// The host's cursor over a relationship's handle, and over the dragged end's own topic.
inline constexpr int32_t PLVCURSOR_ADJUST_POINT = 18;

// Which end of the relationship is dragged.
inline constexpr int32_t PLVRETOUCH_BEGIN_END = 0;
inline constexpr int32_t PLVRETOUCH_END_END = 3;

class CPlvSomaRelationshipRetouchMotion : public CPlvMotion {
public:
    CPlvSomaRelationshipRetouchMotion() = default;

    // Takes the relationship for editing on the view at the pixel point and marks it
    // hovered; true.
    bool _Begin(CPlvView* view, const tagPOINT& point, CPlvSomaRelationship* relationship);

    void OnCancel() override;
    // Hovering: the cursor over the handles; nothing under the pointer ends the motion.
    // During an end drag the captured pointer's moves track the end too.
    void OnAfterMouseMove(const tagPOINT& point) override;
    // On the relationship it is selected and the motion stays; elsewhere the click goes
    // to the default motion. The right button's menu is the host's.
    void OnAfterClick(const tagPOINT& point) override { _OnButtonUp(point, false); }
    void OnAfterRightClick(const tagPOINT& point) override { _OnButtonUp(point, true); }
    // The relationship's title's text box opens, and the motion ends.
    void OnAfterDoubleClick(const tagPOINT& point) override;
    // A press on a control point or an end handle begins its drag; anywhere else the
    // selection is cancelled and the motion ends.
    void OnAfterPressDown(const tagPOINT& point) override;
    void OnAfterPressMove(const tagPOINT& point) override;
    // Applies the drag and ends the motion.
    void OnAfterPressUp(const tagPOINT& point) override;
    void OnAfterEvent100B1(const tagPOINT& point) override;
    // Back to idle: capture released, the relationship's hover mark and the previews
    // cleared, references forgotten, the view's pointer mode left and the default
    // motion current again.
    void OnFinish() override;

    // The caret position of the topic under the pixel point; false when none.
    bool _HitTestNeuron(const tagPOINT& point, CPlvTopicPos2* position);
    int32_t _CalcCursorType(const tagPOINT& point);
    // Whether the dragged end may not attach to the topic: the other end's topic, or a
    // callout hanging off the relationship.
    bool _IsInvalidTarget(CPlvNeuron* topic);
    // Whether the topic, or a callout topic above it, is a callout of the relationship.
    bool _IsInCalloutOfRelationship(CPlvNeuron* topic);
    // Whether the callout topic comments on the relationship, directly or through the
    // callouts its link hangs under. Each topic is looked at once, so a damaged map whose
    // callout links form a circle still gets an answer.
    bool _IsCalloutOfRelationship(CPlvNeuron* topic);
    // The map point of the pixel point, on the grid when the view's grid snaps.
    void _UpdateCurrentPoint(const tagPOINT& point);
    // Shows the curve as the drag would leave it (control-point mode), or to the topic
    // under the dragged end, or a line to the pointer.
    void _UpdatePreview(const tagPOINT& point, bool controlPointMode);
    void _ShowEtude();
    // The control point moved by the drag, as one undo step; false without a moved
    // handle or displacement, or when refused.
    bool _ApplyControlPoint(const tagPOINT& point);
    // The dragged end on another site of its own topic, as one undo step; true without
    // change when the site is the stored one, false without a site or when refused.
    bool _ApplyConnectSite();
    // The dragged end attached to the current topic, as one undo step; false when a step
    // is refused (what was done stays in the step).
    bool _ReattachEnd();
    // The callout items of the owner topic that comment on the relationship, in item
    // order.
    void _CollectCallouts(std::vector<CPlvSomaCallout*>& list);
    // The callout re-created on the new owner topic for the new relationship from its
    // properties (read into the set beforehand) and, with remove, the old one deleted.
    bool _MoveCallout(IPlvMarker* marker, CPlvNeuron* owner, CPlvSomaCallout* callout, CKwzParameterSet& properties,
                      CPlvSomaRelationship* relationship, bool remove);
    void _HidePreview();

    bool _GetTrace() const { return m_trace; }
    void _SetTrace(bool on) { m_trace = on; }
    void _SetFirstDraw(bool on) { m_firstDraw = on; }
    int32_t _GetCursorType() const { return m_cursorType; }
    void _SetCursorType(int32_t cursor) { m_cursorType = cursor; }
    bool _IsConnectSite() const { return m_endDrag; }
    void _SetConnectSite(bool on) { m_endDrag = on; }
    int32_t _GetConnectID() const { return m_connectID; }
    void _SetConnectID(int32_t id) { m_connectID = id; }
    int32_t _GetConnectSiteIndex() const { return m_connectID == PLVRETOUCH_BEGIN_END ? 0 : 1; }
    const CKwzPoint& _GetPressPoint() const { return m_pressPoint; }
    const CKwzPoint& _GetCurrentPoint() const { return m_currentPoint; }
    CPlvSomaRelationship* _GetRelationship() const { return m_relationship; }
    void _SetRelationship(CPlvSomaRelationship* relationship);
    CPlvNeuron* _GetBaseNeuron() const { return m_base.topic; }
    CPlvNeuron* _GetKnobNeuron() const { return m_knob.topic; }
    CPlvNeuron* _GetCurrentNeuron() const { return m_current.topic; }
    void _SetCurrentNeuron(CPlvNeuron* topic) { m_current.Set(topic); }
    const int32_t* _GetSites() const { return m_sites; }

private:
    void _OnButtonUp(const tagPOINT& point, bool right);
    // The control under the pointer in the view's map; null for none.
    CPlvCtrl* _GetHitCtrl() const;
    bool _IsEditedRelationship(const CPlvCtrl* ctrl) const;

    // A topic kept from one event to the next, with its instance GUID.
    struct Kept {
        CPlvNeuron* topic = nullptr;
        _GUID guid{};
        void Set(CPlvNeuron* to);
    };

    // Whether the relationship and the topics the motion holds are still those of the
    // map; when one is gone the motion has ended, without an edit.
    bool _LeaveIfGone();
    bool _IsKept(const Kept& kept) const;
    // The relationship is still the item of its owner topic it was.
    bool _IsRelationshipKept() const;
    // The dragged end follows the pointer: the topic under it and its nearest site.
    void _TrackEnd(const tagPOINT& point);
    // The relating box cleared and the view repainted.
    void _ClearPreview();

    bool m_trace = false;
    bool m_firstDraw = false;
    int32_t m_cursorType = 0;
    CKwzPoint m_pressPoint{0, 0};
    CKwzPoint m_currentPoint{0, 0};
    bool m_endDrag = false;
    int32_t m_connectID = PLVRETOUCH_BEGIN_END;
    CPlvSomaRelationship* m_relationship = nullptr;
    uint32_t m_relationshipID = 0;
    Kept m_base;
    Kept m_knob;
    Kept m_current;
    int32_t m_sites[2] = {0, 0};
};

// Sets or clears the relationship's hovered mark on the view's canvas when it differs;
// with refresh the view is repainted.
void _MarkRelationshipHovered(CPlvView* view, CPlvSomaRelationship* relationship, bool on, bool refresh);

// The process's retouch motion, bound to the drawing library; null without one.
CPlvSomaRelationshipRetouchMotion* PlvGetSomaRelationshipRetouchMotion();
// The default motion's hand-over: starts the retouch motion on the view for the
// relationship at the pixel point; false for any other object.
bool PlvBeginRelationshipRetouch(CPlvView* view, const tagPOINT& point, CPlvCtrl* object);
