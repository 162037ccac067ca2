// The whole map written through the host: a host double makes real bitmap and PDF
// contexts and cuts out the crop rectangle it is asked to write, a view double paints a
// known figure, so pixel size, scale and crop are checked on real pixels; the temporary
// view of a sheet without one, print and size output.
#include <gtest/gtest.h>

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

namespace {

// Width and height, comparable.
using Size = std::pair<int64_t, int64_t>;

// The view paints the whole bitmap opaque red and records the modes it paints in.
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
        if (auto* bitmap = dynamic_cast<CBitmapContext*>(context)) {
            bitmap->SetRGBFillColor(1, 0, 0, 1);
            bitmap->AddRect(GRect{0, 0, double(bitmap->Width()), double(bitmap->Height())});
            bitmap->FillPath();
        }
        return true;
    }
    void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override
    {
        *width = 640;
        *height = 480;
    }

    struct Paint {
        CGraphicsContext* context;
        bool savePreview;
        bool printPaint;
    };
    std::vector<Paint> paints;
    bool savePreview = false;
    bool printPaint = false;
    int invalidated = 0;

private:
    int32_t m_id;
};

class Views : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return working ? 1 : 0; }
    IPlvMapView* _GetMapView(int32_t index) override { return index == 0 && working ? &*working : nullptr; }
    IPlvMapView* _CreateMapView(int32_t windowID, const tagRECT& rect) override
    {
        created.push_back({windowID, rect});
        if (!allowCreate)
            return nullptr;
        temporary.emplace(77);
        return &*temporary;
    }
    void _RemoveView(int32_t viewID) override
    {
        removed.push_back(viewID);
        if (temporary && temporary->_GetViewID() == viewID)
            temporary.reset();
    }

    std::optional<MapView> working{std::in_place, 0};
    std::optional<MapView> temporary;
    bool allowCreate = true;
    std::vector<std::pair<int32_t, CKwzRect>> created;
    std::vector<int32_t> removed;
};

// What the host was asked and what it wrote; one per test, reached by the host's plain
// function entries.
struct HostRecord {
    std::vector<Size> asked;
    std::vector<int64_t> scales;
    std::unique_ptr<CBitmapContext> bitmap;
    std::unique_ptr<CPdfContext> pdf;
    std::wstring path;
    CKwzRect crop{0, 0, 0, 0};
    // The size of the written image: the crop clipped to the bitmap; its centre pixel.
    Size written{0, 0};
    uint32_t centre = 0;
    int released = 0;
    int pdfReleased = 0;
    bool viewDuringWrite = false;
    bool writes = true;
};
HostRecord* g_host = nullptr;

CGraphicsContext* CreateContext(const int32_t* size, int64_t scale)
{
    g_host->asked.emplace_back(size[0], size[1]);
    g_host->scales.push_back(scale);
    g_host->bitmap = CBitmapContext::Create(size[0], size[1]);
    return g_host->bitmap.get();
}

CGraphicsContext* CreatePDF(int64_t scale, const wchar_t* path, int64_t length)
{
    g_host->scales.push_back(scale);
    g_host->path.assign(path, static_cast<size_t>(length));
    g_host->pdf = CPdfContext::Create(GRect{0, 0, 595, 842});
    return g_host->pdf.get();
}

bool WriteImage(CGraphicsContext* context, const wchar_t* path, int64_t length, const int32_t* crop)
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
    return g_host->writes;
}

void Release(CGraphicsContext*)
{
    ++g_host->released;
}

void ReleasePDF(CGraphicsContext* context)
{
    auto* pdf = dynamic_cast<CPdfContext*>(context);
    g_host->pdfReleased += pdf != nullptr && pdf->Close() ? 1 : 0;
}

// The layout gives the map the size the test asks.
CKwzSize g_mapSize{0, 0};
bool LayOut(CPlvRootNerve* root, CPlvNeuron*, void*)
{
    root->_SetNerveWidth(static_cast<int32_t>(g_mapSize.cx));
    root->_SetNerveHeight(static_cast<int32_t>(g_mapSize.cy));
    return true;
}

constexpr uint32_t kOpaqueRed = 0xFFFF0000;

class MapImageTest : public ::testing::Test, public TopicMap {
protected:
    MapImageTest()
    {
        g_host = &host;
        m_table = PlvSetHostTable(VeroRareZorezezar{CreateContext, CreatePDF, WriteImage, Release, ReleasePDF});
        m_layout = PlvSetMappingToProc(LayOut);
        sheet._SetViewContainer(&views);
        g_mapSize = CKwzSize(7200, 3600);
    }
    ~MapImageTest() override
    {
        sheet._SetViewContainer(nullptr);
        PlvSetMappingToProc(m_layout);
        PlvSetHostTable(m_table);
        g_host = nullptr;
    }

    HostRecord host;
    Views views;

private:
    VeroRareZorezezar m_table;
    PLVMAPPINGTOPROC m_layout = nullptr;
};

