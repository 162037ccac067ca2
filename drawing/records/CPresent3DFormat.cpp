/*
 * Describes the 3D format record's fields to the parameter code, gives them defaults, and moves
 * them to and from XML. A table holds one row per field with offset, size and code, published as
 * kProps. Saving and loading share one path: _SerializePLVX appends or looks up the elements, then
 * the two Serialize helpers run the same attribute list either way, with the block's IsStoring
 * choosing the direction. Parameter sets are filled through a temporary editing context, and a
 * single record table is created on first request.
 */
#include "drawing/records/CPresent3DFormat.h"

#include <cstddef>

#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/type/DrawingEnums.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::BevelType;
using Present::Drawing::CameraPresetType;
using Present::Drawing::LightRigType;
using Present::Drawing::MaterialType;

namespace {

using Fields = PRESENT3DFORMATFIELDS;

// The cast is needed because offset is a function parameter, not a constant, and braces reject a
// narrowing conversion. The second number is the field's size in bytes and has to match the
// struct: with usual alignment bevelTopWidth follows one byte and three of padding, so Long gives
// {4, 4, PRESENT_CODE_LONG}.
constexpr PRESENTPROP Byte(size_t offset)
{
    return {static_cast<uint16_t>(offset), 1, PRESENT_CODE_BYTE};
}
constexpr PRESENTPROP Short(size_t offset)
{
    return {static_cast<uint16_t>(offset), 2, PRESENT_CODE_SHORT};
}
constexpr PRESENTPROP Long(size_t offset)
{
    return {static_cast<uint16_t>(offset), 4, PRESENT_CODE_LONG};
}
constexpr PRESENTPROP Color(size_t offset)
{
    return {static_cast<uint16_t>(offset), 8, PRESENT_CODE_COLOR};
}

// Row order matters: the context base's scalar loops give row i the parameter id PropID(first +
// i), so moving a row changes ids. The 20 rows follow the struct's member order and must agree in
// number with the 20 in CPresent3DFormatCtx.
constexpr PRESENTPROP k3DProps[] = {
    Byte(offsetof(Fields, bevelTopType)),     Long(offsetof(Fields, bevelTopWidth)),
    Long(offsetof(Fields, bevelTopHeight)),   Byte(offsetof(Fields, bevelBottomType)),
    Long(offsetof(Fields, bevelBottomWidth)), Long(offsetof(Fields, bevelBottomHeight)),
    Color(offsetof(Fields, depthColor)),      Long(offsetof(Fields, depthValue)),
    Color(offsetof(Fields, contourColor)),    Long(offsetof(Fields, contourSize)),
    Byte(offsetof(Fields, surfaceMaterial)),  Byte(offsetof(Fields, surfaceLighting)),
    Short(offsetof(Fields, surfaceAngle)),    Byte(offsetof(Fields, surfacePreset)),
    Short(offsetof(Fields, rotationX)),       Short(offsetof(Fields, rotationY)),
    Short(offsetof(Fields, rotationZ)),       Short(offsetof(Fields, perspective)),
    Byte(offsetof(Fields, keepTextFlat)),     Long(offsetof(Fields, objectDistance)),
};

// Passed only when storing. Fields count 1/7200 inch, so 7200 is one inch, or 25.4 mm.
constexpr int kUnitMillimetre = 3;

// A length attribute in the block's direction; reading keeps the field when absent.
void Length(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, int32_t& value)
{
    if (block.IsStoring())
        block.SetAttributeUNIT(element, name, value, kUnitMillimetre);
    else
        block.GetAttributeUNIT(element, name, value, 0, 0);
}

void Tenths(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, int16_t& value)
{
    if (block.IsStoring())
        PresentSetTenths(block, element, name, value, L"%");
    else
        PresentGetTenths(element, name, value);
}

template <class E>
void Enum(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, uint8_t& value, uint8_t fallback)
{
    // Unlike Length, reading assigns the field on every call, so an earlier value does not survive
    // a missing attribute.
    if (block.IsStoring())
        PresentSetEnum<E>(block, element, name, value);
    else
        value = PresentEnumOr<E>(element->getAttribute(name), fallback);
}

// The surface part; the bottom bevel follows the top bevel's attributes.
void SerializeSurface(CKwzXMLBlock& block, IKWZXMLElement* element, Fields& f)
{
    Enum<BevelType>(block, element, L"m:bevelTopType", f.bevelTopType, 0);
    Length(block, element, L"m:bevelTopWidth", f.bevelTopWidth);
    Length(block, element, L"m:bevelTopHeight", f.bevelTopHeight);
    // Reading skips an absent bottom type, which leaves the field as it was instead of passing
    // through the fallback.
    if (block.IsStoring() || element->getAttribute(L"m:bevelBottomType"))
        Enum<BevelType>(block, element, L"m:bevelBottomType", f.bevelBottomType, 0);
    Length(block, element, L"m:bevelBottomWidth", f.bevelBottomWidth);
    Length(block, element, L"m:bevelBottomHeight", f.bevelBottomHeight);
    Length(block, element, L"m:depthValue", f.depthValue);
    Length(block, element, L"m:contourSize", f.contourSize);
    Enum<MaterialType>(block, element, L"m:surfaceMaterial", f.surfaceMaterial, MaterialType::None);
    Enum<LightRigType>(block, element, L"m:surfaceLighting", f.surfaceLighting, LightRigType::None);
    Tenths(block, element, L"m:surfaceAngle", f.surfaceAngle);
    // The colour helper takes no element, so the block's current parent is switched to this one
    // for both colours. It must be put back, because _SerializePLVX starts from the block's parent
    // and the next record would otherwise nest in here.
    IKWZXMLElement* previous = block._SetParentElement(element);
    PresentSerializeColorXml(block, f.depthColor, L"m:depthColor");
    PresentSerializeColorXml(block, f.contourColor, L"m:contourColor");
    block._SetParentElement(previous);
}

void SerializeCamera(CKwzXMLBlock& block, IKWZXMLElement* element, Fields& f)
{
    Enum<CameraPresetType>(block, element, L"m:surfacePreset", f.surfacePreset, 0);
    Tenths(block, element, L"m:rotationX", f.rotationX);
    Tenths(block, element, L"m:rotationY", f.rotationY);
    Tenths(block, element, L"m:rotationZ", f.rotationZ);
    Tenths(block, element, L"m:perspective", f.perspective);
    if (block.IsStoring()) {
        block.SetAttribute(element, L"m:keepTextFlat", static_cast<int32_t>(f.keepTextFlat));
    } else if (int64_t flat = 0; PresentGetDecimal(element, L"m:keepTextFlat", flat)) {
        // Reached only when a number was read; otherwise the field keeps its value.
        f.keepTextFlat = static_cast<uint8_t>(flat);
    }
    Length(block, element, L"m:objectDistance", f.objectDistance);
}

}  // namespace

