// Relationship lines (relations 200-203) from p0 to p3 over the controls p1 and p2,
// each with four angular adjust handles: the ends (knob 5) and the controls (knob 1).
// Fewer than four points build nothing.
#include <iterator>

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

// 200.
void BuildBezier(const Axiom& axiom, Geometry& geometry)
{
    if (axiom.GetCount() < 4)
        return;
    const Point* p = axiom.GetPoints();
    Segments& path = geometry.GetSegmentList();
    path.AddMoveTo(p[0]);
    path.AddCubicBezierTo(p[1], p[2], p[3], kBezierVertices);
    AddGuidedHandles(geometry.GetAdjustHandleList(), p);
}

// 201.
void BuildStraight(const Axiom& axiom, Geometry& geometry)
{
    if (axiom.GetCount() < 4)
        return;
    const Point* p = axiom.GetPoints();
    Segments& path = geometry.GetSegmentList();
    path.AddMoveTo(p[0]);
    path.AddLineTo(p[3]);
    AddGuidedHandles(geometry.GetAdjustHandleList(), p);
}

// 202.
void BuildAngled(const Axiom& axiom, Geometry& geometry)
{
    if (axiom.GetCount() < 4)
        return;
    const Point* p = axiom.GetPoints();
    Segments& path = geometry.GetSegmentList();
    path.AddMoveTo(p[0]);
    for (int i = 1; i < 4; ++i)
        path.AddLineTo(p[i]);
    AddPlainHandles(geometry.GetAdjustHandleList(), p);
}

// 203: a smooth spline through all four points.
void BuildCurved(const Axiom& axiom, Geometry& geometry)
{
    if (axiom.GetCount() < 4)
        return;
    const Point* p = axiom.GetPoints();
    Point first[3];
    Point second[3];
    Present::Util::Coordinate::SmoothCurveControlPoints(p, 4, first, second);
    Segments& path = geometry.GetSegmentList();
    path.AddMoveTo(p[0]);
    for (int i = 0; i < 3; ++i)
        path.AddCubicBezierTo(first[i], second[i], p[i + 1], kSplineVertices);
    AddPlainHandles(geometry.GetAdjustHandleList(), p);
}

constexpr Builder kRelationBuilders[] = {BuildBezier, BuildStraight, BuildAngled, BuildCurved};

}  // namespace

Builder RelationBuilder(uint32_t catalog)
{
    if (catalog < 200 || catalog - 200 >= std::size(kRelationBuilders))
        return nullptr;
    return kRelationBuilders[catalog - 200];
}

}  // namespace Present::Drawing::Presets
