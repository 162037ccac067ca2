// The alignment of a dragged topic with the topics that become its siblings: its edges
// line up with a sibling's, and its distance to the siblings next to it repeats the gap
// between them, each when the correction is small.
#include <cstdlib>
#include <optional>

#include "engine/styles/grid/CPlvGridInfo.h"
#include "engine/view/IPlvGridView.h"

namespace {

using PAIR = std::array<const PLVALIGNNEURON*, 2>;

// Corrections further than this are left alone: the user means to place the topic.
constexpr int64_t kMaxCorrection = 1000;
constexpr uint8_t kNoSide = 255;
constexpr uint8_t kSideAuto = 0;
constexpr uint8_t kSideLeft = 1;
constexpr uint8_t kSideRight = 2;
constexpr uint8_t kSideSplit = 3;
constexpr uint8_t kSideUp = 4;
constexpr uint8_t kSideDown = 5;

// Siblings on the split, up and down sides stand in a row, the others in a column.
bool InRow(uint8_t side)
{
    return side > kSideRight;
}

int64_t Half(int64_t value)
{
    return (value + 1) / 2;
}

__int128 SquaredLength(int64_t dx, int64_t dy)
{
    return __int128{dx} * dx + __int128{dy} * dy;
}

// The one of two edges nearer to a coordinate, the first on a tie.
int64_t NearerEdge(int64_t value, int64_t first, int64_t second)
{
    return std::abs(value - first) <= std::abs(value - second) ? first : second;
}

// Ordinary topics align; the dragged topic does not align with itself (a topic the
// dragged ones go under is not among its own children).
bool Aligns(const PLVALIGNNEURON& sibling, const CPlvNeuron* topic, bool asChild)
{
    return sibling.kind == 0 && (asChild || sibling.topic != topic);
}

CKwzRect OuterInView(const PLVALIGNNEURON& topic)
{
    return topic.outer + topic.offset;
}

// The side of the topic the siblings grow from, and the side of it the point lies on.
// Where that topic splits its children (automatically left and right, or up and down),
// only siblings on the point's side count.
struct REFERENCE {
    uint8_t side = kNoSide;
    uint8_t pointSide = kNoSide;

    bool Counts(uint8_t siblingSide, bool row) const
    {
        return side != (row ? kSideSplit : kSideAuto) || siblingSide == pointSide;
    }
};

REFERENCE ReferenceOf(IPlvAlignNeuronSite* site, CPlvNeuron* topic, bool asChild, const CKwzPoint& point)
{
    CPlvNeuron* reference = asChild ? topic : site->_GetAlignParent(topic);
    PLVALIGNNEURON record;
    if (reference == nullptr || !site->_GetAlignNeuron(reference, record))
        return {};
    const CKwzPoint centre((record.bound.left + record.bound.right) / 2 + record.offset.x,
                           (record.bound.top + record.bound.bottom) / 2 + record.offset.y);
    if (record.side == kSideAuto)
        return {record.side, point.x < centre.x ? kSideLeft : kSideRight};
    if (record.side == kSideSplit)
        return {record.side, point.y < centre.y ? kSideUp : kSideDown};
    return {record.side, record.side};
}

// The sibling nearest to the point across the direction the siblings stand in, and
// whether the point lies before or after it. None when the point lies across a sibling.
struct NEAREST {
    uint32_t kind = PLVALIGN_NONE;
    size_t index = 0;
};

NEAREST FindNearest(const std::vector<PLVALIGNNEURON>& list, const CPlvNeuron* topic, bool asChild,
                    const CKwzPoint& point, const REFERENCE& reference)
{
    NEAREST nearest;
    bool first = true;
    int64_t bestX = 0;
    int64_t bestY = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const PLVALIGNNEURON& sibling = list[i];
        if (!Aligns(sibling, topic, asChild))
            continue;
        const CKwzRect rect = OuterInView(sibling);
        const int64_t dx = point.x - NearerEdge(point.x, rect.left, rect.right);
        const int64_t dy = point.y - NearerEdge(point.y, rect.top, rect.bottom);
        if (first) {
            bestX = dx;
            bestY = dy;
        }
        const bool row = InRow(sibling.side);
        if (row ? rect.left <= point.x && point.x <= rect.right : rect.top <= point.y && point.y <= rect.bottom)
            return {};
        if (!reference.Counts(sibling.side, row))
            continue;
        if (!first) {
            const bool fartherAcross = row ? std::abs(dx) >= std::abs(bestX) : std::abs(dy) > std::abs(bestY);
            const bool measureDistance = reference.side == (row ? kSideSplit : kSideAuto);
            if (fartherAcross || (measureDistance && SquaredLength(dx, dy) >= SquaredLength(bestX, bestY)))
                continue;
        }
        first = false;
        bestX = dx;
        bestY = dy;
        nearest.index = i;
        if (row)
            nearest.kind =
                std::abs(point.x - rect.left) < std::abs(point.x - rect.right) ? PLVALIGN_BEFORE : PLVALIGN_AFTER;
        else
            nearest.kind =
                std::abs(point.y - rect.bottom) < std::abs(point.y - rect.top) ? PLVALIGN_AFTER : PLVALIGN_BEFORE;
    }
    return nearest;
}

