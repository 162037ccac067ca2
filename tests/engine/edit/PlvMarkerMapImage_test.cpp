// The editing controller's whole-map picture: the saved image with the caller's limits
// or with limits from the sheet's page at a resolution, and the picture's size.
#include "engine/edit/PlvMarkerMapImage.h"

#include <gtest/gtest.h>

#include "tests/engine/model/support/MapOutputDoubles.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

using namespace map_output;

// Gives the controller double a root topic and a large map, so that the caller's or the page's
// limits decide the size of the crop.
class MarkerMapImageTest : public MapImageTest {
protected:
    MarkerMapImageTest()
    {
        g_mapSize = CKwzSize(1000000, 1000000);
        marker.root = &nerve;
    }
    TestMarker marker;
};

TEST_F(MarkerMapImageTest, LimitsFromTheCallerOrFromAnEvenPage)
{
    // The limits are capped one by one: 300 stays and 4096 becomes 1024. The width is not scaled
    // down along with the height.
    ASSERT_TRUE(PlvMarkerSaveMapImage(&marker, L"/out/map.png", 300, 4096));
    EXPECT_EQ(host.crop.Width(), 300);
    EXPECT_EQ(host.crop.Height(), 1024) << "each limit at most 1024";

    // A letter page with one-inch margins: 6.5 by 9 inches of content.
    CPlvPageDef& page = sheet._GetPageDef();
    // The page is measured in 7200 units to an inch. 61200 less two margins of 7200 leaves 46800,
    // or 6.5 inches, and 79200 less the same leaves 64800, or 9 inches.
    page._SetPaperWidth(61200);
    page._SetPaperHeight(79200);
    page._SetLeftMargin(7200);
    page._SetRightMargin(7200);
    page._SetTopMargin(7200);
    page._SetBottomMargin(7200);
    struct Case {
        const char* name;
        int32_t resolution;
        int64_t width, height;
    };
    // 6.5 and 9 inches at 72 dpi give 468 by 648. At 150 dpi they give 975 by 1350, and the height
    // is cut to 1024.
    const Case cases[] = {{"72 dpi", 72, 468, 648}, {"150 dpi: the height stops at 1024", 150, 975, 1024}};
    for (const Case& row : cases) {
        // Cleared for each row, so a crop left by the row before cannot satisfy the checks.
        host = HostRecord{};
        ASSERT_TRUE(PlvMarkerSaveMapImageForPage(&marker, L"/out/map.png", row.resolution)) << row.name;
        EXPECT_EQ(host.crop.Width(), row.width) << row.name;
        EXPECT_EQ(host.crop.Height(), row.height) << row.name;
    }
    EXPECT_FALSE(PlvMarkerSaveMapImageForPage(&marker, L"/out/map.png", 0)) << "a page of no pixels";
}

TEST_F(MarkerMapImageTest, WithoutAMapNothingIsAsked)
{
    // Neither start value is a possible size, so the checks show that both were written.
    int32_t width = -1;
    int32_t height = -1;
    PlvMarkerGetMapImageSize(&marker, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    marker.root = nullptr;
    host = HostRecord{};
    EXPECT_FALSE(PlvMarkerSaveMapImage(&marker, L"/out/map.png", 300, 300));
    EXPECT_FALSE(PlvMarkerSaveMapImageForPage(&marker, L"/out/map.png", 72));
    EXPECT_FALSE(PlvMarkerSaveMapImage(nullptr, L"/out/map.png", 300, 300));
    // The variables still hold 640 and 480 here, so the zeros prove that the call writes its
    // results even without a root.
    PlvMarkerGetMapImageSize(&marker, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // The refusals, for a missing root as for a null marker, come before the host is asked for
    // anything.
    EXPECT_TRUE(host.asked.empty());
}

}  // namespace
