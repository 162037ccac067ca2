/*
 * Turns the engine's records into state of one drawing canvas and has that canvas paint. Incoming
 * records are checked, their lengths converted from 1/7200 inch to logical units, and the result
 * stored in m_canvas, in one of its preview boxes, or in the editing, template and mark members
 * here. Shapes reach diagrams through the shared attribute cache, so removing a diagram or
 * destroying the canvas has to undo those bindings as well. Pointer previews are built up over
 * several calls: one sets a box's content, another places and shows it, and a null point or record
 * usually hides it. Draw hands over a context before painting, while SetLayoutAndUpdate and Update
 * work with whatever the canvas already has.
 */
#include "drawing/facade/PresentCanvas.h"

#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentContext.h"
#include "drawing/PresentCanvasRecords.h"
#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/facade/PresentContext.h"
#include "drawing/facade/PresentDiagramUpdates.h"
#include "drawing/geometry/DrawingUnits.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Diagram.h"
#include "drawing/rendering/Context.h"
#include "drawing/type/Coordinate.h"
#include "drawing/type/PointBuffer.h"

using namespace Present::Drawing;
using Present::Type::Color;
using Present::Type::SchemePalette;

namespace {

// Takes 64 bits so that callers can pass sums and negations of record fields, but the value passes
// through float, which holds whole numbers exactly only up to 16,777,216.
float Logical(int64_t length)
{
    return _7200ToLogical(float(length));
}

Rect LogicalRect(int64_t x, int64_t y, int64_t width, int64_t height)
{
    return Rect(Logical(x), Logical(y), Logical(width), Logical(height));
}

}  // namespace

// With shareWith, only the diagram store is taken from the other canvas; the preview boxes,
// options, palette, marks and overlay belong to this one.
PresentCanvas::PresentCanvas(PresentAttributeCache& cache, PresentCanvas* shareWith)
    : m_cache(cache), m_canvas(shareWith != nullptr ? &shareWith->m_canvas.GetStore() : nullptr)
{
}

// The cache is only referenced and is still called here, so it must outlive the canvas.
PresentCanvas::~PresentCanvas()
{
    Preview& preview = m_canvas.GetPreview();
    // These three boxes hold diagrams of their own, set up through the cache but kept outside the
    // store, so RemoveDiagram never reaches them. They are unbound here, while the boxes that own
    // them still exist.
    for (Diagram* owned : {preview.GetBlindBox().diagram.get(), preview.GetFloatingBox().diagram.get(),
                           preview.GetRelatingBox().relation.get()})
        if (owned != nullptr)
            m_cache.UnbindDiagram(owned);
    // Done in the destructor body because m_canvas is destroyed only after it, so the address
    // given to the cache is still good. SetLayout makes the same binding with a real shape ID.
    m_cache.BindCanvasShape(&m_canvas, 0);
}

bool PresentCanvas::UpdateDiagram(DiagramDesc* desc)
{
    return desc != nullptr && _SetupCanvasDiagram(m_canvas, *desc, m_cache);
}

bool PresentCanvas::RemoveDiagram(IPresentObject* object)
{
    Diagram* diagram = _ToDiagram(object);
    // A diagram that sits in another canvas's store is refused before its binding or mark is
    // touched.
    if (diagram == nullptr || !m_canvas.GetStore().Contains(diagram))
        return false;
    // The store's Remove comes last: the binding and the mark are both looked up by pointer, so
    // they have to go while the diagram is still there.
    m_cache.UnbindDiagram(diagram);
    m_marked.erase(object);
    return m_canvas.GetStore().Remove(diagram);
}

// Null clears the overlay and counts as success. Otherwise a complete new overlay is built and
// then moved in, so nothing of the previous one remains, such as its points when the new record
// has none.
bool PresentCanvas::SetEditingDiagram(const PresentEditingDesc* desc)
{
    if (desc == nullptr) {
        m_editing.reset();
        return true;
    }
    EditingOverlay overlay;
    overlay.catalog = desc->m_catalog;
    overlay.shapeID = desc->m_shapeID;
    if (const DiagramData* data = desc->m_data) {
        overlay.width = data->m_width;
        overlay.height = data->m_height;
        // The points are copied, so the caller's array is needed only during the call. A null
        // array or a count of zero or less leaves the list empty, while width and height are still
        // taken.
        if (data->m_points != nullptr && data->m_count > 0)
            overlay.points.assign(data->m_points, data->m_points + data->m_count);
    }
    m_editing = std::move(overlay);
    return true;
}