// The pair around the point: the nearest sibling with the counted sibling before it or
// the one after it. A point before the second of two, or after the first, falls
// between them.
uint32_t PairAround(const std::vector<PLVALIGNNEURON>& list, const CPlvNeuron* topic, bool asChild,
                    const REFERENCE& reference, const NEAREST& nearest, PAIR& pair)
{
    const PLVALIGNNEURON* previous = nullptr;
    for (size_t i = 0; i < nearest.index; ++i) {
        const PLVALIGNNEURON& sibling = list[i];
        if (Aligns(sibling, topic, asChild) && reference.Counts(sibling.side, InRow(sibling.side)))
            previous = &sibling;
    }
    const PLVALIGNNEURON& found = list[nearest.index];
    const PLVALIGNNEURON* next = nearest.index + 1 < list.size() ? &list[nearest.index + 1] : nullptr;
    if (next != nullptr && (next->topic == topic || !reference.Counts(next->side, InRow(found.side))))
        next = nullptr;

    uint32_t kind = nearest.kind;
    if (kind == PLVALIGN_AFTER)
        pair = next != nullptr ? PAIR{&found, next} : PAIR{previous, &found};
    else
        pair = previous != nullptr ? PAIR{previous, &found} : PAIR{&found, next};
    if ((kind == PLVALIGN_AFTER && next != nullptr) || (kind == PLVALIGN_BEFORE && previous != nullptr))
        kind = PLVALIGN_BETWEEN;
    return pair[0] != nullptr && pair[1] != nullptr ? kind : PLVALIGN_NONE;
}

// The best correction of each axis so far.
struct CORRECTION {
    std::optional<int64_t> x;
    std::optional<int64_t> y;
};

// Keeps the correction when it is within reach and smaller, as a signed number, than
// the one kept.
void Offer(std::optional<int64_t>& best, int64_t correction)
{
    if (correction >= -kMaxCorrection && correction <= kMaxCorrection && (!best || correction < *best))
        best = correction;
}

// Of a sibling's two edges against the dragged topic's near and (when known) far edge,
// the correction smallest in absolute value, the earlier one on a tie.
int64_t EdgeCorrection(int64_t edge1, int64_t edge2, int64_t nearEdge, const std::optional<int64_t>& farEdge)
{
    int64_t correction = edge1 - nearEdge;
    const auto consider = [&correction](int64_t candidate) {
        if (std::abs(candidate) < std::abs(correction))
            correction = candidate;
    };
    consider(edge2 - nearEdge);
    if (farEdge) {
        consider(edge2 - *farEdge);
        consider(edge1 - *farEdge);
    }
    return correction;
}

// Siblings in a row line up their tops and bottoms, siblings in a column their left
// and right edges; the edge they grow from comes first.
void AlignEdges(const std::vector<PLVALIGNNEURON>& list, const CPlvNeuron* topic, bool asChild, const CKwzPoint& point,
                const std::optional<CKwzPoint>& farCorner, CORRECTION& best)
{
    for (const PLVALIGNNEURON& sibling : list) {
        if (!Aligns(sibling, topic, asChild))
            continue;
        const CKwzPoint& o = sibling.offset;
        if (InRow(sibling.side)) {
            const int64_t h = sibling.bound.Height();
            const bool up = sibling.side == kSideUp;
            const std::optional<int64_t> farY = farCorner ? std::optional<int64_t>(farCorner->y) : std::nullopt;
            Offer(best.y, EdgeCorrection(up ? o.y + h : o.y, up ? o.y : o.y + h, point.y, farY));
        } else {
            const int64_t w = sibling.bound.Width();
            const bool left = sibling.side == kSideLeft;
            const std::optional<int64_t> farX = farCorner ? std::optional<int64_t>(farCorner->x) : std::nullopt;
            Offer(best.x, EdgeCorrection(left ? o.x + w : o.x, left ? o.x : o.x + w, point.x, farX));
        }
    }
}

