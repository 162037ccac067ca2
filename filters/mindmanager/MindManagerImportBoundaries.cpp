/*
 * Turns one boundary element of a topic into a boundary item at the caret. Type and shape go into
 * the parameter set the item is made from; colours and line are applied afterwards, to the
 * finished item. The two stages are joined by m_state.currentCtrl: _InsertBoundary puts the new
 * item there, and the format steps read and change that same item, so insertion has to come first.
 * A topic inside the boundary is read last, through the tree reader, as the boundary's label.
 */
#include "filters/mindmanager/MindManagerImportBoundaries.h"

#include <cwchar>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/mindmanager/MindManagerImport.h"
#include "filters/mindmanager/MindManagerImportTree.h"
#include "filters/mindmanager/MindManagerShapeSets.h"
#include "filters/mindmanager/MindManagerXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"

namespace {

using namespace MmShapeSets;

// The first two are items of the boundary's own set, the other two items of the line set nested in
// its format.
constexpr uint32_t kBoundaryType = 0x4000;
constexpr uint32_t kBoundaryShape = 0x4001;
constexpr uint32_t kLineWidth = 0x7001;
constexpr uint32_t kLineDash = 0x7003;
// Boundary types: an outline, a rectangle, a summary bracket.
constexpr uint32_t kOutline = 1;
constexpr uint32_t kRectangle = 3;
constexpr uint32_t kSummary = 4;
constexpr int32_t kFirstSummaryShape = 5;
constexpr int32_t kLastSummaryShape = 8;
constexpr uint32_t kRoundedShape = 4;

// The first child element of that exact tag; null without one.
CKwzComPtr<IKWZXMLElement> ChildNamed(IKWZXMLElement* element, const wchar_t* name)
{
    CKwzComPtr<IKWZXMLElement> found;
    MmEachChildElement(element, [&](IKWZXMLElement* child) {
        const wchar_t* tag = child->getTagName();
        if (tag == nullptr || std::wcscmp(tag, name) != 0)
            return true;
        found = CKwzComPtr<IKWZXMLElement>(child, true);
        return false;
    });
    return found;
}

}  // namespace

MindManagerImportBoundaries::MindManagerImportBoundaries(MindManagerImportState& shared, MindManagerImportTree& tree)
    : m_state(shared), m_tree(tree)
{
}

bool MindManagerImportBoundaries::_ReadOneBoundary(IKWZXMLElement* element, CPlvNeuron* topic)
{
    const CKwzComPtr<IKWZXMLElement> boundary = MmFirstBelow(element, L"ap:Boundary");
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_BOUNDARY), false);
    // An element without ap:Boundary skips the shape step and still makes an item, from a set that
    // carries neither type nor shape.
    if (set.IsEmpty() || (boundary && !_ReadBoundaryShape(boundary, set)) || !_InsertBoundary(set))
        return false;
    if (boundary && !_ReadBoundaryFormat(boundary))
        return false;
    const CKwzComPtr<IKWZXMLElement> label = MmFirstBelow(element, L"ap:Topic");
    if (!label)
        return true;
    // The caret is put back on the topic whether or not the label could be read, so what follows
    // is not added to the label. Only the label's result is answered.
    const bool read = m_tree._ReadTopic(label, MindManagerImportState::kBoundaryLabel, InheritedBranchStyle{});
    PlvImportPlaceCaret(m_state.marker, topic);
    return read;
}

// Picks type and shape number together. Rectangle gives 3 and 0, CurvedRectangle 3 and 4; a name
// the mapper turns into 6 gives a summary, 4 and 6, since 5 to 8 are summary shapes, while one
// turned into 2 gives an outline, 1 and 2. A name the mapper does not know ends as 1 and 0, and a
// missing attribute keeps the starting values 1 and 4.
bool MindManagerImportBoundaries::_ReadBoundaryShape(IKWZXMLElement* boundary, CKwzParameterSet& set)
{
    const wchar_t* shape = MmAttr(ChildNamed(boundary, L"ap:BoundaryShape"), L"BoundaryShape");
    uint32_t type = kOutline;
    uint32_t number = kRoundedShape;
    PVResourceMapper::ResourceMappingInfo row;
    if (shape != nullptr && std::wcscmp(shape, L"urn:mindjet:Rectangle") == 0) {
        type = kRectangle;
        number = 0;
    } else if (shape != nullptr && std::wcscmp(shape, L"urn:mindjet:CurvedRectangle") == 0) {
        type = kRectangle;
    } else if (shape != nullptr && m_state.mapper.GetBoundaryShapeInfo(shape, row)) {
        const bool summary = row.nValue >= kFirstSummaryShape && row.nValue <= kLastSummaryShape;
        type = summary ? kSummary : kOutline;
        number = static_cast<uint32_t>(row.nValue);
    } else if (shape != nullptr) {
        number = 0;
    }
    return set.SetUInt(kBoundaryType, KWZ_PARAM_ULONG, type) && set.SetUInt(kBoundaryShape, KWZ_PARAM_ULONG, number);
}

