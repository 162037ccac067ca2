// The whole map written through the host: a host double makes real bitmap and PDF
// contexts and cuts out the crop rectangle it is asked to write, a view double paints a
// known figure, so pixel size, scale and crop are checked on real pixels; the temporary
// view of a sheet without one, print and size output.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/graphics/CGraphicsImage.h"
#include "tests/engine/model/support/MapOutputDoubles.h"

namespace {

using namespace map_output;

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

    // A map so large that even at 1 % no bitmap holds it: the host is not asked for one
    // and the export fails cleanly.
    views.working.reset();
    host = HostRecord{};
    g_mapSize = CKwzSize(2000000000, 2000000000);
    EXPECT_FALSE(nerve._WriteMapImage(L"/out/map.png", 4096, 4096));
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
        int64_t hostSide;
        std::vector<Size> asked;
        std::vector<int64_t> scales;
        Size written;
    };
    const Case cases[] = {
        // At its 10 % floor the picture passes the host's side of 1024: asked again at
        // half the scale until it fits, then written whole.
        {"host limit", {2000000, 100}, 1024, {{4583, 916}, {2291, 458}, {916, 183}}, {10, 5, 2}, {916, 183}},
        // At 10 % no bitmap holds 45833 pixels a side nor 7.6e8 pixels: the first ask is
        // already at a scale whose bitmap a host may make, and a host that refuses every
        // bitmap is asked down to 1 %, then the export fails.
        {"bitmap limits", {20000000, 4000000}, 0, {{9166, 3300}, {4583, 1650}}, {2, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_mapSize = c.map;
        host = HostRecord{};
        host.maxSide = c.hostSide;
        EXPECT_EQ(nerve._WriteMapImage(L"/out/map.png", 1024, 1024), c.hostSide > 0);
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
