/*
 * Paints the boxes laid over a canvas's map during a pointer action. Callers fill a box's fields
 * and show it; each Draw checks the shown flag and, where the box has one, its diagram, and
 * answers 0 without painting if that fails. Copies of a diagram's shape get their brush from a
 * PaintEffector, while frames, marks and lines are left to the PaintBox. MovingBox and
 * MovingCalloutBox also keep derived geometry, which is built before Draw and not during it.
 */
#include "drawing/gesture/OverlayBoxes.h"

#include <algorithm>
#include <cmath>

#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/DrawingEngine.h"
#include "drawing/paint/PaintBox.h"
#include "drawing/paint/PaintBrush.h"
#include "drawing/paint/PaintEffector.h"
#include "drawing/rendering/Image.h"
#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/type/TextureLayout.h"

namespace Present::Drawing {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr float kBlindAlpha = 0.1f;

// Tests the pointer before the visibility, so callers may dereference the diagram once this
// answers true.
bool Showable(bool shown, const Diagram* diagram)
{
    return shown && diagram && diagram->IsVisible();
}

// The diagram's path at the offset with a brush prepared by the effector.
int PaintDiagram(PaintBox& box, const Diagram& diagram, const PaintEffector& effector, const Point& offset)
{
    PaintBrush brush(diagram.GetShape(), diagram.GetType());
    PaintEffector::_Effect(effector, &box, *diagram.GetGeometry(), brush);
    return box._DrawPath(diagram.GetGeometry()->GetSegmentList(), brush, offset);
}

// The bounds of a diagram moved by an offset.
Rect FrameOf(const Diagram& diagram, const Point& offset)
{
    Rect frame = diagram.GetLayout();
    frame.Offset(offset);
    return frame;
}

}  // namespace

BlindBox::BlindBox() = default;
BlindBox::~BlindBox() = default;

int BlindBox::Draw(PaintBox& box)
{
    if (!Showable(m_shown, diagram.get()))
        return 0;
    const Segments& path = diagram->GetGeometry()->GetSegmentList();
    // The opaque white shape goes down first so that the copy over it, at a tenth of full alpha,
    // blends with white and not with the map.
    PaintBrush silhouette(diagram->GetShape(), kOpaqueWhite, kOpaqueWhite);
    box._DrawPath(path, silhouette, offset);
    PaintBrush faint(diagram->GetShape(), diagram->GetType());
    PaintEffector::_Effect(_GetPaintEffector(PaintEffector::kDefault), &box, *diagram->GetGeometry(), faint);
    faint._SetLineAlpha(kBlindAlpha);
    faint._SetFillAlpha(kBlindAlpha);
    faint.BlockShadow();
    return box._DrawPath(path, faint, offset);
}

FloatingBox::FloatingBox() = default;
FloatingBox::~FloatingBox() = default;

void FloatingBox::SetIconPath(std::wstring path)
{
    m_iconPath = std::move(path);
    m_icon.reset();
}

int FloatingBox::Draw(PaintBox& box)
{
    if (!Showable(m_shown, diagram.get()))
        return 0;
    const int status = PaintDiagram(box, *diagram, _GetPaintEffector(PaintEffector::kEditing), area.GetLeftTop());
    if (status != 0)
        return status;
    // Loaded on the first paint that needs it, then kept. A failed load leaves the pointer null,
    // so the next paint tries again.
    if (!m_icon)
        m_icon = Rendering::GetImageFilter().LoadImage(m_iconPath.c_str());
    if (!m_icon)
        return PaintBox::kNoPicture;
    return box._DrawIcon(m_icon.get(), area);
}

MovingBox::MovingBox() = default;
MovingBox::~MovingBox() = default;

void MovingBox::Show(bool shown)
{
    m_shown = shown;
    if (shown)
        _UpdateGeometry();
}

// Works from the catalog and axiom as they stand now, so both must be set before Show(true), and a
// later change needs another call. Without a twig catalog there is no line, and Draw then paints
// nothing, the ghost included.
void MovingBox::_UpdateGeometry()
{
    m_line.reset();
    if (_IsTwigCatalog(catalog))
        m_line = GetDrawingEngine().GetGeometer().CreateGeometry(catalog, axiom);
}

