// The topic move scan: when the caret moves from a topic to the next one on the left,
// right, above or below, the next topic is found geometrically. The scan walks every
// shown topic of a map page from a reference point and keeps the nearest one in the
// direction of the move, preferring topics that overlap the moving topic across the
// move and topics nested inside larger ones.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "foundation/CKwzRect.h"

class CPlvNervePos;
class IPlvMapView;

class CPlvTopicMoveScan : public CPlvDrawScanCtx {
public:
    CPlvTopicMoveScan() { m_found._Clear(); }

    // The box of the topic the caret leaves, in view coordinates: its drawn position and
    // stored size (at least 1 along the move axis), moved by the view position of page
    // 0's origin. Needed for moves with a direction (|direction| > 1).
    void _SetMoveTopic(IPlvMapView* view, const CPlvTopicPos2& topic, int32_t axis);
    // Walks page of the start position's map with its origin at (x, y) from the
    // reference point; axis 0 moves horizontally, any other vertically; a direction below
    // -1 moves toward smaller coordinates, above 1 toward larger ones, -1 to 1 in both.
    // True when a topic was found.
    bool _ScanAt(IPlvMapView* view, const CPlvNervePos* start, uint32_t page, int64_t x, int64_t y, int64_t refX,
                 int64_t refY, int32_t axis, int32_t direction);

    int _ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic) override;
    // Against the found topic: 1 when the candidate's box holds the found one's, -1 when
    // it lies inside it; otherwise by the distance along the move, then across it (0 for
    // a full tie, which keeps the found topic).
    int _CompareWithBest(int64_t along, int64_t across, const tagRECT& box) const;

    const CPlvTopicPos2& _GetFoundPos() const { return m_found; }
    CPlvNeuron* _GetFoundNeuron() const { return m_found._GetNervePos()._GetNeuron(); }

private:
    using CPlvDrawScanCtx::_ScanAt;

    CPlvTopicPos2 m_found;
    int64_t m_refX = 0;
    int64_t m_refY = 0;
    int32_t m_axis = 0;
    int32_t m_direction = 0;
    int64_t m_bestAlong = 0;
    int64_t m_bestAcross = 0;
    tagRECT m_bestRect{0, 0, 0, 0};
    tagRECT m_movingBox{0, 0, 0, 0};
};

// Whether the spans [a, b) and [c, d) overlap: c <= a < d or a <= c < b.
bool PlvIsCollided(int64_t a, int64_t b, int64_t c, int64_t d);
