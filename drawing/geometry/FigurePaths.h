// Pieces the figure builders share: the rectangle, rounded rectangle and ellipse paths
// in the figure's own frame (0, 0)-(w, h), their connection sites, and the callout
// builders kept beside the plain figures.
#pragma once

#include <cstdint>

#include "drawing/type/Point.h"

namespace Present::Drawing {

class Axiom;
class ConnectSites;
class Geometry;
class Segments;
using Present::Type::Point;

namespace Presets {

// Vertices of a figure's curves and quarter arcs.
inline constexpr uint32_t kFigureCurveVertices = 32;
// The corner radius of rounded rectangles, 5 pt.
inline constexpr float kCornerRadius = 63500.0f;

// The straight run along one side of a rounded rectangle: line-to points, the last
// one where the next corner arc starts.
struct SideRun {
    void Add(const Point& point) { points[count++] = point; }
    Point points[4];
    int count = 0;
};

// Sides in path order: top, right, bottom, left.
enum RectSide { kSideTop = 0, kSideRight = 1, kSideBottom = 2, kSideLeft = 3 };

struct RoundRectSides {
    SideRun runs[4];
};

// Each side a single line between its corner arcs.
RoundRectSides PlainSides(float w, float h, float r);
// Clockwise from (r, 0): the side runs with a quarter arc of radius r after each.
void AddRoundRectPath(Segments& path, float w, float h, float r, const RoundRectSides& sides);
// Clockwise from the top-left corner back to it.
void AddRectanglePath(Segments& path, float w, float h);
// Quarter arcs about the centre, clockwise from the top point back to it.
void AddEllipsePath(Segments& path, float w, float h);
// A quarter arc to end about centre.
void AddQuarterArc(Segments& path, const Point& centre, const Point& end);

// Corners and side middles clockwise from the top-left corner.
void AddEightSites(ConnectSites& sites, float w, float h);
// Side middles clockwise from the top.
void AddFourSites(ConnectSites& sites, float w, float h);

// Callouts pointing at the axiom's first point (408 rectangle, 409 rounded rectangle,
// 410 ellipse); without a pointer they are the plain shapes.
void BuildRectangleCallout(const Axiom& axiom, Geometry& geometry);
void BuildRoundRectCallout(const Axiom& axiom, Geometry& geometry);
void BuildEllipseCallout(const Axiom& axiom, Geometry& geometry);

}  // namespace Presets
}  // namespace Present::Drawing
