// Hit tests of geometries: radii and their zoom, which parts each sketch state offers,
// the order of the tests, and the rubber band.
#include <gtest/gtest.h>

#include <memory>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/Geometer.h"
#include "drawing/geometry/Geometry.h"

using namespace Present::Drawing;

namespace {

constexpr float kW = 2000000;
constexpr float kH = 1000000;

std::unique_ptr<Geometry> Build(uint32_t catalog, std::initializer_list<Point> points = {})
{
    Axiom axiom;
    axiom.SetSize(kW, kH);
    EXPECT_TRUE(axiom._Allocate(static_cast<uint32_t>(points.size())));
    std::copy(points.begin(), points.end(), axiom.GetPoints());
    return Geometer().CreateGeometry(catalog, axiom);
}

// The tolerance of 28575, or 2.25 points, is divided by the zoom, so it covers the same distance
// on the screen at any zoom. The framed flag separates figures from plain diagrams, which have
// neither knobs nor an inside to hit.
Testee Probe(uint8_t state, bool framed, float zoom = 1)
{
    Testee testee;
    testee.m_sketchState = state;
    testee.m_framed = framed;
    testee.m_zoomRatio = zoom;
    testee.m_tolerance = 28575 / zoom;
    return testee;
}

// A 2,000,000 x 1,000,000 rectangle with an adjust handle in its left half and a
// connection site in its right half, away from the frame.
struct FigureHit : ::testing::Test {
    // The test framework builds a new fixture for each test, so hiding a knob or setting a
    // collapse in one test does not reach the next.
    std::unique_ptr<Geometry> figure = Build(402);
    const Point handle{500000, 500000};
    const Point site{1500000, 500000};
    void SetUp() override
    {
        figure->GetAdjustHandleList().Add(kPolarAdjust, 1, 0, handle);
        // The site comes on top of the eight that the rectangle already has on its outline.
        figure->GetConnectSiteList().AddPosition(site);
    }
    // The filled-in testee is dropped here; tests that need the hit index call _HitTest
    // themselves.
    uint8_t Hit(const Point& point, uint8_t state, float zoom = 1)
    {
        Testee testee = Probe(state, true, zoom);
        return figure->_HitTest(point, testee);
    }
};

}  // namespace

