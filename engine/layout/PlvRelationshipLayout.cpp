/*
 * Works out where a relationship line touches its two topics, how far its handles stand off by
 * default, and where its middle lies. Sites, outline points and handles are held in the frame of
 * the topic they belong to; a topic's view offset is added only where both topics must be compared
 * or joined in one frame. Four offsets travel together as begin x, begin y, end x, end y, and four
 * points as begin, begin handle, end handle, end. Outline and site queries go through the present
 * designer and the topic's figure, and have fallbacks when either is absent.
 */
#include "engine/layout/PlvRelationshipLayout.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvCurveGeometry.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/PLVMAPPINGDATARELATIONSHIP.h"

namespace {

// The long and the short part of a default offset. The names fit topics that lie apart mainly
// across the growth axis; in the other case _GetDefaultAdjustOffsets swaps the two.
constexpr int64_t kAlong = 9000;
constexpr int64_t kAcross = 1000;

IPresentObject* Figure(CPlvNeuron* topic)
{
    return topic->_GetNeuronDiagrams()._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
}

// The centre of the topic's box in its own frame, halves truncated.
CKwzPoint Centre(CPlvNeuron* topic)
{
    const CKwzRect box = topic->_GetNeuronBoundRect_Lock(0);
    return CKwzPoint(box.left + box.Width() / 2, box.top + box.Height() / 2);
}

// A connect site with its number in the designer's order, counted from 1, which leaves 0 free to
// mean no site.
struct Site {
    int32_t number;
    CKwzPoint at;
};

// The figure's sites in list order; the walk ends at the designer's count, so a cursor
// that never ends cannot run on.
std::vector<Site> Sites(IPresentDesigner* designer, IPresentObject* figure)
{
    std::vector<Site> sites;
    const int32_t count = designer->GetConnectSiteCount(figure);
    if (count <= 0)
        return sites;
    int64_t cursor = designer->FirstConnectSite(figure);
    for (int32_t n = 1; n <= count && cursor != 0; ++n) {
        const tagPOINT at = designer->NextConnectSite(figure, &cursor);
        sites.push_back(Site{n, CKwzPoint(at.x, at.y)});
    }
    return sites;
}

}  // namespace

// Picks the site nearest the middle of the figure's outermost line of sites on the given side, and
// returns its number, or 0 when there is no designer, figure or site.
int32_t _GetSideConnectSite(CPlvNeuron* topic, uint32_t side)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    IPresentObject* figure = topic != nullptr ? Figure(topic) : nullptr;
    if (designer == nullptr || figure == nullptr)
        return 0;
    const std::vector<Site> sites = Sites(designer, figure);
    if (sites.empty())
        return 0;
    // How far a site lies toward the side (larger is further); none for no side.
    auto reach = [side](const CKwzPoint& at) -> int64_t {
        // Left and up are negated so that a larger value is further out for each side. An unlisted
        // side makes all sites equal, and the first one then stays the extreme.
        switch (side) {
            case PLVSIDE_LEFT: return -at.x;
            case PLVSIDE_SPLIT_HORZ:
            case PLVSIDE_RIGHT: return at.x;
            case PLVSIDE_UP: return -at.y;
            case PLVSIDE_SPLIT_VERT:
            case PLVSIDE_DOWN: return at.y;
            default: return 0;
        }
    };
    const Site* extreme = &sites.front();
    for (const Site& site : sites) {
        if (reach(site.at) > reach(extreme->at))
            extreme = &site;
    }
    // Relies on the horizontal sides being numbered no higher than PLVSIDE_RIGHT.
    const bool horz = side <= PLVSIDE_RIGHT;
    auto along = [horz](const CKwzPoint& at) { return horz ? at.x : at.y; };
    auto across = [horz](const CKwzPoint& at) { return horz ? at.y : at.x; };
    std::vector<const Site*> candidates;
    // Only sites exactly level with the extreme count. The extreme matches itself, so the list is
    // never empty.
    for (const Site& site : sites) {
        if (along(site.at) == along(extreme->at))
            candidates.push_back(&site);
    }
    // One or two sites have no middle one between them, so the first in list order wins.
    if (candidates.size() <= 2)
        return candidates.front()->number;
    // The span runs from the first candidate to the one farthest from it, as list order need not
    // follow position. Candidates across at 0, 40 and 100 give middle 50, and the site at 40 is
    // chosen; on equal distances the earlier site stays.
    const int64_t first = across(candidates.front()->at);
    const Site* far = candidates.back();
    int64_t farthest = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const int64_t distance = std::llabs(across(candidates[i]->at) - first);
        if (distance > farthest) {
            farthest = distance;
            far = candidates[i];
        }
    }
    const int64_t middle = first + (across(far->at) - first) / 2;
    const Site* nearest = candidates.front();
    for (const Site* candidate : candidates) {
        if (std::llabs(across(candidate->at) - middle) < std::llabs(across(nearest->at) - middle))
            nearest = candidate;
    }
    return nearest->number;
}

