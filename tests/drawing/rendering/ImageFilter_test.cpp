// Loading pictures by path and by id through the view, measuring them, and the layer
// cache of a surface.
#include "drawing/rendering/ImageFilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "drawing/rendering/Context.h"
#include "drawing/rendering/RenderShapes.h"
#include "drawing/rendering/RenderState.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/rendering/Surface.h"
#include "tests/drawing/support/PaintTestSupport.h"

using namespace Present::Rendering;
using plv_test::Pixel;

// One file without a recorded resolution and one recorded at 144 show that loading reports what
// the file holds, while measuring puts 96 in place of a missing value.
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

    // Starting from -1 keeps an untouched size from passing the checks below. With 7200 units to
    // the inch, a pixel at 96 per inch is 7200 / 96 = 75 units, so 4 pixels measure 300.
    Present::Type::Size size(-1, -1);
    ASSERT_TRUE(filter.GetImageSize(plain.WidePath().c_str(), size, 7200, 7200));
    EXPECT_FLOAT_EQ(size.width, 4 * 75) << "no recorded resolution counts as 96";
    ASSERT_TRUE(filter.GetImageSize(dense.WidePath().c_str(), size, 7200, 7200));
    // 10 pixels at 144 per inch are 10 / 144 * 7200 = 500 units. PNG stores resolution as whole
    // pixels per metre, so 144 comes back as about 143.99, which is why the check allows a small
    // difference.
    EXPECT_NEAR(size.width, 500, 0.1);
    EXPECT_NEAR(size.height, 500, 0.1);
    // A caller may pass in a size that already holds a usable value, so a failed measurement must
    // leave it as it was.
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
        // The flag starts at the opposite of the expected answer, so the call has to write it in
        // each case, even for id 3, where no picture is loaded.
        bool ownFile = !c.ownFile;
        EXPECT_EQ(filter.LoadImageById(c.id, &view, ownFile) != nullptr, c.loaded) << c.name;
        EXPECT_EQ(ownFile, c.ownFile) << c.name;
    }
    // Id 0 and a null view are turned away before anything else happens: the flag keeps its value
    // and the view gets no further request. That differs from id 3 above, where the view is asked
    // and the flag is set to false.
    bool untouched = true;
    const int asked = view.requests;
    EXPECT_FALSE(filter.LoadImageById(0, &view, untouched));
    EXPECT_FALSE(filter.LoadImageById(1, nullptr, untouched));
    EXPECT_TRUE(untouched);
    EXPECT_EQ(view.requests, asked);
}

// A 64 x 64 picture of one colour.
std::vector<uint8_t> Square64(uint32_t argb)
{
    return plv_test::EncodeTestPng({64, 64, std::vector<uint32_t>(64 * 64, argb)});
}

// The steps build on each other, because each load depends on the pixels the previous one left in
// the filter. Shown at 16, the picture is kept 16 wide. That copy answers for 8, full size
// replaces it with 64, and after forgetting, a load for 8 decodes only 8. Reordering the steps
// changes the expected widths.
TEST(ImageFilter, PicturesByIdAreDecodedOnlyAsLargeAsShownAndKept)
{
    plv_test::TestFile file("square.png", Square64(0xFF102030));
    plv_test::FakeView view;
    view.SetOwnFile(5, file.WidePath());
    const ImageFilter filter;
    bool ownFile = false;
    // The width of the pixels loaded for the size shown; 0 for none.
    auto pixelWidth = [&](const Present::Type::Size* shown) {
        // Measures the native pixels rather than GetWidth, which would give 64 whichever decoded
        // copy answered.
        const auto image = filter.LoadImageById(5, &view, ownFile, shown);
        return image ? image->GetNative().Width() : 0;
    };
    const Present::Type::Size small(16, 16), smaller(8, 8);
    const auto first = filter.LoadImageById(5, &view, ownFile, &small);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWidth(), 64) << "the recorded size stays the picture's";
    EXPECT_EQ(first->GetNative().Width(), 16);
    EXPECT_EQ(first->GetNative().CopyPixels()[3], 0xFF);

    // Shown smaller still, the kept picture serves: it is not decoded again.
    EXPECT_EQ(pixelWidth(&smaller), 16);
    // Shown at full size, it is decoded again, and kept at that size.
    EXPECT_EQ(pixelWidth(nullptr), 64);
    // The same request gave 16 before the full-size load, so 64 shows that the larger copy has
    // taken the smaller one's place.
    EXPECT_EQ(pixelWidth(&smaller), 64);

    // Once let go of, or once its file changes, the picture is read anew.
    filter.ForgetPicture(5);
    EXPECT_EQ(pixelWidth(&smaller), 8);
    // Nothing is forgotten this time. The new file behind id 5 must by itself be enough to make
    // the kept pixels useless.
    plv_test::TestFile changed("changed.png", Square64(0xFF405060));
    view.SetOwnFile(5, changed.WidePath());
    const auto again = filter.LoadImageById(5, &view, ownFile, &small);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetNative().Width(), 16);
    // Pixels are stored blue first, so byte 0 is the 0x60 of 0xFF405060. Pixels left over from the
    // first file would give 0x30.
    EXPECT_EQ(again->GetNative().CopyPixels()[0], 0x60);
}

