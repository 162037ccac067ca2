// The drawing canvas of a view as the engine drives it: the diagrams of topics and items
// are created, marked and placed on it for the next frame, the preview boxes of pointer
// work are shown on it, and it draws onto a context. Coordinates are absolute map
// coordinates in engine units (1/7200 inch). The declared order of the operations is
// part of the contract with the engine.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

struct DiagramDesc;
struct EtudeInfo;
struct PresentBlindDesc;
struct PresentCalloutDesc;
struct PresentCanvasLayout;
struct PresentClipDesc;
struct PresentDroppingDesc;
struct PresentEditingDesc;
struct PresentFloatingDesc;
struct PresentMovingDesc;
struct PresentRelatingDesc;
struct PresentTopicTemplate;
struct PresentFiberAnchorRequest;
struct SketchInfo;
class IPresentContext;
class IPresentObject;

namespace Present::Util {
class View;
}
namespace Present::Type {
class SchemePalette;
}

class IPresentCanvas : public IUnknown {
public:
    // Creates the diagram the record describes, or replaces the one whose handle it
    // carries, and writes the new handle into it; false on failure.
    virtual bool UpdateDiagram(DiagramDesc* desc) = 0;
    // Disposes the diagram and deletes it from the store; whether the store held it.
    virtual bool RemoveDiagram(IPresentObject* diagram) = 0;
    virtual bool IsSelected(IPresentObject* diagram) = 0;
    virtual void SetSelected(IPresentObject* diagram, bool selected) = 0;
    // Focused and selected both.
    virtual bool IsFocused(IPresentObject* diagram) = 0;
    virtual void SetFocused(IPresentObject* diagram, bool focused) = 0;
    virtual bool IsHovered(IPresentObject* diagram) = 0;
    virtual void SetHovered(IPresentObject* diagram, bool hovered) = 0;
    virtual void SetMultiSelect(bool multiple) = 0;
    virtual void SetPreviewing(bool previewing) = 0;
    // Places the diagram the record names for the next frame; true when placed.
    virtual bool SketchDiagram(SketchInfo* info) = 0;
    virtual bool HasFigures() = 0;
    virtual void* ReservedA() = 0;
    virtual bool ReservedDraw(IPresentContext* context, int32_t a, int32_t b, uint8_t flag) = 0;
    virtual void* ReservedB() = 0;
    virtual void* ReservedC() = 0;
    // A resize preview of a diagram of the map.
    virtual bool AddEtude(const EtudeInfo* etude) = 0;
    virtual bool SetBlindDiagram(const PresentBlindDesc* desc) = 0;
    // Shows the blind box at the point, hides it for null; whether it is shown.
    virtual bool ShowBlindBox(const tagPOINT* point) = 0;
    virtual bool SetFloatingDiagram(const PresentFloatingDesc* desc) = 0;
    virtual bool ShowFloatingBox(const tagPOINT* point) = 0;
    // Never shows the box: the moving path does.
    virtual bool SetMovingBox(const PresentMovingDesc* desc) = 0;
    virtual bool SetMovingPath(const tagPOINT* points, int32_t count, uint8_t alignment) = 0;
    virtual bool SetMovingCallout(const PresentCalloutDesc* desc) = 0;
    virtual bool SetDroppingBox(const PresentDroppingDesc* desc) = 0;
    virtual bool SetRelatingBox(const PresentRelatingDesc* desc) = 0;
    virtual void SetGeometryByte(IPresentObject* diagram, uint8_t value) = 0;
    // The rubber band.
    virtual bool StartSelecting(const tagPOINT* point) = 0;
    virtual bool TrackSelecting(const tagPOINT* point) = 0;
    virtual bool HasSelecting() = 0;
    // The diagram at the 1-based cursor, which moves on (0 after the last).
    virtual IPresentObject* NextSelecting(int32_t* cursor) = 0;
    virtual int64_t NextSelectingOwner(int32_t* cursor) = 0;
    virtual int32_t GetSelectingCount() = 0;
    // 0 a new layout pass, 3 the preview, 4 the selection; 1, 2 and others nothing.
    virtual void Reset(uint8_t kind) = 0;
    virtual void ReservedReset(uint8_t kind) = 0;
    // False for a context that cannot be drawn on.
    virtual bool Draw(IPresentContext* context) = 0;
    virtual bool SetLayoutAndUpdate(const PresentCanvasLayout* layout) = 0;
    virtual void* DetachContext() = 0;
    virtual bool Update() = 0;
    virtual void SetLayout(const PresentCanvasLayout* layout) = 0;
    // Index 0 to 11 of the scheme palette; others change nothing.
    virtual void SetSchemeColor(uint32_t index, uint32_t argb) = 0;
    virtual Present::Type::SchemePalette* GetSchemePalette() = 0;
    virtual void SetSchemePalette(const Present::Type::SchemePalette* palette) = 0;
    // The view the canvas draws for; null before one is bound.
    virtual Present::Util::View* GetPresentView() = 0;
    virtual void SetPresentView(Present::Util::View* view) = 0;
    virtual int32_t ReservedD(void* value) = 0;
    virtual int32_t ReservedE(void* value) = 0;
    // Where the diagram's path leaves the rectangle; false when it does not.
    virtual bool ClipPathToRect(PresentClipDesc* clip) = 0;
    // The point where a branch line meets the figure placed as the request describes;
    // false, answer untouched, when the request lacks the figure's data or the branch
    // line, or no point is found. A canvas that cannot place anchors finds none.
    virtual bool GetFiberAnchorPoint(PresentFiberAnchorRequest*) { return false; }
    // The overlay of the topic edited in place; null clears it. A canvas without an
    // overlay takes none.
    virtual bool SetEditingDiagram(const PresentEditingDesc*) { return false; }
    // The look of a new topic; a canvas without templates takes none.
    virtual bool SetTopicTemplate(const PresentTopicTemplate*) { return false; }
    // The mark a canvas keeps with a diagram (a drop target, say); none on a canvas that
    // keeps no marks.
    virtual void SetDiagramMark(IPresentObject*, bool) {}
    virtual bool IsDiagramMarked(IPresentObject*) { return false; }
    // A request of five values the engine's views pass through; 0 when the canvas has
    // nothing to answer.
    virtual int64_t Request(int64_t, int64_t, int64_t, int64_t, int64_t) { return 0; }

protected:
    ~IPresentCanvas() override = default;
};
