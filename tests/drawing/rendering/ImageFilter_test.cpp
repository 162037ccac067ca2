// Loading pictures by path and by id through the view, measuring them, and the layer
// cache of a surface.
#include "drawing/rendering/ImageFilter.h"

#include <gtest/gtest.h>

#include "drawing/rendering/Context.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/rendering/Surface.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Rendering;
using plv_test::Pixel;

TEST(ImageFilter, LoadsByPathWithTheRecordedResolutionOnly)
{
    const plv_test::TestFile plain("plain.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    const plv_test::TestFile dense("dense.png",
                                   plv_test::EncodeTestPng({10, 10, std::vector<uint32_t>(100, ~0u)}, 144));
    const ImageFilter filter;
    const auto image = filter.LoadImage(plain.WidePath().c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 4);
    EXPECT_EQ(image->GetHorizontalResolution(), 0) << "the file records none";
    EXPECT_FALSE(filter.LoadImage(L"/nonexistent/picture.png"));
    EXPECT_FALSE(filter.LoadImage(nullptr));

    Present::Type::Size size(-1, -1);
    ASSERT_TRUE(filter.GetImageSize(plain.WidePath().c_str(), size, 7200, 7200));
    EXPECT_FLOAT_EQ(size.width, 4 * 75) << "no recorded resolution counts as 96";
    ASSERT_TRUE(filter.GetImageSize(dense.WidePath().c_str(), size, 7200, 7200));
    EXPECT_NEAR(size.width, 500, 0.1);
    EXPECT_NEAR(size.height, 500, 0.1);
    Present::Type::Size untouched(3, 4);
    EXPECT_FALSE(filter.GetImageSize(L"/nonexistent.png", untouched, 7200, 7200));
    EXPECT_EQ(untouched.width, 3);
}

TEST(ImageFilter, LoadsByIdThroughTheView)
{
    const plv_test::TestFile own("own.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    plv_test::FakeView view;
    view.SetOwnFile(1, own.WidePath());
    view.SetSubstitute(2, own.WidePath());
    const ImageFilter filter;
    struct Case {
        const char* name;
        uint32_t id;
        bool loaded, ownFile;
    } cases[] = {
        {"own file", 1, true, true},
        {"substitute", 2, true, false},
        {"no file", 3, false, false},
    };
    for (const Case& c : cases) {
        bool ownFile = !c.ownFile;
        EXPECT_EQ(filter.LoadImageById(c.id, &view, ownFile) != nullptr, c.loaded) << c.name;
        EXPECT_EQ(ownFile, c.ownFile) << c.name;
    }
    bool untouched = true;
    const int asked = view.requests;
    EXPECT_FALSE(filter.LoadImageById(0, &view, untouched));
    EXPECT_FALSE(filter.LoadImageById(1, nullptr, untouched));
    EXPECT_TRUE(untouched);
    EXPECT_EQ(view.requests, asked);
}

TEST(ImageFilter, DesignerRequestsHaveFixedAnswersAndTheEngineItsFlag)
{
    const ImageFilter filter;
    EXPECT_EQ(filter.ImageOperationA(nullptr, 0), nullptr);
    EXPECT_EQ(filter.ImageOperationB(L"/x.png", 1, 2, 3), nullptr);
    EXPECT_FALSE(filter.ImageOperationC(nullptr, nullptr, 1));
    EXPECT_FALSE(filter.ImageOperationF(nullptr, nullptr, 1, 2, 3, 4));
    EXPECT_TRUE(filter.ImageOperationH(nullptr, 0));

    RenderingEngine& engine = GetRenderingEngine();
    const bool wasRunning = engine.IsRunning();
    EXPECT_TRUE(engine.Start());
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_TRUE(engine.Stop());
    EXPECT_FALSE(engine.IsRunning());
    if (wasRunning)
        engine.Start();
    EXPECT_EQ(&GetImageFilter(), &engine.GetImageFilter());
}

TEST(Surface, LayerRecordsOnceAndReplaysAtTheDirectPosition)
{
    auto bitmap = plv_test::FlippedBitmap(60, 40);
    Context context(bitmap.get(), nullptr);
    Surface surface;
    EXPECT_EQ(surface.BeginCache({0, 0, 10, 10}, {0, 0}), Surface::kCacheFailed) << "no context";
    ASSERT_EQ(surface.Attach(&context), 0);
    EXPECT_EQ(surface.GetUnitX(), 132);
    EXPECT_EQ(surface.BeginCache({0, 0, 0, 10}, {0, 0}), Surface::kCacheFailed) << "empty";
    // The layer covers 5..25 x 5..25 and replays moved by (20, 8).
    ASSERT_EQ(surface.BeginCache({5, 5, 20, 20}, {20, 8}), 0);
    EXPECT_TRUE(surface.IsRecording());
    EXPECT_NE(surface.GetContext(), bitmap.get());
    _SetFillColor(surface.GetContext(), 0xFFFF0000);
    _FillRect(surface.GetContext(), {10, 10, 4, 4});
    EXPECT_EQ(Pixel(*bitmap, 11, 11), 0u) << "recorded, not drawn";
    EXPECT_EQ(surface.EndCache(), 0);
    EXPECT_FALSE(surface.IsRecording());
    EXPECT_EQ(surface.GetContext(), bitmap.get());
    EXPECT_EQ(Pixel(*bitmap, 31, 19), 0xFFFF0000u) << "(10, 10) replayed at (30, 18)";
    EXPECT_EQ(Pixel(*bitmap, 35, 19), 0u);

    // A second paint finds the layer and replays it at the new offset.
    EXPECT_EQ(surface.BeginCache({5, 5, 20, 20}, {0, 0}), Surface::kCacheExists);
    EXPECT_FALSE(surface.IsRecording());
    EXPECT_EQ(surface.EndCache(), 0);
    EXPECT_EQ(Pixel(*bitmap, 11, 11), 0xFFFF0000u);
    surface.Detach();
    EXPECT_EQ(surface.GetRenderingContext(), nullptr);
    EXPECT_EQ(surface.GetContext(), nullptr);
}
