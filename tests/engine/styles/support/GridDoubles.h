// A view and a drawing context for the grid tests: the view's page bands lie shifted
// by a fixed offset (0 for the identity), and the context converts at a chosen
// resolution. A host records the grid it is asked to draw.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing/IPresentContext.h"
#include "engine/shell/FrameApiDrawGridLines.h"
#include "engine/view/IPlvGridView.h"

class TestGridView : public IPlvGridView {
public:
    // Page coordinates are view coordinates less the band's offset.
    CKwzPoint bandOffset{0, 0};
    bool hasBand = true;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    CKwzRect client{0, 0, 100000, 100000};
    int invalidations = 0;

    void _AbsViewOffsetToViewOffset(int64_t&, int64_t&) override {}
    void _ViewPosToAbsViewPos(int64_t&, int64_t&, bool) override {}
    bool _FindViewLayout(int32_t& band, int64_t& x, int64_t& y) override
    {
        band = 7;
        x -= bandOffset.x;
        y -= bandOffset.y;
        return hasBand;
    }
    bool _PagePosToViewPos(int32_t band, CKwzPoint& point) override
    {
        if (band != 7)
            return false;
        point.Offset(bandOffset);
        return true;
    }
    void InvalidateRect(const CKwzRect* rect, bool erase) override
    {
        if (rect == nullptr && erase)
            ++invalidations;
    }
    CKwzRect GetClientRect() override { return client; }
    void _GetMapPageSize(int32_t& width, int32_t& height) override
    {
        width = pageWidth;
        height = pageHeight;
    }
};

class ScaledContext : public IPresentContext {
public:
    explicit ScaledContext(double dpi) : m_dpi(dpi) {}
    CGraphicsContext* GetNativeContext() override { return reinterpret_cast<CGraphicsContext*>(this); }
    void LogicalToDevice(int32_t* x, int32_t* y) override
    {
        *x = static_cast<int32_t>(std::lround(*x * m_dpi / 7200));
        *y = static_cast<int32_t>(std::lround(*y * m_dpi / 7200));
    }

private:
    double m_dpi;
};

// Installs itself as the host's grid drawing for its life and keeps every call.
class RecordingGridHost {
public:
    struct Call {
        CGraphicsContext* context;
        int32_t x, y, width, height, xStep, yStep, major;
    };
    RecordingGridHost() : m_previous(PlvSetDrawGridLinesProc(Record)) { Calls().clear(); }
    ~RecordingGridHost() { PlvSetDrawGridLinesProc(m_previous); }
    RecordingGridHost(const RecordingGridHost&) = delete;
    RecordingGridHost& operator=(const RecordingGridHost&) = delete;

    static std::vector<Call>& Calls()
    {
        static std::vector<Call> calls;
        return calls;
    }

private:
    static void Record(CGraphicsContext* context, int32_t x, int32_t y, int32_t width, int32_t height, int32_t xStep,
                       int32_t yStep, int32_t major)
    {
        Calls().push_back({context, x, y, width, height, xStep, yStep, major});
    }
    PLVDRAWGRIDLINESPROC m_previous;
};