// Default handle offsets for a line between two topics, based on the begin topic's growth side and
// the topics' offsets in the view. A side beyond PLVSIDE_DOWN leaves all four at zero.
void _GetDefaultAdjustOffsets(CPlvNeuron* begin, CPlvNeuron* end, int64_t offsets[4], int32_t view)
{
    for (int i = 0; i < 4; ++i)
        offsets[i] = 0;
    const uint32_t side = begin->_GetMappingGrowthSide();
    if (side > PLVSIDE_DOWN)
        return;
    const CKwzPoint b = begin->_GetOffset(view);
    const CKwzPoint e = end->_GetOffset(view);
    const bool horz = side <= PLVSIDE_RIGHT;
    const int64_t sign = side == PLVSIDE_LEFT || side == PLVSIDE_UP ? -1 : 1;
    // From here g is the coordinate along the growth axis and c the one across it, so one set of
    // rules serves horizontal and vertical growth; the last four assignments turn the result back
    // into x and y.
    const int64_t bg = horz ? b.x : b.y;
    const int64_t eg = horz ? e.x : e.y;
    const int64_t bc = horz ? b.y : b.x;
    const int64_t ec = horz ? e.y : e.x;
    const bool ahead = bc <= ec;
    int64_t beginAlong = 0;
    int64_t endAlong = 0;
    int64_t beginAcross = 0;
    int64_t endAcross = 0;
    // Topics apart mainly across the axis get long handles outward, leaning slightly away from
    // each other. Growing right from (0,0) to (0,5000) gives (9000,-1000) and (9000,1000).
    if (std::llabs(bg - eg) <= std::llabs(bc - ec)) {
        beginAlong = endAlong = sign * kAlong;
        beginAcross = ahead ? -kAcross : kAcross;
        endAcross = -beginAcross;
    } else {
        // Topics apart mainly along the axis get both handles on the same side across it. Growing
        // right from (0,0) to (8000,2000) gives (1000,9000) twice.
        beginAlong = endAlong = sign * kAcross;
        beginAcross = endAcross = ahead ? kAlong : -kAlong;
    }
    offsets[0] = horz ? beginAlong : beginAcross;
    offsets[1] = horz ? beginAcross : beginAlong;
    offsets[2] = horz ? endAlong : endAcross;
    offsets[3] = horz ? endAcross : endAlong;
}

// Offsets of length 9000 on the line between the two centres, each pointing at the other topic.
// The view offsets are added first so that both centres share one frame.
void _GetStraightAdjustOffsets(CPlvNeuron* begin, CPlvNeuron* end, int64_t offsets[4], int32_t view)
{
    CKwzPoint a = Centre(begin);
    a.Offset(begin->_GetOffset(view));
    CKwzPoint z = Centre(end);
    z.Offset(end->_GetOffset(view));
    if (a.x != z.x && a.y != z.y) {
        // Splits the length by the slope, with the signs restored afterwards because the roots
        // lose them. Centres (0,0) and (3000,4000) give u near 5400 and v near 7200, and the end
        // topic gets the negatives.
        const float m = static_cast<float>(z.y - a.y) / static_cast<float>(z.x - a.x);
        const float length = static_cast<float>(kAlong);
        const float u = std::sqrt(length * length / (m * m + 1.0f));
        const float v = std::sqrt(length * length * m * m / (m * m + 1.0f));
        const float sx = a.x <= z.x ? 1.0f : -1.0f;
        const float sy = a.y <= z.y ? 1.0f : -1.0f;
        offsets[0] = static_cast<int64_t>(u * sx);
        offsets[1] = static_cast<int64_t>(v * sy);
        offsets[2] = static_cast<int64_t>(-u * sx);
        offsets[3] = static_cast<int64_t>(-v * sy);
        return;
    }
    // Level centres need no slope, and equal x would divide by zero above. Coinciding centres
    // count as vertical and forward, giving (0,9000) and (0,-9000).
    const bool vertical = a.x == z.x;
    const bool forward = vertical ? a.y <= z.y : a.x <= z.x;
    const int64_t along = forward ? kAlong : -kAlong;
    offsets[0] = vertical ? 0 : along;
    offsets[1] = vertical ? along : 0;
    offsets[2] = -offsets[0];
    offsets[3] = -offsets[1];
}

