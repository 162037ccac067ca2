// The motion that drags one attached item of a topic, a picture or an icon marker, across
// the map. While the button is held it follows the topic under the pointer, the side of
// it a drop would take and, for a picture, the wrap zone of that topic; at the release it
// moves or copies the item there as one undo step: a picture to another position on its
// topic, onto another topic, into a new topic beside one or into a new floating topic; an
// icon marker onto another topic.
#pragma once

#include <cstdint>

#include "engine/view/motion/CPlvMotion.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"

class CPlvCtrl;
class CPlvNeuron;
class CPlvSoma;
class IPlvMarker;
class IPresentCanvas;
class IPresentObject;

// The host's cursors of an item drag (21 and 0 are the topic dragger's and the arrow).
inline constexpr int32_t PLVCURSOR_DRAG_SELF = 22;
inline constexpr int32_t PLVCURSOR_OUTSIDE_VIEW = 32648;
// How far the pointer must move from the press, in units (2 pixels at 132 per inch).
inline constexpr int64_t PLVSOMADRAG_THRESHOLD = 109;

// Where a dropped picture goes on the target: none, or left of, right of, above or below
// its text.
inline constexpr uint32_t PLVPICTUREWRAP_NONE = 0;
inline constexpr uint32_t PLVPICTUREWRAP_LEFT = 1;
inline constexpr uint32_t PLVPICTUREWRAP_RIGHT = 2;
inline constexpr uint32_t PLVPICTUREWRAP_ABOVE = 3;
inline constexpr uint32_t PLVPICTUREWRAP_BELOW = 4;

class CPlvSomaDraggerMotion : public CPlvMotion {
public:
    CPlvSomaDraggerMotion() = default;

    void OnCancel() override;
    // The points are map points, which a scroll of the view does not move.
    void OnScroll(int64_t, int64_t) override {}
    void OnAfterMouseMove(const tagPOINT& point) override;
    // A new press while the drag is current gives it up.
    void OnAfterPressDown(const tagPOINT& point) override;
    void OnAfterPressMove(const tagPOINT& point) override;
    void OnAfterPressUp(const tagPOINT& point) override;
    void OnAfterRightClick(const tagPOINT& point) override;
    void OnAfterRightDoubleClick(const tagPOINT& point) override;
    // Back to idle: capture and previews released, the view's pointer mode left and the
    // default motion current again.
    void OnFinish() override;

    // Starts dragging the item from the pixel point in the view; always true.
    bool _BeginDrag(CPlvView* view, const tagPOINT& point, CPlvSoma* item);
    // The cursor for the pixel point; hint 0 asks for the drag's own (21, 22 over the
    // item's own topic, the arrow with Command over another), 32648 outside the view.
    int32_t _CalcCursorType(const tagPOINT& point, int32_t hint);
    // The pointer's map point, a picture dragged with Shift snapped to the grid by its
    // top-left corner.
    void _UpdateCurrentPoint(const tagPOINT& point);
    // Follows the topic under the pointer and the side and wrap zone a drop would take.
    void _UpdateTarget(const tagPOINT& point);
    // The drop-target scan at the pixel point: the topic hit and the side of it (1 onto,
    // 2 before, 3 after, 4 as a child); false when none is hit.
    bool _HitTestDropTarget(const tagPOINT& point, CPlvNeuron** topic, int32_t* kind);
    // The wrap zone (PLVPICTUREWRAP_*) of the map point on the topic in the view.
    static uint32_t _GetPictureWrapZone(int64_t x, int64_t y, CPlvNeuron* topic, int32_t view);
    // The side a drop the scan placed onto the topic takes by where the map point lies in
    // its margins: 1 onto, 2 before, 3 after, 4 as a child.
    static int32_t _RefineDropSide(int64_t x, int64_t y, CPlvNeuron* topic, CPlvNeuron* parent, int32_t view);
    // Settles the drag side and the wrap zone for the drop kind the scan found.
    void _UpdatePreview(const tagPOINT& point, int32_t kind);
    // Whether the item belongs to the topic.
    static bool _IsItemParent(CPlvNeuron* topic, CPlvSoma* item);
    // The four points of the branch line a new topic would get on the side of the end
    // topic (1 the item's own topic dragged with Shift, 2 before, 3 after, 4 as a child),
    // under the parent, in the view; they start as the end topic's laid-out branch line.
    void _CalcPreviewBranch(uint32_t side, CPlvNeuron* end, CPlvNeuron* parent, int32_t view, CKwzPoint points[4]);
    // The moving box of the item at its dragged place and, for a picture, the dropping box
    // of the target's wrap zone (an icon marker: the whole target).
    void _ShowItemBoxes(CPlvSoma* item, int32_t view);

