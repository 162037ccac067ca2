// A sheet's view container with one view (or none, when the test takes it away) that
// records what the text update asks it to repaint: text ranges, as cell indexes, and
// items of topics.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/text/list/CPlvListPos.h"
#include "engine/view/IPlvViewContainer.h"
#include "tests/engine/support/QuietMapView.h"

class CPlvSoma;

class RepaintViews : public IPlvViewContainer {
public:
    class View : public QuietMapView {
    public:
        void _InvalidateTextRange(int32_t, const CPlvListPos& begin, const CPlvListPos& end) override
        {
            ranges.emplace_back(begin._GetPos(), end._GetPos());
        }
        void _InvalidateSoma(CPlvSoma* item) override { items.push_back(item); }

        std::vector<std::pair<uint32_t, uint32_t>> ranges;
        std::vector<CPlvSoma*> items;
    };

    int32_t GetViewCount() override { return present ? 1 : 0; }
    IPlvMapView* _GetViewAt(int32_t index) override { return index == 0 && present ? &view : nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}

    View view;
    bool present = true;
};
