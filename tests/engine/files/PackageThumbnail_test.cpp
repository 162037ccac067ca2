// A save's thumbnails drawn through a host that makes real bitmaps and writes them as PNG
// files: each sheet's picture is in the package, whole and of the size asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/book/CPlvBookStatistics.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"
#include "platform/graphics/CBitmapContext.h"
#include "platform/image/CImageSource.h"
#include "tests/drawing/support/TestPictures.h"
#include "tests/engine/files/support/DocumentWorld.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

// A view that paints the whole map opaque red.
class RedView : public IPlvMapView {
public:
    int32_t _GetViewID() override { return 5; }
    void _SetSavePreviewMode(bool) override {}
    void _SetPrintPaintMode(bool) override {}
    void _InvalidateSketch() override {}
    bool _PaintWholeMap(CGraphicsContext* context) override
    {
        // The context arrives as the base type, possibly null, and the cast gives null for that
        // and for any other kind of context, so the paint then reports failure instead of touching
        // a bitmap it doesn't have.
        auto* bitmap = dynamic_cast<CBitmapContext*>(context);
        if (bitmap == nullptr)
            return false;
        bitmap->SetRGBFillColor(1, 0, 0, 1);
        // The rectangle is measured from the bitmap itself, not from the map, so the red doesn't
        // depend on what the sheet holds.
        bitmap->AddRect(GRect{0, 0, double(bitmap->Width()), double(bitmap->Height())});
        bitmap->FillPath();
        return true;
    }
    // The thumbnail tests expect different sizes from this same view, so their sizes follow from
    // the layout procs below and not from the zeros given here.
    void _GetWholeMapPixelSize(int32_t* width, int32_t* height) override
    {
        *width = 0;
        *height = 0;
    }
};

// Sheets without a window: the export makes its view and lets it go again.
class ExportViews : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return 0; }
    IPlvMapView* _GetViewAt(int32_t) override { return nullptr; }
    // The view is a member, handed out by address, so the container keeps ownership. That is why
    // releasing does nothing, and why the container must outlive the save that asked for the view.
    IPlvMapView* CreateView(int32_t, void*) override { return &view; }
    void ReleaseViews(int32_t) override {}
    RedView view;
};

// The host: bitmaps of the asked size, written as PNG files cut to the asked rectangle.
std::unique_ptr<CBitmapContext> g_bitmap;

// Takes width and height from the two array elements and hands out a raw pointer while g_bitmap
// keeps ownership. A second call frees the bitmap made before it, so the host serves one picture
// at a time.
CGraphicsContext* MakeBitmap(const int32_t* size, int64_t)
{
    g_bitmap = CBitmapContext::Create(size[0], size[1]);
    return g_bitmap.get();
}

// The crop holds left, top, width and height. A negative corner is refused here, because it would
// make the pixel address below start before the bitmap's data.
bool WritePng(CGraphicsContext* context, const wchar_t* path, int64_t length, const int32_t* crop)
{
    auto* bitmap = dynamic_cast<CBitmapContext*>(context);
    if (bitmap == nullptr || crop[0] < 0 || crop[1] < 0)
        return false;
    plv_test::TestPicture picture;
    // The asked size is cut to what lies right of and below the corner: with a bitmap 37 wide, a
    // crop from 30 asking for 20 gets 7. A corner at or past the edge leaves zero or less, which
    // the next check refuses.
    picture.width = std::min(crop[2], bitmap->Width() - crop[0]);
    picture.height = std::min(crop[3], bitmap->Height() - crop[1]);
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Rows are stepped by the stride rather than by width times four, since a bitmap's
            // rows may be longer than their pixels.
            const uint8_t* pixel = bitmap->Data() + (crop[1] + y) * bitmap->Stride() + (crop[0] + x) * 4;
            // The first byte goes lowest, so the bytes 0, 0, 255, 255 become 0xFFFF0000, opaque
            // red as an argb value.
            picture.argb.push_back(uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16 |
                                   uint32_t{pixel[3]} << 24);
        }
    }
    // The path is built from the pointer and the given length, so it needs no terminator.
    PlvWriteFile(std::filesystem::path(std::wstring(path, static_cast<size_t>(length))),
                 plv_test::EncodeTestPng(picture));
    return true;
}

// The argument is ignored: the one bitmap held is the one to free, and the pointer MakeBitmap gave
// out is dead afterwards.
void ReleaseBitmap(CGraphicsContext*)
{
    g_bitmap.reset();
}

// Maps laid out 2000 units wide and 1000 high: thumbnails of at most 37 by 18 pixels.
bool LayOut(CPlvRootNerve* root, CPlvNeuron*, void*, bool)
{
    // The plain and the real sizes are set alike, so the result is the same whichever of them a
    // reader takes.
    root->_SetNerveWidth(2000);
    root->_SetNerveHeight(1000);
    root->_SetNerveRealWidth(2000);
    root->_SetNerveRealHeight(1000);
    return true;
}

