/*
 * Turns shape records and their parts into paintable attribute objects and keeps them in one slot
 * vector per record table. A getter finds the record and hands it to _Lookup with a build
 * function; _Lookup returns the slot's object or builds a new one, whose parts come from nested
 * lookups. A slot counts as current while the record's m_nCacheIndex equals the id. Since nodes
 * hold their parts and m_bound holds bound shapes, emptying a slot through _Release does not free
 * what a diagram still paints with.
 */
#include "drawing/facade/PresentAttributeCache.h"

#include "drawing/facade/PresentMakeColor.h"
#include "drawing/geometry/DrawingUnits.h"
#include "drawing/paint/Canvas.h"
#include "drawing/paint/Diagram.h"
#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentFill.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/CPresentHatch.h"
#include "drawing/records/CPresentLine.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/CPresentShape.h"
#include "drawing/records/CPresentTexture.h"

using namespace Present::Drawing;

namespace {

// An object together with the parts it points to, which it keeps alive.
template <class T>
struct Node {
    T object;
    std::vector<std::shared_ptr<const void>> parts;
};

// The object of a node, sharing the node's life.
template <class T>
std::shared_ptr<T> ObjectOf(const std::shared_ptr<Node<T>>& node)
{
    // The returned pointer addresses the object but counts references on the whole node, so a
    // holder of a plain shared_ptr<Shape> keeps the shape's line, fill and other parts alive too.
    return std::shared_ptr<T>(node, &node->object);
}

// The part as the object's pointer, kept alive by the node.
template <class T, class P>
P* Keep(Node<T>& node, const std::shared_ptr<P>& part)
{
    // An absent part (id 0 or no record) is not stored, and the setter receives null for it.
    if (part)
        node.parts.push_back(part);
    return part.get();
}

float Length(int32_t value)
{
    // Record lengths are in 1/7200 inch, converted here to the logical units the objects take.
    return _7200ToLogical(static_cast<float>(value));
}

float Fraction(int32_t value)
{
    // Records store ratios in thousandths: 250 becomes 0.25.
    return static_cast<float>(value) / 1000.0f;
}

float Tenths(int32_t value)
{
    // Angles are stored in tenths: 450 becomes 45.0.
    return static_cast<float>(value) / 10.0f;
}

// The record of an id in its table; null while the table is not seeded, and for ids
// beyond what a 16-bit holder can name (so that no id makes a slot vector grow without
// bound).
template <class R>
R* RecordOf(CKwzShapeTbl<R>* table, uint32_t id)
{
    // The comparison is made unsigned and before the cast, so 0xFFFFFFFF is turned away here and
    // does not reach the table as -1.
    return id > static_cast<uint32_t>(PRESENT_TBL_MAX_ID) ? nullptr : table->_Get(static_cast<int32_t>(id));
}

}  // namespace

// Each vector starts with slot 0 alone, which stays empty because _Lookup refuses id 0.
PresentAttributeCache::PresentAttributeCache()
    : m_shapes(1),
      m_lines(1),
      m_fills(1),
      m_gradientFills(1),
      m_textureFills(1),
      m_hatchFills(1),
      m_shadows(1),
      m_format3Ds(1),
      m_pictures(1)
{
}

PresentAttributeCache::~PresentAttributeCache() = default;

// The shared path of all the getters. Two things must hold for a hit: the slot is filled and the
// record still carries this id as its cache index. Code that changes a record must therefore leave
// another value in m_nCacheIndex, or the old object is handed out again.
template <class T, class R, class B>
std::shared_ptr<T> PresentAttributeCache::_Lookup(Slots<T>& slots, R* record, uint32_t id, B&& build)
{
    // Counted before the checks, so lookups that end in null and the nested ones for parts are
    // included.
    ++m_lookups;
    if (id == 0 || !record)
        return nullptr;
    if (id < slots.size() && slots[id]) {
        if (record->m_nCacheIndex == static_cast<int32_t>(id))
            return slots[id];
        // The stale object leaves the slot before the new one is built; a parent node or a binding
        // may still hold it.
        slots[id].reset();
    }
    auto node = std::make_shared<Node<T>>();
    node->object.SetIndex(static_cast<int32_t>(id));
    // The build function may call other getters, which fill their own tables' slots. None of them
    // comes back to the table being built, so this slot vector does not change underneath.
    build(*node, *record);
    ++m_builds;
    // Grows just far enough: with one slot, id 5 makes six. RecordOf has already bounded the id,
    // which bounds this growth.
    if (slots.size() <= id)
        slots.resize(id + 1);
    slots[id] = ObjectOf(node);
    // Marks the record as built into this slot; without it the next lookup would discard the
    // object and build again.
    record->m_nCacheIndex = static_cast<int32_t>(id);
    return slots[id];
}

