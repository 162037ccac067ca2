/*
 * Turns the engine's records into diagrams of the drawing core, converting 1/7200 inch units to
 * logical ones on the way in and back again for measurements. Canvas and preview diagrams share
 * one path: the catalogue decides whether the held object stays or is replaced, then geometry and
 * cache binding follow. The later steps work on a diagram set up that way, writing extras into its
 * DiagramValues, from which the text blocks are then filled. Measuring a figure needs no diagram
 * and goes straight to the engine's geometer.
 */
#include "drawing/facade/PresentDiagramUpdates.h"

#include <algorithm>
#include <memory>

#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/facade/PresentMakeColor.h"
#include "drawing/geometry/DrawingUnits.h"
#include "drawing/geometry/Geometry.h"
#include "drawing/paint/Canvas.h"
#include "drawing/paint/Diagram.h"
#include "drawing/paint/DrawingEngine.h"

using namespace Present::Drawing;

namespace {

// Truncated toward zero, held to the 32-bit range (a figure of no size measures 0).
int32_t To7200(float logical)
{
    // A NaN would pass through the clamp and its cast to int is undefined, so it becomes 0. The
    // limit is 2147483520 because that is the largest float below 2^31; 2147483647 would round up
    // to 2^31 and overflow the cast.
    const float value = _LogicalTo7200(logical);
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

// Width, height and angle of the data (figures only) and its adjust points.
bool MakeAxiom(uint16_t type, const DiagramData& data, Axiom& axiom)
{
    // Angles come in tenths of a degree: 450 becomes 45.0. Other types keep the axiom's own size
    // and rotation, whatever the record holds.
    if (_IsFigureType(type)) {
        axiom.SetSize(_7200ToLogical(float(data.m_width)), _7200ToLogical(float(data.m_height)));
        axiom.SetRotation(float(data.m_angle) / 10.0f);
    }
    // A record without adjust points is complete, not a failure; only a failed allocation below
    // gives false.
    if (data.m_count <= 0 || data.m_points == nullptr)
        return true;
    if (!axiom._Allocate(uint32_t(data.m_count)))
        return false;
    for (int32_t i = 0; i < data.m_count; ++i)
        axiom.GetPoints()[i] = _7200ToLogicalPoint(data.m_points[i].x, data.m_points[i].y);
    return true;
}

// The diagram of a new catalogue: the same object, or a new one of the same family (the
// caller puts it in place of the old); null when the catalogue cannot be taken.
std::unique_ptr<Diagram> ChangeCatalog(uint32_t catalog, Diagram& diagram, bool& same)
{
    std::unique_ptr<Diagram> changed = _ChangeDiagramCatalog(catalog, diagram);
    // Null from the change has two meanings, and this flag parts them: the catalogue is already
    // the diagram's own (true), or it cannot be taken (false).
    same = !changed && diagram.GetOwnCatalog() == catalog;
    return changed;
}

// Copies the note's place, its rule's start and length, and its colour into the values.
// SetTextBlocks reads the place and the rule back from there, so this has to run first.
void SetAppearance(Diagram& diagram, const TextData& text)
{
    DiagramValues& values = diagram.GetValues();
    values.appearancePoint = _7200ToLogicalPoint(text.m_x, text.m_y);
    values.appearanceLengths[0] = _7200ToLogical(float(text.m_noteX));
    values.appearanceLengths[1] = _7200ToLogical(float(text.m_noteY));
    values.appearanceLengths[2] = _7200ToLogical(float(text.m_noteWidth));
    values.appearanceColor = _MakeColor(text.m_color);
}

// The texts a figure paints: the title from where its text starts, and the shown note
// below the rule that parts it from the title. A sketch without a part paints no text
// of that part.
void SetTextBlocks(Diagram& diagram, const SketchInfo& info)
{
    // Reads what _SetSketchExtras has just stored. A null text pointer is what switches a block
    // off; its offset and rule then keep their former values.
    const DiagramValues& values = diagram.GetValues();
    TextBlock& title = diagram.GetFirstText();
    // The list pointer travels as an integer in firstExtra, hence the cast back through uintptr_t.
    title.text =
        info.m_geometry != nullptr ? reinterpret_cast<CPlvList*>(static_cast<uintptr_t>(values.firstExtra)) : nullptr;
    if (title.text != nullptr)
        title.offset = values.innerSize;
    RuledTextBlock& note = diagram.GetSecondText();
    note.text = info.m_text != nullptr ? info.m_text->m_list : nullptr;
    if (note.text != nullptr) {
        note.offset = values.appearancePoint;
        note.ruleStart = Point(values.appearanceLengths[0], values.appearanceLengths[1]);
        note.ruleLength = values.appearanceLengths[2];
        note.ruleColor = _MakeColor(info.m_text->m_color);
    }
}

}  // namespace

Point _7200ToLogicalPoint(int64_t x, int64_t y)
{
    return Point(_7200ToLogical(float(x)), _7200ToLogical(float(y)));
}

bool _SetDiagramGeometry(Diagram& diagram, const DiagramData& data)
{
    Axiom axiom;
    if (!MakeAxiom(diagram.GetType(), data, axiom))
        return false;
    // Validity is tested before equality, so a diagram that is not valid is always given its
    // axiom, even when the points match.
    if (diagram.IsValid() && diagram.IsEqual(axiom))
        return true;
    return diagram.SetAxiom(axiom);
}

bool _SetupCanvasDiagram(Canvas& canvas, DiagramDesc& desc, PresentAttributeCache& cache)
{
    DiagramStore& store = canvas.GetStore();
    Diagram* diagram = _ToDiagram(desc.m_diagram);
    // The short circuit matters: IsDisposed is called on the handle only after the store has
    // confirmed that it holds it.
    if (diagram != nullptr) {
        // A handle the store no longer holds names a disposed diagram.
        if (!store.Contains(diagram) || diagram->IsDisposed())
            return false;
        bool same = false;
        std::unique_ptr<Diagram> changed = ChangeCatalog(desc.m_catalog, *diagram, same);
        if (changed) {
            // Unbound while the variable still names the old diagram; the next line overwrites it
            // with the replacement.
            cache.UnbindDiagram(diagram);
            diagram = store.Replace(diagram, std::move(changed));
        } else if (!same)
            return false;
    } else {
        diagram = store.Add(_CreateDiagram(desc.m_catalog));
    }
    // Covers both ways of getting here, a replacement and a newly created diagram.
    if (diagram == nullptr)
        return false;
    // Data is optional here, unlike in a preview: a record without it leaves the geometry as it
    // stands.
    if (desc.m_data != nullptr)
        _SetDiagramGeometry(*diagram, *desc.m_data);
    // The hit test answers come from these two: PresentMotion returns firstOwner as the hit
    // diagram's value and secondOwner as its owner.
    DiagramValues& values = diagram->GetValues();
    values.firstOwner = uint64_t(desc.m_zOrder);
    values.secondOwner = uint64_t(desc.m_owner);
    diagram->SetSignType(desc.m_signType);
    cache.BindDiagram(diagram, desc.m_shapeID);
    // Written back on each success, since after a replacement the engine's old handle no longer
    // names the diagram.
    desc.m_diagram = _ToPresentObject(diagram);
    return true;
}

Diagram* _SetupPreviewDiagram(uint32_t catalog, uint32_t shapeId, const DiagramData* data,
                              std::unique_ptr<Diagram>& holder, PresentAttributeCache& cache)
{
    // Checked before the holder is touched, so a call without data changes nothing.
    if (data == nullptr)
        return nullptr;
    if (holder) {
        if (holder->IsDisposed())
            return nullptr;
        bool same = false;
        std::unique_ptr<Diagram> changed = ChangeCatalog(catalog, *holder, same);
        if (!changed && !same)
            return nullptr;
        if (changed) {
            // The binding must go first: the move assignment below destroys the old diagram, and
            // the cache would be left with a dangling pointer.
            cache.UnbindDiagram(holder.get());
            holder = std::move(changed);
        }
    } else {
        holder = _CreateDiagram(catalog);
        if (!holder)
            return nullptr;
    }
    _SetDiagramGeometry(*holder, *data);
    cache.BindDiagram(holder.get(), shapeId);
    return holder.get();
}

void _SetSketchExtras(Diagram& diagram, const SketchInfo& info)
{
    // Missing parts clear their extra to 0, so a diagram reused from the last frame does not keep
    // an old text. The inner size and appearance are left alone, as nothing is painted from them
    // without a text.
    DiagramValues& values = diagram.GetValues();
    values.firstExtra = info.m_geometry != nullptr ? uint64_t(info.m_geometry->m_value) : 0;
    if (info.m_geometry != nullptr)
        values.innerSize = _7200ToLogicalPoint(info.m_geometry->m_x, info.m_geometry->m_y);
    values.secondExtra = info.m_text != nullptr ? reinterpret_cast<uint64_t>(info.m_text->m_list) : 0;
    if (info.m_text != nullptr)
        SetAppearance(diagram, *info.m_text);
    // Comes last because it reads firstExtra, innerSize and the appearance values set above.
    SetTextBlocks(diagram, info);
}

bool _PlaceCanvasSketch(Canvas& canvas, const SketchInfo& info)
{
    Diagram* diagram = _ToDiagram(info.m_diagram);
    // The geometry is set before anything else; if that fails, neither the extras nor the canvas
    // are touched.
    if (diagram == nullptr || info.m_data == nullptr || !_SetDiagramGeometry(*diagram, *info.m_data))
        return false;
    Geometry* geometry = diagram->GetGeometry();
    if (diagram->IsFigure() && geometry != nullptr) {
        Collapse& collapse = geometry->GetCollapse();
        collapse.SetState(info.m_collapseState);
        // The begin and end positions are taken over only while the collapse runs; at rest the
        // record's values are ignored.
        if (collapse.IsRunning()) {
            collapse.SetBeginPosition(_7200ToLogicalPoint(info.m_beginX, info.m_beginY));
            collapse.SetEndPosition(_7200ToLogicalPoint(info.m_endX, info.m_endY));
        }
    }
    _SetSketchExtras(*diagram, info);
    if (geometry != nullptr) {
        // The two lengths are no position; they are passed as a point only to convert both at
        // once.
        const Point moveZone = _7200ToLogicalPoint(info.m_length1, info.m_length2);
        geometry->SetSketchFlag(info.m_flag, moveZone.x, moveZone.y);
        // The flag is the frame's type: without one the frame has no move zone, and a
        // topic could never be pressed there to be moved.
        geometry->GetGuideline().SetType(info.m_flag);
        geometry->GetGuideline().SetMoveZone(moveZone);
    }
    canvas.AddSketch(Sketch(diagram, _7200ToLogicalPoint(info.m_x, info.m_y)));
    return true;
}

void _SetEtudeExtras(Diagram& diagram, const EtudeInfo& etude)
{
    // Unlike a sketch, an etude overwrites only the parts it brings and clears nothing, and it
    // leaves firstExtra and the text blocks as they are.
    DiagramValues& values = diagram.GetValues();
    if (etude.m_geometry != nullptr)
        values.innerSize = _7200ToLogicalPoint(etude.m_geometry->m_x, etude.m_geometry->m_y);
    if (etude.m_text != nullptr) {
        values.secondExtra = reinterpret_cast<uint64_t>(etude.m_text->m_list);
        SetAppearance(diagram, *etude.m_text);
    }
}

bool _SetPreviewEtude(Canvas& canvas, const EtudeInfo& etude)
{
    Diagram* diagram = _ToDiagram(etude.m_diagram);
    if (diagram == nullptr || !diagram->IsValid())
        return false;
    _SetEtudeExtras(*diagram, etude);
    SketchEasel easel;
    easel.position = _7200ToLogicalPoint(etude.m_x, etude.m_y);
    canvas.GetPreview().SetEtude(diagram, easel, EtudeOption(etude.m_option));
    return true;
}

bool _MeasureFigure(const PresentFigureRequest& request, PresentFigureSize& size)
{
    if (!_IsFigureCatalog(request.m_catalog))
        return false;
    // A wanted text zone takes precedence over a figure size when the request has both.
    const DiagramData* given = request.m_zone != nullptr ? request.m_zone : request.m_figure;
    if (given == nullptr)
        return false;
    Axiom axiom;
    axiom.SetSize(_7200ToLogical(float(given->m_width)), _7200ToLogical(float(given->m_height)));
    axiom.SetRotation(float(given->m_angle) / 10.0f);
    Rect frame;
    Rect zone;
    // The figure is first laid out as if the given size were its own; for a zone request the
    // result is then scaled.
    GetDrawingEngine().GetGeometer().GetFigureTextRect(request.m_catalog, axiom, frame, zone);
    float rx = 1;
    float ry = 1;
    // Scales the trial figure until its zone has the wanted size. With a wanted width of 200 and a
    // trial zone 160 wide, rx is 200 / 160 = 1.25, so a frame of 200 grows to 250 and the zone to
    // 200. An empty zone keeps the factor 1, which also avoids dividing by zero.
    if (request.m_zone != nullptr && zone.width > 0 && zone.height > 0) {
        rx = axiom.GetWidth() / zone.width;
        ry = axiom.GetHeight() / zone.height;
    }
    size.m_width = To7200(rx * frame.width);
    size.m_height = To7200(ry * frame.height);
    size.m_zoneX = To7200(rx * zone.left);
    size.m_zoneY = To7200(ry * zone.top);
    size.m_zoneWidth = To7200(rx * zone.width);
    size.m_zoneHeight = To7200(ry * zone.height);
    return true;
}
