// Doubles for the whole-map output: a host that makes real bitmap and PDF contexts (a
// bitmap set up as the application's host sets it: y downward from its top-left corner,
// scaled by the scale asked) and cuts out the crop rectangle it is asked to write, a view
// that paints a known figure, the sheet's view container, a layout that gives the map a
// chosen size, and a fixture that installs them around a small map.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/PlvMappingTo.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "platform/graphics/CBitmapContext.h"
#include "platform/graphics/CPdfContext.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace map_output {

// Width and height, comparable.
using Size = std::pair<int64_t, int64_t>;

// The view paints all it is let opaque red, with a grid of black squares over it when
// asked (which shows where each part of the map lands), and records the modes it paints
// in.
class MapView : public IPlvMapView {
public:
    explicit MapView(int32_t id) : m_id(id) {}
    int32_t _GetViewID() override { return m_id; }
    void _SetSavePreviewMode(bool on) override { savePreview = on; }
    void _SetPrintPaintMode(bool on) override { printPaint = on; }
    void _InvalidateSketch() override { ++invalidated; }
    bool _PaintWholeMap(CGraphicsContext* context) override
    {
        paints.push_back(Paint{context, savePreview, printPaint});
        if (auto* bitmap = dynamic_cast<CBitmapContext*>(context))
            FillShown(*bitmap, squares);
        return true;
    }
    static void FillShown(CGraphicsContext& context, bool squares)
    {
        const GRect shown = context.ClipBoundingBox();
        context.SetRGBFillColor(1, 0, 0, 1);
        context.BeginPath();
        context.AddRect(shown);
        context.FillPath();
        if (!squares)
            return;
        // Squares of 13 units every 50, in map units: their edges fall anywhere within a
        // pixel at most scales.
        context.SetRGBFillColor(0, 0, 0, 1);
        context.BeginPath();
        for (double x = std::floor(shown.x / 50) * 50; x < shown.x + shown.width; x += 50)
            for (double y = std::floor(shown.y / 50) * 50; y < shown.y + shown.height; y += 50)
                context.AddRect(GRect{x + 7, y + 7, 13, 13});
        context.FillPath();
    }
    void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override
    {
        *width = 640;
        *height = 480;
    }
    int32_t _GetWndID() override { return wndID; }

    struct Paint {
        CGraphicsContext* context;
        bool savePreview;
        bool printPaint;
    };
    std::vector<Paint> paints;
    bool savePreview = false;
    bool printPaint = false;
    bool squares = false;
    int invalidated = 0;
    // The host's window that shows the view; 0 for none.
    int32_t wndID = 0;

private:
    int32_t m_id;
};

class Views : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return working ? 1 : 0; }
    IPlvMapView* _GetViewAt(int32_t index) override { return index == 0 && working ? &*working : nullptr; }
    IPlvMapView* CreateView(int32_t windowID, void*) override
    {
        created.push_back(windowID);
        if (!allowCreate)
            return nullptr;
        temporary.emplace(77);
        return &*temporary;
    }
    void ReleaseViews(int32_t viewID) override
    {
        removed.push_back(viewID);
        if (temporary && temporary->_GetViewID() == viewID)
            temporary.reset();
    }

    std::optional<MapView> working{std::in_place, 0};
    std::optional<MapView> temporary;
    bool allowCreate = true;
    std::vector<int32_t> created;
    std::vector<int32_t> removed;
};

// What the host was asked and what it wrote; one per test, reached by the host's plain
// function entries.
struct HostRecord {
    std::vector<Size> asked;
    std::vector<int64_t> scales;
    std::unique_ptr<CBitmapContext> bitmap;
    std::unique_ptr<CPdfContext> pdf;
    // The last bitmap's transform as it was made.
    GTransform made;
    std::wstring path;
    CKwzRect crop{0, 0, 0, 0};
    // The size of the written image: the crop clipped to the bitmap; its centre pixel.
    Size written{0, 0};
    uint32_t centre = 0;
    int released = 0;
    int pdfReleased = 0;
    bool viewDuringWrite = false;
    bool writes = true;
    // The host's own limit of a bitmap side: a larger bitmap is refused.
    int64_t maxSide = INT64_MAX;
    // What a failing host leaves at the path (a partly written picture); nothing when empty.
    std::string leftover;
};
inline HostRecord* g_host = nullptr;

