#include "engine/layout/PlvBoundaryOutline.h"

#include <algorithm>
#include <iterator>

#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"

namespace {

CKwzRect BoundsOf(const std::vector<CKwzPoint>& points)
{
    return CKwzRect(points.data(), static_cast<int>(points.size()));
}

// The points on one side of the points' bounding box (the bottom, top, left or right
// line), which a row or a column of boxes fills. Every point lies on one side of that
// line, and a turn test with two of its three points on the line multiplies by an exact
// zero, so its sign is exact despite single precision. From a point on the line a
// wrapping step therefore ends at the first point in input order that lies further
// along the line, once the candidate has left the line behind the current point (which
// only the first candidate can be on): a lookup instead of a pass over every point.
class SideRun {
public:
    // side: 0 bottom (largest y), 1 top (smallest y), 2 left (smallest x), 3 right (largest x).
    SideRun(const std::vector<CKwzPoint>& in, int side, int64_t line) : m_side(side), m_line(line)
    {
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (!OnLine(in[i])) {
                m_firstOff = std::min(m_firstOff, i);
                continue;
            }
            m_run.push_back({Along(in[i]), i});
        }
        // Sorted so that the points further along the line from any point come first.
        std::sort(m_run.begin(), m_run.end(),
                  [this](const Entry& a, const Entry& b) { return Ahead(a.along, b.along); });
        std::size_t least = kNone;
        std::size_t leastAfterOff = kNone;
        for (Entry& entry : m_run) {
            least = std::min(least, entry.index);
            if (entry.index > m_firstOff)
                leastAfterOff = std::min(leastAfterOff, entry.index);
            entry.least = least;
            entry.leastAfterOff = leastAfterOff;
        }
    }

    // The index of the point the wrapping step from `current` (on this line) with the first
    // candidate `start` ends at, or kNone when the step needs the full pass.
    std::size_t Step(const CKwzPoint& current, const CKwzPoint& start) const
    {
        if (!OnLine(current) || start == current)
            return kNone;
        const int64_t at = Along(current);
        // A first candidate behind the current point on the line stays until the first
        // point off the line replaces it; points further along count only after that.
        const bool behind = OnLine(start) && Ahead(at, Along(start));
        if (behind && m_firstOff == kNone)
            return kNone;
        const auto end = std::partition_point(m_run.begin(), m_run.end(),
                                              [&](const Entry& entry) { return Ahead(entry.along, at); });
        if (end == m_run.begin())
            return kNone;
        return behind ? std::prev(end)->leastAfterOff : std::prev(end)->least;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    struct Entry {
        int64_t along;
        std::size_t index;
        std::size_t least = kNone;
        std::size_t leastAfterOff = kNone;
    };

    bool OnLine(const CKwzPoint& p) const { return (m_side < 2 ? p.y : p.x) == m_line; }
    int64_t Along(const CKwzPoint& p) const { return m_side < 2 ? p.x : p.y; }
    // Whether a lies further along the line than b: the wrapping runs leftward along the
    // bottom, rightward along the top, upward on the left and downward on the right.
    bool Ahead(int64_t a, int64_t b) const { return m_side == 0 || m_side == 2 ? a < b : a > b; }

    int m_side;
    int64_t m_line;
    std::size_t m_firstOff = kNone;
    std::vector<Entry> m_run;
};

// Gift wrapping from the first topmost point over every point. The single-precision turn
// test rounds on nearly straight runs at map distances, so which point a step picks can
// depend on any point before it, inside the hull or not: leaving points out changes the
// outline. Steps along a side of the bounding box take the exact lookup above, so a long
// row or column costs no pass per point. The work list is bounded by the number of
// points, so an inconsistent turn test cannot wrap for ever.
void Wrap(const std::vector<CKwzPoint>& in, std::vector<CKwzPoint>& hull)
{
    std::size_t first = 0;
    for (std::size_t i = 1; i < in.size(); ++i) {
        if (in[i].y < in[first].y)
            first = i;
    }
    // Over a few points a pass costs less than sorting the sides.
    std::vector<SideRun> sides;
    if (in.size() > 64) {
        const CKwzRect bounds = BoundsOf(in);
        sides = {SideRun(in, 0, bounds.bottom), SideRun(in, 1, bounds.top), SideRun(in, 2, bounds.left),
                 SideRun(in, 3, bounds.right)};
    }
    const CKwzPoint start = in[first];
    hull.push_back(start);
    CKwzPoint current = start;
    for (std::size_t round = 0; round <= in.size(); ++round) {
        CKwzPoint candidate = in[0] != current || in.size() < 2 ? in[0] : in[1];
        std::size_t step = SideRun::kNone;
        for (const SideRun& side : sides) {
            if (step == SideRun::kNone)
                step = side.Step(current, candidate);
        }
        if (step != SideRun::kNone) {
            candidate = in[step];
        } else {
            for (const CKwzPoint& p : in) {
                if (_Orientation(current, candidate, p) == -1)
                    candidate = p;
            }
        }
        if (candidate == start)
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
    const float bx = static_cast<float>(b.x - a.x);
    const float by = static_cast<float>(b.y - a.y);
    const float cx = static_cast<float>(c.x - a.x);
    const float cy = static_cast<float>(c.y - a.y);
    const float first = bx * cy;
    const float second = cx * by;
    const float d = first - second;
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

void _ConvexHull(const std::vector<CKwzPoint>& in, std::vector<CKwzPoint>& out)
{
    if (in.empty())
        return;
    std::vector<CKwzPoint> hull;
    Wrap(in, hull);
    CKwzPoint previous = hull.back();
    for (std::size_t i = 0; i + 1 < hull.size(); ++i) {
        if (_Orientation(previous, hull[i], hull[i + 1]) != 0) {
            out.push_back(hull[i]);
            previous = hull[i];
        }
    }
    if (_Orientation(previous, hull.back(), hull.front()) != 0)
        out.push_back(hull.back());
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