bool PresentCanvas::SetTopicTemplate(const PresentTopicTemplate* record)
{
    if (record == nullptr)
        return false;
    m_template = *record;
    // The path is a text of its own size: the last character always ends it.
    m_template->m_path[PRESENT_TEMPLATE_PATH_SIZE - 1] = L'\0';
    return true;
}

void PresentCanvas::SetDiagramMark(IPresentObject* diagram, bool marked)
{
    if (diagram == nullptr)
        return;
    if (marked)
        m_marked.insert(diagram);
    else
        m_marked.erase(diagram);
}

bool PresentCanvas::IsDiagramMarked(IPresentObject* diagram)
{
    return diagram != nullptr && m_marked.count(diagram) != 0;
}

bool PresentCanvas::HasState(IPresentObject* diagram, uint8_t bits)
{
    return diagram != nullptr && m_canvas.HasSketchState(_ToDiagram(diagram), bits);
}

void PresentCanvas::SetState(IPresentObject* diagram, uint8_t bits, bool on)
{
    if (diagram == nullptr)
        return;
    if (on)
        m_canvas.SetSketchState(_ToDiagram(diagram), bits);
    else
        m_canvas.ClearSketchState(_ToDiagram(diagram), bits);
}

// The selected, focused and hovered pairs below differ only in the state bits they pass to
// HasState and SetState, which also deal with a null diagram: it reads as false and is not
// written.
bool PresentCanvas::IsSelected(IPresentObject* diagram)
{
    return HasState(diagram, kSketchSelected);
}

void PresentCanvas::SetSelected(IPresentObject* diagram, bool selected)
{
    SetState(diagram, kSketchSelected, selected);
}

bool PresentCanvas::IsFocused(IPresentObject* diagram)
{
    return HasState(diagram, kSketchFocused | kSketchSelected);
}

void PresentCanvas::SetFocused(IPresentObject* diagram, bool focused)
{
    SetState(diagram, kSketchFocused, focused);
}

bool PresentCanvas::IsHovered(IPresentObject* diagram)
{
    return HasState(diagram, kSketchHovered);
}

void PresentCanvas::SetHovered(IPresentObject* diagram, bool hovered)
{
    SetState(diagram, kSketchHovered, hovered);
}

// Changes one option bit and keeps the others: with options 0x05, setting 0x02 gives 0x07 and
// clearing 0x04 gives 0x01. The casts bring the int results of | and ~ back to eight bits.
void PresentCanvas::SetOption(uint8_t bit, bool on)
{
    m_canvas.SetOption(on ? uint8_t(m_canvas.GetOption() | bit) : uint8_t(m_canvas.GetOption() & ~bit));
}

void PresentCanvas::SetMultiSelect(bool multiple)
{
    SetOption(kCanvasMultiSelect, multiple);
}

void PresentCanvas::SetPreviewing(bool previewing)
{
    SetOption(kCanvasPreviewing, previewing);
}

bool PresentCanvas::SketchDiagram(SketchInfo* info)
{
    return info != nullptr && _PlaceCanvasSketch(m_canvas, *info);
}

bool PresentCanvas::HasFigures()
{
    return m_canvas.GetSketchMap().GetFigures().GetCount() > 0;
}

bool PresentCanvas::AddEtude(const EtudeInfo* etude)
{
    return etude != nullptr && _SetPreviewEtude(m_canvas, *etude);
}

// Accepts figure catalogs only and leaves the box's visibility alone; ShowBlindBox places and
// shows it.
bool PresentCanvas::SetBlindDiagram(const PresentBlindDesc* desc)
{
    if (desc == nullptr || !_IsFigureCatalog(desc->m_catalog))
        return false;
    BlindBox& box = m_canvas.GetPreview().GetBlindBox();
    return _SetupPreviewDiagram(desc->m_catalog, desc->m_shapeID, desc->m_data, box.diagram, m_cache) != nullptr;
}

// Null hides the box but keeps its last offset. The result is the box's own shown state after the
// call, not merely whether a point was given.
bool PresentCanvas::ShowBlindBox(const tagPOINT* point)
{
    BlindBox& box = m_canvas.GetPreview().GetBlindBox();
    if (point != nullptr)
        box.offset = _7200ToLogicalPoint(point->x, point->y);
    box.Show(point != nullptr);
    return box.IsShown();
}

