// The whole map written through the host: a host double makes real bitmap and PDF
// contexts and cuts out the crop rectangle it is asked to write, a view double paints a
// known figure, so pixel size, scale and crop are checked on real pixels; the temporary
// view of a sheet without one, print and size output.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"
#include "tests/engine/model/support/MapOutputDoubles.h"

namespace {

using namespace map_output;

// The pixels of part of a bitmap, row by row.
std::vector<uint32_t> PixelsOf(const CBitmapContext& bitmap, const CKwzRect& part)
{
    std::vector<uint32_t> pixels;
    for (int64_t y = part.top; y < part.bottom; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bitmap.Data() + y * bitmap.Stride());
        pixels.insert(pixels.end(), row + part.left, row + part.right);
    }
    return pixels;
}

TEST_F(MapImageTest, PictureIsScaledByTheLongerSideAndOnlyThePartKeptIsDrawn)
{
    struct Case {
        const char* name;
        CKwzSize map;
        int32_t widthLimit, heightLimit;
        // The whole picture's pixel size and scale, and the part the limits keep of it.
        Size picture;
        int64_t scale;
        CKwzRect part;
    };
    const Case cases[] = {
        {"fits: margin only", {7200, 3600}, 4096, 4096, {165, 99}, 100, {0, 0, 165, 99}},
        {"square limit", {100000, 100000}, 1024, 1024, {1008, 1008}, 44, {0, 0, 1008, 1008}},
        // Only the height passes its limit, yet the width decides the scale (here above
        // 100 %); the limits then cut the height about its centre.
        {"longer side decides", {200000, 20000}, 5000, 100, {4995, 1398}, 109, {0, 649, 4995, 749}},
        {"below 10 %: drawn at 10 % and centred", {2000000, 100}, 1024, 1024, {4583, 916}, 10, {1779, 0, 2803, 916}},
    };
    views.working->squares = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_mapSize = c.map;
        host = HostRecord{};
        ASSERT_TRUE(nerve._WriteMapImage(L"/out/map.png", c.widthLimit, c.heightLimit));
        const Size kept(c.part.Width(), c.part.Height());
        ASSERT_EQ(host.asked.size(), 1u);
        EXPECT_EQ(host.asked[0], kept) << "the host makes a bitmap of the part kept only";
        EXPECT_EQ(host.scales[0], c.scale);
        EXPECT_EQ(host.crop, CKwzRect(0, 0, kept.first, kept.second));
        EXPECT_EQ(host.written, kept);
        EXPECT_EQ(host.path, L"/out/map.png");
        EXPECT_EQ(host.released, 1);
        // What is written is, pixel for pixel, that part of the whole picture.
        const std::unique_ptr<CBitmapContext> whole =
            HostBitmap(int32_t(c.picture.first), int32_t(c.picture.second), c.scale);
        ASSERT_NE(whole, nullptr);
        MapView::FillShown(*whole, true);
        ASSERT_NE(host.bitmap, nullptr);
        EXPECT_TRUE(PixelsOf(*host.bitmap, CKwzRect(0, 0, kept.first, kept.second)) == PixelsOf(*whole, c.part));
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
    // 2291 by 825 pixels at 100 %: the width limit of 1024 gives 44 % (4096 would give
    // more than 100 %), and the height limit cuts the 363 rows to 300.
    g_mapSize = CKwzSize(100000, 20000);
    ASSERT_TRUE(nerve._ExportImage(L"/out/map.png", 4096, 300));
    EXPECT_EQ(host.scales, std::vector<int64_t>{44});
    EXPECT_EQ(host.crop, CKwzRect(0, 0, 1008, 300));
    // The working view repaints afterwards: twice around the paint, once after.
    EXPECT_EQ(views.working->invalidated, 3);
}

TEST_F(MapImageTest, SheetWithoutViewLendsATemporaryViewForTheExport)
{
    views.working.reset();
    ASSERT_TRUE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    ASSERT_EQ(views.created.size(), 1u);
    EXPECT_EQ(views.created[0], -1);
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

// A paint leaves pictures on its view's canvas that the topics keep. A lent view's canvas
// goes with the view, so the topics must let its pictures go; a working view's stay.
TEST_F(MapImageTest, PicturesOfATemporaryViewGoWithItAndAWorkingViewsStay)
{
    CPlvNeuron* branch = Add(head, 2, "A");
    // Stand-ins for the canvas's pictures: handles the topics hold, never drawn through.
    char handles[2] = {};
    auto* figure = reinterpret_cast<IPresentObject*>(&handles[0]);
    auto* fiber = reinterpret_cast<IPresentObject*>(&handles[1]);
    const auto holdPictures = [&] {
        head->_GetNeuronDiagrams()._SetDiagram(figure, PLVNEURON_DIAGRAM_FIGURE);
        branch->_GetNeuronDiagrams()._SetDiagram(figure, PLVNEURON_DIAGRAM_FIGURE);
        branch->_GetNeuronDiagrams()._SetDiagram(fiber, PLVNEURON_DIAGRAM_FIBER);
    };

    holdPictures();
    ASSERT_TRUE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    EXPECT_EQ(head->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE), figure);
    EXPECT_EQ(branch->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIBER), fiber);

    views.working.reset();
    ASSERT_TRUE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    ASSERT_EQ(views.created.size(), 1u);
    for (CPlvNeuron* topic : {head, branch})
        for (int number : {PLVNEURON_DIAGRAM_FIGURE, PLVNEURON_DIAGRAM_FIBER})
            EXPECT_EQ(topic->_GetNeuronDiagrams()._GetDiagram(number), nullptr) << Name(topic) << number;
}

