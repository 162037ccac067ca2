/*
 * Finds the topic a caret move lands on by walking the topics of a map page and measuring them
 * against a reference point. _SetMoveTopic has to store the box of the topic being left before a
 * directed scan, whose overlap test reads it. _ScanAt then keeps the reference point and direction
 * and starts the walk, which hands topics to _ScanTopic; that filters each candidate and has
 * _CompareWithBest rank it against the best so far, held in m_found and the m_best fields.
 */
#include "engine/select/caret/CPlvTopicMoveScan.h"

#include <algorithm>
#include <cstdlib>

#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"

namespace {

bool Contains(const tagRECT& outer, const tagRECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

// The spans are half open, so touching ones do not collide: [0, 10) and [10, 20) give false. An
// empty span still collides when its point lies in the other: [5, 5) and [0, 10) give true.
bool PlvIsCollided(int64_t a, int64_t b, int64_t c, int64_t d)
{
    return (c <= a && a < d) || (a <= c && c < b);
}

void CPlvTopicMoveScan::_SetMoveTopic(IPlvMapView* view, const CPlvTopicPos2& pos, int32_t axis)
{
    CPlvNeuron* topic = pos._GetNervePos()._GetNeuron();
    if (topic == nullptr)
        return;
    const CKwzPoint at = topic->_GetOffset(0);
    int64_t width = topic->_GetWidth();
    int64_t height = topic->_GetHeight();
    // A box without extent along the move would overlap nothing across it.
    if (axis == 0)
        width = std::max<int64_t>(width, 1);
    else
        height = std::max<int64_t>(height, 1);
    CKwzPoint page(0, 0);
    if (IPlvGridView* grid = view != nullptr ? view->_GetGridView() : nullptr)
        grid->_PagePosToViewPos(0, page);
    m_movingBox = tagRECT{at.x + page.x, at.y + page.y, at.x + page.x + width, at.y + page.y + height};
}

bool CPlvTopicMoveScan::_ScanAt(IPlvMapView* view, const CPlvNervePos* start, uint32_t page, int64_t x, int64_t y,
                                int64_t refX, int64_t refY, int32_t axis, int32_t direction)
{
    if (start == nullptr ||
        !_StartNerveScan(start->_GetNerve(), page, PLVSCAN_IGNORE_SKETCH | PLVSCANF_OBJECTS_ALL, view))
        return false;
    m_refX = refX;
    m_refY = refY;
    m_axis = axis;
    m_direction = direction;
    // While nothing is found, _ScanTopic takes the first candidate that passes its filters without
    // comparing, so an earlier result must go before the walk.
    m_found._Clear();
    return CPlvDrawScanCtx::_ScanAt(x, y) && _GetFoundNeuron() != nullptr;
}

int CPlvTopicMoveScan::_ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic)
{
    if (!_IsLocatable(topic) || PlvIsCollapsedNeuron(topic))
        return PLVSCAN_CONTINUE;
    const PLVSCANDIST d = _GetTopicDistance(position, topic, m_refX, m_refY);
    // A positive distance puts the topic before the reference point: with direction -2 a distance
    // of 30 stays in and 0 drops out, with direction 2 the reverse.
    const int64_t onAxis = m_axis == 0 ? d.along : d.across;
    // Moving back takes topics at least one unit before the reference point, moving on
    // those at or after it.
    if ((m_direction < -1 && onAxis <= 0) || (m_direction > 1 && onAxis > 0))
        return PLVSCAN_CONTINUE;
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    const CKwzPoint at = topic->_GetOffset(0);
    const tagRECT rect =
        position._PageToAbs(tagRECT{box.left + at.x, box.top + at.y, box.right + at.x, box.bottom + at.y});
    // Directions -1 to 1 pass over this test and the one above, so they take the nearest topic on
    // either side.
    if (std::abs(m_direction) > 1) {
        const bool overlap =
            m_axis == 0
                ? PlvIsCollided(static_cast<int32_t>(rect.top), static_cast<int32_t>(rect.bottom),
                                static_cast<int32_t>(m_movingBox.top), static_cast<int32_t>(m_movingBox.bottom))
                : PlvIsCollided(static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.right),
                                static_cast<int32_t>(m_movingBox.left), static_cast<int32_t>(m_movingBox.right));
        if (!overlap)
            return PLVSCAN_CONTINUE;
    }
    if (_GetFoundNeuron() != nullptr && _CompareWithBest(d.along, d.across, rect) >= 0)
        return PLVSCAN_CONTINUE;
    m_bestAlong = d.along;
    m_bestAcross = d.across;
    m_bestRect = rect;
    m_found._GetNervePos()._Set(m_curNerve, topic, 0);
    return PLVSCAN_CONTINUE;
}

// Nesting counts before distance: a topic inside the best one wins even when it is farther away,
// and one with an equal box loses because the first test already holds for it. Otherwise 30 along
// the move beats 40, whatever the distances across.
int CPlvTopicMoveScan::_CompareWithBest(int64_t along, int64_t across, const tagRECT& box) const
{
    if (Contains(box, m_bestRect))
        return 1;
    if (Contains(m_bestRect, box))
        return -1;
    const uint64_t primary = static_cast<uint64_t>(std::llabs(m_axis == 0 ? along : across));
    const uint64_t secondary = static_cast<uint64_t>(std::llabs(m_axis == 0 ? across : along));
    const uint64_t bestPrimary = static_cast<uint64_t>(std::llabs(m_axis == 0 ? m_bestAlong : m_bestAcross));
    const uint64_t bestSecondary = static_cast<uint64_t>(std::llabs(m_axis == 0 ? m_bestAcross : m_bestAlong));
    if (bestPrimary == primary) {
        if (bestSecondary == secondary)
            return 0;
        return bestSecondary < secondary ? 1 : -1;
    }
    return bestPrimary < primary ? 1 : -1;
}
