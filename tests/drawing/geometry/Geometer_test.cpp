// The preset geometries of all 33 catalogues, and the figure text rectangles.
#include "drawing/geometry/Geometer.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/type/PresentUtil.h"

using namespace Present::Drawing;

namespace {

// The axiom lives only during the call, so everything the tests read comes from the geometry
// itself. The result is null for a catalogue outside the families.
std::unique_ptr<Geometry> Build(uint32_t catalog, float w, float h, std::vector<Point> points = {})
{
    Axiom axiom;
    axiom.SetSize(w, h);
    EXPECT_TRUE(axiom._Allocate(static_cast<uint32_t>(points.size())));
    std::copy(points.begin(), points.end(), axiom.GetPoints());
    return Geometer().CreateGeometry(catalog, axiom);
}

// Gives the end position of each path segment before flattening. A curve adds one point here,
// however many polygon vertices it becomes.
std::vector<Point> Positions(const Geometry& geometry)
{
    std::vector<Point> positions;
    const Segments& path = geometry.GetSegmentList();
    for (auto segment = path.Begin(); segment != path.End(); ++segment)
        positions.push_back(segment->GetPosition());
    return positions;
}

// Keeps the order of the list, since the tests compare sites by index as well as by place.
std::vector<Point> Sites(const Geometry& geometry)
{
    std::vector<Point> sites;
    for (int i = 0; i < geometry.GetConnectSiteList().GetSize(); ++i)
        sites.push_back(geometry.GetConnectSiteList().GetPoint(i));
    return sites;
}

void ExpectNear(const Point& actual, const Point& expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Fixtures by family: a 1000 x 500 figure, a branch line, a relationship line, a closed
// square ring a million units wide, and a bracket.
const std::vector<Point> kTwig = {{0, 0}, {-200000, 0}, {-200000, 300000}, {-400000, 300000}};
// The first and last points are the ends of the line; the two between them are its controls.
const std::vector<Point> kRelation = {{0, 0}, {300000, -200000}, {600000, 200000}, {900000, 0}};
// The first point is repeated at the end, so a square takes five points.
const std::vector<Point> kRing = {{0, 0}, {1000000, 0}, {1000000, 1000000}, {0, 1000000}, {0, 0}};
// Runs out, down and back without closing: 200000 deep and 600000 high.
const std::vector<Point> kBracket = {{0, 0}, {200000, 0}, {200000, 600000}, {0, 600000}};

}  // namespace

// Vertices are counted after flattening, with the closing point included: a rectangle such as 402
// has 5. Figures offer connection sites but no handles, relations have four handles and no sites,
// and twigs and outlines have neither.
TEST(Geometer, EveryCatalogueBuildsItsOwnShape)
{
    struct Case {
        uint32_t catalog;
        const std::vector<Point>* points;
        uint32_t vertices;
        int sites;
        int handles;
    } cases[] = {
        {400, nullptr, 5, 8, 0},    {401, nullptr, 5, 8, 0},     {402, nullptr, 5, 8, 0},
        {403, nullptr, 125, 4, 0},  {404, nullptr, 9, 12, 0},    {405, nullptr, 7, 8, 0},
        {406, nullptr, 5, 4, 0},    {407, nullptr, 121, 4, 0},   {408, nullptr, 5, 8, 0},
        {409, nullptr, 125, 4, 0},  {410, nullptr, 121, 4, 0},   {411, nullptr, 128, 8, 0},
        {100, &kTwig, 2, 0, 0},     {101, &kTwig, 33, 0, 0},     {102, &kTwig, 33, 0, 0},
        {103, &kTwig, 4, 0, 0},     {104, &kTwig, 36, 0, 0},     {105, &kTwig, 5, 0, 0},
        {106, &kTwig, 4, 0, 0},     {107, &kTwig, 259, 0, 0},    {200, &kRelation, 129, 0, 4},
        {201, &kRelation, 2, 0, 4}, {202, &kRelation, 4, 0, 4},  {203, &kRelation, 97, 0, 4},
        {300, &kRing, 5, 0, 0},     {301, &kRing, 25, 0, 0},     {302, &kRing, 97, 0, 0},
        {303, &kRing, 129, 0, 0},   {304, &kRing, 133, 0, 0},    {305, &kBracket, 7, 0, 0},
        {306, &kBracket, 7, 0, 0},  {307, &kBracket, 131, 0, 0}, {308, &kBracket, 33, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalog);
        // Figures get an empty list here and are shaped by the 1000 x 500 size alone.
        const auto geometry = Build(c.catalog, 1000, 500, c.points ? *c.points : std::vector<Point>{});
        ASSERT_NE(geometry, nullptr);
        EXPECT_TRUE(geometry->IsVisible());
        const Segments& path = geometry->GetSegmentList();
        EXPECT_EQ(path.GetPolygonCount(), c.vertices);
        EXPECT_EQ(path.Begin()->GetType(), SegmentType::MoveTo);
        EXPECT_EQ(geometry->GetConnectSiteList().GetSize(), c.sites);
        EXPECT_EQ(geometry->GetAdjustHandleList().GetSize(), c.handles);
        // The caller supplies the room, one point for each vertex that GetPolygonCount reports.
        std::vector<Point> polygon(c.vertices);
        EXPECT_TRUE(path._GetPolygon(polygon.data()));
    }
}

// Two different refusals: an unknown catalogue gives null, whereas a known one with too few points
// gives a geometry that exists but is invisible and has an empty layout. Callers have to check for
// both.
TEST(Geometer, CataloguesOutsideTheFamiliesAndShortPointListsBuildNothing)
{
    // The numbers lie right next to the valid ranges, plus 0 and the largest value. The full ring
    // is passed so that a lack of points cannot be the reason for null.
    for (uint32_t catalog : {0u, 99u, 108u, 199u, 204u, 299u, 309u, 399u, 412u, 0xFFFFFFFFu})
        EXPECT_EQ(Build(catalog, 1000, 500, kRing), nullptr) << catalog;
    // Each list is too short for its shape: three points for a twig, a relation or a bracket,
    // which are built from four elsewhere, and two or none for a ring.
    struct Case {
        uint32_t catalog;
        std::vector<Point> points;
    } shortLists[] = {{100, {{0, 0}, {1, 1}, {2, 2}}},
                      {203, {{0, 0}, {1, 1}, {2, 2}}},
                      {300, {{0, 0}, {1, 1}}},
                      {304, {{0, 0}, {1, 1}}},
                      {303, {}},
                      {307, {{0, 0}, {1, 1}, {2, 2}}}};
    for (const Case& c : shortLists) {
        // The size is zero because these shapes are built from their points.
        const auto geometry = Build(c.catalog, 0, 0, c.points);
        ASSERT_NE(geometry, nullptr) << c.catalog;
        EXPECT_FALSE(geometry->IsVisible()) << c.catalog;
        EXPECT_TRUE(geometry->GetSegmentLayout().IsEmpty()) << c.catalog;
    }
}

TEST(Geometer, RectangleSitesAndFrameKnobs)
{
    const auto geometry = Build(402, 1000, 500);
    // Sites go clockwise from the top left corner, with corners and side middles alternating.
    const std::vector<Point> sites = {{0, 0},      {500, 0},   {1000, 0}, {1000, 250},
                                      {1000, 500}, {500, 500}, {0, 500},  {0, 250}};
    EXPECT_EQ(Sites(*geometry), sites);
    // Knobs are numbered differently from the sites: the corners clockwise as 0 to 3, then the
    // middles of the top, left, right and bottom as 4 to 7. The bottom middle is therefore site 5
    // but knob 7, and the two indexes must not be mixed.
    const std::vector<Point> knobs = {{0, 0},   {1000, 0}, {1000, 500}, {0, 500},
                                      {500, 0}, {0, 250},  {1000, 250}, {500, 500}};
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(geometry->GetGuideline().GetPosition(i), knobs[i]) << i;
}

// Closed paths repeat their first point at the end. For 404 that point lies after the top left
// cut, at x = 100, and not in the corner. For 403 the radius is 5 x 12700 = 63500, so two of them,
// 127000, are more than the 100000 side.
TEST(Geometer, CornerCutsAndRadii)
{
    EXPECT_EQ(Positions(*Build(404, 1000, 500)),
              (std::vector<Point>{
                  {100, 0}, {900, 0}, {1000, 100}, {1000, 400}, {900, 500}, {100, 500}, {0, 400}, {0, 100}, {100, 0}}));
    EXPECT_EQ(Positions(*Build(405, 1000, 500)),
              (std::vector<Point>{{200, 0}, {800, 0}, {1000, 250}, {800, 500}, {200, 500}, {0, 250}, {200, 0}}));
    // The rounded rectangle keeps its 5 pt radius even when it is smaller than that.
    EXPECT_EQ(Positions(*Build(403, 100000, 100000))[0], Point(63500, 0));
    // 411's tail hangs below its left part.
    const std::vector<Point> tailed = Positions(*Build(411, 1000, 500));
    // The bottom edge runs from right to left, so the path meets the tail's right end at x = 400
    // first. It drops to y = 700, which is 200 below the frame, and slants back to x = 200.
    EXPECT_EQ(tailed[5], Point(400, 500));
    EXPECT_EQ(tailed[6], Point(400, 700));
    EXPECT_EQ(tailed[7], Point(200, 500));
}

// The base is at most 0.22 of the side it stands on: 220 of 1000, from 180 to 400 in the left half
// and from 600 to 820 in the right half. The path goes clockwise, so the right end of the base
// comes first at the bottom and the left end first at the top.
TEST(Geometer, RectangleCalloutPointer)
{
    // A tip inside the frame makes no pointer.
    EXPECT_EQ(Build(408, 1000, 500, {{300, 200}})->GetSegmentList().GetPolygonCount(), 5u);
    // Below the left half, far enough: the base runs from 400 to 180.
    EXPECT_EQ(
        Positions(*Build(408, 1000, 500, {{250, 1000}})),
        (std::vector<Point>{{0, 0}, {1000, 0}, {1000, 500}, {400, 500}, {250, 1000}, {180, 500}, {0, 500}, {0, 0}}));
    // Closer, the base shrinks to the pointer's length.
    const std::vector<Point> close = Positions(*Build(408, 1000, 500, {{450, 600}}));
    // The pointer's length is taken from where the line from the centre (500, 250) to the tip
    // crosses the bottom edge. That is x = 500 - 50 * 250 / 350, about 464.3, and the distance to
    // (450, 600) is about 101. This is less than 220, so the base runs from 180 to about 281.
    const float d = Present::Util::_Distance({450, 600}, {500 - 50 * 250.0f / 350, 500});
    ExpectNear(close[3], {180 + d, 500});
    EXPECT_EQ(close[5], Point(180, 500));
    // Above the right half.
    const std::vector<Point> top = Positions(*Build(408, 1000, 500, {{900, -400}}));
    // The tip is far enough away for the full base of 220.
    EXPECT_EQ(top[1], Point(600, 0));
    EXPECT_EQ(top[2], Point(900, -400));
    EXPECT_EQ(top[3], Point(820, 0));
}

TEST(Geometer, RoundedCalloutBaseTouchesTheCornerArc)
{
    const std::vector<Point> right = Positions(*Build(409, 2000000, 1000000, {{3000000, 900000}}));
    // Lower half of the right side: the base ends where the bottom-right arc starts.
    const float b = 0.22f * 1000000;
    // The side here is 1000000 high, so the base is 220000. It begins at y = 716500 and ends at
    // 936500, which is 63500, one corner radius, above the bottom.
    EXPECT_EQ(right[3], Point(2000000, 1000000 - 63500 - b));
    EXPECT_EQ(right[4], Point(3000000, 900000));
    EXPECT_EQ(right[5], Point(2000000, 1000000 - 63500));
}

// The path starts at the top and goes clockwise through the right and bottom points. The quarter
// with the pointer is split into a curve to the base, two lines over the tip and a curve on to the
// left point, which makes 8 segments.
TEST(Geometer, EllipseCalloutPointerSitsOnTheTipsHalf)
{
    // Straight below the centre counts as the left half: the bottom-to-left quarter
    // carries the pointer, 18 to 36 degrees from the bottom point.
    const auto geometry = Build(410, 1000, 500, {{500, 1000}});
    const std::vector<Point> positions = Positions(*geometry);
    ASSERT_EQ(positions.size(), 8u);
    EXPECT_EQ(positions[0], Point(500, 0));
    EXPECT_EQ(positions[2], Point(500, 500));
    EXPECT_LT(positions[3].x, 500);
    EXPECT_EQ(positions[4], Point(500, 1000));
    EXPECT_EQ(positions[6], Point(0, 250));
    // The factors are the sine and cosine of 18 degrees, which puts the point near (345.5, 487.8).
    // The other end of the base uses 36 degrees and lies near (206.1, 452.3).
    ExpectNear(positions[3], {500 - 500 * 0.309017f, 250 + 250 * 0.951057f}, 0.1f);
    ExpectNear(positions[5], {500 - 500 * 0.587785f, 250 + 250 * 0.809017f}, 0.1f);
    // Segment 3 is the curve from the bottom point to the start of the base. Its control point has
    // y = 500 because the ellipse's tangent is horizontal at the bottom.
    const Segment& curve = *(geometry->GetSegmentList().Begin() + 3);
    EXPECT_EQ(curve.GetType(), SegmentType::QuadBezierTo);
    EXPECT_FLOAT_EQ(curve.GetControlPoint1().y, 500);
    // The same catalogue has 121 vertices without a pointer.
    EXPECT_EQ(geometry->GetSegmentList().GetPolygonCount(), 157u);
}

TEST(Geometer, TwigShapes)
{
    // A vertical departure (p2.x = p3.x) curves through (p3.x, p0.y).
    const auto vertical = Build(101, 0, 0, {{100, 0}, {50, 0}, {0, 50}, {0, 100}});
    EXPECT_EQ((vertical->GetSegmentList().Begin() + 1)->GetControlPoint1(), Point(0, 0));
    const auto horizontal = Build(101, 0, 0, kTwig);
    // In kTwig p2.x and p3.x differ, so the curve leaves horizontally and the control point is
    // (p0.x, p3.y) instead.
    EXPECT_EQ((horizontal->GetSegmentList().Begin() + 1)->GetControlPoint1(), Point(0, 300000));

    // The tapered branch is 4 % of its length wide within 3 pt and 13 pt.
    struct Case {
        const char* name;
        float length;
        float width;
    } tapers[] = {{"capped", 10000000, 165100}, {"widened", 500000, 38100}, {"proportional", 2000000, 80000}};
    for (const Case& c : tapers) {
        // The four points lie on one line at equal steps, so the branch is exactly as long as the
        // case says.
        const auto taper = Build(107, 0, 0, {{0, 0}, {c.length / 3, 0}, {2 * c.length / 3, 0}, {c.length, 0}});
        const std::vector<Point> positions = Positions(*taper);
        EXPECT_FLOAT_EQ(Present::Util::_Distance(positions[1], positions[2]), c.width) << c.name;
        // The starting edge lies 9525, three quarters of a point, off the axis whatever the
        // length; only the other end's width follows it.
        EXPECT_FLOAT_EQ(positions[0].y, -9525) << c.name;
        EXPECT_EQ(positions[4], positions[0]) << c.name;
    }
}

// The two ends use knob 5 with picture 4, the two controls knob 1 with picture 1. Handles 0 and 1
// are each other's pivot and handle 2 turns about the last point, but handle 3 expects {0, 0} and
// not its neighbour. Only one handle of each pair has the guideline flag.
TEST(Geometer, RelationHandles)
{
    const auto geometry = Build(200, 0, 0, kRelation);
    const AdjustHandles& handles = geometry->GetAdjustHandleList();
    struct Expected {
        uint8_t knob, picture;
        Point position, pivot;
        bool guideline;
    } expected[] = {{5, 4, kRelation[0], kRelation[1], true},
                    {1, 1, kRelation[1], kRelation[0], false},
                    {1, 1, kRelation[2], kRelation[3], true},
                    {5, 4, kRelation[3], {0, 0}, false}};
    // Get answers null past the end, as the check after the loop shows, so the count must hold
    // before the loop reads through it.
    ASSERT_EQ(handles.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        const AdjustHandle& handle = *handles.Get(i);
        EXPECT_EQ(handle.GetKind(), kAngularAdjust) << i;
        EXPECT_EQ(handle.GetKnobType(), expected[i].knob) << i;
        EXPECT_EQ(handle.GetKnobResource(), expected[i].picture) << i;
        EXPECT_EQ(handle.GetPosition(), expected[i].position) << i;
        EXPECT_EQ(handle.GetPivot(), expected[i].pivot) << i;
        EXPECT_EQ(handle.IsGuideline(), expected[i].guideline) << i;
    }
    EXPECT_EQ(handles.Get(4), nullptr);
    // The curved relation passes through its controls.
    const std::vector<Point> curved = Positions(*Build(203, 0, 0, kRelation));
    // The path has a segment end at every given point, so the middle two are points on the line
    // and do not merely pull at it.
    EXPECT_EQ(curved, kRelation);
}

TEST(Geometer, OutlineShapes)
{
    // Every edge is longer than 30 pt: corners are rounded by 15 pt.
    const auto curved = Build(304, 0, 0, kRing);
    // 15 x 12700 is 190500, taken off both ends of the 1000000 edge.
    EXPECT_EQ(Positions(*curved)[0], Point(190500, 0));
    EXPECT_EQ(Positions(*curved)[1], Point(1000000 - 190500, 0));
    // The 100000 edge is shorter than 30 pt, 381000, so the corner takes two fifths of it, 40000.
    // Three points without a repeated first one are enough.
    const auto small = Build(304, 0, 0, {{0, 0}, {100000, 0}, {100000, 300000}});
    EXPECT_EQ(Positions(*small)[0], Point(40000, 0));

    // 305 is the elbow bracket: out to the middle of the outer edge and back.
    EXPECT_EQ(
        Positions(*Build(305, 0, 0, kBracket)),
        (std::vector<Point>{
            {0, 0}, {100000, 0}, {100000, 300000}, {200000, 300000}, {100000, 300000}, {100000, 600000}, {0, 600000}}));
    const std::vector<Point> sheared = Positions(*Build(306, 0, 0, kBracket));
    // The shoulder stands halfway out, at 100000, and a tenth of the 600000 height down, while the
    // tip stays at half height.
    ExpectNear(sheared[1], {100000, 60000});
    EXPECT_EQ(sheared[3], Point(200000, 300000));

    // Zigzags start on the ring for 301 and on its offset for 302.
    const auto zigzag = Build(301, 0, 0, kRing);
    EXPECT_EQ(Positions(*zigzag)[0], Point(0, 0));
    const auto scallops = Build(302, 0, 0, kRing);
    EXPECT_NE(Positions(*scallops)[0], Point(0, 0));
    // The frame of a non-figure is the bounds of its path.
    EXPECT_EQ(zigzag->GetGuideline().GetPosition(0), zigzag->GetSegmentList().GetMinPosition());
}

TEST(Geometer, FigureTextRectangles)
{
    // Rectangles are left, top, width and height. For 406 the insets follow the longer side:
    // swapping width and height swaps the whole result. The ellipse 407 takes the inscribed
    // rectangle at 30 degrees: 1000 * cos 30 = 866.025 wide and 500 * sin 30 = 250 high. 411
    // leaves out its tail, and 100, which is no figure, gets the whole frame.
    struct Case {
        uint32_t catalog;
        float w, h;
        Present::Type::Rect text;
    } cases[] = {
        {402, 1000, 500, {0, 0, 1000, 500}},    {404, 1000, 500, {100, 0, 800, 500}},
        {405, 1000, 500, {200, 0, 600, 500}},   {406, 1000, 500, {200, 150, 600, 200}},
        {406, 500, 1000, {150, 200, 200, 600}}, {407, 1000, 500, {66.9875f, 125, 866.025f, 250}},
        {408, 1000, 500, {0, 0, 1000, 500}},    {411, 1000, 500, {100, 0, 800, 500}},
        {100, 1000, 500, {0, 0, 1000, 500}},
    };
    // One axiom serves every case, as only its size is needed here and no points are allocated.
    Axiom axiom;
    for (const Case& c : cases) {
        axiom.SetSize(c.w, c.h);
        Present::Type::Rect frame;
        Present::Type::Rect text;
        Geometer().GetFigureTextRect(c.catalog, axiom, frame, text);
        EXPECT_EQ(frame.GetRightBottom(), Point(c.w, c.h)) << c.catalog;
        EXPECT_NEAR(text.left, c.text.left, 0.01f) << c.catalog;
        EXPECT_NEAR(text.top, c.text.top, 0.01f) << c.catalog;
        EXPECT_NEAR(text.width, c.text.width, 0.02f) << c.catalog;
        EXPECT_NEAR(text.height, c.text.height, 0.02f) << c.catalog;
    }
}