bool PresentCanvas::SetFloatingDiagram(const PresentFloatingDesc* desc)
{
    if (desc == nullptr || !_IsFigureCatalog(desc->m_catalog))
        return false;
    FloatingBox& box = m_canvas.GetPreview().GetFloatingBox();
    // Only the size is filled in, so the preview shape is set up without outline points from the
    // record.
    DiagramData size;
    size.m_width = desc->m_width;
    size.m_height = desc->m_height;
    Diagram* diagram = _SetupPreviewDiagram(desc->m_catalog, desc->m_shapeID, &size, box.diagram, m_cache);
    if (diagram == nullptr)
        return false;
    box.SetIconPath(desc->m_picturePath != nullptr ? desc->m_picturePath : L"");
    // The area takes its size from the finished diagram rather than from the record. Its left and
    // top are untouched here and come from ShowFloatingBox.
    box.area.width = diagram->GetWidth();
    box.area.height = diagram->GetHeight();
    return true;
}

bool PresentCanvas::ShowFloatingBox(const tagPOINT* point)
{
    FloatingBox& box = m_canvas.GetPreview().GetFloatingBox();
    if (point != nullptr) {
        box.area.left = Logical(point->x);
        box.area.top = Logical(point->y);
    }
    box.Show(point != nullptr);
    return box.IsShown();
}

// Fills in what is being moved but does not show it; SetMovingPath supplies the outline and turns
// the box on. The sketch state is reset so that nothing carries over from an earlier move.
bool PresentCanvas::SetMovingBox(const PresentMovingDesc* desc)
{
    if (desc == nullptr)
        return false;
    MovingBox& box = m_canvas.GetPreview().GetMovingBox();
    box.diagram = _ToDiagram(desc->m_diagram);
    box.easel.position = _7200ToLogicalPoint(desc->m_x, desc->m_y);
    box.easel.state = SketchState();
    box.axiom.SetSize(Logical(desc->m_width), Logical(desc->m_height));
    box.catalog = Catalog(desc->m_catalog);
    box.highlight = desc->m_highlight != 0;
    box.itemCount = desc->m_itemCount;
    return true;
}

