// The shapes a boundary takes from the points it encloses: their convex hull, the
// outline of each boundary type, and the bracket of a summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/CKwzRect.h"

struct PLVMAPPINGDATABOUNDARY;

// Boundary types.
inline constexpr int32_t PLVBOUNDARY_TYPE_TRUMPET = 1;
inline constexpr int32_t PLVBOUNDARY_TYPE_POLYGON = 2;
inline constexpr int32_t PLVBOUNDARY_TYPE_RECTANGLE = 3;
inline constexpr int32_t PLVBOUNDARY_TYPE_SUMMARY = 4;
// The most points one boundary's outline may hold; a boundary that would need more is
// left without an outline.
inline constexpr std::size_t PLVBOUNDARY_MAX_POINTS = 16384;

// The exact turn from a to b to c: 1 one way, -1 the other, 0 straight.
int _Orientation(const CKwzPoint& a, const CKwzPoint& b, const CKwzPoint& c);
// Appends the corners of the convex hull of the points (no point of a straight edge
// between two corners), from the topmost point, the leftmost of those, clockwise on the
// page (y growing downward): rightward along the top first.
void _ConvexHull(const std::vector<CKwzPoint>& in, std::vector<CKwzPoint>& out);
// The outline of a boundary of the type around the hull for the growth side, and the
// summary side the result takes from the growth side.
void _MakeBoundaryOutline(int32_t type, uint32_t side, std::vector<CKwzPoint>& hull, std::vector<CKwzPoint>& out,
                          PLVMAPPINGDATABOUNDARY& result);
// The two points of a summary bracket beside the hull, away from the branch by extra.
void _MakeSummaryBracket(uint32_t side, const std::vector<CKwzPoint>& hull, PLVMAPPINGDATABOUNDARY& result,
                         int64_t extra);
