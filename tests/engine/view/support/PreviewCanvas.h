// A view's canvas that records the previews of pointer work (the moving box, the dropping
// line, the ghosts, the moving callout, the resets and the diagrams made and removed)
// and hands every call on to the real canvas it stands in front of.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PresentCanvasRecords.h"
#include "drawing/records/PresentUncounted.h"

// Stands between a view and its real canvas: the calls that show or remove previews are first
// noted in public lists, then passed to the inner canvas, whose answer goes back to the caller.
// Making a diagram is the exception, noted after the inner canvas has answered and only on
// success. The remaining calls are forwarded without a trace, so selection, layout and drawing
// state live in the inner canvas alone. Calls that the inner canvas makes on itself do not pass
// through here and are not recorded.
class PreviewCanvas : public PresentUncounted<IPresentCanvas> {
public:
    // Holds its own copy of the points, so a test can read them after the caller's array is gone.
    struct Path {
        std::vector<tagPOINT> points;
        uint8_t style;
    };

    // The pointer is kept but never freed here, and every forwarded call dereferences it: it must
    // be non-null and outlive the calls made through this object.
    explicit PreviewCanvas(IPresentCanvas* inner) : m_inner(inner) {}

    bool SetMovingBox(const PresentMovingDesc* desc) override
    {
        // The record is copied before the real canvas answers, so a refused box is listed too. The
        // description must not be null here, unlike the callout's.
        boxes.push_back(*desc);
        return m_inner->SetMovingBox(desc);
    }
    bool SetMovingPath(const tagPOINT* points, int32_t count, uint8_t style) override
    {
        // Copies the half-open range from points to points + count: a count of 3 takes points[0]
        // to points[2], and 0 gives an empty path. A negative count is not a valid range.
        paths.push_back({std::vector<tagPOINT>(points, points + count), style});
        return m_inner->SetMovingPath(points, count, style);
    }
    // A hidden callout is recorded without a diagram.
    bool SetMovingCallout(const PresentCalloutDesc* desc) override
    {
        // Null adds a default record, so hiding counts as an entry; the real canvas still receives
        // the null itself.
        callouts.push_back(desc != nullptr ? *desc : PresentCalloutDesc{});
        return m_inner->SetMovingCallout(desc);
    }
    bool AddEtude(const EtudeInfo* etude) override
    {
        etudes.push_back(*etude);
        return m_inner->AddEtude(etude);
    }
    void Reset(uint8_t kind) override
    {
        resets.push_back(kind);
        m_inner->Reset(kind);
    }
    bool UpdateDiagram(DiagramDesc* desc) override
    {
        // The real canvas goes first because it fills in m_diagram; a copy taken earlier would
        // miss the diagram just made.
        const bool made = m_inner->UpdateDiagram(desc);
        // Owner 0 marks a preview; a topic's diagram, carrying its control's serial, is made but
        // not listed. Each successful call adds an entry, and the copied m_data still points at
        // the caller's data, so it is readable only while that lives.
        if (made && desc->m_owner == 0)
            previews.push_back(*desc);
        return made;
    }
    bool RemoveDiagram(IPresentObject* diagram) override
    {
        // Listed whatever the owner and whatever the real canvas answers, so this list can hold
        // diagrams that previews never had.
        removed.push_back(diagram);
        return m_inner->RemoveDiagram(diagram);
    }
    // Empties the records only; what the real canvas shows stays. Call it between steps to see
    // just the next step's previews.
    void Clear()
    {
        boxes.clear();
        paths.clear();
        callouts.clear();
        etudes.clear();
        resets.clear();
        previews.clear();
        removed.clear();
    }

