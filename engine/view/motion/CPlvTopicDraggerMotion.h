// The motion that takes a view's pointer events while topics are dragged on the map. In
// move mode the dragged topics are moved or copied onto a new parent, among siblings, to
// a free place or out as floating topics; in new-topic mode dragging out of a topic draws
// a new topic inserted where the pointer is released. The press point and the topic
// points are kept in the view's page-relative logical units.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/model/neuron/CPlvNeuronDiagrams.h"
#include "engine/view/motion/CPlvMotion.h"
#include "foundation/CKwzRect.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvRange;
class CPlvSomaCallout;
class IKwzParameterSet;
class IPlvDataSource;
class IPlvMarker;
class IPlvUndoManager;
class IPresentCanvas;
class IPresentObject;

// Where a drop goes relative to the target.
inline constexpr int32_t PLVDRAGSIDE_FREE = 0;
inline constexpr int32_t PLVDRAGSIDE_SELF = 1;
inline constexpr int32_t PLVDRAGSIDE_BEFORE = 2;
inline constexpr int32_t PLVDRAGSIDE_AFTER = 3;
inline constexpr int32_t PLVDRAGSIDE_CHILD = 4;
inline constexpr int32_t PLVDRAGSIDE_CHILD_AT = 5;

// The host's cursors of a drag.
inline constexpr int32_t PLVCURSOR_DRAG_INVALID = 15;
inline constexpr int32_t PLVCURSOR_DRAG_VALID = 21;
inline constexpr int32_t PLVCURSOR_DRAG_COPY = 23;
inline constexpr int32_t PLVCURSOR_NEW_TOPIC = 26;
inline constexpr int32_t PLVCURSOR_NEW_TOPIC_SIDE = 27;

class CPlvTopicDraggerMotion : public CPlvMotion {
public:
    CPlvTopicDraggerMotion() = default;

    // Prepares a drag that starts at the pixel point of the view: the topic under it (or
    // the caret's) grabbed and the drop target, the dragged topics collected, the pointer
    // captured and every topic point at the press point; move mode is forced for a
    // selection of two or more topics. With keepState only the side and the preview are
    // reset. False, nothing captured, when no topic can be dragged.
    bool _BeginDrag(CPlvView* view, const tagPOINT& point, bool moveMode, bool keepState);

    // A cancel or a second drag begin ends the drag without a drop.
    void OnCancel() override;
    void OnAfterPressDown(const tagPOINT& point) override;
    // A drag move: the topic points and the drop target follow the pointer. A topic the
    // drag remembers that left the map since the last event ends the drag, no drop.
    void OnAfterPressMove(const tagPOINT& point) override;
    // The drag end: the drop the mode, the keys, the target and the side call for, as one
    // undo step, then the drag ends. Nothing drops without a drag move, nor when a topic
    // the drag remembers left the map since the last event.
    void OnAfterPressUp(const tagPOINT& point) override;
    // The view scrolled: nothing moves. The press and topic points are map points, and
    // the pointer's next position is read from the moved origin; shifting them as well
    // would drop the topics a scroll distance off.
    void OnScroll(int64_t, int64_t) override {}
    // Back to idle: capture released, points and topics forgotten, the target's mark
    // and the drag feedback cleared, the view's pointer mode left and the default
    // motion current again.
    void OnFinish() override;