// currentCtrl is cleared first and set only once the new item is confirmed, so after a failure it
// is null and no earlier item can be formatted by mistake.
bool MindManagerImportBoundaries::_InsertBoundary(CKwzParameterSet& set)
{
    // Boundaries may repeat: the one just made is the caret's item, not the topic's first.
    m_state.currentCtrl = nullptr;
    if (!m_state.marker->_InsertSoma(0, PLVCTRLID_BOUNDARY, set.GetInterface(), 0))
        return false;
    // The insertion does not hand back the item, so it is fetched from the caret, and its control
    // id is checked before it is taken for the boundary.
    CPlvSomaComponent* made = PlvImportCaretItem(m_state.marker);
    if (made == nullptr || made->_GetCtrlID() != PLVCTRLID_BOUNDARY)
        return false;
    m_state.currentCtrl = made;
    return true;
}

bool MindManagerImportBoundaries::_ReadBoundaryFormat(IKWZXMLElement* boundary)
{
    const CKwzComPtr<IKWZXMLElement> color = MmFirstBelow(boundary, L"ap:Color");
    const CKwzComPtr<IKWZXMLElement> line = MmFirstBelow(boundary, L"ap:LineStyle");
    const wchar_t* fillColor = MmAttr(color, L"FillColor");
    const wchar_t* lineColor = MmAttr(color, L"LineColor");
    const wchar_t* dash = MmAttr(line, L"LineDashStyle");
    const wchar_t* width = MmAttr(line, L"LineWidth");
    // A boundary said nothing about keeps the format the engine gave it.
    if (fillColor == nullptr && lineColor == nullptr && dash == nullptr && width == nullptr)
        return true;
    // The present format when the engine gives it, else only what is written here.
    CKwzParameterSet format(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet lineSet, paint, fill;
    if (format.IsEmpty())
        return false;
    m_state.marker->_GetSomaShape(m_state.currentCtrl, format.GetInterface(), -1);
    // The line set holds a paint set of its own, while the fill sits directly in the format. That
    // is why kPaintColor is written twice below, to two different sets.
    if (!Nested(format, kFormatLine, PLVSET_LINE, lineSet) || !Nested(lineSet, kLinePaint, PLVSET_FILL, paint) ||
        !Nested(format, kFormatFill, PLVSET_FILL, fill))
        return false;
    bool written = true;
    if (fillColor != nullptr) {
        // The colour text also yields a transparency, which is stored for the fill only. The kind
        // is set to solid along with the colour.
        uint16_t transparency = 0;
        const uint64_t packed = MindManagerImport::_ParseColor(fillColor, &transparency);
        written = fill.SetUInt64(kPaintColor, KWZ_PARAM_UINT64, packed) &&
                  fill.SetUInt(kFillTransparency, KWZ_PARAM_UINT16, transparency) &&
                  fill.SetUInt(kPaintKind, KWZ_PARAM_UINT8, kKindSolid);
    }
    if (written && lineColor != nullptr)
        written = paint.SetUInt64(kPaintColor, KWZ_PARAM_UINT64, MindManagerImport::_ParseColor(lineColor));
    PVResourceMapper::ResourceMappingInfo row;
    // A dash name the mapper does not know leaves the line's dash as it was and is no failure.
    if (written && dash != nullptr && m_state.mapper.GetLineDashStyleInfo(dash, row))
        written = lineSet.SetUInt(kLineDash, KWZ_PARAM_UINT8, static_cast<uint32_t>(row.nValue));
    if (written && width != nullptr)
        written = lineSet.SetInt(kLineWidth, KWZ_PARAM_INT32, MindManagerImport::_PointsToCharHeight(width));
    // The format reaches the item in one change, and only if each value before it was written; a
    // failed write leaves the item as inserted.
    return written && _ApplyItemFormat(format);
}

bool MindManagerImportBoundaries::_ApplyItemFormat(CKwzParameterSet& format)
{
    return m_state.currentCtrl != nullptr &&
           m_state.marker->_ChangeSomaShape(0, m_state.currentCtrl, format.GetInterface(), -1);
}
