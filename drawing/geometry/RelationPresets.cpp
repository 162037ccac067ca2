// Relationship lines (relations 200-203) from p0 to p3 over the controls p1 and p2,
// each with four angular adjust handles: the ends (knob 5) and the controls (knob 1).
// Fewer than four points build nothing.

#include "drawing/geometry/Axiom.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/PresetBuilders.h"
#include "drawing/type/Coordinate.h"

namespace Present::Drawing::Presets {

namespace {

constexpr uint32_t kBezierVertices = 128;
constexpr uint32_t kSplineVertices = 32;

// Knob types and pictures of the handles: ends are red round knobs, controls diamonds.
constexpr uint8_t kEndKnob = 5;
constexpr uint8_t kEndPicture = 4;
constexpr uint8_t kControlKnob = 1;
constexpr uint8_t kControlPicture = 1;

// The handles of a Bezier or straight relation, each control guided from its end.
void AddGuidedHandles(AdjustHandles& handles, const Point* p)
{
    handles.Add(kAngularAdjust, kEndKnob, kEndPicture, p[0], p[1], true);
    handles.Add(kAngularAdjust, kControlKnob, kControlPicture, p[1], p[0], false);
    handles.Add(kAngularAdjust, kControlKnob, kControlPicture, p[2], p[3], true);
    handles.Add(kAngularAdjust, kEndKnob, kEndPicture, p[3]);
}

void AddPlainHandles(AdjustHandles& handles, const Point* p)
{
    handles.Add(kAngularAdjust, kEndKnob, kEndPicture, p[0]);
    handles.Add(kAngularAdjust, kControlKnob, kControlPicture, p[1]);
    handles.Add(kAngularAdjust, kControlKnob, kControlPicture, p[2]);
    handles.Add(kAngularAdjust, kEndKnob, kEndPicture, p[3]);
}

// Draws the path from p0 with addPath, then adds the handles.
template <class AddPath>
void BuildRelation(const Axiom& axiom, Geometry& geometry, bool guided, const AddPath& addPath)
{
    WithPoints(axiom, 4, geometry, [&](const Point* p, Segments& path) {
        path.AddMoveTo(p[0]);
        addPath(p, path);
        if (guided)
            AddGuidedHandles(geometry.GetAdjustHandleList(), p);
        else
            AddPlainHandles(geometry.GetAdjustHandleList(), p);
    });
}

// 200.
void BuildBezier(const Axiom& axiom, Geometry& geometry)
{
    BuildRelation(axiom, geometry, true,
                  [](const Point* p, Segments& path) { path.AddCubicBezierTo(p[1], p[2], p[3], kBezierVertices); });
}

// 201.
void BuildStraight(const Axiom& axiom, Geometry& geometry)
{
    BuildRelation(axiom, geometry, true, [](const Point* p, Segments& path) { path.AddLineTo(p[3]); });
}

// 202.
void BuildAngled(const Axiom& axiom, Geometry& geometry)
{
    BuildRelation(axiom, geometry, false, [](const Point* p, Segments& path) {
        for (int i = 1; i < 4; ++i)
            path.AddLineTo(p[i]);
    });
}

// 203: a smooth spline through all four points.
void BuildCurved(const Axiom& axiom, Geometry& geometry)
{
    BuildRelation(axiom, geometry, false, [](const Point* p, Segments& path) {
        Point first[3];
        Point second[3];
        Present::Util::Coordinate::SmoothCurveControlPoints(p, 4, first, second);
        for (int i = 0; i < 3; ++i)
            path.AddCubicBezierTo(first[i], second[i], p[i + 1], kSplineVertices);
    });
}

constexpr Builder kRelationBuilders[] = {BuildBezier, BuildStraight, BuildAngled, BuildCurved};

}  // namespace

Builder RelationBuilder(uint32_t catalog)
{
    return BuilderAt(kRelationBuilders, 200, catalog);
}

}  // namespace Present::Drawing::Presets
