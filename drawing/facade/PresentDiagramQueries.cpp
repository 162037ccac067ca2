/*
 * Answers questions about single diagrams: validity, connection sites, the outline point in a
 * given direction, and the size of an image file. Points are worked out in logical units and
 * returned in 1/7200 inch. Failures show as zero, an empty point or false. Connection sites are
 * walked with a cursor that PresentFirstConnectSite starts and PresentNextConnectSite advances
 * until it is 0.
 */
#include "drawing/facade/PresentDiagramQueries.h"

#include "drawing/geometry/DrawingUnits.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/Figure.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/PointBuffer.h"
#include "drawing/type/PresentUtil.h"
#include "drawing/type/PresentUtilMath.h"

using Present::Drawing::Diagram;
using Present::Type::Point;
using Present::Type::Rect;

namespace {

// Both ends belong to the range: 400 and 411 are accepted, 399 and 412 refused.
constexpr uint32_t kFirstFigureCatalog = 400;
constexpr uint32_t kLastFigureCatalog = 411;

tagPOINT To7200(const Point& point)
{
    // Converted without the _FpRound step that PresentMeasureImage applies first.
    return {Present::Util::_FpTruncate(Present::Drawing::_LogicalTo7200(point.x)),
            Present::Util::_FpTruncate(Present::Drawing::_LogicalTo7200(point.y))};
}

bool Inside(const Rect& rect, const Point& point)
{
    // All four edges count as inside.
    return point.x >= rect.GetLeft() && point.x <= rect.GetRight() && point.y >= rect.GetTop() &&
           point.y <= rect.GetBottom();
}

}  // namespace

bool PresentIsDiagramValid(const Diagram* diagram)
{
    return diagram != nullptr && diagram->IsValid();
}

bool PresentSetPictureFrameCatalog(Diagram* diagram, uint32_t catalog)
{
    // The type test is what makes the static_cast below valid, so it has to stay ahead of it.
    if (!PresentIsDiagramValid(diagram) || diagram->GetType() != Present::Drawing::kDiagramPicFrame ||
        catalog < kFirstFigureCatalog || catalog > kLastFigureCatalog)
        return false;
    static_cast<Present::Drawing::PicFrame*>(diagram)->SetFrameCatalog(Present::Drawing::Catalog(catalog));
    return true;
}

int32_t PresentGetConnectSiteCount(const Diagram* diagram)
{
    if (!PresentIsDiagramValid(diagram) || !diagram->IsFigure())
        return 0;
    return diagram->GetGeometry()->GetConnectSiteList().GetSize();
}

int64_t PresentFirstConnectSite(const Diagram* diagram)
{
    return PresentGetConnectSiteCount(diagram) > 0 ? 1 : 0;
}

tagPOINT PresentNextConnectSite(const Diagram* diagram, int64_t* cursor)
{
    if (!cursor)
        return {};
    // Only the low 32 bits of the cursor count: 0x100000001 reads as 1. With three sites the
    // cursor runs 1, 2, 3 and then 0.
    const auto n = static_cast<int32_t>(static_cast<uint32_t>(*cursor));
    const int32_t count = PresentGetConnectSiteCount(diagram);
    if (n < 1 || n > count) {
        *cursor = 0;
        return {};
    }
    *cursor = n < count ? n + 1 : 0;
    // Needs no check of its own: n can lie within 1 to count only if the count was above zero,
    // which requires a valid figure.
    return To7200(diagram->GetGeometry()->GetConnectSiteList().GetPoint(n - 1));
}

tagPOINT PresentSnapToOutline(const Diagram* diagram, int64_t x, int64_t y)
{
    const Present::Drawing::Geometry* geometry = diagram ? diagram->GetGeometry() : nullptr;
    if (!geometry)
        return {};
    const Present::Drawing::Segments& path = geometry->GetSegmentList();
    const uint32_t count = path.GetPolygonCount();
    Present::Util::PointBuffer buffer(count);
    Point* points = buffer.Get();
    if (!points || !path._GetPolygon(points))
        return {};

    Rect bounds = geometry->GetSegmentLayout();
    const Point centre(bounds.GetLeft() + bounds.width / 2, bounds.GetTop() + bounds.height / 2);
    const Point toward(Present::Drawing::_7200ToLogical(static_cast<float>(x)),
                       Present::Drawing::_7200ToLogical(static_cast<float>(y)));
    // The far end lies well beyond the shape, so the ray can leave it in any direction: for bounds
    // of 30 by 40 the distance is 140, against a diagonal of 50.
    const Point far =
        Present::Util::Coordinate::DistancePointOnBeeline(centre, toward, 2 * (bounds.width + bounds.height));

    // The first edge the ray crosses.
    Point hit;
    uint32_t index = 0;
    for (uint32_t i = 1; i < count; ++i) {
        float hx = 0, hy = 0;
        if (Present::Util::_IntersectSegments(centre.x, centre.y, far.x, far.y, points[i - 1].x, points[i - 1].y,
                                              points[i].x, points[i].y, hx, hy)) {
            hit = Point(hx, hy);
            // Edge i joins points i - 1 and i. The loop stops at the first crossing in path order,
            // which need not be the one nearest the centre.
            index = i;
            break;
        }
    }
    // One logical unit is added on each side, so a crossing right on the border is not lost to
    // float error.
    bounds = Rect(bounds.GetLeft() - 1, bounds.GetTop() - 1, bounds.width + 2, bounds.height + 2);
    if (Inside(bounds, hit))
        return To7200(hit);

    // No crossing inside: the outline points within the bounds on either side of the
    // edge, whichever lies nearer the far end.
    Point below, above;
    // Testing before decrementing lets the unsigned index reach 0 without wrapping: from index 2
    // it visits 2, 1, 0. The second loop goes from the same index upwards.
    for (uint32_t i = index + 1; i-- > 0;) {
        if (Inside(bounds, points[i])) {
            below = points[i];
            break;
        }
    }
    for (uint32_t i = index; i < count; ++i) {
        if (Inside(bounds, points[i])) {
            above = points[i];
            break;
        }
    }
    // When both are equally far from the far end, the point found upwards is taken.
    return To7200(Present::Util::_Distance(above, far) <= Present::Util::_Distance(below, far) ? above : below);
}

bool PresentMeasureImage(const wchar_t* path, tagSIZE& size, uint32_t xScale, uint32_t yScale)
{
    Present::Type::Size measured;
    if (!path || !Present::Rendering::GetImageFilter().GetImageSize(path, measured, xScale, yScale))
        return false;
    // Rounded before the cut to an integer, so 10.6 becomes 11. On failure size is left untouched.
    size.cx = Present::Util::_FpTruncate(Present::Util::_FpRound(measured.width));
    size.cy = Present::Util::_FpTruncate(Present::Util::_FpRound(measured.height));
    return true;
}
