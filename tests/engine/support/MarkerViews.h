// A view container with one view whose editing controller is `marker`: the sheet that
// holds it answers that controller as its own. The view is a map view unless the test
// gives it another type (1: the note view).
#pragma once

#include <cstdint>

#include "engine/edit/IPlvMarker.h"
#include "engine/view/IPlvViewContainer.h"
#include "tests/engine/support/QuietMapView.h"

class MarkerViews : public IPlvViewContainer {
public:
    class View : public QuietMapView {
    public:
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