TEST_F(MapImageTest, FailuresOfTheHostAreReported)
{
    // The host does not write the file.
    host.writes = false;
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    EXPECT_EQ(host.released, 1);

    // Limits and a map so large that even at 1 % no bitmap holds the part kept: the host
    // is not asked for one and the export fails cleanly.
    views.working.reset();
    host = HostRecord{};
    g_mapSize = CKwzSize(2000000000, 2000000000);
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 40000, 40000));
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(host.released, 0);
    EXPECT_TRUE(views.created.empty());

    // No host at all.
    PlvHostTable::Install(VeroRareZorezezar{});
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
    EXPECT_FALSE(nerve._WriteMapPDF(L"/out/map.pdf", 4096, 4096));
}

TEST_F(MapImageTest, PictureIsDrawnSmallerUntilTheHostCanMakeItsBitmap)
{
    struct Case {
        const char* name;
        CKwzSize map;
        int32_t limit;
        int64_t hostSide;
        std::vector<Size> asked;
        std::vector<int64_t> scales;
        Size written;
    };
    const Case cases[] = {
        // At its 10 % floor the part kept passes the host's side of 500: asked again at
        // half the scale until it fits, then written whole.
        {"host limit",
         {2000000, 100},
         1024,
         500,
         {{1024, 916}, {1024, 458}, {916, 183}, {458, 91}},
         {10, 5, 2, 1},
         {458, 91}},
        // The whole picture at 10 % would pass what a bitmap holds (45833 pixels a side),
        // its part kept does not; a host that refuses every bitmap is asked down to 1 %,
        // then the export fails.
        {"host refuses all",
         {20000000, 4000000},
         1024,
         0,
         {{1024, 1024}, {1024, 1024}, {1024, 1024}, {1024, 1024}},
         {10, 5, 2, 1},
         {0, 0}},
        // Limits beyond what a bitmap holds: at 10 % the part kept would be 40000 by
        // 16500 pixels, so the first ask is already at a scale whose bitmap a host may
        // make.
        {"bitmap limits", {20000000, 4000000}, 40000, INT64_MAX, {{9166, 3300}}, {2}, {9166, 3300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_mapSize = c.map;
        host = HostRecord{};
        host.maxSide = c.hostSide;
        EXPECT_EQ(nerve._WriteMapImage(L"/out/map.png", c.limit, c.limit), c.hostSide > 0);
        EXPECT_EQ(host.asked, c.asked);
        EXPECT_EQ(host.scales, c.scales);
        for (const Size& asked : host.asked)
            EXPECT_TRUE(IsGraphicsSizeAllowed(asked.first, asked.second));
        EXPECT_EQ(host.written, c.written);
    }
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
    EXPECT_FALSE(nerve._HasInvalidMap()) << "the paint keeps the layout it drew: a later one would not lay out again";
    EXPECT_EQ(nerve._GetNerveWidth(), 7200);
}

// A layout that leaves the map up to date, as the engine's does.
bool LayOutUpToDate(CPlvRootNerve* root, CPlvNeuron* topic, void* ids, bool askOnly)
{
    LayOut(root, topic, ids, askOnly);
    root->_ClearUpdateFlags(0xFFFF);
    root->_SetUpdateSketch(false);
    root->_SetInvalidMap(0);
    return true;
}

TEST_F(MapImageTest, TheBandsOfAPrintRunShareOneSketchUntilTheMapChanges)
{
    PlvMappingToProc::Scoped layout{LayOutUpToDate};
    std::unique_ptr<CBitmapContext> band = CBitmapContext::Create(10, 10);
    MapView& view = *views.working;
    ASSERT_TRUE(nerve._PaintMapToContext(&view, band.get()));
    ASSERT_EQ(view.invalidated, 1) << "the first band sketches the whole map";
    ASSERT_TRUE(nerve._PaintMapToContext(&view, band.get()));
    EXPECT_EQ(view.invalidated, 1) << "the next band paints the same sketch";
    ASSERT_EQ(view.paints.size(), 2u);
    EXPECT_TRUE(view.paints[1].savePreview && view.paints[1].printPaint);

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"an invalid map", [&] { nerve._SetInvalidMap(PLVNERVE_UPDATE_INVALID); }},
        {"a sketch out of date", [&] { nerve._SetUpdateSketch(true); }},
        {"a pending update", [&] { nerve._AddUpdateFlags(PLVNERVE_UPDATE_REMAPPING, 0, nullptr); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int before = view.invalidated;
        change.make();
        ASSERT_TRUE(nerve._PaintMapToContext(&view, band.get()));
        EXPECT_EQ(view.invalidated, before + 1) << "sketched again";
        ASSERT_TRUE(nerve._PaintMapToContext(&view, band.get()));
        EXPECT_EQ(view.invalidated, before + 1);
    }

    // Another view has a sketch of its own.
    MapView other(12);
    ASSERT_TRUE(nerve._PaintMapToContext(&other, band.get()));
    EXPECT_EQ(other.invalidated, 1);
    const int before = view.invalidated;
    ASSERT_TRUE(nerve._PaintMapToContext(&view, band.get()));
    EXPECT_EQ(view.invalidated, before + 1);

    // A view the host shows in a window sketches its own part again after each paint.
    VeroRareZorezezar withWindows = PlvHostTable::Get();
    withWindows.getClientRect = [](int32_t window, int32_t* rect) {
        std::fill(rect, rect + 4, 100);
        return window == 9;
    };
    PlvHostTable::Scoped table{withWindows};
    MapView shown(13);
    shown.wndID = 9;
    for (int paint = 1; paint <= 2; ++paint) {
        ASSERT_TRUE(nerve._PaintMapToContext(&shown, band.get()));
        EXPECT_EQ(shown.invalidated, 2 * paint) << "sketched, then let go for the window";
    }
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
