/*
 * Appends shared outlines and connection sites to lists the caller owns. A rounded rectangle takes
 * two steps: PlainSides fills one run per side, which a builder may replace to work in a tail, and
 * AddRoundRectPath then joins the runs with corner arcs. The outlines run clockwise with y growing
 * downwards and end where they began.
 */
#include "drawing/geometry/FigurePaths.h"

#include "drawing/geometry/ConnectSites.h"
#include "drawing/geometry/Segments.h"

namespace Present::Drawing::Presets {

// With w 100, h 60 and r 10 the runs end at (90, 0), (100, 50), (10, 60) and (0, 10).
RoundRectSides PlainSides(float w, float h, float r)
{
    RoundRectSides sides;
    sides.runs[kSideTop].Add({w - r, 0});
    sides.runs[kSideRight].Add({w, h - r});
    sides.runs[kSideBottom].Add({r, h});
    sides.runs[kSideLeft].Add({0, r});
    return sides;
}

void AddQuarterArc(Segments& path, const Point& centre, const Point& end)
{
    path.AddArcTo(centre, end, 0, 90, kFigureCurveVertices);
}

void AddRoundRectPath(Segments& path, float w, float h, float r, const RoundRectSides& sides)
{
    // Each side's run is followed by the arc of the corner it leads to.
    const Point arcs[4][2] = {
        {{w - r, r}, {w, r}}, {{w - r, h - r}, {w - r, h}}, {{r, h - r}, {0, h - r}}, {{r, r}, {r, 0}}};
    // The arc after the left side ends at (r, 0) as well, which closes the outline.
    path.AddMoveTo({r, 0});
    for (int side = 0; side < 4; ++side) {
        const SideRun& run = sides.runs[side];
        for (int i = 0; i < run.count; ++i)
            path.AddLineTo(run.points[i]);
        AddQuarterArc(path, arcs[side][0], arcs[side][1]);
    }
}

void AddRectanglePath(Segments& path, float w, float h)
{
    path.AddMoveTo({0, 0});
    path.AddLineTo({w, 0});
    path.AddLineTo({w, h});
    path.AddLineTo({0, h});
    path.AddLineTo({0, 0});
}

void AddEllipsePath(Segments& path, float w, float h)
{
    const Point centre(w / 2, h / 2);
    path.AddMoveTo({w / 2, 0});
    AddQuarterArc(path, centre, {w, h / 2});
    AddQuarterArc(path, centre, {w / 2, h});
    AddQuarterArc(path, centre, {0, h / 2});
    AddQuarterArc(path, centre, {w / 2, 0});
}

// The order fixes each site's index: the top middle is 1 here but 0 in AddFourSites.
void AddEightSites(ConnectSites& sites, float w, float h)
{
    const Point points[] = {{0, 0}, {w / 2, 0}, {w, 0}, {w, h / 2}, {w, h}, {w / 2, h}, {0, h}, {0, h / 2}};
    for (const Point& point : points)
        sites.AddPosition(point);
}

void AddFourSites(ConnectSites& sites, float w, float h)
{
    const Point points[] = {{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}};
    for (const Point& point : points)
        sites.AddPosition(point);
}

}  // namespace Present::Drawing::Presets