std::shared_ptr<Shape> PresentAttributeCache::_Shape(uint32_t id)
{
    // Each part id is looked up in its own table, so two shapes that name the same current line
    // record share one Line object.
    return _Lookup(m_shapes, RecordOf(GetPresentShapeTbl(), id), id, [this](Node<Shape>& node, CPresentShape& r) {
        node.object.SetLine(Keep(node, _Line(r.m_line)));
        node.object.SetFill(Keep(node, _Fill(r.m_fill)));
        node.object.SetShadow(Keep(node, _Shadow(r.m_shadow)));
        node.object.Set3DFormat(Keep(node, _Format3D(r.m_3dFormat)));
        node.object.SetPicture(Keep(node, _Picture(r.m_picture)));
    });
}

std::shared_ptr<Line> PresentAttributeCache::_Line(uint32_t id)
{
    return _Lookup(m_lines, RecordOf(GetPresentLineTbl(), id), id, [this](Node<Line>& node, CPresentLine& r) {
        Line& line = node.object;
        // A line is painted with a fill of its own, looked up in the same table as the fills of
        // shapes.
        line.SetFill(Keep(node, _Fill(r.m_fill)));
        line.SetWidth(Length(r.m_fields.width));
        line.SetCompoundType(CompoundType(r.m_fields.compoundType));
        line.SetDashType(DashType(r.m_fields.dashType));
        line.SetCapType(CapType(r.m_fields.capType));
        line.SetJoinType(JoinType(r.m_fields.joinType));
        line.SetBeginArrow(ArrowType(r.m_fields.beginArrowType), ArrowSize(r.m_fields.beginArrowSize));
        line.SetEndArrow(ArrowType(r.m_fields.endArrowType), ArrowSize(r.m_fields.endArrowSize));
    });
}

std::shared_ptr<Fill> PresentAttributeCache::_Fill(uint32_t id)
{
    return _Lookup(m_fills, RecordOf(GetPresentFillTbl(), id), id, [this](Node<Fill>& node, CPresentFill& r) {
        Fill& fill = node.object;
        fill.SetType(FillType(r.m_fields.type));
        fill.SetSolidColor(_MakeColor(r.m_fields.color));
        fill.SetTransparency(Fraction(r.m_fields.transparency));
        // All three special fills are looked up whatever the fill type is; those with id 0 come
        // back null.
        fill.SetGradientFill(Keep(node, _GradientFill(r.m_gradient)));
        fill.SetTextureFill(Keep(node, _TextureFill(r.m_texture)));
        fill.SetHatchFill(Keep(node, _HatchFill(r.m_hatch)));
    });
}

std::shared_ptr<GradientFill> PresentAttributeCache::_GradientFill(uint32_t id)
{
    return _Lookup(m_gradientFills, RecordOf(GetPresentGradientTbl(), id), id,
                   [](Node<GradientFill>& node, CPresentGradient& r) {
                       GradientFill& gradient = node.object;
                       const PRESENTGRADIENTFIELDS& f = r.m_fields;
                       gradient.SetType(GradientType(f.type));
                       gradient.SetDirection(GradientDirection(f.direction));
                       gradient.SetAngle(Tenths(f.angle));
                       const int stops = r._UsedStops();
                       // The count is set before the stops are filled in by index. _UsedStops
                       // decides how many entries of the record's arrays are read.
                       gradient.SetStopCount(static_cast<uint32_t>(stops));
                       for (int i = 0; i < stops; ++i) {
                           gradient.SetStop(static_cast<uint32_t>(i), _MakeColor(f.colors[i]), Fraction(f.positions[i]),
                                            Fraction(f.transparencies[i]));
                       }
                       gradient.SetRotateWithShape(f.rotateWith != 0);
                   });
}