// The point at index i belongs to site number i + 1; the list is empty without a designer or
// figure.
std::vector<CKwzPoint> _GetConnectSitePoints(CPlvNeuron* topic)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    IPresentObject* figure = topic != nullptr ? Figure(topic) : nullptr;
    std::vector<CKwzPoint> points;
    if (designer != nullptr && figure != nullptr)
        for (const Site& site : Sites(designer, figure))
            points.push_back(site.at);
    return points;
}

// Looks a site up by its number from 1. An unknown number, including the 0 of _GetSideConnectSite,
// sets the point to (0,0) and answers false; without a designer or figure the point is left as it
// was.
bool _GetConnectSitePoint(CPlvNeuron* topic, int32_t n, CKwzPoint* out)
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    IPresentObject* figure = topic != nullptr ? Figure(topic) : nullptr;
    if (designer == nullptr || figure == nullptr)
        return false;
    *out = CKwzPoint(0, 0);
    for (const Site& site : Sites(designer, figure)) {
        if (site.number == n) {
            *out = site.at;
            return true;
        }
    }
    return false;
}

// Each end aims from the topic's centre by its offset and is snapped to the outline. The first two
// points are in the begin topic's frame, the last two in the end topic's.
void _GetRelationshipEndPoints(CPlvNeuron* begin, CPlvNeuron* end, const int64_t offsets[4], CKwzPoint out[4])
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    auto endPoint = [designer](CPlvNeuron* topic, int64_t dx, int64_t dy) {
        CKwzPoint aim = Centre(topic);
        aim.Offset(dx, dy);
        IPresentObject* figure = Figure(topic);
        if (designer == nullptr || figure == nullptr)
            return aim;
        const tagPOINT edge = designer->SnapToOutline(figure, aim.x, aim.y);
        return CKwzPoint(edge.x, edge.y);
    };
    out[0] = endPoint(begin, offsets[0], offsets[1]);
    out[3] = endPoint(end, offsets[2], offsets[3]);
    // The handle applies the same offset again, this time from the snapped point. With offset
    // (9000,-1000) and an outline point (1000,250), it stands at (10000,-750).
    out[1] = CKwzPoint(out[0].x + offsets[0], out[0].y + offsets[1]);
    out[2] = CKwzPoint(out[3].x + offsets[2], out[3].y + offsets[3]);
}

bool _GetRelationshipMidPoint(CPlvSomaRelationship* relationship, int32_t view, CKwzPoint* out)
{
    CPlvNeuron* end = relationship != nullptr ? relationship->_GetEndNeuron() : nullptr;
    CPlvNeuron* begin = relationship != nullptr ? relationship->_GetParentNeuron() : nullptr;
    // The cast gives null when the view has no result or one of another kind, and the method then
    // fails without touching the output.
    const auto* result =
        end != nullptr ? dynamic_cast<const PLVMAPPINGDATARELATIONSHIP*>(relationship->_GetMappingData(view)) : nullptr;
    if (result == nullptr || begin == nullptr || out == nullptr)
        return false;
    const CKwzPoint* q = result->GetRelationshipPt();
    const CKwzPoint bo = begin->_GetOffset(view);
    const CKwzPoint eo = end->_GetOffset(view);
    // The first two stored points move with the begin topic and the last two with the end topic,
    // so each pair needs its own offset before they can be combined.
    const CKwzPoint p0(q[0].x + bo.x, q[0].y + bo.y);
    const CKwzPoint p1(q[1].x + bo.x, q[1].y + bo.y);
    const CKwzPoint p2(q[2].x + eo.x, q[2].y + eo.y);
    const CKwzPoint p3(q[3].x + eo.x, q[3].y + eo.y);
    const auto middle = [](const CKwzPoint& a, const CKwzPoint& b) {
        return CKwzPoint(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2);
    };
    // The catalog decides what the inner points mean. A straight line ignores them, an angled one
    // has its middle leg between them, a curved one passes through them as knots, and the rest use
    // them as Bezier controls.
    switch (relationship->_GetCatalog()) {
        case PLVRELATIONSHIP_STRAIGHT: *out = middle(p0, p3); break;
        case PLVRELATIONSHIP_ANGLED: *out = middle(p1, p2); break;
        case PLVRELATIONSHIP_CURVED: *out = _GetCurveMidPoint(p0, p1, p2, p3); break;
        default: *out = _GetBezierMidPoint(p0, p1, p2, p3); break;
    }
    return true;
}
