/*
 * Exercises a cache of decoded pictures with made-up file identities and plain grey pixels, so no
 * file is read. A picture is kept under an id together with its source and the reduction it was
 * decoded at. A later lookup succeeds only if the id and source match and the pixels are enough
 * for the size shown, where a null size means full size. The byte budget is checked through the
 * order of lookups and keeps, since a successful lookup counts as use.
 */
#include "drawing/rendering/PictureCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Present::Rendering::Bitmap;
using Present::Rendering::PictureCache;
using Present::Type::Size;

namespace {

// A picture recorded at width x height, its pixels shrunk by reduction.
Bitmap Picture(int width, int height, int reduction, uint8_t grey = 0x80)
{
    // Rounds up so that a remainder still gets a pixel: 10 wide at reduction 4 gives (10 + 3) / 4
    // = 3.
    const int pixelWidth = (width + reduction - 1) / reduction, pixelHeight = (height + reduction - 1) / reduction;
    std::vector<uint8_t> pixels(size_t(pixelWidth) * pixelHeight * 4, grey);
    return Bitmap(CGraphicsImage::AdoptPixels(pixelWidth, pixelHeight, pixels), width, height, 144, 72);
}

PictureCache::Source From(const wchar_t* path)
{
    PictureCache::Source source;
    source.path = path;
    source.device = 1;
    source.inode = 2;
    source.size = 300;
    source.modifiedNs = 4;
    source.changedNs = 5;
    return source;
}

TEST(PictureCache, AKeptPictureAnswersOnlyForItsOwnUnchangedFile)
{
    PictureCache cache;
    const PictureCache::Source source = From(L"/a.png");
    cache.Keep(3, source, 1, Picture(10, 6, 1));
    const auto found = cache.Find(3, source, nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetWidth(), 10);
    EXPECT_EQ(found->GetHorizontalResolution(), 144);
    EXPECT_EQ(found->GetNative().CopyPixels(), Picture(10, 6, 1).GetNative().CopyPixels());
    // Held bytes count four per decoded pixel, here 240.
    EXPECT_EQ(cache.HeldBytes(), 10u * 6 * 4);

    struct Case {
        const char* name;
        void (*change)(PictureCache::Source&);
    } changes[] = {
        {"another path", [](PictureCache::Source& s) { s.path = L"/b.png"; }},
        {"another file", [](PictureCache::Source& s) { ++s.inode; }},
        {"another size", [](PictureCache::Source& s) { ++s.size; }},
        {"written since", [](PictureCache::Source& s) { ++s.modifiedNs; }},
        {"replaced since", [](PictureCache::Source& s) { ++s.changedNs; }},
    };
    for (const Case& c : changes) {
        // Each case alters a fresh copy, so exactly one field differs from the kept source.
        PictureCache::Source changed = source;
        c.change(changed);
        EXPECT_FALSE(cache.Find(3, changed, nullptr)) << c.name;
    }
    EXPECT_FALSE(cache.Find(4, source, nullptr)) << "another id";
    cache.Forget(3);
    EXPECT_FALSE(cache.Find(3, source, nullptr));
    EXPECT_EQ(cache.HeldBytes(), 0u);
}

TEST(PictureCache, AShrunkPictureAnswersOnlyWhereItShowsWithoutLoss)
{
    PictureCache cache;
    const PictureCache::Source source = From(L"/a.png");
    // Reduced by 4, the picture has 16 x 16 pixels. That is enough to be shown at 16 x 16, but one
    // more unit of width would need enlarging.
    cache.Keep(3, source, 4, Picture(64, 64, 4));
    const Size asSmall(16, 16), larger(17, 16);
    EXPECT_FALSE(cache.Find(3, source, nullptr)) << "at full size";
    EXPECT_FALSE(cache.Find(3, source, &larger));
    const auto found = cache.Find(3, source, &asSmall);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetWidth(), 64);
    EXPECT_EQ(found->GetNative().Width(), 16);
}

TEST(PictureCache, ThePicturesUsedLongestAgoGoFirstWithinTheBudget)
{
    // Room for three pictures of 10 x 10 pixels.
    PictureCache cache(3 * 400);
    const PictureCache::Source source = From(L"/a.png");
    for (uint32_t id = 1; id <= 3; ++id)
        cache.Keep(id, source, 1, Picture(10, 10, 1));
    // This lookup is part of the setup: it makes id 1 the latest used and leaves id 2 the oldest,
    // so keeping id 4 pushes out 2.
    ASSERT_TRUE(cache.Find(1, source, nullptr));
    cache.Keep(4, source, 1, Picture(10, 10, 1));
    EXPECT_TRUE(cache.Find(1, source, nullptr)) << "used since";
    EXPECT_FALSE(cache.Find(2, source, nullptr)) << "used longest ago";
    EXPECT_TRUE(cache.Find(4, source, nullptr));
    EXPECT_EQ(cache.HeldBytes(), 3u * 400);

    // Keeping an id again replaces its picture; one past the budget is not kept at all.
    cache.Keep(4, source, 1, Picture(5, 5, 1));
    // The old 400 bytes of id 4 are given back before the new 100 count, which leaves 400 each for
    // ids 1 and 3.
    EXPECT_EQ(cache.HeldBytes(), 2u * 400 + 100);
    // 20 x 20 pixels take 1600 bytes against a budget of 1200. The picture is refused outright and
    // the others stay, instead of being emptied out for something that can't fit.
    cache.Keep(5, source, 1, Picture(20, 20, 1));
    EXPECT_FALSE(cache.Find(5, source, nullptr));
    EXPECT_EQ(cache.HeldBytes(), 2u * 400 + 100);
}

}  // namespace
