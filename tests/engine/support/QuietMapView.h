// A map view that paints nothing and answers the whole-map calls with nothing: tests and
// benchmarks that need a view of a sheet derive from it what they look at.
#pragma once

#include <cstdint>

#include "engine/view/IPlvMapView.h"

class QuietMapView : public IPlvMapView {
public:
    explicit QuietMapView(int32_t id = 1) : m_id(id) {}

    int32_t _GetViewID() override { return m_id; }
    void _SetSavePreviewMode(bool) override {}
    void _SetPrintPaintMode(bool) override {}
    void _InvalidateSketch() override {}
    bool _PaintWholeMap(CGraphicsContext*) override { return false; }
    void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override
    {
        if (width != nullptr)
            *width = 0;
        if (height != nullptr)
            *height = 0;
    }

private:
    int32_t m_id;
};