// The same file is refused by LoadImage and measured by GetImageSize, which holds only as long as
// measuring doesn't touch the pixel data.
TEST(ImageFilter, SizesComeFromTheHeaderAlone)
{
    std::vector<uint8_t> damaged = Square64(0xFF000000);
    damaged[damaged.size() - 20] ^= 0xFF;  // inside the image data
    const plv_test::TestFile file("damaged.png", damaged);
    const ImageFilter filter;
    Present::Type::Size size;
    EXPECT_FALSE(filter.LoadImage(file.WidePath().c_str()));
    // The file records no resolution and so counts as 96 per inch. Asking for 96 units per inch
    // then gives one unit per pixel, hence 64.
    ASSERT_TRUE(filter.GetImageSize(file.WidePath().c_str(), size, 96, 96));
    EXPECT_FLOAT_EQ(size.width, 64);

    // 8 KB claiming 8192 x 8191 one-bit pixels, found by fuzzing: measured without
    // decoding, and loaded to be shown small without its 268 MB of full-size pixels.
    const std::filesystem::path large =
        PlvSourceTree() / "tests" / "platform" / "image" / "data" / "one-bit-black-8192x8191.png";
    ASSERT_TRUE(filter.GetImageSize(large.wstring().c_str(), size, 7200, 7200));
    EXPECT_FLOAT_EQ(size.width, 8192 * 75);
    EXPECT_FLOAT_EQ(size.height, 8191 * 75);
    plv_test::FakeView view;
    view.SetOwnFile(9, large.wstring());
    bool ownFile = false;
    const Present::Type::Size shown(40, 40);
    const auto image = filter.LoadImageById(9, &view, ownFile, &shown);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 8192);
    // The pixels are reduced by 128, as 8192 / 128 = 64. Halving once more would leave 32, fewer
    // than the 40 to be shown, so 64 is the smallest such step without loss.
    EXPECT_EQ(image->GetNative().Width(), 64);
    EXPECT_EQ(image->GetNative().CopyPixels()[3], 0xFF);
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
    // The engine is shared by the whole program, so its running state is remembered here and a
    // running engine is started again below. Otherwise later tests would find it stopped.
    const bool wasRunning = engine.IsRunning();
    EXPECT_TRUE(engine.Start());
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_TRUE(engine.Stop());
    EXPECT_FALSE(engine.IsRunning());
    if (wasRunning)
        engine.Start();
    EXPECT_EQ(&GetImageFilter(), &engine.GetImageFilter());
}

// Follows a layer from recording to replay. BeginCache answers 0 when the caller has to draw the
// content, kCacheExists when a recorded layer will do, and kCacheFailed when there is no context
// or the rectangle is empty.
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
    // While recording, GetContext hands out the layer's context instead of the bitmap. Drawing
    // code must therefore ask the surface again after BeginCache, since a context fetched earlier
    // would paint straight to the bitmap.
    EXPECT_NE(surface.GetContext(), bitmap.get());
    _SetFillColor(surface.GetContext(), 0xFFFF0000);
    _FillRect(surface.GetContext(), {10, 10, 4, 4});
    EXPECT_EQ(Pixel(*bitmap, 11, 11), 0u) << "recorded, not drawn";
    EXPECT_EQ(surface.EndCache(), 0);
    EXPECT_FALSE(surface.IsRecording());
    EXPECT_EQ(surface.GetContext(), bitmap.get());
    EXPECT_EQ(Pixel(*bitmap, 31, 19), 0xFFFF0000u) << "(10, 10) replayed at (30, 18)";
    // The replayed square is 4 wide and covers x 30 to 33, so x 35 must stay empty.
    EXPECT_EQ(Pixel(*bitmap, 35, 19), 0u);

    // A second paint finds the layer and replays it at the new offset.
    EXPECT_EQ(surface.BeginCache({5, 5, 20, 20}, {0, 0}), Surface::kCacheExists);
    EXPECT_FALSE(surface.IsRecording());
    // EndCache is also needed when nothing was recorded, as it is the call that replays the layer.
    // With offset (0, 0) the square lands where it was drawn, at 10 to 13, covering pixel (11,
    // 11).
    EXPECT_EQ(surface.EndCache(), 0);
    EXPECT_EQ(Pixel(*bitmap, 11, 11), 0xFFFF0000u);
    surface.Detach();
    EXPECT_EQ(surface.GetRenderingContext(), nullptr);
    EXPECT_EQ(surface.GetContext(), nullptr);
}
