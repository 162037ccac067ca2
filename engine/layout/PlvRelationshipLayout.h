// Where a relationship's curve starts and ends: the connection site of a topic's figure
// on the side it grows to, the control-point offsets a relationship takes until the user
// moves them, and the four points of the curve. Free functions over topics: the motion
// that draws a new relationship asks them too.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CKwzRect.h"

class CPlvNeuron;
class CPlvSomaRelationship;

// The line kinds of a relationship (its catalog).
inline constexpr uint32_t PLVRELATIONSHIP_BEZIER = 0;
inline constexpr uint32_t PLVRELATIONSHIP_STRAIGHT = 1;
inline constexpr uint32_t PLVRELATIONSHIP_ANGLED = 2;
inline constexpr uint32_t PLVRELATIONSHIP_CURVED = 3;

// The number (from 1) of the figure's connection site furthest toward the growth side,
// the middle one when three or more share that edge; 0 without sites.
int32_t _GetSideConnectSite(CPlvNeuron* topic, uint32_t side);
// Begin dx, begin dy, end dx, end dy: 9000 along the begin topic's growth axis and 1000
// apart across it (or the other way round when the topics lie along that axis); all 0
// for a topic that grows to no side.
void _GetDefaultAdjustOffsets(CPlvNeuron* begin, CPlvNeuron* end, int64_t offsets[4], int32_t view);
// Offsets that put both control points on the line between the topics' centres, 9000 in
// from each end.
void _GetStraightAdjustOffsets(CPlvNeuron* begin, CPlvNeuron* end, int64_t offsets[4], int32_t view);
// The positions of the figure's connection sites in the topic's frame, site 1 first;
// none without a figure or sites.
std::vector<CKwzPoint> _GetConnectSitePoints(CPlvNeuron* topic);
// The position of site n in the topic's frame; false without a figure or such a site.
bool _GetConnectSitePoint(CPlvNeuron* topic, int32_t n, CKwzPoint* out);
// Begin point, begin control point, end control point, end point: each end where the
// line from its figure's centre toward the centre plus its offset leaves the outline,
// each control point that end plus its offset; in each topic's own frame.
void _GetRelationshipEndPoints(CPlvNeuron* begin, CPlvNeuron* end, const int64_t offsets[4], CKwzPoint out[4]);
// The middle of the relationship's laid-out line in the view's map frame, where its
// callouts (its title) sit: the middle of a straight line, of an angled line's middle
// segment, of a curve; false while the line has no layout or no end topic.
bool _GetRelationshipMidPoint(CPlvSomaRelationship* relationship, int32_t view, CKwzPoint* out);
