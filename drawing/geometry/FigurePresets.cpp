// Topic shapes (figures 400-411), built in their own frame (0, 0)-(width, height).
#include <algorithm>

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/FigurePaths.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/PresetBuilders.h"

namespace Present::Drawing::Presets {

namespace {

// 400 underline, 401 picture frame and 402 rectangle.
void BuildRectangle(const Axiom& axiom, Geometry& geometry)
{
    AddRectanglePath(geometry.GetSegmentList(), axiom.GetWidth(), axiom.GetHeight());
    AddEightSites(geometry.GetConnectSiteList(), axiom.GetWidth(), axiom.GetHeight());
}

// 403: the corner radius is fixed, whatever the size.
void BuildRoundRect(const Axiom& axiom, Geometry& geometry)
{
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    // The same radius goes to both calls, because each run must stop where its arc begins: at a
    // width of 914400 the top line ends at x 850900.
    AddRoundRectPath(geometry.GetSegmentList(), w, h, kCornerRadius, PlainSides(w, h, kCornerRadius));
    AddFourSites(geometry.GetConnectSiteList(), w, h);
}

// Adds the closed polygon through the points and a site at every listed point.
void AddPolygon(Geometry& geometry, std::initializer_list<Point> outline, std::initializer_list<Point> sites)
{
    Segments& path = geometry.GetSegmentList();
    // The outline list must hold at least one point, since its first element is read here without
    // a check.
    path.AddMoveTo(*outline.begin());
    for (auto point = outline.begin() + 1; point != outline.end(); ++point)
        path.AddLineTo(*point);
    // The lists passed in leave out the closing point; this line returns to the first one.
    path.AddLineTo(*outline.begin());
    // Sites have a list of their own because they may outnumber the corners: the octagon has 8
    // corners and 12 sites. List order becomes the site index.
    for (const Point& site : sites)
        geometry.GetConnectSiteList().AddPosition(site);
}

// 404: corners cut by a fifth of the shorter side.
void BuildOctagon(const Axiom& axiom, Geometry& geometry)
{
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    // One value for both directions cuts the corners at 45 degrees: 100 by 50 gives min(20, 10) =
    // 10. TextInsets repeats this formula for 404, so the two must change together.
    const float c = std::min(0.2f * w, 0.2f * h);
    AddPolygon(geometry, {{c, 0}, {w - c, 0}, {w, c}, {w, h - c}, {w - c, h}, {c, h}, {0, h - c}, {0, c}},
               {{c, 0},
                {w / 2, 0},
                {w - c, 0},
                {w, c},
                {w, h / 2},
                {w, h - c},
                {w - c, h},
                {w / 2, h},
                {c, h},
                {0, h - c},
                {0, h / 2},
                {0, c}});
}

// 405: left and right points cut in by a fifth of the width.
void BuildHexagon(const Axiom& axiom, Geometry& geometry)
{
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    // Depends on the width alone: at 100 by 50, c is 20 and the upper right slant runs from (80,
    // 0) to (100, 25).
    const float c = 0.2f * w;
    AddPolygon(geometry, {{c, 0}, {w - c, 0}, {w, h / 2}, {w - c, h}, {c, h}, {0, h / 2}},
               {{c, 0}, {w / 2, 0}, {w - c, 0}, {w, h / 2}, {w - c, h}, {w / 2, h}, {c, h}, {0, h / 2}});
}

// 406.
void BuildDiamond(const Axiom& axiom, Geometry& geometry)
{
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    // The corners are the side middles, so outline and sites coincide, in the order AddFourSites
    // uses.
    AddPolygon(geometry, {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}},
               {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}});
}

// 407.
void BuildEllipse(const Axiom& axiom, Geometry& geometry)
{
    AddEllipsePath(geometry.GetSegmentList(), axiom.GetWidth(), axiom.GetHeight());
    AddFourSites(geometry.GetConnectSiteList(), axiom.GetWidth(), axiom.GetHeight());
}

// 411: a rounded rectangle with a tail below its left part.
void BuildTailedRoundRect(const Axiom& axiom, Geometry& geometry)
{
    const float w = axiom.GetWidth();
    const float h = axiom.GetHeight();
    // Unlike 403, the radius grows with the figure; TextInsets uses the same value for 411.
    const float r = std::min(0.2f * w, 0.2f * h);
    const float c = 0.4f * h;
    RoundRectSides sides = PlainSides(w, h, r);
    SideRun& bottom = sides.runs[kSideBottom];
    // PlainSides has already put a point in this run. Without the reset the four points below
    // would make five, one more than SideRun can hold.
    bottom = SideRun();
    bottom.Add({2 * c, h});
    // The tip of the tail. At 200 by 100, r is 20 and c is 40, so the run goes (80, 100), (80,
    // 140), (40, 100), (20, 100), and the tip hangs 40 below the figure's height.
    bottom.Add({2 * c, h + c});
    bottom.Add({c, h});
    bottom.Add({r, h});
    AddRoundRectPath(geometry.GetSegmentList(), w, h, r, sides);
    AddEightSites(geometry.GetConnectSiteList(), w, h);
}

// Entries stand in catalogue order from 400, so the fifth, BuildOctagon, belongs to 404; inserting
// or moving one shifts the shapes of those after it.
constexpr Builder kFigureBuilders[] = {
    BuildRectangle,        BuildRectangle,        BuildRectangle,      BuildRoundRect,
    BuildOctagon,          BuildHexagon,          BuildDiamond,        BuildEllipse,
    BuildRectangleCallout, BuildRoundRectCallout, BuildEllipseCallout, BuildTailedRoundRect,
};

}  // namespace

Builder FigureBuilder(uint32_t catalog)
{
    return BuilderAt(kFigureBuilders, 400, catalog);
}

}  // namespace Present::Drawing::Presets