TEST(PackageThumbnails, EachSheetsPictureIsAWholePngOfTheAskedSize)
{
    // The container is declared first and so destroyed last; the slot and the save reach it only
    // by pointer.
    ExportViews views;
    ViewContainerSlot slot;
    slot.target = &views;
    PlvMappingToProc::Scoped layout{LayOut};
    PlvHostTable::Scoped host{VeroRareZorezezar{
        .getCGContextWithSize = MakeBitmap, .writeImageContext = WritePng, .releaseAndClearCGContext = ReleaseBitmap}};
    DocumentWorld world;
    // Two sheets give the two entries read below, the first without a number and the second with
    // 1; thumbnail2.png must then be absent.
    CPlvBook* book = world.NewBook(2);
    const std::wstring path = world.Path("pictures.qdm");
    ASSERT_TRUE(world.Save(book, path, L"prvimage:true"));

    for (const wchar_t* entry : {L"docProps/thumbnail.png", L"docProps/thumbnail1.png"}) {
        const std::string bytes = DocumentWorld::Entry(path, entry);
        const CImageSource picture =
            CImageSource::CreateWithData({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(picture.HasImage()) << picture.Error();
        EXPECT_GT(picture.Width(), 0);
        EXPECT_LE(picture.Width(), 37);
        EXPECT_EQ(picture.Height(), 18);
        const std::vector<uint8_t> pixels = picture.Image().CopyPixels();
        // For a picture of 37 by 18 this is (9 * 37 + 18) * 4 = 1404, the first of the centre
        // pixel's four bytes among 2664. The assertion after it keeps the iterators below within
        // the pixels.
        const size_t centre =
            (size_t(picture.Height() / 2) * size_t(picture.Width()) + size_t(picture.Width() / 2)) * 4;
        ASSERT_LT(centre + 3, pixels.size());
        // The bytes stand in the order blue, green, red, alpha.
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + long(centre), pixels.begin() + long(centre) + 4),
                  (std::vector<uint8_t>{0, 0, 255, 255}))
            << "the map's paint, opaque red";
    }
    const std::vector<std::wstring> names = DocumentWorld::EntryNames(path);
    EXPECT_EQ(std::count(names.begin(), names.end(), L"docProps/thumbnail2.png"), 0);
    EXPECT_TRUE(world.TempFiles().empty()) << "the pictures' files go with the save";
}

// A map that lays out to a single unit, less than a pixel at the thumbnail's resolution.
bool LayOutTiny(CPlvRootNerve* root, CPlvNeuron*, void*, bool)
{
    root->_SetNerveWidth(1);
    root->_SetNerveHeight(1);
    root->_SetNerveRealWidth(1);
    root->_SetNerveRealHeight(1);
    return true;
}

// Both sheets must still get a picture: the size is raised to one pixel by one instead of falling
// to zero, and the statistic shows that no sheet was counted as missing its thumbnail.
TEST(PackageThumbnails, AMapSmallerThanAPixelGetsAOnePixelThumbnail)
{
    ExportViews views;
    ViewContainerSlot slot;
    slot.target = &views;
    PlvMappingToProc::Scoped layout{LayOutTiny};
    PlvHostTable::Scoped host{VeroRareZorezezar{
        .getCGContextWithSize = MakeBitmap, .writeImageContext = WritePng, .releaseAndClearCGContext = ReleaseBitmap}};
    DocumentWorld world;
    CPlvBook* book = world.NewBook(2);
    const std::wstring path = world.Path("tiny.qdm");
    ASSERT_TRUE(world.Save(book, path, L"prvimage:true"));
    EXPECT_EQ(book->_GetBookStatistics()._GetStatistic(PLVSTAT_MISSING_THUMBNAIL), 0u);
    for (const wchar_t* entry : {L"docProps/thumbnail.png", L"docProps/thumbnail1.png"}) {
        const std::string bytes = DocumentWorld::Entry(path, entry);
        const CImageSource picture =
            CImageSource::CreateWithData({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(picture.HasImage()) << picture.Error();
        EXPECT_EQ(picture.Width(), 1);
        EXPECT_EQ(picture.Height(), 1);
    }
}

// The bitmap maker answers null while the other two host calls stay in place. The save must
// succeed all the same, leave the picture entries out and count one missing thumbnail for each of
// the two sheets.
TEST(PackageThumbnails, ASaveWhoseHostMakesNoPictureSavesAndCountsTheSheetsWithout)
{
    ExportViews views;
    ViewContainerSlot slot;
    slot.target = &views;
    PlvMappingToProc::Scoped layout{LayOut};
    PlvHostTable::Scoped host{
        VeroRareZorezezar{.getCGContextWithSize = [](const int32_t*, int64_t) -> CGraphicsContext* { return nullptr; },
                          .writeImageContext = WritePng,
                          .releaseAndClearCGContext = ReleaseBitmap}};
    DocumentWorld world;
    CPlvBook* book = world.NewBook(2);
    const std::wstring path = world.Path("bare.qdm");
    ASSERT_TRUE(world.Save(book, path, L"prvimage:true"));
    EXPECT_EQ(book->_GetBookStatistics()._GetStatistic(PLVSTAT_MISSING_THUMBNAIL), 2u);
    const std::vector<std::wstring> names = DocumentWorld::EntryNames(path);
    EXPECT_EQ(std::count(names.begin(), names.end(), L"docProps/thumbnail.png"), 0);
    EXPECT_TRUE(world.TempFiles().empty());
}

}  // namespace