std::shared_ptr<TextureFill> PresentAttributeCache::_TextureFill(uint32_t id)
{
    return _Lookup(m_textureFills, RecordOf(GetPresentTextureTbl(), id), id,
                   [this](Node<TextureFill>& node, CPresentTexture& r) {
                       TextureFill& texture = node.object;
                       const PRESENTTEXTUREFIELDS& f = r.m_fields;
                       // Texture pictures come from the same slots as the pictures of shapes, so
                       // one picture record serves both.
                       texture.SetPicture(Keep(node, _Picture(r.m_picture)));
                       texture.SetPosition(TexturePosition(f.position));
                       texture.SetOffset(Length(f.offsetX), Length(f.offsetY));
                       texture.SetScale(Fraction(f.scaleX), Fraction(f.scaleY));
                       texture.SetAlignment(TextureAlignment(f.alignment));
                       texture.SetMirrorType(MirrorType(f.mirrorType));
                       texture.SetStretchOffsets(Fraction(f.stretchLeft), Fraction(f.stretchRight),
                                                 Fraction(f.stretchTop), Fraction(f.stretchBottom));
                       texture.SetTransparency(Fraction(f.transparency));
                       texture.SetRotateWithShape(f.rotateWith != 0);
                   });
}

std::shared_ptr<HatchFill> PresentAttributeCache::_HatchFill(uint32_t id)
{
    // A hatch has colours but no parts, so the build function needs neither the cache nor Keep.
    return _Lookup(m_hatchFills, RecordOf(GetPresentHatchTbl(), id), id, [](Node<HatchFill>& node, CPresentHatch& r) {
        HatchFill& hatch = node.object;
        hatch.SetStyle(HatchStyle(r.m_fields.style));
        hatch.SetForegroundColor(_MakeColor(r.m_fields.foreColor));
        hatch.SetBackgroundColor(_MakeColor(r.m_fields.backColor));
        hatch.SetRotateWithShape(r.m_fields.rotateWith != 0);
    });
}

std::shared_ptr<Shadow> PresentAttributeCache::_Shadow(uint32_t id)
{
    return _Lookup(m_shadows, RecordOf(GetPresentShadowTbl(), id), id, [](Node<Shadow>& node, CPresentShadow& r) {
        Shadow& shadow = node.object;
        const PRESENTSHADOWFIELDS& f = r.m_fields;
        shadow.SetType(ShadowType(f.type));
        shadow.SetColor(_MakeColor(f.color));
        shadow.SetTransparency(Fraction(f.transparency));
        shadow.SetSize(Fraction(f.size));
        // Blur and distance are lengths, whereas size is a ratio: a size of 1000 means 1.0.
        shadow.SetBlur(Length(f.blur));
        shadow.SetAngle(Tenths(f.angle));
        shadow.SetDistance(Length(f.distance));
    });
}

std::shared_ptr<Format3D> PresentAttributeCache::_Format3D(uint32_t id)
{
    return _Lookup(
        m_format3Ds, RecordOf(GetPresent3DFormatTbl(), id), id, [](Node<Format3D>& node, CPresent3DFormat& r) {
            const PRESENT3DFORMATFIELDS& f = r.m_fields;
            // GetData and GetRotation return references into the node's object, so the assignments
            // below change it in place.
            Data3D& data = node.object.GetData();
            data.GetBevelTop() = {BevelType(f.bevelTopType), Length(f.bevelTopWidth), Length(f.bevelTopHeight)};
            data.GetBevelBottom() = {BevelType(f.bevelBottomType), Length(f.bevelBottomWidth),
                                     Length(f.bevelBottomHeight)};
            data.SetDepthColor(_MakeColor(f.depthColor));
            data.SetDepth(Length(f.depthValue));
            data.SetContourColor(_MakeColor(f.contourColor));
            data.SetContourSize(Length(f.contourSize));
            data.SetSurfaceMaterial(MaterialType(f.surfaceMaterial));
            data.SetSurfaceLighting(LightRigType(f.surfaceLighting));
            data.SetSurfaceAngle(Tenths(f.surfaceAngle));
            Rotation3D& rotation = node.object.GetRotation();
            rotation.surfacePreset = CameraPresetType(f.surfacePreset);
            rotation.rotationX = Tenths(f.rotationX);
            rotation.rotationY = Tenths(f.rotationY);
            rotation.rotationZ = Tenths(f.rotationZ);
            rotation.perspective = Tenths(f.perspective);
            rotation.keepTextFlat = f.keepTextFlat != 0;
            rotation.objectDistance = Length(f.objectDistance);
        });
}