// A bitmap as the application's host makes it: user space downward from the top-left
// corner, at the scale asked.
inline std::unique_ptr<CBitmapContext> HostBitmap(int32_t width, int32_t height, int64_t scale)
{
    std::unique_ptr<CBitmapContext> bitmap = CBitmapContext::Create(width, height);
    if (bitmap != nullptr) {
        bitmap->TranslateBy(0, height);
        bitmap->ScaleBy(1, -1);
        const double factor = static_cast<double>(static_cast<float>(scale) / 100.0f);
        bitmap->ScaleBy(factor, factor);
    }
    return bitmap;
}

inline CGraphicsContext* CreateContext(const int32_t* size, int64_t scale)
{
    g_host->asked.emplace_back(size[0], size[1]);
    g_host->scales.push_back(scale);
    if (std::max(size[0], size[1]) > g_host->maxSide)
        return nullptr;
    g_host->bitmap = HostBitmap(size[0], size[1], scale);
    if (g_host->bitmap != nullptr)
        g_host->made = g_host->bitmap->DeviceTransform();
    return g_host->bitmap.get();
}

// The part of the whole picture that the crop {x, y, width, height} of the bitmap shows:
// the engine moves the picture on the bitmap so that the part it keeps lies there.
inline CKwzRect ShownPart(CGraphicsContext& context, const int32_t* crop)
{
    const GTransform now = context.DeviceTransform();
    const int64_t left = std::llround(g_host->made.x0 - now.x0) + crop[0];
    const int64_t top = std::llround(g_host->made.y0 - now.y0) + crop[1];
    return CKwzRect(left, top, left + crop[2], top + crop[3]);
}

inline CGraphicsContext* CreatePDF(int64_t scale, const wchar_t* path, int64_t length)
{
    g_host->scales.push_back(scale);
    g_host->path.assign(path, static_cast<size_t>(length));
    g_host->pdf = CPdfContext::Create(GRect{0, 0, 595, 842});
    return g_host->pdf.get();
}

inline bool WriteImage(CGraphicsContext* context, const wchar_t* path, int64_t length, const int32_t* crop)
{
    auto* bitmap = dynamic_cast<CBitmapContext*>(context);
    g_host->path.assign(path, static_cast<size_t>(length));
    g_host->crop = CKwzRect(crop[0], crop[1], int64_t{crop[0]} + crop[2], int64_t{crop[1]} + crop[3]);
    CKwzRect cut;
    if (bitmap == nullptr || !cut.IntersectRect(g_host->crop, CKwzRect(0, 0, bitmap->Width(), bitmap->Height())))
        return false;
    g_host->written = Size(cut.Width(), cut.Height());
    const uint8_t* pixel =
        bitmap->Data() + (cut.top + cut.Height() / 2) * bitmap->Stride() + (cut.left + cut.Width() / 2) * 4;
    g_host->centre = uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16 | uint32_t{pixel[3]} << 24;
    if (!g_host->writes && !g_host->leftover.empty())
        std::ofstream(std::filesystem::path(g_host->path), std::ios::binary | std::ios::trunc) << g_host->leftover;
    return g_host->writes;
}

inline void Release(CGraphicsContext*)
{
    ++g_host->released;
}

inline void ReleasePDF(CGraphicsContext* context)
{
    auto* pdf = dynamic_cast<CPdfContext*>(context);
    g_host->pdfReleased += pdf != nullptr && pdf->Close() ? 1 : 0;
}

// The layout gives the map the size the test asks.
inline CKwzSize g_mapSize{0, 0};
inline bool LayOut(CPlvRootNerve* root, CPlvNeuron*, void*, bool)
{
    root->_SetNerveWidth(static_cast<int32_t>(g_mapSize.cx));
    root->_SetNerveHeight(static_cast<int32_t>(g_mapSize.cy));
    return true;
}

inline constexpr uint32_t kOpaqueRed = 0xFFFF0000;

class MapImageTest : public ::testing::Test, public TopicMap {
protected:
    MapImageTest()
    {
        g_host = &host;
        viewSlot.target = &views;
        g_mapSize = CKwzSize(7200, 3600);
    }
    ~MapImageTest() override
    {
        viewSlot.target = nullptr;
        g_host = nullptr;
    }

    HostRecord host;
    Views views;

private:
    PlvHostTable::Scoped m_table{VeroRareZorezezar{.getCGContextWithSize = CreateContext,
                                                   .getCGPDFContext = CreatePDF,
                                                   .writeImageContext = WriteImage,
                                                   .releaseAndClearCGContext = Release,
                                                   .releaseCGPDFContext = ReleasePDF}};
    PlvMappingToProc::Scoped m_layout{LayOut};
};

}  // namespace map_output
