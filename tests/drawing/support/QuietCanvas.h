// A canvas that holds nothing and draws nothing: every operation answers its empty value.
// Canvas doubles derive from it and answer only what their tests are about.
#pragma once

#include <cstdint>

#include "drawing/IPresentCanvas.h"
#include "drawing/records/PresentUncounted.h"

namespace plv_test {

// A base for canvas doubles in which setters discard their arguments and queries return fixed
// answers, so no call affects a later one. A derived class overrides the operations its test
// watches and inherits the rest. The answers agree with each other: no figures, no selection in
// progress, a selecting count of 0 and an iteration that ends at once. Update is the one operation
// that reports success.
class QuietCanvas : public PresentUncounted<IPresentCanvas> {
public:
    bool UpdateDiagram(DiagramDesc*) override { return false; }
    bool RemoveDiagram(IPresentObject*) override { return false; }
    bool IsSelected(IPresentObject*) override { return false; }
    // The flag is dropped, so IsSelected still answers false afterwards; the focused and hovered
    // pairs behave the same way. A double that needs the state must override both halves.
    void SetSelected(IPresentObject*, bool) override {}
    bool IsFocused(IPresentObject*) override { return false; }
    void SetFocused(IPresentObject*, bool) override {}
    bool IsHovered(IPresentObject*) override { return false; }
    void SetHovered(IPresentObject*, bool) override {}
    void SetMultiSelect(bool) override {}
    void SetPreviewing(bool) override {}
    bool SketchDiagram(SketchInfo*) override { return false; }
    bool HasFigures() override { return false; }
    void* ReservedA() override { return nullptr; }
    bool ReservedDraw(IPresentContext*, int32_t, int32_t, uint8_t) override { return false; }
    void* ReservedB() override { return nullptr; }
    void* ReservedC() override { return nullptr; }
    bool AddEtude(const EtudeInfo*) override { return false; }
    bool SetBlindDiagram(const PresentBlindDesc*) override { return false; }
    bool ShowBlindBox(const tagPOINT*) override { return false; }
    bool SetFloatingDiagram(const PresentFloatingDesc*) override { return false; }
    bool ShowFloatingBox(const tagPOINT*) override { return false; }
    bool SetMovingBox(const PresentMovingDesc*) override { return false; }
    bool SetMovingPath(const tagPOINT*, int32_t, uint8_t) override { return false; }
    bool SetMovingCallout(const PresentCalloutDesc*) override { return false; }
    bool SetDroppingBox(const PresentDroppingDesc*) override { return false; }
    bool SetRelatingBox(const PresentRelatingDesc*) override { return false; }
    void SetGeometryByte(IPresentObject*, uint8_t) override {}
    bool StartSelecting(const tagPOINT*) override { return false; }
    bool TrackSelecting(const tagPOINT*) override { return false; }
    bool HasSelecting() override { return false; }
    // Null together with a zeroed cursor ends a walk over the selection on its first step. The
    // cursor may be null here.
    IPresentObject* NextSelecting(int32_t* cursor) override
    {
        if (cursor)
            *cursor = 0;
        return nullptr;
    }
    int64_t NextSelectingOwner(int32_t* cursor) override
    {
        // Goes through the virtual call, so a double that overrides NextSelecting also moves the
        // cursor here, though the owner returned remains 0 until this method is overridden too.
        NextSelecting(cursor);
        return 0;
    }
    int32_t GetSelectingCount() override { return 0; }
    void Reset(uint8_t) override {}
    void ReservedReset(uint8_t) override {}
    bool Draw(IPresentContext*) override { return false; }
    bool SetLayoutAndUpdate(const PresentCanvasLayout*) override { return false; }
    void* DetachContext() override { return nullptr; }
    // True, while Draw and SetLayoutAndUpdate answer false, so a caller that checks the result of
    // Update carries on as after a successful one.
    bool Update() override { return true; }
    void SetLayout(const PresentCanvasLayout*) override {}
    void SetSchemeColor(uint32_t, uint32_t) override {}
    Present::Type::SchemePalette* GetSchemePalette() override { return nullptr; }
    // The palette is not kept: GetSchemePalette returns null even after this call, just as
    // GetPresentView does after SetPresentView.
    void SetSchemePalette(const Present::Type::SchemePalette*) override {}
    Present::Util::View* GetPresentView() override { return nullptr; }
    void SetPresentView(Present::Util::View*) override {}
    int32_t ReservedD(void*) override { return 0; }
    int32_t ReservedE(void*) override { return 0; }
    bool ClipPathToRect(PresentClipDesc*) override { return false; }
};

}  // namespace plv_test
