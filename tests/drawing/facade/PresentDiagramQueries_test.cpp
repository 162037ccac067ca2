/*
 * Checks the free functions that answer geometric questions about a diagram: its connection sites,
 * the outline point towards a given position, the catalog of a picture frame and the size of an
 * image file. Diagrams are built directly at pixel sizes, without a canvas, and the answers are
 * compared in engine units, 75 to the pixel. Null, disposed or unsuitable diagrams must give an
 * empty answer.
 */
#include "drawing/facade/PresentDiagramQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Figure.h"
#include "tests/drawing/support/DiagramTestSupport.h"

namespace {

using plv_test::MakeDiagram;
using Present::Drawing::Diagram;
using Present::Type::Point;

// 96 pixels are an inch: 7200 engine units.
bool operator==(const tagPOINT& a, const tagPOINT& b)
{
    // Argument-dependent lookup does not search this unnamed namespace for the global tagPOINT, so
    // EXPECT_EQ would not find the operator. The tests therefore write EXPECT_TRUE(a == b).
    return a.x == b.x && a.y == b.y;
}

TEST(PresentDiagramQueriesTest, ConnectionSitesOfAFigureInEngineUnits)
{
    std::unique_ptr<Diagram> diamond = MakeDiagram(406, 96, 48);
    ASSERT_EQ(PresentGetConnectSiteCount(diamond.get()), 4);
    // The cursor is the one-based number of the next site, and 0 means there is none. Each call
    // returns the site it names and advances it: 1, 2, 3, 4, then 0.
    int64_t cursor = PresentFirstConnectSite(diamond.get());
    ASSERT_EQ(cursor, 1);
    // The diamond measures 7200 × 3600 units, and its sites run clockwise from the top: the
    // middles of the top, right, bottom and left sides.
    const tagPOINT expected[] = {{3600, 0}, {7200, 1800}, {3600, 3600}, {0, 1800}};
    const int64_t cursors[] = {2, 3, 4, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(PresentNextConnectSite(diamond.get(), &cursor) == expected[i]) << i;
        EXPECT_EQ(cursor, cursors[i]);
    }
    // Out of range: (0, 0) and the cursor cleared; only the low 32 bits count.
    for (int64_t bad : {int64_t{0}, int64_t{5}, int64_t{-1}}) {
        cursor = bad;
        EXPECT_TRUE(PresentNextConnectSite(diamond.get(), &cursor) == tagPOINT{}) << bad;
        EXPECT_EQ(cursor, 0);
    }
    // The high half holds 7 and the low half 2, so the second site is returned.
    cursor = (int64_t{7} << 32) | 2;
    EXPECT_TRUE(PresentNextConnectSite(diamond.get(), &cursor) == expected[1]);

    // The object still exists here, but once marked disposed it counts as invalid and offers no
    // sites.
    diamond->SetDisposed(true);
    EXPECT_EQ(PresentFirstConnectSite(diamond.get()), 0);
    EXPECT_FALSE(PresentIsDiagramValid(diamond.get()));
    EXPECT_EQ(PresentGetConnectSiteCount(nullptr), 0);
    std::unique_ptr<Diagram> line = MakeDiagram(100, 0, 0, {{0, 0}, {-20, 0}, {-20, 30}, {-40, 30}});
    ASSERT_TRUE(PresentIsDiagramValid(line.get()));
    EXPECT_EQ(PresentFirstConnectSite(line.get()), 0) << "not a figure";
}

TEST(PresentDiagramQueriesTest, SnapToOutlineFollowsTheRayFromTheCentre)
{
    // The centre is (3600, 1800). The ray goes from there through the given point to the edge, so
    // (3700, 1800), only 100 units off centre, still lands on the right side at 7200. One unit of
    // tolerance allows for rounding.
    std::unique_ptr<Diagram> box = MakeDiagram(402, 96, 48);  // 7200 x 3600 units
    const struct {
        int64_t x, y;
        tagPOINT outline;
    } cases[] = {
        {20000, 1800, {7200, 1800}},
        {3700, 1800, {7200, 1800}},  // from inside, still towards the point
        {3600, -9000, {3600, 0}},
        {-100, 1800, {0, 1800}},
    };
    for (const auto& c : cases) {
        const tagPOINT at = PresentSnapToOutline(box.get(), c.x, c.y);
        EXPECT_NEAR(at.x, c.outline.x, 1) << c.x << "," << c.y;
        EXPECT_NEAR(at.y, c.outline.y, 1) << c.x << "," << c.y;
    }
    EXPECT_TRUE(PresentSnapToOutline(nullptr, 1, 1) == tagPOINT{});
}

TEST(PresentDiagramQueriesTest, SnapToOutlineOverAnOutlineBeyondTheStackBuffer)
{
    // A circle of radius one inch through 40,000 vertices.
    std::unique_ptr<Diagram> figure = MakeDiagram(402, 192, 192);
    auto geometry = std::make_unique<Present::Drawing::Geometry>();
    constexpr int kVertices = 40000;
    constexpr float kRadius = 914400;
    Present::Drawing::Segments& path = geometry->GetSegmentList();
    // The loop includes kVertices itself, so the last point returns to the first and closes the
    // circle.
    for (int i = 0; i <= kVertices; ++i) {
        const double angle = 2 * M_PI * i / kVertices;
        const Point point(kRadius + kRadius * static_cast<float>(std::cos(angle)),
                          kRadius + kRadius * static_cast<float>(std::sin(angle)));
        if (i == 0)
            path.AddMoveTo(point);
        else
            path.AddLineTo(point);
    }
    // Without this guard, a smaller outline would let the test pass while missing the large case
    // it is meant for.
    ASSERT_GT(path.GetPolygonCount(), 0x7FFFu);
    figure->SetGeometry(std::move(geometry));
    // The target is the corner (14400, 14400), about 10182 units from the centre. The result must
    // come back to radius 7200 along the diagonal, so its two coordinates are equal.
    const tagPOINT at = PresentSnapToOutline(figure.get(), 7200 + 7200, 7200 + 7200);
    const double reach = std::hypot(at.x - 7200.0, at.y - 7200.0);
    EXPECT_NEAR(reach, 7200, 3);
    EXPECT_NEAR(at.x, at.y, 2);
}

TEST(PresentDiagramQueriesTest, PictureFramesTakeOnlyFigureCatalogs)
{
    std::unique_ptr<Diagram> frame = MakeDiagram(401, 96, 48);
    ASSERT_EQ(frame->GetType(), Present::Drawing::kDiagramPicFrame);
    // 399 and 412 are refused and 406 is taken. A refusal must come back as false, not as a change
    // to another catalog.
    for (uint32_t refused : {399u, 412u})
        EXPECT_FALSE(PresentSetPictureFrameCatalog(frame.get(), refused)) << refused;
    EXPECT_TRUE(PresentSetPictureFrameCatalog(frame.get(), 406));
    EXPECT_EQ(static_cast<uint32_t>(frame->GetCatalog()), 406u);
    EXPECT_TRUE(PresentSetPictureFrameCatalog(frame.get(), 406)) << "the same catalog again";
    std::unique_ptr<Diagram> box = MakeDiagram(402, 96, 48);
    EXPECT_FALSE(PresentSetPictureFrameCatalog(box.get(), 406)) << "not a picture frame";
    EXPECT_FALSE(PresentSetPictureFrameCatalog(nullptr, 406));
}

TEST(PresentDiagramQueriesTest, PicturesWithoutResolutionMeasureAt96)
{
    const plv_test::TestFile plain("plain.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture()));
    tagSIZE size{-1, -1};
    ASSERT_TRUE(PresentMeasureImage(plain.WidePath().c_str(), size, 7200, 7200));
    // The picture is 4 × 2 px. With no resolution in the file, 96 is assumed and each pixel is 75
    // units.
    EXPECT_EQ(size.cx, 4 * 75);
    EXPECT_EQ(size.cy, 2 * 75);
    const plv_test::TestFile fine("fine.png", plv_test::EncodeTestPng(plv_test::AsymmetricPicture(), 144));
    ASSERT_TRUE(PresentMeasureImage(fine.WidePath().c_str(), size, 7200, 7200));
    // At 144 pixels per inch one pixel is 50 units, so 4 px give 200.
    EXPECT_EQ(size.cx, 200);
    // The size is reset to a marker value to show that a failed measurement leaves the output
    // untouched.
    size = {-1, -1};
    EXPECT_FALSE(PresentMeasureImage(L"/no/such/picture.png", size, 7200, 7200));
    EXPECT_EQ(size.cx, -1);
}

}  // namespace