    // The rest goes straight to the real canvas.
    bool IsSelected(IPresentObject* d) override { return m_inner->IsSelected(d); }
    void SetSelected(IPresentObject* d, bool on) override { m_inner->SetSelected(d, on); }
    bool IsFocused(IPresentObject* d) override { return m_inner->IsFocused(d); }
    void SetFocused(IPresentObject* d, bool on) override { m_inner->SetFocused(d, on); }
    bool IsHovered(IPresentObject* d) override { return m_inner->IsHovered(d); }
    void SetHovered(IPresentObject* d, bool on) override { m_inner->SetHovered(d, on); }
    void SetMultiSelect(bool on) override { m_inner->SetMultiSelect(on); }
    void SetPreviewing(bool on) override { m_inner->SetPreviewing(on); }
    bool SketchDiagram(SketchInfo* info) override { return m_inner->SketchDiagram(info); }
    bool HasFigures() override { return m_inner->HasFigures(); }
    void* ReservedA() override { return m_inner->ReservedA(); }
    bool ReservedDraw(IPresentContext* c, int32_t a, int32_t b, uint8_t f) override
    {
        return m_inner->ReservedDraw(c, a, b, f);
    }
    void* ReservedB() override { return m_inner->ReservedB(); }
    void* ReservedC() override { return m_inner->ReservedC(); }
    bool SetBlindDiagram(const PresentBlindDesc* d) override { return m_inner->SetBlindDiagram(d); }
    bool ShowBlindBox(const tagPOINT* p) override { return m_inner->ShowBlindBox(p); }
    bool SetFloatingDiagram(const PresentFloatingDesc* d) override { return m_inner->SetFloatingDiagram(d); }
    bool ShowFloatingBox(const tagPOINT* p) override { return m_inner->ShowFloatingBox(p); }
    // Dropping and relating boxes leave no entry: the boxes list holds moving boxes only.
    bool SetDroppingBox(const PresentDroppingDesc* d) override { return m_inner->SetDroppingBox(d); }
    bool SetRelatingBox(const PresentRelatingDesc* d) override { return m_inner->SetRelatingBox(d); }
    void SetGeometryByte(IPresentObject* d, uint8_t v) override { m_inner->SetGeometryByte(d, v); }
    bool StartSelecting(const tagPOINT* p) override { return m_inner->StartSelecting(p); }
    bool TrackSelecting(const tagPOINT* p) override { return m_inner->TrackSelecting(p); }
    bool HasSelecting() override { return m_inner->HasSelecting(); }
    // The caller's cursor is handed on by pointer, so the real canvas advances it directly.
    IPresentObject* NextSelecting(int32_t* cursor) override { return m_inner->NextSelecting(cursor); }
    int64_t NextSelectingOwner(int32_t* cursor) override { return m_inner->NextSelectingOwner(cursor); }
    int32_t GetSelectingCount() override { return m_inner->GetSelectingCount(); }
    // Not added to resets, which lists calls of Reset alone.
    void ReservedReset(uint8_t kind) override { m_inner->ReservedReset(kind); }
    bool Draw(IPresentContext* c) override { return m_inner->Draw(c); }
    bool SetLayoutAndUpdate(const PresentCanvasLayout* l) override { return m_inner->SetLayoutAndUpdate(l); }
    void* DetachContext() override { return m_inner->DetachContext(); }
    bool Update() override { return m_inner->Update(); }
    void SetLayout(const PresentCanvasLayout* l) override { m_inner->SetLayout(l); }
    void SetSchemeColor(uint32_t i, uint32_t argb) override { m_inner->SetSchemeColor(i, argb); }
    Present::Type::SchemePalette* GetSchemePalette() override { return m_inner->GetSchemePalette(); }
    void SetSchemePalette(const Present::Type::SchemePalette* p) override { m_inner->SetSchemePalette(p); }
    Present::Util::View* GetPresentView() override { return m_inner->GetPresentView(); }
    void SetPresentView(Present::Util::View* v) override { m_inner->SetPresentView(v); }
    int32_t ReservedD(void* v) override { return m_inner->ReservedD(v); }
    int32_t ReservedE(void* v) override { return m_inner->ReservedE(v); }
    bool ClipPathToRect(PresentClipDesc* c) override { return m_inner->ClipPathToRect(c); }
    bool GetFiberAnchorPoint(PresentFiberAnchorRequest* r) override { return m_inner->GetFiberAnchorPoint(r); }
    bool SetEditingDiagram(const PresentEditingDesc* d) override { return m_inner->SetEditingDiagram(d); }
    bool SetTopicTemplate(const PresentTopicTemplate* t) override { return m_inner->SetTopicTemplate(t); }
    void SetDiagramMark(IPresentObject* d, bool on) override { m_inner->SetDiagramMark(d, on); }
    bool IsDiagramMarked(IPresentObject* d) override { return m_inner->IsDiagramMarked(d); }
    int64_t Request(int64_t a, int64_t b, int64_t c, int64_t d, int64_t e) override
    {
        return m_inner->Request(a, b, c, d, e);
    }

    // Each list keeps its own call order, but the order between lists is lost: a box and a reset
    // do not show which came first.
    std::vector<PresentMovingDesc> boxes;
    std::vector<Path> paths;
    std::vector<PresentCalloutDesc> callouts;
    std::vector<EtudeInfo> etudes;
    std::vector<uint8_t> resets;
    // Diagrams made for no control: the previews.
    std::vector<DiagramDesc> previews;
    // Meant for comparing addresses: the diagrams may be gone once the real canvas has removed
    // them.
    std::vector<IPresentObject*> removed;

private:
    IPresentCanvas* m_inner;
};