    // The cursor for the pointer: without one yet (0) the mode's default, the invalid-target
    // flag refreshed; in move mode the copy cursor while command is held.
    int32_t _GetDefaultCursor(const tagPOINT& point, int32_t cursor);
    // Tracks the point of every dragged topic to the pointer (pixels): snapped to the grid
    // when it is shown and snaps, and, with topic alignment (inverted by shift without
    // command), the topic grabbed aligned with its neighbours, the result kept as touch
    // snapping.
    void _TrackTopicPoints(const tagPOINT& point);
    // Follows the drop target and the drag side under the pointer (pixels) and shows the
    // cursor; 0 when there is no target or the central topic is dragged over itself,
    // else 2.
    int32_t _TrackDropTarget(const tagPOINT& point);
    // The drop-target scan at the pointer (pixels): the topic under it and the side of
    // that topic the drop would take; false when none is hit. start tells the start of
    // a drag, which also takes topics the dragged box touches.
    bool _HitTestDropTarget(const tagPOINT& point, CPlvNeuron** topic, int32_t* side, bool start);
    // The child of the topic after which the point (logical units of the view) falls, or
    // null; children other than plain topics are passed over, and the dragged topics too
    // when skipDragged is set. split (may be null) tells whether a new child at the point
    // splits from the others (the first half of a split topic), beforeFirst (may be null)
    // a point before the first child, noChildren (may be null) a topic without children.
    CPlvNeuron* _FindChildAt(CPlvNeuron* topic, const CKwzPoint& point, bool* split, bool skipDragged,
                             bool* beforeFirst, bool* noChildren);