// Places the dragged topic before, between or after the pair at the gap the siblings
// keep. Answers the kind, or none when the correction is out of reach.
uint32_t AlignGap(IPlvAlignNeuronSite* site, uint32_t kind, const PAIR& pair, const PLVALIGNNEURON& dragged,
                  bool asChild, const CKwzSize* size, const CKwzPoint& point, CORRECTION& best)
{
    const PLVALIGNNEURON& a = *pair[0];
    const PLVALIGNNEURON& b = *pair[1];
    CPlvNeuron* parent = site->_GetAlignParent(a.topic);
    PLVALIGNNEURON parentRecord;
    if (parent == nullptr || !site->_GetAlignNeuron(parent, parentRecord))
        return kind;
    const CKwzRect ra = OuterInView(a);
    const CKwzRect rb = OuterInView(b);
    const bool alongX = InRow((kind == PLVALIGN_AFTER ? b : a).side);
    const int64_t between = alongX ? std::abs(rb.left - ra.right) : std::abs(rb.top - ra.bottom);
    const int64_t position = alongX ? point.x : point.y;
    int64_t extent = alongX ? dragged.bound.Width() : dragged.bound.Height();
    if (asChild)
        extent = size == nullptr ? 0 : alongX ? size->cx : size->cy;

    int64_t correction = 0;
    if (kind == PLVALIGN_BEFORE) {
        const int64_t gap = between + Half(a.lineWidth);
        correction = (alongX ? ra.left : ra.top) - gap - extent - position;
    } else if (kind == PLVALIGN_BETWEEN) {
        const int64_t lines = Half(a.lineWidth) + Half(b.lineWidth);
        const int64_t gap = Half(between - parentRecord.spacingSiblings) + (alongX ? -lines : lines);
        const int64_t halfExtent = asChild ? extent / 2 : Half(extent);
        correction = (alongX ? ra.right : ra.bottom) + gap - halfExtent - position;
    } else {
        const int64_t gap = between - Half(b.lineWidth);
        correction = (alongX ? rb.right : rb.bottom) + gap - position;
    }
    if (correction < -kMaxCorrection || correction > kMaxCorrection)
        return PLVALIGN_NONE;
    Offer(alongX ? best.x : best.y, correction);
    return kind;
}

}  // namespace

uint32_t CPlvGridInfo::_FindAlignSiblings(IPlvGridView* view, CPlvNeuron* topic, const CKwzPoint& point, bool asChild,
                                          const std::vector<PLVALIGNNEURON>& list, PAIR& pair)
{
    pair = PAIR{nullptr, nullptr};
    IPlvAlignNeuronSite* site = view == nullptr ? nullptr : view->_GetAlignNeuronSite();
    if (site == nullptr || topic == nullptr)
        return PLVALIGN_NONE;
    const REFERENCE reference = ReferenceOf(site, topic, asChild, point);
    const NEAREST nearest = FindNearest(list, topic, asChild, point, reference);
    if (nearest.kind == PLVALIGN_NONE)
        return PLVALIGN_NONE;
    return PairAround(list, topic, asChild, reference, nearest, pair);
}

bool CPlvGridInfo::_AlignNeuron(IPlvGridView* view, CPlvNeuron* topic, CKwzPoint& point, bool asChild,
                                const CKwzSize* size, uint32_t* kind)
{
    if (kind != nullptr)
        *kind = PLVALIGN_NONE;
    IPlvAlignNeuronSite* site = view == nullptr ? nullptr : view->_GetAlignNeuronSite();
    std::vector<PLVALIGNNEURON> list;
    PLVALIGNNEURON dragged;
    if (site == nullptr || topic == nullptr || !site->_GetAlignSiblings(topic, asChild, list) ||
        !site->_GetAlignNeuron(topic, dragged))
        return false;

    std::optional<CKwzPoint> farCorner;
    if (!asChild)
        farCorner = CKwzPoint(point.x + dragged.bound.Width(), point.y + dragged.bound.Height());
    CORRECTION best;
    AlignEdges(list, topic, asChild, point, farCorner, best);

    PAIR pair;
    uint32_t placed = _FindAlignSiblings(view, topic, point, asChild, list, pair);
    if (placed != PLVALIGN_NONE)
        placed = AlignGap(site, placed, pair, dragged, asChild, size, point, best);
    if (!best.x && !best.y)
        return false;
    point.x += best.x.value_or(0);
    point.y += best.y.value_or(0);
    if (kind != nullptr)
        *kind = placed;
    return true;
}
