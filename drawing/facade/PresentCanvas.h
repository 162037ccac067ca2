// The facade of one view's drawing canvas: diagrams are created, marked and placed on it
// in engine units, the preview boxes of pointer work are set on it, and it draws onto a
// facade context. Canvases made to share another's store show the same diagrams.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "drawing/IPresentCanvas.h"
#include "drawing/PresentCanvasRecords.h"
#include "drawing/paint/Canvas.h"
#include "drawing/records/PresentUncounted.h"

class PresentAttributeCache;

// Lengths and points cross this interface in 1/7200 inch and are held in logical units inside
// m_canvas. The exception is the editing overlay, which keeps the engine's own numbers. Objects
// arrive as IPresentObject pointers and are turned into diagrams only in the methods that need
// one.
class PresentCanvas final : public PresentUncounted<IPresentCanvas> {
public:
    // Shapes are bound through the cache; with shareWith the diagram store is that
    // canvas's.
    explicit PresentCanvas(PresentAttributeCache& cache, PresentCanvas* shareWith = nullptr);
    ~PresentCanvas() override;
    // Not copyable: the cache is given the address of m_canvas, and the selecting band points to
    // it too, so a copy would not be covered by those links.
    PresentCanvas(const PresentCanvas&) = delete;
    PresentCanvas& operator=(const PresentCanvas&) = delete;

    Present::Drawing::Canvas& GetDrawingCanvas() { return m_canvas; }

    bool UpdateDiagram(DiagramDesc* desc) override;
    bool RemoveDiagram(IPresentObject* diagram) override;
    bool IsSelected(IPresentObject* diagram) override;
    void SetSelected(IPresentObject* diagram, bool selected) override;
    bool IsFocused(IPresentObject* diagram) override;
    void SetFocused(IPresentObject* diagram, bool focused) override;
    bool IsHovered(IPresentObject* diagram) override;
    void SetHovered(IPresentObject* diagram, bool hovered) override;
    void SetMultiSelect(bool multiple) override;
    void SetPreviewing(bool previewing) override;
    bool SketchDiagram(SketchInfo* info) override;
    bool HasFigures() override;
    // The Reserved methods fill places in the interface and do nothing; they answer null, false or
    // 0 whatever they are given.
    void* ReservedA() override { return nullptr; }
    bool ReservedDraw(IPresentContext*, int32_t, int32_t, uint8_t) override { return false; }
    void* ReservedB() override { return nullptr; }
    void* ReservedC() override { return nullptr; }
    bool AddEtude(const EtudeInfo* etude) override;
    bool SetBlindDiagram(const PresentBlindDesc* desc) override;
    bool ShowBlindBox(const tagPOINT* point) override;
    bool SetFloatingDiagram(const PresentFloatingDesc* desc) override;
    bool ShowFloatingBox(const tagPOINT* point) override;
    bool SetMovingBox(const PresentMovingDesc* desc) override;
    bool SetMovingPath(const tagPOINT* points, int32_t count, uint8_t alignment) override;
    bool SetMovingCallout(const PresentCalloutDesc* desc) override;
    bool SetDroppingBox(const PresentDroppingDesc* desc) override;
    bool SetRelatingBox(const PresentRelatingDesc* desc) override;
    void SetGeometryByte(IPresentObject* diagram, uint8_t value) override;
    bool StartSelecting(const tagPOINT* point) override;
    bool TrackSelecting(const tagPOINT* point) override;
    bool HasSelecting() override;
    // This and NextSelectingOwner share the cursor convention: start at 1, stop when it comes back
    // as 0.
    IPresentObject* NextSelecting(int32_t* cursor) override;
    int64_t NextSelectingOwner(int32_t* cursor) override;
    int32_t GetSelectingCount() override;
    void Reset(uint8_t kind) override;
    void ReservedReset(uint8_t) override {}
    bool Draw(IPresentContext* context) override;
    bool SetLayoutAndUpdate(const PresentCanvasLayout* layout) override;
    // Returns what the canvas's paint box gives up when detached, untyped.
    void* DetachContext() override;
    bool Update() override;
    void SetLayout(const PresentCanvasLayout* layout) override;
    void SetSchemeColor(uint32_t index, uint32_t argb) override;
    Present::Type::SchemePalette* GetSchemePalette() override;
    void SetSchemePalette(const Present::Type::SchemePalette* palette) override;
    Present::Util::View* GetPresentView() override;
    void SetPresentView(Present::Util::View* view) override;
    int32_t ReservedD(void*) override { return 0; }
    int32_t ReservedE(void*) override { return 0; }
    bool ClipPathToRect(PresentClipDesc* clip) override;
    bool SetEditingDiagram(const PresentEditingDesc* desc) override;
    bool SetTopicTemplate(const PresentTopicTemplate* record) override;
    void SetDiagramMark(IPresentObject* diagram, bool marked) override;
    bool IsDiagramMarked(IPresentObject* diagram) override;

    // The overlay as the canvas keeps it: the record with its own copy of the points.
    struct EditingOverlay {
        // These stay at zero, with no points, when the editing record comes without diagram data;
        // width and height are in engine units, unconverted.
        uint32_t catalog = 0;
        uint32_t shapeID = 0;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<tagPOINT> points;
    };
    // Empty until a record is set, and empty again after SetEditingDiagram(nullptr). The template
    // below has no such reset: a null record is refused and the last one stays.
    const std::optional<EditingOverlay>& GetEditingDiagram() const { return m_editing; }
    const std::optional<PresentTopicTemplate>& GetTopicTemplate() const { return m_template; }

private:
    // Shared by the three state queries; answers false for a null diagram before the canvas is
    // asked.
    bool HasState(IPresentObject* diagram, uint8_t bits);
    void SetState(IPresentObject* diagram, uint8_t bits, bool on);
    // Shared by SetMultiSelect and SetPreviewing, so that switching one leaves the other as it
    // was.
    void SetOption(uint8_t bit, bool on);

    // Borrowed, and used up to and including the destructor.
    PresentAttributeCache& m_cache;
    Present::Drawing::Canvas m_canvas;
    // This and the two members below are plain bookkeeping: the class stores them and gives them
    // out through its getters and IsDiagramMarked, and does not pass them on to m_canvas.
    std::optional<EditingOverlay> m_editing;
    std::optional<PresentTopicTemplate> m_template;
    // Holds bare pointers as keys and does not own the objects. RemoveDiagram erases the entry of
    // a diagram it removes, so that a later object at the same address does not appear marked.
    std::set<IPresentObject*> m_marked;
};