std::shared_ptr<Picture> PresentAttributeCache::_Picture(uint32_t id)
{
    return _Lookup(m_pictures, RecordOf(GetPresentPictureTbl(), id), id, [](Node<Picture>& node, CPresentPicture& r) {
        Picture& picture = node.object;
        // Just the low 16 bits name the picture data: 0x12345 gives 0x2345.
        picture.SetBinDataID(r.m_nBinData & 0xFFFF);
        picture.SetRecolor(RecolorType(r.m_fields.recolor));
        picture.SetColorify(_MakeColor(r.m_fields.recolorColor));
        picture.SetBrightness(Fraction(r.m_fields.brightness));
        picture.SetContrast(Fraction(r.m_fields.contrast));
        picture.SetTransparency(Fraction(r.m_fields.transparency));
    });
}

// Like the other public getters, returns a plain pointer without ownership. The object lives on in
// its slot, so the pointer holds until the record is released or rebuilt, unless a parent object
// or a binding keeps it longer.
Shape* PresentAttributeCache::GetShape(uint32_t id)
{
    return _Shape(id).get();
}

Line* PresentAttributeCache::GetLine(uint32_t id)
{
    return _Line(id).get();
}

Fill* PresentAttributeCache::GetFill(uint32_t id)
{
    return _Fill(id).get();
}

GradientFill* PresentAttributeCache::GetGradientFill(uint32_t id)
{
    return _GradientFill(id).get();
}

TextureFill* PresentAttributeCache::GetTextureFill(uint32_t id)
{
    return _TextureFill(id).get();
}

HatchFill* PresentAttributeCache::GetHatchFill(uint32_t id)
{
    return _HatchFill(id).get();
}

Shadow* PresentAttributeCache::GetShadow(uint32_t id)
{
    return _Shadow(id).get();
}

Format3D* PresentAttributeCache::GetFormat3D(uint32_t id)
{
    return _Format3D(id).get();
}

Picture* PresentAttributeCache::GetPicture(uint32_t id)
{
    return _Picture(id).get();
}

// Points the diagram at the new shape first and then replaces the entry in m_bound, which may free
// the old shape. In the other order the diagram would briefly point to a freed object.
Shape* PresentAttributeCache::BindDiagram(Diagram* diagram, uint32_t shapeId)
{
    std::shared_ptr<Shape> shape = _Shape(shapeId);
    diagram->SetShape(shape.get());
    if (shape)
        m_bound[diagram] = std::move(shape);
    else
        m_bound.erase(diagram);
    // Read back from the diagram because the local pointer is empty after the move.
    return diagram->GetShape();
}

void PresentAttributeCache::UnbindDiagram(Diagram* diagram)
{
    // The pointer is cleared before the erase, which may drop the last reference to the shape.
    diagram->SetShape(nullptr);
    m_bound.erase(diagram);
}

// Works as BindDiagram does, with the canvas as the key and the easel's background shape as the
// pointer. Binding id 0 clears both.
void PresentAttributeCache::BindCanvasShape(Canvas* canvas, uint32_t shapeId)
{
    std::shared_ptr<Shape> shape = _Shape(shapeId);
    canvas->GetEasel().backgroundShape = shape.get();
    if (shape)
        m_bound[canvas] = std::move(shape);
    else
        m_bound.erase(canvas);
}

// Called with a table number and a record index. The record's cache index is left alone: the empty
// slot is enough to make the next lookup build anew.
void PresentAttributeCache::_Release(int32_t table, int32_t index)
{
    auto drop = [index](auto& slots) {
        // Index 0, negative indices and indices whose slot was never created are ignored.
        if (index > 0 && static_cast<size_t>(index) < slots.size())
            slots[static_cast<size_t>(index)].reset();
    };
    switch (table) {
        case PRESENT_TBL_SHAPE: drop(m_shapes); break;
        case PRESENT_TBL_LINE: drop(m_lines); break;
        case PRESENT_TBL_FILL: drop(m_fills); break;
        case PRESENT_TBL_GRADIENT: drop(m_gradientFills); break;
        case PRESENT_TBL_TEXTURE: drop(m_textureFills); break;
        case PRESENT_TBL_HATCH: drop(m_hatchFills); break;
        case PRESENT_TBL_SHADOW: drop(m_shadows); break;
        case PRESENT_TBL_3DFORMAT: drop(m_format3Ds); break;
        case PRESENT_TBL_PICTURE: drop(m_pictures); break;
        default: break;
    }
}
