// The middles the callouts of relationships and summaries are placed on: the point of a
// cubic curve at its half, the middle segment of a smooth curve through four knots, and
// the edge of a polygon that faces a side.
#pragma once

#include <vector>

#include "foundation/CKwzRect.h"

// The cubic from p0 to p3 with control points p1 and p2 at parameter 0.5, in single
// precision truncated toward zero.
CKwzPoint _GetBezierMidPoint(const CKwzPoint& p0, const CKwzPoint& p1, const CKwzPoint& p2, const CKwzPoint& p3);
// The control points of the middle segment (k1 to k2) of the smooth cubic spline
// through the four knots with natural ends.
void _GetCurveControlPoints(const CKwzPoint& k0, const CKwzPoint& k1, const CKwzPoint& k2, const CKwzPoint& k3,
                            CKwzPoint* first, CKwzPoint* second);
// The middle of that spline's middle segment.
CKwzPoint _GetCurveMidPoint(const CKwzPoint& k0, const CKwzPoint& k1, const CKwzPoint& k2, const CKwzPoint& k3);
// The extreme point or segment of the points toward the summary side (0 left, 1 right,
// 2 top, 3 bottom); empty for fewer than two points.
CKwzRect _GetSummaryEdgeRect(const std::vector<CKwzPoint>& points, int side);
