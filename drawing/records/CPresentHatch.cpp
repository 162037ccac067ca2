/*
 * Supplies what the shared scalar base leaves to the hatch record: its property rows, starting
 * values, XML element and record table. GetParameterSet works through a temporary context built
 * from the record. One XML method serves both directions, branching on the block's mode and then
 * sharing the colour steps.
 */
#include "drawing/records/CPresentHatch.h"

#include <cstddef>

#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/type/DrawingEnums.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::HatchStyle;

namespace {

using Fields = PRESENTHATCHFIELDS;

// The context in the header is declared for four properties, so a new row here needs that count
// raised too.
constexpr PRESENTPROP kHatchProps[] = {
    {offsetof(Fields, style), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, foreColor), 8, PRESENT_CODE_COLOR},
    {offsetof(Fields, backColor), 8, PRESENT_CODE_COLOR},
    {offsetof(Fields, rotateWith), 1, PRESENT_CODE_BYTE},
};

}  // namespace

const std::span<const PRESENTPROP> CPresentHatch::kProps = kHatchProps;

bool CPresentHatch::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return CPresentHatchCtx(*this)._GetParameterSet(set);
}

bool CPresentHatch::_Init(int kind)
{
    m_fields = Fields{};
    // Kind 0 leaves every field zero; the style stays 0 for the other kinds as well.
    if (kind != 0) {
        m_fields.foreColor = PresentSchemeColor(0);
        m_fields.backColor = PresentSchemeColor(1);
        m_fields.rotateWith = 1;
    }
    return true;
}

void CPresentHatch::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    CKwzComPtr<IKWZXMLElement> element;
    if (block.IsStoring()) {
        element = PresentAppendElement(block, parent, L"m:presentHatch");
        PresentSetEnum<HatchStyle>(block, element, L"m:id", m_fields.style);
        block.SetAttribute(element, L"m:rotateWith", static_cast<int32_t>(m_fields.rotateWith));
    } else {
        element = PresentFindRecordElement(block, L"m:presentHatch", index);
        if (!element)
            return;
        m_fields.style = PresentEnumOr<HatchStyle>(element->getAttribute(L"m:id"), 0);
        int64_t rotate = 0;
        m_fields.rotateWith = PresentGetDecimal(element, L"m:rotateWith", rotate) ? static_cast<uint8_t>(rotate) : 0;
    }
    // The colour helper gets only the block, so the hatch element must be the block's parent while
    // both colours pass. Without putting the previous parent back, later elements would be handled
    // inside this one.
    IKWZXMLElement* previous = block._SetParentElement(element);
    PresentSerializeColorXml(block, m_fields.foreColor, L"m:foreColor");
    PresentSerializeColorXml(block, m_fields.backColor, L"m:backColor");
    block._SetParentElement(previous);
}

CKwzShapeTbl<CPresentHatch>* GetPresentHatchTbl()
{
    static CKwzShapeTbl<CPresentHatch> table(PRESENT_TBL_HATCH, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
