// The sheets an engine double lists for the services that find a host window's view:
// each sheet keeps the views the test gives it, and the list walks the sheets in order
// with the engine's 1-based cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/book/IPlvBookContainer.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/QuietMapView.h"

class ViewList : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return static_cast<int32_t>(views.size()); }
    IPlvMapView* _GetViewAt(int32_t index) override { return views[static_cast<size_t>(index)]; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
    std::vector<IPlvMapView*> views;
};

class ViewSheet : public TestSheet {
public:
    IPlvViewContainer* GetViewContainer() override { return &views; }
    ViewList views;
};

class SheetList : public PlvUncounted<IPlvSheetContainer> {
public:
    uint32_t GetSheetCount() override { return static_cast<uint32_t>(sheets.size()); }
    uint32_t EnumSheet() override { return sheets.empty() ? 0 : 1; }
    IPlvSheet* NextSheet(uint32_t& cursor) override
    {
        if (cursor == 0 || cursor > sheets.size()) {
            cursor = 0;
            return nullptr;
        }
        IPlvSheet* sheet = sheets[cursor - 1];
        cursor = cursor < sheets.size() ? cursor + 1 : 0;
        return sheet;
    }
    IPlvSheet* GetSheet(uint32_t) override { return nullptr; }
    IPlvSheet* NewSheet(IPlvBook*) override { return nullptr; }
    void OnIdle(int32_t) override {}
    std::vector<IPlvSheet*> sheets;
};

// A view of a host window whose editing controller is `marker`.
class WindowView : public QuietMapView {
public:
    explicit WindowView(int32_t window) : windowID(window) {}
    int32_t _GetViewID() override { return windowID; }
    int32_t _GetWndID() override { return windowID; }
    IPlvMarker* _GetMarker() override { return marker; }

    int32_t windowID;
    IPlvMarker* marker = nullptr;
};