int MovingBox::Draw(PaintBox& box)
{
    if (!m_line || !m_line->IsVisible() || !Showable(m_shown, diagram))
        return 0;
    const Rect bounds = FrameOf(*diagram, easel.position);
    box.SetEtudeOption(EtudeOption(0x4));
    const int status = diagram->Draw(box, easel.position);
    // Put back to 0 before the status is looked at, so that a failed draw does not leave the
    // option on for later painting.
    box.SetEtudeOption(EtudeOption(0));
    if (status != 0)
        return status;
    // The fourth point sits at index 3; with fewer than four the frame is aligned on a default
    // Point.
    const Point anchor = axiom.GetCount() >= 4 ? axiom.GetPoints()[3] : Point();
    const Rect frame = _AlignRect(TextureAlignment(alignment), anchor.x, anchor.y, axiom.GetWidth(), axiom.GetHeight());
    return box._DrawMovingPath(m_line->GetSegmentList(), bounds, frame, highlight, itemCount);
}

MovingCalloutBox::MovingCalloutBox() = default;
MovingCalloutBox::~MovingCalloutBox() = default;

void MovingCalloutBox::SetCallout(Diagram* source, const Point& tail, const Point& offset)
{
    m_source = source;
    m_tail = tail;
    m_offset = offset;
    _UpdateCallout();
}

void MovingCalloutBox::_UpdateCallout()
{
    if (!m_source)
        return;
    const uint32_t catalog = m_source->GetOwnCatalog();
    // An existing callout is converted to the source's catalog; a null replacement keeps it as it
    // is.
    if (m_callout) {
        if (std::unique_ptr<Diagram> replacement = _ChangeDiagramCatalog(catalog, *m_callout))
            m_callout = std::move(replacement);
    } else {
        m_callout = _CreateDiagram(catalog);
        if (!m_callout)
            return;
    }
    Axiom axiom;
    axiom.SetSize(m_source->GetWidth(), m_source->GetHeight());
    axiom.SetRotation(m_source->GetRotation());
    // The tail is stored relative to the offset because Draw paints the path at the offset: a tail
    // at (120, 80) with offset (100, 50) becomes (20, 30).
    if (axiom._Allocate(1))
        axiom.GetPoints()[0] = m_tail - m_offset;
    if (!m_callout->IsValid() || !m_callout->IsEqual(axiom))
        m_callout->SetAxiom(axiom);
}

int MovingCalloutBox::Draw(PaintBox& box)
{
    if (!Showable(m_shown, m_source) || !m_callout || !m_callout->IsValid())
        return 0;
    PaintBrush brush(m_source->GetShape(), m_source->GetType());
    PaintEffector::_Effect(box._GetEffector(), &box, *m_callout->GetGeometry(), brush);
    return box._DrawPath(m_callout->GetGeometry()->GetSegmentList(), brush, m_offset);
}

int DroppingBox::Draw(PaintBox& box)
{
    if (!Showable(m_shown, diagram))
        return 0;
    return box._DrawDroppingMark(*diagram, offset, markArea, side);
}

RelatingBox::RelatingBox() = default;
RelatingBox::~RelatingBox() = default;

int RelatingBox::Draw(PaintBox& box)
{
    if (!Showable(m_shown, source))
        return 0;
    const Rect sourceFrame = FrameOf(*source, sourceOffset);
    // Stays 1 when a target is set but there is no relation to draw.
    int status = 1;
    if (target) {
        box._DrawRelatingAreas(sourceFrame, FrameOf(*target, targetOffset));
        if (relation) {
            status = relation->Draw(box, Point());
            if (showHandles && relation->GetGeometry())
                box._DrawAdjustHandles(relation->GetGeometry()->GetAdjustHandleList(), Point());
        }
    } else {
        status = box._DrawRelatingArea(sourceFrame, points, lineKind);
    }
    // The clamp keeps the count within the two points: 3 becomes 2 and -1 becomes 0.
    box._DrawRelatingPoints(points, std::clamp(lineKind, 0, 2));
    return status;
}

void SelectingBox::Show(bool shown)
{
    m_shown = shown;
    if (!shown)
        canvas = nullptr;
}

Rect SelectingBox::GetArea() const
{
    // The corners may come in any order: a drag from (50, 10) to (20, 40) gives left 20, top 10,
    // width 30 and height 30.
    return {std::min(start.x, end.x), std::min(start.y, end.y), std::fabs(end.x - start.x), std::fabs(end.y - start.y)};
}

int SelectingBox::Draw(PaintBox& box)
{
    return m_shown ? box._DrawSelectingArea(GetArea()) : 0;
}

}  // namespace Present::Drawing