    // The drops, each one undo step through the view's controller; true when done. The
    // dragged topics keep their parents and take the places they were dropped at.
    bool _DropPlacement(const tagPOINT& point);
    // The dragged topics go before or after the target or under it; with command and
    // shift they become floating topics of the central topic where they were dropped.
    bool _DropOnTarget(const tagPOINT& point);
    // New-topic mode: a topic inserted beside or under the target, its title edited.
    bool _DropNewTopic(const tagPOINT& point);
    // A new topic placed at the pointer: the map laid out with it, and when the room made
    // for it moved another topic under it, or moved its parent (whose growth side was
    // parentSide) over to the other side, it takes its laid-out place among its siblings
    // (no offsets), in the same undo step; true when it was moved there.
    bool _KeepClearOfTopics(IPlvMarker* marker, CPlvNeuron* made, uint8_t parentSide);
    // A copy drag: a scratch map of the engine's clipboard holding a copy of each dragged
    // branch in drag order, one reference for the caller; null when none was copied.
    IPlvDataSource* _CopyDragTopics(IPlvMarker* marker);
    // The scratch's topics pasted under the parent (after the topic given, else by the
    // mode); the copies heading the pasted branches go to copied (may be null).
    static bool _PasteCopies(IPlvMarker* marker, IPlvDataSource* scratch, uint32_t mode, CPlvNeuron* parent,
                             CPlvNeuron* after, std::vector<CPlvNeuron*>* copied);
    // The scratch's copies stay under the parent of the last dragged topic, among its
    // children at the drop point; a single copy takes the drop point as its place.
    bool _DropCopiesInPlace(IPlvMarker* marker, IPlvDataSource* scratch, const tagPOINT& point);
    // The scratch's copies go before or after the target or under it, by the drag side.
    bool _DropCopiesOnTarget(IPlvMarker* marker, IPlvDataSource* scratch, CPlvNeuron* target);
    // Moves the topic under the new parent by the controller's move (code PLV_MOVETOPIC_*,
    // kind -1 keeps it). Made floating under the central topic, it goes after the last
    // floating or callout child, a callout first losing the connection item that ties it
    // to the parent.
    static bool _MoveUnder(IPlvMarker* marker, CPlvNeuron* parent, CPlvNeuron* topic, int code, int kind);
    // Records where the dragged topics stand before the drop; false when it could not.
    bool _RecordMappingUndo(IPlvMarker* marker, IPlvUndoManager* undo);
    // Moves the topic among its siblings after the sibling previous (before neighbour
    // when the neighbour and the topic grow to other sides; to the front without
    // previous), correcting its offset for the new place; true when it moved.
    bool _Reorder(IPlvMarker* marker, CPlvNeuron* previous, CPlvNeuron* neighbour, CPlvNeuron* topic, int32_t view,
                  CKwzPoint& offset);
    // Where the point (logical units) lies against the pressed topic's box in the view,
    // edges included: PLVDRAGSIDE_SELF inside, PLVDRAGSIDE_CHILD outside.
    static int32_t _HitPressedTopic(const CKwzPoint& point, CPlvNeuron* pressed, int32_t view);
    // The drop side of the point against the target: the bands before and after it along
    // its family's sibling axis (200 units outside its box; with bandMode reaching to its
    // middle) and, without bandMode, inside its box as a child; else no new parent
    // (PLVDRAGSIDE_SELF) or, with bandMode, a free place.
    static int32_t _ClassifyDropZone(const CKwzPoint& point, CPlvNeuron* target, CPlvNeuron* parent, int32_t view,
                                     bool bandMode);
    // Whether the point (with useTopic), or else the topic's branch end moved by the point
    // taken as an offset, lies in the first half of the split parent (the topic itself
    // with useTopic).
    static bool _IsInFirstSplitHalf(CPlvNeuron* topic, int32_t view, bool useTopic, const CKwzPoint& point);
    // Runs the command of the id for the controller with the set through the engine's
    // command manager; its result, AXON_RUN_FAILED without one. It opens no undo group.
    static int32_t _RunAxon(IPlvMarker* marker, uint32_t axonID, IKwzParameterSet* set);
    // The plain sibling that stays in front of the dragged block the topic belongs to:
    // the last plain, undragged child of its parent before the first dragged one (the
    // topic's previous sibling when none is dragged); null without a previous sibling.
    CPlvNeuron* _GetPrevStaySibling(CPlvNeuron* topic);
    // The last floating (wantFloating) or callout (wantCallouts) child of the topic before
    // its first plain child; notFound (may be null) tells there is none.
    static CPlvNeuron* _GetLastLooseChild(CPlvNeuron* topic, bool wantCallouts, bool wantFloating, bool* notFound);
    // Expands a collapsed topic through the controller (item 0x4012 := 0); true.
    static bool _ExpandTarget(IPlvMarker* marker, CPlvNeuron* topic);
    // After a copy: every copied floating topic is moved through the controller so that
    // it lands at the release point (logical units); true.
    static bool _MoveCopiedFloatings(const CKwzPoint& point, IPlvMarker* marker, const std::vector<CPlvNeuron*>& copied,
                                     int32_t view);
    // Corrects an offset for moving the topic next to the reference: less half the
    // difference of their layout offsets, then by the extent that parts them on each axis.
    static void _AdjustReorderOffset(CPlvNeuron* topic, CPlvNeuron* reference, int32_t view, CKwzPoint& offset);
    // ---- The previews of a drag, drawn on the view's canvas in map units -----------------
    // Move mode, after the drop-target scan gave the kind: the drop kind settled against
    // the target, the target's frame, the dropping line and the ghosts shown and the drag
    // side stored; detach is command with shift.
    void _DragTopics(const tagPOINT& point, int32_t scanKind, bool detach);
    // New-topic mode: the place of the new topic under the pointer, its dropping line and
    // box shown, the new-topic point and the drag side stored.
    void _DragNewTopic(const tagPOINT& point);
    // New-topic mode: the target and the side of the new topic for the pointer (pixels;
    // q the same in logical units). Next to or over another topic the new topic goes
    // before, after or under that topic; inside the pressed topic nowhere yet; elsewhere
    // it is a child of the pressed topic at the pointer, or, when its box there would lie
    // over a topic, at the place among the pressed topic's children the pointer falls at.
    void _ChooseNewTopicPlace(const tagPOINT& point, const CKwzPoint& q, int32_t view);
    // The side a new topic takes against the topic at the point (logical units), given
    // the scan's zone there: over the middle third of a plain topic's box across its
    // siblings' axis it goes under the topic, over the rest or the bands beside it before
    // or after it as _ClassifyDropZone's halves and the zone say, elsewhere under it; the
    // central topic takes it as a child, a floating or callout topic nowhere
    // (PLVDRAGSIDE_FREE).
    static int32_t _NewTopicSideAt(const CKwzPoint& point, CPlvNeuron* topic, int32_t zone, int32_t view);
    // The box a new topic takes when its branch line ends at the point in the style of
    // the dropping line: right of, left of, above or below the point.
    static CKwzRect _NewTopicBoxAt(const CKwzPoint& point, uint8_t style);
    // Whether the box (logical units of the view), with a small clearance, touches the
    // box of a topic the view shows, the topic given apart.
    static bool _OverlapsTopic(CPlvNerve* nerve, const CPlvNeuron* apart, const CKwzRect& box, int32_t view);
    // The dropping line of the kind for the topic under the parent, from the topic's
    // branch line in the view (map points, pointer included); false without a layout.
    bool _BuildDropLine(int32_t kind, CPlvNeuron* topic, CPlvNeuron* parent, int32_t view, tagPOINT points[4],
                        const CKwzPoint& pointer);
    // The line from the parent to a new child's box on its growth side: kind 4 after its
    // children, 5 at the pointer.
    bool _BuildChildDropLine(int32_t kind, CPlvNeuron* topic, CPlvNeuron* parent, int32_t view, tagPOINT points[4],
                             const CKwzPoint& pointer);
    // A ghost (etude of the kind) of each icon marker and picture the sheet shows on the
    // topic, at the item's place moved by the offset.
    void _AddItemGhosts(CPlvNeuron* topic, const CKwzPoint& offset, uint32_t kind);
    // The dragged callout at its place: its offset moved by the shift and its drag offset,
    // the tail at its link; not for the sibling and child kinds, whose place the dropping
    // line shows.
    void _ShowCalloutGhost(CPlvNeuron* callout, int32_t kind, const CKwzPoint& shift);
    // The new topic's box at the point (its top-left), when a preview diagram exists.
    void _PlaceNewTopicPreview(const CKwzPoint& point);
    // Hides the dropping line and the canvas's previews and refreshes the view.
    void _HideDropPreview();