// Selection offers the handles and hovering the sites, while either one turns the frame's corners
// into knobs. Focus alone offers none of these. A part that is not offered lets the point fall
// through to the outline or the inside.
TEST_F(FigureHit, EachStateOffersItsOwnParts)
{
    struct Case {
        const char* name;
        uint8_t state;
        Point point;
        uint8_t part;
    } cases[] = {
        {"selected handle", kSketchSelected, handle, kHitHandle},
        {"hovered handle is the inside", kSketchHovered, handle, kHitInside},
        {"hovered site", kSketchHovered, site, kHitSite},
        {"selected site is the inside", kSketchSelected, site, kHitInside},
        {"unmarked corner is the outline", 0, {0, 0}, kHitOutline},
        {"focused only is unmarked", kSketchFocused, {kW, kH}, kHitOutline},
        {"marked corner is a knob", kSketchHovered, {kW, kH}, kHitKnob},
        {"unmarked handle is the inside", 0, handle, kHitInside},
        {"outside the box", kSketchSelected | kSketchHovered, {-200000, 0}, kHitNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hit(c.point, c.state), c.part) << c.name;
}

// The radius is 66675 at zoom 1 and half of that at zoom 2, so 33000 hits and 34000 does not. A
// point exactly 66675 from a handle misses, but one exactly 66675 from the frame's edge still
// counts.
TEST_F(FigureHit, HandlesAreStrictAndEdgesInclusive)
{
    // At zoom 2 the radius is 33337.5.
    EXPECT_EQ(Hit({handle.x + 33000, handle.y}, kSketchSelected, 2), kHitHandle);
    EXPECT_EQ(Hit({handle.x + 34000, handle.y}, kSketchSelected, 2), kHitInside);
    EXPECT_EQ(Hit({handle.x + 66675, handle.y}, kSketchSelected), kHitInside);

    Testee testee = Probe(kSketchSelected, true);
    // No outline tolerance, so only the frame's own reach can answer.
    testee.m_tolerance = 0;
    EXPECT_EQ(figure->_HitTest({kW / 4, 66675}, testee), kHitKnob);
    // The point is far from every corner and middle: the edge itself is hit and reports its middle
    // knob, 4 for the top.
    EXPECT_EQ(testee.m_hitIndex, 4u);
    EXPECT_EQ(testee.m_hitKind, kHitKnob);
    EXPECT_EQ(figure->_HitTest({kW / 4, 66676}, testee), kHitInside);
}

TEST_F(FigureHit, AHiddenKnobsEdgeAnswersItsMiddleKnob)
{
    Testee testee = Probe(kSketchHovered, true);
    EXPECT_EQ(figure->_HitTest({kW - 10, 10}, testee), kHitKnob);
    EXPECT_EQ(testee.m_hitIndex, 1u);
    figure->GetGuideline().SetShowKnob(1, false);
    EXPECT_EQ(figure->_HitTest({kW - 10, 10}, testee), kHitKnob);
    // The point is near the top and the right edge alike. With the corner hidden the top edge wins
    // and gives 4; the right edge alone would give 6.
    EXPECT_EQ(testee.m_hitIndex, 4u);
    EXPECT_EQ(figure->_HitTest({kW - 10, kH / 4}, testee), kHitKnob);
    EXPECT_EQ(testee.m_hitIndex, 6u);
    EXPECT_EQ(figure->_HitTest({kW / 4, kH - 10}, testee), kHitKnob);
    EXPECT_EQ(testee.m_hitIndex, 7u);
}

// Both parts lie outside the figure's box and are still hit, so they must be tested before points
// outside the box are turned away.
TEST_F(FigureHit, CollapseAndMoveZoneComeFirst)
{
    Collapse& collapse = figure->GetCollapse();
    collapse.SetState(kCollapseCollapsed);
    collapse.SetEndPosition({kW + 150000, kH / 2});
    // The collapse radius does not shrink with the zoom.
    EXPECT_EQ(Hit({kW + 150000 - 133000, kH / 2}, 0, 4), kHitCollapse);
    // The radius lies between 133000 and 134000 even at zoom 4. The state also has to be set,
    // since without one the same centre answers nothing.
    EXPECT_NE(Hit({kW + 150000 - 134000, kH / 2}, 0, 4), kHitCollapse);
    collapse.SetState(kCollapseNone);
    EXPECT_EQ(Hit({kW + 150000, kH / 2}, 0), kHitNone);

    Guideline& frame = figure->GetGuideline();
    frame.SetMoveZone({kW / 2, 0});
    // A move zone needs a frame type as well as a point; with only the point set, nothing is hit.
    EXPECT_EQ(Hit({kW / 2, -100000}, kSketchSelected), kHitNone);
    frame.SetType(1);
    EXPECT_EQ(Hit({kW / 2, -100000}, kSketchSelected), kHitMoveZone);
    // The zone is a square: this point is near its corner, farther from the middle than half a
    // side, and still hits.
    EXPECT_EQ(Hit({kW / 2 - 123000, -240000}, kSketchSelected), kHitMoveZone);
}

// The move zone stands beside its point, towards the parent: against the direction the
// frame's type names, never over the frame's inside (the title, the signs beside it).
TEST_F(FigureHit, TheMoveZoneStandsBesideItsPointTowardsTheParent)
{
    constexpr float kSide = 2 * 123825;
    struct Case {
        const char* name;
        uint8_t type;
        Point point;
        // Lies 1000 short of the zone's far edge: 246650 out of 247650. At zoom 2 the side is
        // 123825, so the same point is well outside.
        Point beside;
    } cases[] = {
        {"growing down: above the top", 1, {kW / 2, 0}, {kW / 2, -kSide + 1000}},
        {"growing up: below the bottom", 2, {kW / 2, kH}, {kW / 2, kH + kSide - 1000}},
        {"growing right: left of the left edge", 3, {0, kH / 2}, {-kSide + 1000, kH / 2}},
        {"growing left: right of the right edge", 4, {kW, kH / 2}, {kW + kSide - 1000, kH / 2}},
    };
    for (const Case& c : cases) {
        Guideline& frame = figure->GetGuideline();
        frame.SetType(c.type);
        frame.SetMoveZone(c.point);
        EXPECT_EQ(Hit(c.beside, 0), kHitMoveZone) << c.name;
        EXPECT_EQ(Hit(c.beside, 0, 2), kHitNone) << c.name << ": at zoom 2 the zone is half as far across";
        // Goes half as far into the frame, 123325. A zone centred on its point would reach 123825
        // to each side and cover this spot, so the inside answer proves that it does not straddle
        // the edge.
        const Point inward = c.point + (c.point - c.beside) * 0.5f;
        EXPECT_EQ(Hit(inward, 0), kHitInside) << c.name;
    }
}

TEST(GeometryHitTest, PlainDiagramsReportHandlesOutlinesAndNeverTheInside)
{
    // A straight relation whose first control lies far outside its path's box.
    const Point p0(0, 0), p1(0, 3000000), p2(500000, 0), p3(1000000, 0);
    const auto relation = Build(201, {p0, p1, p2, p3});
    Testee selected = Probe(kSketchSelected, false);
    // The handle is found although it lies outside the path's box, so handles have to come before
    // the box test. Hovering does not offer it, and the same point then answers nothing.
    EXPECT_EQ(relation->_HitTest(p1, selected), kHitHandle);
    EXPECT_EQ(selected.m_hitIndex, 1u);
    EXPECT_EQ(selected.m_hitKind, 1);
    Testee hovered = Probe(kSketchHovered, false);
    EXPECT_EQ(relation->_HitTest(p1, hovered), kHitNone);
    // The line runs along y = 0, so 20000 is within the tolerance of 28575 and 40000 is beyond it.
    EXPECT_EQ(relation->_HitTest({300000, 20000}, hovered), kHitOutline);
    EXPECT_EQ(relation->_HitTest({300000, 40000}, hovered), kHitNone);

    // A closed ring hit in its interior still answers nothing as a plain diagram.
    const auto ring = Build(300, {{0, 0}, {1000000, 0}, {1000000, 1000000}, {0, 1000000}, {0, 0}});
    Testee probe = Probe(kSketchHovered, false);
    EXPECT_EQ(ring->_HitTest({500000, 500000}, probe), kHitNone);
    EXPECT_EQ(ring->_HitTest({500000, 10000}, probe), kHitOutline);
}

TEST(GeometryHitTest, OnlyAClosedPathHasAnInside)
{
    Geometry open;
    Segments& path = open.GetSegmentList();
    path.AddMoveTo({0, 0});
    path.AddLineTo({1000000, 0});
    path.AddLineTo({1000000, 1000000});
    path.AddLineTo({0, 1000000});
    // The frame is set by hand because no Geometer built this geometry.
    open.GetGuideline().Initialize({0, 0}, {1000000, 1000000});
    Testee testee = Probe(0, true);
    testee.m_tolerance = 0;
    EXPECT_EQ(open._HitTest({500000, 500000}, testee), kHitNone);
    // The path is a reference into the geometry, so the closing line takes effect in the next hit
    // test.
    path.AddLineTo({0, 0});
    EXPECT_EQ(open._HitTest({500000, 500000}, testee), kHitInside);
    // Arcs flatten before the inside test: the corner of a rounded rectangle is outside.
    const auto rounded = Build(403);
    // The arc's centre is (63500, 63500) and this point is about 82700 from it, more than the
    // radius, so the corner is cut away here although the frame covers it.
    EXPECT_EQ(rounded->_HitTest({5000, 5000}, testee), kHitNone);
    EXPECT_EQ(rounded->_HitTest({100000, 100000}, testee), kHitInside);
}

// The band is left, top, width and height. One that only crosses the top edge gives kHitBand. One
// over the bottom right corner gives kHitInside, so that answer does not mean the whole figure
// lies in the band.
TEST(GeometryHitTest, RubberBand)
{
    const auto figure = Build(402);
    Testee testee;
    EXPECT_EQ(figure->_HitTestRect({kW + 10, 0, 100, 100}, testee), kHitNone);
    EXPECT_EQ(figure->_HitTestRect({500000, -100, 100, 200}, testee), kHitBand);
    EXPECT_EQ(figure->_HitTestRect({kW - 50, kH - 50, 100, 100}, testee), kHitInside);
}

TEST(GeometryHitTest, TransformsMoveEverythingButTheCollapse)
{
    auto figure = Build(402);
    figure->GetAdjustHandleList().Add(kAngularAdjust, 1, 0, {10, 10});
    figure->GetCollapse().SetEndPosition({5, 5});
    figure->Move(100, 200);
    EXPECT_EQ(figure->GetAdjustHandleList().Get(0)->GetPosition(), Point(110, 210));
    EXPECT_EQ(figure->GetConnectSiteList().GetPoint(0), Point(100, 200));
    EXPECT_EQ(figure->GetSegmentList().GetMinPosition(), Point(100, 200));
    EXPECT_EQ(figure->GetGuideline().GetPosition(2), Point(kW + 100, kH + 200));
    EXPECT_EQ(figure->GetCollapse().GetEndPosition(), Point(5, 5));
    // Turns about the moved top left corner. The top right corner goes from (kW + 100, 200) to
    // (100, kW + 200), clockwise with y pointing down. The frame's size is measured along its own
    // sides, so the width stays kW.
    figure->Rotate({100, 200}, 90);
    EXPECT_FLOAT_EQ(figure->GetGuideline().GetAngle(), 90);
    EXPECT_NEAR(figure->GetGuideline().GetPosition(1).y, kW + 200, 1);
    EXPECT_NEAR(figure->GetGuideline().GetSize().width, kW, 1);
}
