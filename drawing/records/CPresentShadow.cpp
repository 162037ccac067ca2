/*
 * Describes the shadow's fields in a property table from which the shared templates derive
 * comparison, hashing, the binary forms and the editing context. What remains here is what the
 * table cannot express: the defaults, the XML form and the table of shadow records.
 */
#include "drawing/records/CPresentShadow.h"

#include <cstddef>
#include <limits>

#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/type/DrawingEnums.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::ShadowType;

namespace {

using Fields = PRESENTSHADOWFIELDS;

// An entry's position is its property number in CPresentShadowCtx, which is declared with 7
// properties. Adding or moving an entry therefore affects that count and the numbering.
constexpr PRESENTPROP kShadowProps[] = {
    {offsetof(Fields, type), 1, PRESENT_CODE_BYTE},          {offsetof(Fields, color), 8, PRESENT_CODE_COLOR},
    {offsetof(Fields, transparency), 2, PRESENT_CODE_SHORT}, {offsetof(Fields, size), 2, PRESENT_CODE_SHORT},
    {offsetof(Fields, blur), 4, PRESENT_CODE_LONG},          {offsetof(Fields, angle), 2, PRESENT_CODE_SHORT},
    {offsetof(Fields, distance), 4, PRESENT_CODE_LONG},
};

constexpr int kUnitMillimetre = 3;

}  // namespace

// A span lets the templates in the headers walk the array, which is private to this file.
const std::span<const PRESENTPROP> CPresentShadow::kProps = kShadowProps;

bool CPresentShadow::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return CPresentShadowCtx(*this)._GetParameterSet(set);
}

// Kind 0 leaves every field zero; any other kind also sets the colour to scheme colour 0.
bool CPresentShadow::_Init(int kind)
{
    m_fields = Fields{};
    if (kind != 0)
        m_fields.color = PresentSchemeColor(0);
    return true;
}

void CPresentShadow::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    CKwzComPtr<IKWZXMLElement> element;
    if (block.IsStoring()) {
        element = PresentAppendElement(block, parent, L"m:presentShadow");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        PresentSetEnum<ShadowType>(block, element, L"m:type", m_fields.type);
    } else {
        element = PresentFindRecordElement(block, L"m:presentShadow", index);
        if (!element)
            return;
        m_fields.type = PresentEnumOr<ShadowType>(element->getAttribute(L"m:type"), 0);
    }
    // The colour is handled beneath the shadow element in both directions, so the block's parent
    // is switched for this call and then restored.
    IKWZXMLElement* previous = block._SetParentElement(element);
    PresentSerializeColorXml(block, m_fields.color, nullptr);
    block._SetParentElement(previous);
    if (block.IsStoring()) {
        PresentSetTenths(block, element, L"m:transparency", m_fields.transparency, L"%");
        PresentSetTenths(block, element, L"m:size", m_fields.size, L"%");
        PresentSetTenths(block, element, L"m:blur", m_fields.blur, L"%");
        PresentSetTenths(block, element, L"m:angle", m_fields.angle, L"\u00B0");
        // Distance is kept in 1/7200 inch, so 720 stands for 0.1 inch, or 2.54 mm.
        block.SetAttributeUNIT(element, L"m:distance", m_fields.distance, kUnitMillimetre);
        return;
    }
    PresentGetTenths(element, L"m:transparency", m_fields.transparency);
    PresentGetTenths(element, L"m:size", m_fields.size);
    PresentGetTenths(element, L"m:blur", m_fields.blur);
    PresentGetTenths(element, L"m:angle", m_fields.angle);
    block.GetAttributeUNIT(element, L"m:distance", m_fields.distance, 0, std::numeric_limits<int32_t>::max());
}

CKwzShapeTbl<CPresentShadow>* GetPresentShadowTbl()
{
    static CKwzShapeTbl<CPresentShadow> table(PRESENT_TBL_SHADOW, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