    // Shows the cursor type; a change to or from the invalid-target cursor sets or
    // clears the target's diagram mark.
    void _SetCursorType(int32_t type);
    // Whether the dragged topics may not be dropped on the target: it is one of them, lies
    // under one of them, is tied to one through callout links, or is the central topic
    // while a callout is dragged. The answer is kept as the invalid-target flag; a null
    // target is valid.
    bool _IsInvalidDropTarget(CPlvNeuron* target);
    // The callout item that names the callout topic, on whichever topic of the map holds
    // it; null when none does.
    static CPlvSomaCallout* _FindCalloutLink(CPlvNerve* nerve, const CPlvNeuron* callout);
    // The topics a drag takes, in selection order; false when there are none or one
    // refuses.
    bool _CollectDragTopics(CPlvRange* range, std::vector<CPlvNeuron*>& list);
    // Before a copy: the controller's topic selection reduced to its top-most topics and
    // the dragged topics taken from it again (without a topic selection they stay);
    // false when none is dragged.
    bool _PrepareCopySelection(IPlvMarker* marker);
    // Whether the starting target, the target and every dragged topic are still in the
    // map; a target that left it is forgotten, so that ending the drag does not touch it.
    bool _AreDragTopicsInMap();

    uint8_t _GetFirstDraw() const { return m_firstDraw; }
    void _SetFirstDraw(uint8_t on) { m_firstDraw = on; }
    int32_t _GetCursorType() const { return m_cursorType; }
    uint8_t _GetMoveMode() const { return m_moveMode; }
    void _SetMoveMode(uint8_t mode) { m_moveMode = mode; }
    int32_t _GetDragSide() const { return m_dragSide; }
    void _SetDragSide(int32_t side) { m_dragSide = side; }
    uint8_t _GetPreviewDuplicateTarget() const { return m_invalidTarget; }
    void _SetPreviewDuplicateTarget(uint8_t invalid) { m_invalidTarget = invalid; }
    IPresentObject* _GetPreviewDiagram() const { return m_previewDiagram; }
    void _SetPreviewDiagram(IPresentObject* diagram) { m_previewDiagram = diagram; }
    int32_t _GetTouchSnapping() const { return m_touchSnapping; }
    void _SetTouchSnapping(int32_t result) { m_touchSnapping = result; }

