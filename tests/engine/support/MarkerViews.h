// A view container with one view whose editing controller is `marker`: the sheet that
// holds it answers that controller as its own. The view is a map view unless the test
// gives it another type (1: the note view).
#pragma once

#include <cstdint>

#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"

class MarkerViews : public IPlvViewContainer {
public:
    class View : public IPlvMapView {
    public:
        int32_t _GetViewID() override { return 1; }
        void _SetSavePreviewMode(bool) override {}
        void _SetPrintPaintMode(bool) override {}
        void _InvalidateSketch() override {}
        bool _PaintWholeMap(CGraphicsContext*) override { return false; }
        void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override { *width = *height = 0; }
        IPlvMarker* _GetMarker() override { return marker; }
        uint32_t _GetViewType() override { return type; }

        IPlvMarker* marker = nullptr;
        uint32_t type = 0;
    };

    int32_t GetViewCount() override { return 1; }
    IPlvMapView* _GetViewAt(int32_t index) override { return index == 0 ? &view : nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}

    View view;
};