    // The drops of a release; each answers whether it was applied and is one undo step.
    // The target's picture position from the wrap zone (in a step of its own when asked).
    bool _ApplyPictureWrap(bool withUndo);
    // The picture moved (copied with Command) onto the target at the wrap zone's position.
    bool _DropPictureOnTopic();
    // The picture moved (copied) into a new topic beside the target, or into a new
    // floating topic where its corner was dragged to.
    bool _DropPictureBesideTopic(const tagPOINT& point, bool copy, bool floating);
    // The target gets the dragged icon marker's sign, the dragged one removed unless
    // copied.
    bool _DropIconMarker();
    // Gives the topic the dragged picture's properties and shape: its own picture takes
    // them, or a new one is inserted; the dragged one is deleted unless copied.
    bool _MovePictureToTopic(IPlvMarker* marker, CPlvNeuron* topic, bool copy, bool applyWrap);
    // Selects the topic and runs the insertion command (the new topic selected).
    bool _InsertTopicByCommand(CPlvNeuron* topic, uint32_t axonID);
    bool _InsertFloatingTopic(const tagPOINT& point);
    static bool _HasIconMarker(CPlvNeuron* topic, const _GUID& sign);

    bool _GetPictureDrag() const { return m_pictureDrag; }
    void _SetPictureDrag(bool on) { m_pictureDrag = on; }
    bool _GetFirstDraw() const { return m_firstDraw; }
    void _SetFirstDraw(bool on) { m_firstDraw = on; }
    uint32_t _GetCursorType() const { return m_cursorType; }
    void _SetCursorType(uint32_t type) { m_cursorType = type; }
    uint32_t _GetDragSide() const { return m_dragSide; }
    void _SetDragSide(uint32_t side) { m_dragSide = side; }
    uint32_t _GetPictureWrapSide() const { return m_wrapSide; }
    void _SetPictureWrapSide(uint32_t side) { m_wrapSide = side; }
    IPresentObject* _GetPreviewDiagram() const { return m_previewDiagram; }
    void _SetPreviewDiagram(IPresentObject* diagram) { m_previewDiagram = diagram; }
    bool _GetPreviewDuplicateTarget() const { return m_previewDuplicateTarget; }
    void _SetPreviewDuplicateTarget(bool on) { m_previewDuplicateTarget = on; }
    CPlvNeuron* _GetSourceNeuron() const { return m_source; }
    CPlvNeuron* _GetTarget() const { return m_target; }
    CPlvSoma* _GetItem() const { return m_item; }
    const CKwzPoint& _GetStartPoint() const { return m_startPoint; }
    const CKwzPoint& _GetCurrentPoint() const { return m_currentPoint; }

private:
    // Whether the source topic, the item and the target are still in the map (and the
    // same ones); when not the drag is forgotten and left without an edit.
    bool _KeepsItsTopics();
    void _ClearPreview();
    // The editing controller for a drop: the target still in the map, a controller with
    // a sheet; null otherwise.
    IPlvMarker* _GetDropMarker();
    // The preview line of the branch a new topic would get, and the new topic's box
    // beside its parent.
    void _ShowPreviewBranch(IPresentCanvas* canvas, uint32_t side, CPlvNeuron* target, CPlvNeuron* parent,
                            int32_t view);
    // The branch line of a new first child of the end topic.
    static void _CalcChildBranch(CPlvNeuron* end, CPlvNeuron* parent, int32_t view, CKwzPoint points[4]);

    bool m_pictureDrag = false;
    bool m_firstDraw = false;
    uint32_t m_cursorType = 0;
    CKwzPoint m_startPoint{0, 0};
    uint32_t m_dragSide = 0;
    uint32_t m_wrapSide = PLVPICTUREWRAP_NONE;
    CPlvNeuron* m_source = nullptr;
    CPlvSoma* m_item = nullptr;
    CPlvNeuron* m_target = nullptr;
    CKwzPoint m_currentPoint{0, 0};
    IPresentObject* m_previewDiagram = nullptr;
    bool m_previewDuplicateTarget = true;
    // The instance GUIDs of the source topic and the target and the item's instance id,
    // to tell them from new ones made where deleted ones were.
    _GUID m_sourceID{};
    _GUID m_targetID{};
    uint32_t m_itemID = 0;
};

// The process's item dragger, bound to the drawing library; null without one.
CPlvSomaDraggerMotion* PlvGetSomaDraggerMotion();
// The default motion's hand-over: the dragger starts on the item (the object) at the
// pixel point of the view; false for an object that is no attached item.
bool PlvBeginSomaDrag(CPlvView* view, const tagPOINT& point, CPlvCtrl* object);
