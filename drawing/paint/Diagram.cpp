/*
 * Keeps a diagram's geometry in step with its catalogue and axiom and derives from it the areas
 * used for layout, painting and hit testing. Changes to the axiom go through _RebuildGeometry,
 * which replaces the geometry and tells the store, so that canvases can index the diagram anew.
 * The area methods start from the segment bounds and widen them for line width, shadow, arrow
 * heads or handles, depending on the purpose. Without a geometry they give empty results, and hit
 * tests find nothing.
 */
#include "drawing/paint/Diagram.h"

#include <algorithm>

#include "drawing/geometry/Geometry.h"
#include "drawing/geometry/HitRadii.h"
#include "drawing/paint/DiagramStore.h"
#include "drawing/paint/DrawingEngine.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintEffector.h"
#include "drawing/type/Color.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/Shadow.h"
#include "drawing/type/Shape.h"

namespace Present::Drawing {

DiagramValues::DiagramValues() = default;
DiagramValues::~DiagramValues() = default;

Diagram::Diagram(uint16_t type) : m_type(type) {}

Diagram::~Diagram() = default;

// The base class paints nothing and answers kNotHandled; kinds of diagram that draw override this.
int Diagram::Draw(PaintBox&, const Point&)
{
    return kNotHandled;
}

int Diagram::DrawMarks(PaintBox&, const SketchEasel&)
{
    return kNotHandled;
}

int Diagram::Update(int64_t)
{
    return kNotHandled;
}

void Diagram::GetHitTolerance(Testee& testee) const
{
    const float lineWidth = m_shape ? m_shape->GetLineWidth() : 0;
    // Dividing by the zoom keeps the tolerance constant on screen. At zoom 2 with a line width of
    // 9525 it is 14287.5 + 4762.5 = 19050. The ratio must be set and not zero.
    testee.m_tolerance = kHitTolerance / testee.m_zoomRatio + lineWidth / 2;
}

bool Diagram::IsValid() const
{
    return !m_disposed && m_geometry;
}

bool Diagram::IsVisible() const
{
    return IsValid() && m_shape && m_geometry->IsVisible();
}

void Diagram::SetCatalog(const Catalog& catalog)
{
    if (catalog == m_catalog)
        return;
    m_catalog = catalog;
    // The old geometry no longer fits the catalogue, so the diagram is invalid until a rebuild;
    // setting the same catalogue keeps it.
    m_geometry.reset();
}

void Diagram::_Moved()
{
    if (m_store)
        m_store->_MoveDiagram(this);
}

void Diagram::SetShape(Shape* shape)
{
    m_shape = shape;
    _Moved();
}

bool Diagram::_RebuildGeometry()
{
    m_geometry.reset();
    // Asks the virtual GetCatalog rather than m_catalog, so a derived kind can build from another
    // catalogue than its own. If nothing is built the diagram stays without a geometry, and the
    // store is told all the same.
    m_geometry = GetDrawingEngine().GetGeometer().CreateGeometry(GetCatalog(), m_axiom);
    _Moved();
    return m_geometry != nullptr;
}

bool Diagram::SetAxiom(Axiom& axiom)
{
    // The exchange stands even when the rebuild fails; the caller then holds the old points and
    // can swap them back.
    m_axiom.Swap(axiom);
    return _RebuildGeometry();
}

bool Diagram::SetSize(const Size& size)
{
    m_axiom.SetSize(size.width, size.height);
    return _RebuildGeometry();
}

bool Diagram::SetAxiomPoint(uint32_t index, const Point& point)
{
    if (index >= m_axiom.GetCount() || !m_axiom.GetPoints())
        return false;
    m_axiom.GetPoints()[index] = point;
    return _RebuildGeometry();
}

void Diagram::SetGeometry(std::unique_ptr<Geometry> geometry)
{
    m_geometry = std::move(geometry);
    _Moved();
}

std::unique_ptr<Diagram> Diagram::Clone() const
{
    if (!IsValid())
        return nullptr;
    std::unique_ptr<Diagram> copy = _CreateDiagram(m_catalog);
    Axiom axiom;
    // SetAxiom builds the copy's own geometry from a copied axiom, so the two diagrams share no
    // points; a failure at any step drops the copy.
    if (!copy || !m_axiom.CopyTo(axiom) || !copy->SetAxiom(axiom))
        return nullptr;
    // The shape is shared, not cloned, and the text pointers below are likewise copied as
    // pointers.
    copy->m_shape = m_shape;
    copy->m_signType = m_signType;
    copy->m_firstText = m_firstText;
    copy->m_secondText.text = m_secondText.text;
    copy->m_secondText.offset = m_secondText.offset;
    copy->m_values.firstOwner = m_values.firstOwner;
    copy->m_values.value32 = m_values.value32;
    return copy;
}

Rect Diagram::GetLayout() const
{
    if (!m_geometry)
        return {};
    Rect layout = m_geometry->GetSegmentLayout();
    if (m_shape) {
        const float half = m_shape->GetLineWidth() / 2;
        layout.Inflate(half, half);
    }
    return layout;
}

namespace {

constexpr float kArrowReach = 4;
// The collapse button's radius and its line.
constexpr float kCollapseReach = 76200;

// Where an outer or inner shadow falls, in the diagram's frame.
Rect ShadowArea(const Shadow& shadow, float width, float height, float lineWidth)
{
    Rect area(0, 0, width, height);
    area.Inflate(lineWidth, lineWidth);
    const float distance = shadow.GetDistance();
    Point centre;
    Point shift;
    // An inner shadow's area grows by the distance on both sides and is moved back far enough for
    // any angle. With no line width, a width of 100, distance 10 and angle 0, it is 120 wide and
    // shifted by -20, covering -20 to 100.
    if (shadow.IsInsideType()) {
        area.Inflate(distance, distance);
        area.left = 0;
        area.top = 0;
        shift = {-distance, 0};
        Util::Coordinate::RotatePoint(shift, centre, shadow.GetAngle());
        shift.x -= distance;
        shift.y -= distance;
    } else {
        const float scale = shadow.GetScale();
        const uint8_t type = shadow.GetType();
        if (scale != 1) {
            // Types 1 to 9 form a three by three grid of fixed points, the column from the
            // remainder and the row from the quotient. Type 5 is the middle: with no line width, a
            // width of 200 at scale 1.5 grows to 300 and shifts by 200 * 0.5 * -0.5 = -50, so it
            // stays centred. Other types grow from the top left corner.
            if (type >= 1 && type <= 9) {
                static constexpr float kShift[3] = {0, -0.5f, -1};
                centre = {area.width * (scale - 1) * kShift[(type - 1) % 3],
                          area.height * (scale - 1) * kShift[(type - 1) / 3]};
            }
            area.width *= scale;
            area.height *= scale;
        }
        const float halfBlur = shadow.GetBlur() / 2;
        area.Inflate(halfBlur, halfBlur);
        // Turning a point that lies the distance to the right of centre gives the scaling shift
        // plus the offset in the shadow's direction.
        shift = {centre.x + distance, centre.y};
        Util::Coordinate::RotatePoint(shift, centre, shadow.GetAngle());
    }
    area.Offset(shift);
    return area;
}

}  // namespace

Rect Diagram::GetVisualLayout() const
{
    if (!m_geometry)
        return {};
    Rect bounds = m_geometry->GetSegmentLayout();
    if (!m_shape)
        return bounds;
    const float lineWidth = m_shape->GetLineWidth();
    bounds.Inflate(lineWidth, lineWidth);
    const Shadow* shadow = m_shape->GetShadow();
    if (!m_shape->HasShadow() || !shadow)
        return bounds;
    // The shadow is worked out from the axiom's size, not the segment bounds, and joined so that
    // the result never shrinks.
    bounds.Union(ShadowArea(*shadow, m_axiom.GetWidth(), m_axiom.GetHeight(), lineWidth));
    return bounds;
}

Rect Diagram::GetPaintBounds() const
{
    Rect bounds = GetVisualLayout();
    if (!m_geometry)
        return bounds;
    // Arrow heads reach up to seven line widths across.
    const float reach = m_shape ? kArrowReach * m_shape->GetLineWidth() : 0;
    // This comes on top of the one line width already in the visual layout, so a line of width 10
    // gets 50 on each side of its path.
    bounds.Inflate(reach, reach);
    const Collapse& collapse = m_geometry->GetCollapse();
    if (collapse.IsRunning()) {
        const Point centre = collapse.GetEndPosition();
        bounds.Union(
            Rect(centre.x - kCollapseReach, centre.y - kCollapseReach, 2 * kCollapseReach, 2 * kCollapseReach));
    }
    return bounds;
}

void Diagram::GetHitExtent(Extent& extent) const
{
    // An empty segment list ends this too, so handles and sites are not added for a diagram
    // without a path.
    if (!m_geometry || m_geometry->GetSegmentList().IsEmpty())
        return;
    const float half = m_shape ? m_shape->GetLineWidth() / 2 : 0;
    const Point& min = m_geometry->GetSegmentList().GetMinPosition();
    const Point& max = m_geometry->GetSegmentList().GetMaxPosition();
    // The two positions are sorted per axis, so the box is proper even if the list gives them in
    // swapped order.
    extent.Add({std::min(min.x, max.x) - half, std::min(min.y, max.y) - half},
               {std::max(min.x, max.x) + half, std::max(min.y, max.y) + half});
    const Guideline& guideline = m_geometry->GetGuideline();
    for (unsigned i = 0; i < Guideline::kPointCount; ++i)
        extent.Add(guideline.GetPosition(i));
    extent.Add(guideline.GetMoveZone());
    const AdjustHandles& handles = m_geometry->GetAdjustHandleList();
    for (int i = 0; i < handles.GetSize(); ++i)
        extent.Add(handles.Get(i)->GetPosition());
    const ConnectSites& sites = m_geometry->GetConnectSiteList();
    for (int i = 0; i < sites.GetSize(); ++i)
        extent.Add(sites.GetPoint(i));
    const Collapse& collapse = m_geometry->GetCollapse();
    if (collapse.IsRunning()) {
        const Point& centre = collapse.GetEndPosition();
        extent.Add({centre.x - kCollapseHitRadius, centre.y - kCollapseHitRadius},
                   {centre.x + kCollapseHitRadius, centre.y + kCollapseHitRadius});
    }
}

uint8_t Diagram::HitTest(const Point& point, Testee& testee) const
{
    if (!m_geometry || !m_geometry->IsVisible())
        return kHitNone;
    // The tolerance and the frame flag must be in the testee before the geometry reads it.
    // GetHitTolerance is virtual, so a kind of diagram can set its own reach.
    GetHitTolerance(testee);
    testee.m_framed = IsFigure() ? 1 : 0;
    return m_geometry->_HitTest(point, testee);
}

uint8_t Diagram::HitTestRect(const Rect& rect, Testee& testee) const
{
    if (!m_geometry || !m_geometry->IsVisible())
        return kHitNone;
    return m_geometry->_HitTestRect(rect, testee);
}

void Diagram::PrepareBrush(PaintBox& box, PaintBrush& brush) const
{
    // Dereferences the geometry without a test, so callers need a diagram that has one.
    PaintEffector::_Effect(box._GetEffector(), &box, *m_geometry, brush);
}

int Diagram::DrawTextBlocks(PaintBox& box, const Point& offset) const
{
    int status = 0;
    if (m_firstText.text)
        status = box._DrawText(m_firstText.text, offset, m_firstText.offset);
    if (m_secondText.text) {
        // The second text is drawn even if the first was refused; its status counts only when the
        // first gave 0.
        const int second =
            box._DrawUnderlinedText(m_secondText.text, offset, m_secondText.offset, m_secondText.ruleStart,
                                    m_secondText.ruleLength, m_secondText.ruleColor.get());
        if (status == 0)
            status = second;
    }
    return status;
}

}  // namespace Present::Drawing