TEST_F(MapImageTest, PictureIsScaledByTheLongerSideAndCroppedAboutItsCentre)
{
    struct Case {
        const char* name;
        CKwzSize map;
        int32_t widthLimit, heightLimit;
        Size pixels;
        int64_t scale;
        CKwzRect crop;
        Size written;
    };
    const Case cases[] = {
        {"fits: margin only", {7200, 3600}, 4096, 4096, {165, 99}, 100, {0, 0, 4096, 4096}, {165, 99}},
        {"square limit", {100000, 100000}, 1024, 1024, {1008, 1008}, 44, {0, 0, 1024, 1024}, {1008, 1008}},
        // Only the height passes its limit, yet the width decides the scale (here above
        // 100 %); the crop then cuts the height.
        {"longer side decides", {200000, 20000}, 5000, 100, {4995, 1398}, 109, {0, 649, 5000, 749}, {4995, 100}},
        {"below 10 %: drawn at 10 % and centred",
         {2000000, 100},
         1024,
         1024,
         {4583, 916},
         10,
         {1779, 0, 2803, 1024},
         {1024, 916}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_mapSize = c.map;
        host = HostRecord{};
        ASSERT_TRUE(nerve._WriteMapImage(L"/out/map.png", c.widthLimit, c.heightLimit));
        ASSERT_EQ(host.asked.size(), 1u);
        EXPECT_EQ(host.asked[0], c.pixels);
        EXPECT_EQ(host.scales[0], c.scale);
        EXPECT_EQ(host.crop, c.crop);
        EXPECT_EQ(host.written, c.written);
        EXPECT_EQ(host.centre, kOpaqueRed);
        EXPECT_EQ(host.path, L"/out/map.png");
        EXPECT_EQ(host.released, 1);
    }
    // The map was laid out and painted in save-preview mode, which is off again.
    MapView& view = *views.working;
    ASSERT_FALSE(view.paints.empty());
    EXPECT_TRUE(view.paints.back().savePreview);
    EXPECT_FALSE(view.savePreview);
    EXPECT_TRUE(nerve._HasInvalidMap());
    EXPECT_TRUE(views.created.empty());
}

TEST_F(MapImageTest, SavedImageKeepsEachLimitWithin1024)
{
    ASSERT_TRUE(nerve._ExportImage(L"/out/map.png", 4096, 300));
    EXPECT_EQ(host.crop.Width(), 1024);
    EXPECT_EQ(host.crop.Height(), 300);
    // The working view repaints afterwards: twice around the paint, once after.
    EXPECT_EQ(views.working->invalidated, 3);
}

TEST_F(MapImageTest, SheetWithoutViewLendsATemporaryViewForTheExport)
{
    views.working.reset();
    ASSERT_TRUE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    ASSERT_EQ(views.created.size(), 1u);
    EXPECT_EQ(views.created[0].first, -1);
    EXPECT_EQ(views.created[0].second, CKwzRect(0, 0, 165, 99));
    EXPECT_EQ(views.removed, std::vector<int32_t>{77});
    EXPECT_FALSE(views.temporary.has_value());

    // Without a view to lend, nothing is asked of the host.
    views.allowCreate = false;
    host = HostRecord{};
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    EXPECT_FALSE(nerve._WriteMapPDF(L"/out/map.pdf", 4096, 4096));
    EXPECT_TRUE(host.asked.empty());
    EXPECT_TRUE(host.scales.empty());
}

TEST_F(MapImageTest, FailuresOfTheHostAreReported)
{
    // The host does not write the file.
    host.writes = false;
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    EXPECT_EQ(host.released, 1);

    // A map so large that even at 10 % no bitmap is allowed: the host gets no context,
    // the export fails cleanly and a lent view goes back.
    views.working.reset();
    host = HostRecord{};
    g_mapSize = CKwzSize(2000000000, 2000000000);
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_GT(host.asked[0].first, kMaxGraphicsSide);
    EXPECT_EQ(host.released, 0);
    EXPECT_EQ(views.removed.size(), 1u);

    // No host at all.
    PlvSetHostTable(VeroRareZorezezar{});
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    EXPECT_FALSE(nerve._WriteMapPDF(L"/out/map.pdf", 4096, 4096));
}

TEST_F(MapImageTest, PdfIsFinishedByTheHostOnRelease)
{
    ASSERT_TRUE(nerve._WriteMapPDF(L"/out/map.pdf", 4096, 4096));
    EXPECT_EQ(host.path, L"/out/map.pdf");
    EXPECT_EQ(host.scales, std::vector<int64_t>{100});
    EXPECT_EQ(host.pdfReleased, 1);
    ASSERT_EQ(views.working->paints.size(), 1u);
    EXPECT_EQ(views.working->paints[0].context, host.pdf.get());
    EXPECT_TRUE(views.working->paints[0].savePreview);
}

TEST_F(MapImageTest, PrintPaintsInBothModesIntoTheGivenContext)
{
    std::unique_ptr<CBitmapContext> context = CBitmapContext::Create(10, 10);
    MapView& view = *views.working;
    EXPECT_FALSE(nerve._PaintMapToContext(&view, nullptr));
    EXPECT_FALSE(nerve._PaintMapToContext(nullptr, context.get()));
    EXPECT_TRUE(view.paints.empty());

    nerve._SetInvalidMap(0);
    ASSERT_TRUE(nerve._PaintMapToContext(&view, context.get()));
    ASSERT_EQ(view.paints.size(), 1u);
    EXPECT_TRUE(view.paints[0].savePreview);
    EXPECT_TRUE(view.paints[0].printPaint);
    EXPECT_FALSE(view.savePreview || view.printPaint);
    EXPECT_TRUE(nerve._HasInvalidMap());
    EXPECT_EQ(nerve._GetNerveWidth(), 7200);
}

TEST_F(MapImageTest, SizeComesFromTheWorkingViewsMeasuringPaint)
{
    int32_t width = -1;
    int32_t height = -1;
    nerve._GetPreviewSize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    ASSERT_EQ(views.working->paints.size(), 1u);
    EXPECT_EQ(views.working->paints[0].context, nullptr);
    EXPECT_TRUE(views.working->paints[0].savePreview);

    views.working.reset();
    nerve._GetMapImageSize(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_TRUE(views.created.empty());
}

}  // namespace
