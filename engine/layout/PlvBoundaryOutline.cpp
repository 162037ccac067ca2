#include "engine/layout/PlvBoundaryOutline.h"

#include <algorithm>

#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"

namespace {

CKwzRect BoundsOf(const std::vector<CKwzPoint>& points)
{
    return CKwzRect(points.data(), static_cast<int>(points.size()));
}

// Whether p serves better than the candidate as the next hull point after current: it
// turns further, or it lies on the candidate's line further along. The turn test is
// exact, and current is always a corner of the hull, so the points on one line from it
// lie on one side: taking the furthest makes the wrapping step over every point of a
// straight edge at once and never stop on one inside it.
bool IsBetterNext(const CKwzPoint& current, const CKwzPoint& candidate, const CKwzPoint& p)
{
    if (p == current)
        return false;
    if (candidate == current)
        return true;
    const int turn = _Orientation(current, candidate, p);
    if (turn != 0)
        return turn < 0;
    const __int128 cx = __int128{candidate.x} - current.x;
    const __int128 cy = __int128{candidate.y} - current.y;
    const __int128 px = __int128{p.x} - current.x;
    const __int128 py = __int128{p.y} - current.y;
    return cx * px + cy * py > 0 && px * px + py * py > cx * cx + cy * cy;
}

// Gift wrapping from the topmost point (the leftmost of those, a corner of the hull) over
// every point, clockwise on the page: each step takes the point that leaves every other
// one inside or on the edge to it. The work list is bounded by the number of points.
void Wrap(const std::vector<CKwzPoint>& in, std::vector<CKwzPoint>& hull)
{
    std::size_t first = 0;
    for (std::size_t i = 1; i < in.size(); ++i) {
        if (in[i].y < in[first].y || (in[i].y == in[first].y && in[i].x < in[first].x))
            first = i;
    }
    const CKwzPoint start = in[first];
    hull.push_back(start);
    CKwzPoint current = start;
    for (std::size_t round = 0; round < in.size(); ++round) {
        CKwzPoint candidate = current;
        for (const CKwzPoint& p : in) {
            if (IsBetterNext(current, candidate, p))
                candidate = p;
        }
        if (candidate == start || candidate == current)
            return;
        hull.push_back(candidate);
        current = candidate;
    }
}

void AppendCorners(std::vector<CKwzPoint>& out, const CKwzRect& box, const int order[4])
{
    tagPOINT corners[4];
    box._GetCorners(corners);
    for (int i = 0; i < 4; ++i)
        out.emplace_back(corners[order[i]]);
}

}  // namespace

int _Orientation(const CKwzPoint& a, const CKwzPoint& b, const CKwzPoint& c)
{
    const __int128 d = (__int128{b.x} - a.x) * (__int128{c.y} - a.y) - (__int128{c.x} - a.x) * (__int128{b.y} - a.y);
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

void _ConvexHull(const std::vector<CKwzPoint>& in, std::vector<CKwzPoint>& out)
{
    if (!in.empty())
        Wrap(in, out);
}

void _MakeBoundaryOutline(int32_t type, uint32_t side, std::vector<CKwzPoint>& hull, std::vector<CKwzPoint>& out,
                          PLVMAPPINGDATABOUNDARY& result)
{
    if (hull.size() <= 4) {
        out = hull;
    } else {
        const CKwzRect box = BoundsOf(hull);
        if (type == PLVBOUNDARY_TYPE_TRUMPET) {
            switch (side) {
                case PLVSIDE_LEFT:
                    hull.emplace_back(box.left, box.top);
                    hull.emplace_back(box.left, box.bottom);
                    break;
                case PLVSIDE_SPLIT_HORZ:
                case PLVSIDE_RIGHT:
                    hull.emplace_back(box.right, box.top);
                    hull.emplace_back(box.right, box.bottom);
                    break;
                case PLVSIDE_UP:
                    hull.emplace_back(box.left, box.top);
                    hull.emplace_back(box.right, box.top);
                    break;
                case PLVSIDE_SPLIT_VERT:
                case PLVSIDE_DOWN:
                    hull.emplace_back(box.left, box.bottom);
                    hull.emplace_back(box.right, box.bottom);
                    break;
                default: break;
            }
            out.clear();
            _ConvexHull(hull, out);
        } else if (type == PLVBOUNDARY_TYPE_RECTANGLE) {
            out.clear();
            const int clockwise[4] = {0, 1, 2, 3};
            AppendCorners(out, box, clockwise);
        } else {
            out = hull;
        }
    }
    if (side == PLVSIDE_LEFT)
        result.SetSummarySide(PLVSUMMARY_LEFT);
    else if (side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT)
        result.SetSummarySide(PLVSUMMARY_RIGHT);
    else if (side == PLVSIDE_UP)
        result.SetSummarySide(PLVSUMMARY_TOP);
    else if (side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN)
        result.SetSummarySide(PLVSUMMARY_BOTTOM);
}

void _MakeSummaryBracket(uint32_t side, const std::vector<CKwzPoint>& hull, PLVMAPPINGDATABOUNDARY& result,
                         int64_t extra)
{
    CKwzRect box = BoundsOf(hull);
    // A bracket above or below a branch grows with its width, one beside it with its height.
    int64_t depth = side >= PLVSIDE_SPLIT_VERT ? box.Width() / 4 : box.Height() / 4;
    depth = std::clamp<int64_t>(depth, 600, 2000);
    const int64_t away = extra + 1000;
    std::vector<CKwzPoint>& points = result.GetBoundaryPt();
    if (side == PLVSIDE_LEFT) {
        box.OffsetRect(-away, 0);
        points.emplace_back(box.left, box.top);
        points.emplace_back(box.left - depth, box.bottom);
        result.SetSummarySide(PLVSUMMARY_LEFT);
    } else if (side == PLVSIDE_UP) {
        box.OffsetRect(0, -away);
        points.emplace_back(box.left, box.top - depth);
        points.emplace_back(box.right, box.top);
        result.SetSummarySide(PLVSUMMARY_TOP);
    } else if (side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN) {
        box.OffsetRect(0, away);
        points.emplace_back(box.left, box.bottom);
        points.emplace_back(box.right, box.bottom + depth);
        result.SetSummarySide(PLVSUMMARY_BOTTOM);
    } else if (side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT || side == PLVSIDE_NONE) {
        box.OffsetRect(away, 0);
        points.emplace_back(box.right, box.top);
        points.emplace_back(box.right + depth, box.bottom);
        result.SetSummarySide(PLVSUMMARY_RIGHT);
    }
}