bool PresentCanvas::SetMovingPath(const tagPOINT* points, int32_t count, uint8_t alignment)
{
    MovingBox& box = m_canvas.GetPreview().GetMovingBox();
    // The tests run in this order on purpose: the sign is checked before the cast, since a count
    // of -1 would otherwise ask for 4,294,967,295 points. Any failure hides the box, so an old
    // path is not left on screen.
    if (points == nullptr || count < 0 || !box.axiom._Allocate(uint32_t(count))) {
        box.Show(false);
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
        box.axiom.GetPoints()[i] = _7200ToLogicalPoint(points[i].x, points[i].y);
    box.alignment = alignment;
    box.Show(true);
    return true;
}

bool PresentCanvas::SetMovingCallout(const PresentCalloutDesc* desc)
{
    MovingCalloutBox& box = m_canvas.GetPreview().GetMovingCalloutBox();
    if (desc == nullptr) {
        box.Show(false);
        return false;
    }
    box.SetCallout(_ToDiagram(desc->m_diagram), _7200ToLogicalPoint(desc->m_tail.x, desc->m_tail.y),
                   _7200ToLogicalPoint(desc->m_offset.x, desc->m_offset.y));
    box.Show(true);
    return true;
}

bool PresentCanvas::SetDroppingBox(const PresentDroppingDesc* desc)
{
    DroppingBox& box = m_canvas.GetPreview().GetDroppingBox();
    if (desc == nullptr) {
        box.Show(false);
        return false;
    }
    box.diagram = _ToDiagram(desc->m_diagram);
    box.offset = _7200ToLogicalPoint(desc->m_x, desc->m_y);
    box.markArea = LogicalRect(desc->m_markX, desc->m_markY, desc->m_markWidth, desc->m_markHeight);
    box.side = desc->m_side;
    box.Show(true);
    return true;
}

// Shows a connection being drawn from a source to a target diagram. Null hides the box and returns
// false, as does a curve that cannot be set up, though by then the source and target fields have
// already been replaced.
bool PresentCanvas::SetRelatingBox(const PresentRelatingDesc* desc)
{
    RelatingBox& box = m_canvas.GetPreview().GetRelatingBox();
    if (desc == nullptr) {
        box.Show(false);
        return false;
    }
    box.source = _ToDiagram(desc->m_begin);
    box.sourceOffset = _7200ToLogicalPoint(desc->m_beginX, desc->m_beginY);
    box.target = _ToDiagram(desc->m_end);
    box.targetOffset = _7200ToLogicalPoint(desc->m_endX, desc->m_endY);
    // Index of the point used as the far end. A plain line is given by points 0 and 1; a curve is
    // given by four points with its ends at 0 and 3, so the curved branch changes this to 3.
    int second = 1;
    // A curve gets its own relation diagram only once there is a target. Without one, the record
    // takes the plain branch and is reduced to its first two points.
    if (desc->m_end != nullptr && desc->m_lineKind == PRESENT_RELATING_CURVED) {
        DiagramData data;
        data.m_points = desc->m_points;
        data.m_count = 4;
        if (!_IsRelationCatalog(desc->m_catalog) ||
            !_SetupPreviewDiagram(desc->m_catalog, desc->m_shapeID, &data, box.relation, m_cache)) {
            box.Show(false);
            return false;
        }
        box.lineKind = 2;
        box.showHandles = desc->m_flag != 0;
        second = 3;
    } else {
        box.lineKind = int32_t(desc->m_lineKind);
    }
    box.points[0] = _7200ToLogicalPoint(desc->m_points[0].x, desc->m_points[0].y);
    box.points[1] = _7200ToLogicalPoint(desc->m_points[second].x, desc->m_points[second].y);
    box.Show(true);
    return true;
}

void PresentCanvas::SetGeometryByte(IPresentObject* object, uint8_t value)
{
    Diagram* diagram = _ToDiagram(object);
    // Each test guards the next: the geometry is reached only after the diagram is known to be
    // valid and to have a shape. Objects that are not figures are ignored silently.
    if (diagram == nullptr || !diagram->IsValid() || diagram->GetShape() == nullptr ||
        !diagram->GetGeometry()->_IsValid() || !diagram->IsFigure())
        return;
    diagram->GetGeometry()->SetHostByte(value);
}

// Records where the selecting band starts and which canvas it works on, without showing it.
// TrackSelecting then moves the end point and shows the band, so this has to be called first.
bool PresentCanvas::StartSelecting(const tagPOINT* point)
{
    SelectingBox& band = m_canvas.GetPreview().GetSelectingBox();
    if (point == nullptr) {
        band.Show(false);
        return false;
    }
    band.start = _7200ToLogicalPoint(point->x, point->y);
    band.canvas = &m_canvas;
    return true;
}

bool PresentCanvas::TrackSelecting(const tagPOINT* point)
{
    SelectingBox& band = m_canvas.GetPreview().GetSelectingBox();
    if (point != nullptr)
        band.end = _7200ToLogicalPoint(point->x, point->y);
    band.Show(point != nullptr);
    return band.IsShown();
}

bool PresentCanvas::HasSelecting()
{
    return GetSelectingCount() > 0;
}

// Walks the selection with a cursor counted from 1, which the caller sets to 1 to begin. With
// three results the cursor goes 1, 2, 3 and then 0, which marks the end; a cursor outside 1 to 3
// is set to 0 and gives null.
IPresentObject* PresentCanvas::NextSelecting(int32_t* cursor)
{
    if (cursor == nullptr)
        return nullptr;
    const int32_t count = GetSelectingCount();
    if (*cursor < 1 || *cursor > count) {
        *cursor = 0;
        return nullptr;
    }
    Diagram* diagram = m_canvas.GetPreview().GetSelectingBox().GetResultDiagram(*cursor - 1);
    *cursor = *cursor < count ? *cursor + 1 : 0;
    return _ToPresentObject(diagram);
}

// Steps the same cursor as NextSelecting, so calling both for one item would skip every other
// result. An owner of 0 also stands for the end of the walk.
int64_t PresentCanvas::NextSelectingOwner(int32_t* cursor)
{
    const Diagram* diagram = _ToDiagram(NextSelecting(cursor));
    return diagram != nullptr ? int64_t(diagram->GetValues().secondOwner) : 0;
}

int32_t PresentCanvas::GetSelectingCount()
{
    return int32_t(m_canvas.GetPreview().GetSelectingBox().results.size());
}

void PresentCanvas::Reset(uint8_t kind)
{
    m_canvas.Reset(kind);
}

bool PresentCanvas::Draw(IPresentContext* context)
{
    // Only a PresentContext carries a rendering context. Null or any other implementation leaves
    // the pointer null, and SetContext decides by its result whether painting goes on.
    auto* own = dynamic_cast<PresentContext*>(context);
    Present::Rendering::Context* rendering = own != nullptr ? &own->GetRenderingContext() : nullptr;
    if (m_canvas.SetContext(rendering) != 0)
        return false;
    return m_canvas.PaintCanvas() == 0;
}

// A null layout is ignored by SetLayout, but the canvas is still painted with the layout it has.
bool PresentCanvas::SetLayoutAndUpdate(const PresentCanvasLayout* layout)
{
    SetLayout(layout);
    return m_canvas.PaintCanvas() == 0;
}

void* PresentCanvas::DetachContext()
{
    return m_canvas.GetPaintBox()._Detach();
}

bool PresentCanvas::Update()
{
    return m_canvas.Update(0) == 0;
}

void PresentCanvas::SetLayout(const PresentCanvasLayout* layout)
{
    if (layout == nullptr)
        return;
    CanvasLayout logical;
    logical.extent = Present::Type::Size(Logical(layout->m_width), Logical(layout->m_height));
    logical.view = LogicalRect(layout->m_viewX, layout->m_viewY, layout->m_viewWidth, layout->m_viewHeight);
    // The paper is placed by its centre, whose coordinates are negated: with m_paperA 100 and a
    // width of 1000 the left edge is -100 - 500 = -600. Widening to 64 bits first keeps the
    // negation from overflowing. An odd width loses its half unit in the integer division.
    logical.paper = LogicalRect(-int64_t(layout->m_paperA) - layout->m_paperWidth / 2,
                                -int64_t(layout->m_paperB) - layout->m_paperHeight / 2, layout->m_paperWidth,
                                layout->m_paperHeight);
    logical.map = LogicalRect(layout->m_mapX, layout->m_mapY, layout->m_mapWidth, layout->m_mapHeight);
    m_canvas.SetLayout(logical);
    m_cache.BindCanvasShape(&m_canvas, layout->m_shapeID);
}

void PresentCanvas::SetSchemeColor(uint32_t index, uint32_t argb)
{
    // The range is checked at full width, before the cast to uint8_t, in which an index of 256
    // would wrap round to 0. Indexes out of range are ignored.
    if (index < uint32_t(SchemePalette::kColorCount))
        m_canvas.GetPalette().SetColor(Present::Type::SchemeColorIndex(uint8_t(index)), Color(argb));
}

SchemePalette* PresentCanvas::GetSchemePalette()
{
    return &m_canvas.GetPalette();
}

// Copies the colours one by one into the canvas's palette, so the source is needed only during the
// call and a pointer obtained from GetSchemePalette still refers to the live palette.
void PresentCanvas::SetSchemePalette(const SchemePalette* palette)
{
    if (palette == nullptr)
        return;
    for (int i = 0; i < SchemePalette::kColorCount; ++i)
        m_canvas.GetPalette().SetColor(Present::Type::SchemeColorIndex(uint8_t(i)), palette->GetPalette()[i]);
}

Present::Util::View* PresentCanvas::GetPresentView()
{
    return m_canvas.GetEasel().presentView;
}

void PresentCanvas::SetPresentView(Present::Util::View* view)
{
    m_canvas.GetEasel().presentView = view;
}

// Looks along the diagram's outline for a point where it meets the rectangle and returns that
// point in engine units. When it returns false, m_x and m_y are left as the caller set them.
bool PresentCanvas::ClipPathToRect(PresentClipDesc* clip)
{
    if (clip == nullptr || clip->m_size == nullptr || clip->m_diagram == nullptr)
        return false;
    const Diagram* diagram = _ToDiagram(clip->m_diagram);
    const Geometry* geometry = diagram->GetGeometry();
    if (geometry == nullptr)
        return false;
    const Segments& path = geometry->GetSegmentList();
    const size_t count = path.GetPolygonCount();
    Present::Util::PointBuffer buffer(count);
    if (count == 0 || buffer.Get() == nullptr || !path._GetPolygon(buffer.Get()))
        return false;
    const Rect rect = LogicalRect(clip->m_left, clip->m_top, clip->m_size->m_width, clip->m_size->m_height);
    const Point* points = buffer.Get();
    // The walk starts at the end of the path that may lie in the rectangle: from the first point
    // when that is inside, otherwise from the last. With four points the second case visits 3, 2,
    // 1, 0, and the first crossing found wins.
    const bool fromStart = rect.Contains(points[0]);
    for (size_t i = 0; i < count; ++i) {
        const Point& point = points[fromStart ? i : count - 1 - i];
        Point crossing;
        if (Present::Util::Coordinate::Intersect(rect, point, crossing)) {
            // The cast to int64_t drops the fraction, so 150.9 becomes 150 and -150.9 becomes
            // -150.
            clip->m_x = int64_t(_LogicalTo7200(crossing.x));
            clip->m_y = int64_t(_LogicalTo7200(crossing.y));
            return true;
        }
    }
    return false;
}
