// Connection sites: the points of a figure where lines may attach.
#pragma once

#include <cstddef>
#include <vector>

#include "drawing/geometry/PlacedPoint.h"
#include "drawing/geometry/Transformer.h"
#include "drawing/type/Point.h"

namespace Present::Drawing {

using Present::Type::Point;
struct Testee;

class ConnectSite final : public PlacedPoint {
public:
    explicit ConnectSite(const Point& position) : PlacedPoint(position) {}
};

// The sites of a geometry in creation order.
class ConnectSites final : public Transformer {
public:
    void AddPosition(const Point& point) { m_sites.emplace_back(point); }
    int GetSize() const { return static_cast<int>(m_sites.size()); }
    // The site's position; (0, 0) for an index outside the list.
    Point GetPoint(int index) const;

    int32_t Move(float dx, float dy) override;
    int32_t Zoom(float sx, float sy) override;
    int32_t Rotate(const Point& pivot, float angle) override;

    // The first site closer than the knob radius (over the zoom) to the point; its index
    // goes into the testee with hit kind 0.
    bool _HitTest(const Point& point, Testee& testee) const;

private:
    std::vector<ConnectSite> m_sites;
};

}  // namespace Present::Drawing