    const CKwzPoint& _GetPressPoint() const { return m_pressPoint; }
    void _SetPressPoint(const CKwzPoint& point) { m_pressPoint = point; }
    CPlvNeuron* _GetStartTarget() const { return m_startTarget; }
    void _SetStartTarget(CPlvNeuron* topic) { m_startTarget = topic; }
    CPlvNeuron* _GetTarget() const { return m_target; }
    void _SetTarget(CPlvNeuron* topic) { m_target = topic; }
    const std::vector<CPlvNeuron*>& _GetDragTopics() const { return m_dragTopics; }
    // The dragged topics, gathered once for every target test of the drag.
    void _SetDragTopics(std::vector<CPlvNeuron*> topics);
    std::vector<CKwzPoint>& _GetTopicPoints() { return m_topicPoints; }
    // New-topic mode: where the new topic's box is anchored (logical units), kept by the
    // new-topic preview for the release.
    const CKwzPoint& _GetNewTopicPoint() const { return m_newTopicPoint; }
    void _SetNewTopicPoint(const CKwzPoint& point) { m_newTopicPoint = point; }

private:
    // How far the dragged topic has moved from the press point; nothing for a topic that
    // is not dragged.
    CKwzPoint _GetDragOffset(const CPlvNeuron* topic) const;
    // Takes the invalid-target mark off the topic that carries it, when that is still in
    // the map; whether a mark came off.
    bool _ClearTargetMark(IPresentCanvas* canvas);
    // The selected topics in selection order, the central topic left out; false, with the
    // list emptied, when the map refuses one.
    bool _CollectSelectedTopics(CPlvRange* range, IPlvMarker* marker, std::vector<CPlvNeuron*>& list);

    uint8_t m_moveMode = 0;
    uint8_t m_firstDraw = 0;
    int32_t m_cursorType = 0;
    CKwzPoint m_pressPoint{0, 0};
    CKwzPoint m_newTopicPoint{0, 0};
    int32_t m_dragSide = PLVDRAGSIDE_FREE;
    CPlvNeuron* m_startTarget = nullptr;
    CPlvNeuron* m_target = nullptr;
    int32_t m_touchSnapping = 0;
    std::vector<CPlvNeuron*> m_dragTopics;
    std::unordered_set<const CPlvNeuron*> m_dragSet;
    // A callout is among the dragged topics.
    bool m_dragCallout = false;
    std::vector<CKwzPoint> m_topicPoints;
    IPresentObject* m_previewDiagram = nullptr;
    uint8_t m_invalidTarget = 1;
    // The new topic's box of new-topic mode: its figure, and the topic it was styled after:
    // its neighbour's own look, or the look of the master a new child of it takes.
    CPlvNeuronDiagrams m_newTopicPreview;
    CPlvNeuron* m_previewTopic = nullptr;
    bool m_previewOfChildMaster = false;
    // The topic whose diagram carries the invalid-target mark; null when none does.
    CPlvNeuron* m_markedTopic = nullptr;
};

// Whether a chain of callout links ties the topic, or one of its ancestors, to the dragged
// topic. Each topic is visited once, so a damaged map whose callouts link in a circle
// still gets an answer.
bool _IsLinkedToDragged(CPlvNeuron* topic, CPlvNeuron* dragged);

// The growth side a topic takes among the children of a split parent at the point: the
// side of the parent's centre the point lies on; offset (may be null) moves by the
// topic's width or height towards that side. Other parents leave the side as it is.
uint32_t _ChooseSplitSide(int32_t view, CPlvNeuron* parent, CPlvNeuron* topic, uint32_t side, const CKwzPoint& point,
                          CKwzPoint* offset);

// The process's topic dragger, bound to the drawing library; null without one.
CPlvTopicDraggerMotion* PlvGetTopicDraggerMotion();
// Leaves the view's pointer mode: its mode command with an empty parameter set.
void _ResetViewMode(CPlvView* view);