// A view of the array, not a copy. Both are constant-initialised, so static initialisers elsewhere
// can already use it.
const std::span<const PRESENTPROP> CPresent3DFormat::kProps = k3DProps;

CPresent3DFormat::CPresent3DFormat()
{
    // The same two values serve as reading fallbacks, so a missing attribute gives what a new
    // record has.
    m_fields.surfaceMaterial = MaterialType::None;
    m_fields.surfaceLighting = LightRigType::None;
}

bool CPresent3DFormat::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    // The context empties the set before writing, and stops at the first item it cannot write, so
    // false may leave the set partly filled.
    return CPresent3DFormatCtx(*this)._GetParameterSet(set);
}

bool CPresent3DFormat::_Init(int kind)
{
    // The reset comes first, since it would wipe the colours set below. With kind 0 both colours
    // stay at zero; any other kind gives scheme colours 3 and 0.
    m_fields = Fields{};
    m_fields.surfaceMaterial = MaterialType::None;
    m_fields.surfaceLighting = LightRigType::None;
    if (kind != 0) {
        m_fields.depthColor = PresentSchemeColor(3);
        m_fields.contourColor = PresentSchemeColor(0);
    }
    return true;
}

void CPresent3DFormat::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, parent, L"m:present3D");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        SerializeSurface(block, PresentAppendElement(block, element, L"m:present3DFormat"), m_fields);
        SerializeCamera(block, PresentAppendElement(block, element, L"m:present3DRotation"), m_fields);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = PresentFindRecordElement(block, L"m:present3D", index);
    // A record without its element keeps its current values and reports nothing; either child may
    // be missing in the same way.
    if (!element)
        return;
    if (CKwzComPtr<IKWZXMLElement> surface = PresentFindElement(element, L"m:present3DFormat", 0))
        SerializeSurface(block, surface, m_fields);
    if (CKwzComPtr<IKWZXMLElement> camera = PresentFindElement(element, L"m:present3DRotation", 0))
        SerializeCamera(block, camera, m_fields);
}

CKwzShapeTbl<CPresent3DFormat>* GetPresent3DFormatTbl()
{
    // Built once, on the first call, even if threads race for it. Callers share the table and must
    // not delete it.
    static CKwzShapeTbl<CPresent3DFormat> table(PRESENT_TBL_3DFORMAT, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
