/*
 * Keeps the type and style of a topic's boundary, stores them with the id of its drawn shape, and
 * turns layout results into the outline on the canvas. The constructor creates the mapping record
 * that holds the layout's points. _GetOutlinePoints reads that record and builds the line for both
 * _UnionDrawRect and _UpdateDiagram, and both ask _IsLeftOut whether to skip the boundary, so the
 * area reported and the line drawn rest on the same points. A change of type or style marks the
 * topic's map invalid.
 */
#include "engine/model/soma/CPlvSomaBoundary.h"

#include <algorithm>
#include <new>

#include "drawing/IPresentCanvas.h"
#include "drawing/PresentUtilView.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvSketchViewScope.h"
#include "engine/model/shape/PlvStoredShapeID.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "engine/view/IPlvDrawView.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/UnionMaxRect.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint32_t kInvalidMap = 0x100;
constexpr uint16_t kTypeUInt32 = 9;
// The sheet hides boundaries while this show/hide bit is set.
constexpr uint32_t kHideBoundaries = 0x80000000u;
constexpr uint32_t kBoundaryInstID = 15;
constexpr uint32_t kDiagramFlags = 0x10101;

// The entry with a null name ends the table; its 0 is not a second value.
const tagENUMLIST kTypes[] = {
    {0, L"None"}, {1, L"Trumpet"}, {2, L"Polygon"}, {3, L"Rectangle"}, {4, L"Summary"}, {0, nullptr},
};
const tagENUMLIST kCatalogs[] = {
    {0, L"Straight"}, {1, L"Zigzag"},       {2, L"Scallops"}, {3, L"Waves"}, {4, L"Curved"},
    {5, L"Elbow"},    {6, L"Shearedelbow"}, {7, L"Arc"},      {8, L"Curve"}, {0, nullptr},
};

CPlvCtrl* MakeBoundary(const PLVCTRLINFO*)
{
    auto* boundary = new (std::nothrow) CPlvSomaBoundary;
    return boundary != nullptr ? static_cast<CPlvSomaComponent*>(boundary) : nullptr;
}

// The open bracket along one side of the rectangle the two points span; empty for a
// side that is no PLVSUMMARY_ side.
std::vector<CKwzPoint> SummaryBracket(const CKwzPoint& first, const CKwzPoint& second, uint8_t side)
{
    // The two points may be any opposite corners. (10,40) and (30,20) give a = (10,20), b =
    // (30,20), c = (10,40) and d = (30,40).
    const int64_t left = std::min(first.x, second.x);
    const int64_t right = std::max(first.x, second.x);
    const int64_t top = std::min(first.y, second.y);
    const int64_t bottom = std::max(first.y, second.y);
    const CKwzPoint a(left, top), b(right, top), c(left, bottom), d(right, bottom);
    // The named side is the middle stroke and the side facing it stays open. With the corners
    // above, the left bracket runs (30,20), (10,20), (10,40), (30,40).
    switch (side) {
        case PLVSUMMARY_LEFT: return {b, a, c, d};
        case PLVSUMMARY_RIGHT: return {a, b, d, c};
        case PLVSUMMARY_TOP: return {c, a, b, d};
        case PLVSUMMARY_BOTTOM: return {b, d, c, a};
        default: return {};
    }
}
}  // namespace

const PLVCTRLINFO* CPlvSomaBoundary::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_BOUNDARY, MakeBoundary);
    return &info;
}

CPlvSomaBoundary::CPlvSomaBoundary()
{
    _SetItemID(kBoundaryInstID);
    _CreateMappingData();
}

CPlvSomaBoundary::~CPlvSomaBoundary() = default;

// ---- Life cycle ---------------------------------------------------------------------------------

int CPlvSomaBoundary::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    CPlvSoma::_SetDefault(ctx, set);
    // The map's master style goes on top of the base defaults. Without a context or a manager this
    // step is skipped, and the result is 0 either way.
    if (IPlvMapMasterManager* masters = ctx != nullptr ? ctx->_GetMapMasterManager() : nullptr)
        masters->_ApplyBoundaryMaster(this);
    return 0;
}

void CPlvSomaBoundary::_Reset(CPlvRootNerveCtx* ctx)
{
    CPlvSoma::_Reset(ctx);
    // With this type _IsLeftOut answers true, so a reset boundary is not drawn.
    m_type = PLVBOUNDARY_NONE;
    m_catalog = 0;
}

CPlvCtrl* CPlvSomaBoundary::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvSomaBoundary*>(static_cast<CPlvSomaComponent*>(ctrl));
    // Only the type and style are added here; anything else the copy holds comes from the base's
    // clone.
    copy->_CopyBoundary(*this);
    return copy;
}

bool CPlvSomaBoundary::_CopyBoundary(const CPlvSomaBoundary& other)
{
    m_type = other.m_type;
    m_catalog = other.m_catalog;
    return true;
}

// ---- Properties ---------------------------------------------------------------------------------

bool CPlvSomaBoundary::_SetProperty(CKwzParameterSet& set)
{
    // Either item may come alone, and the one that is missing keeps its value. Presence is what
    // counts later, so setting the same value again also marks the map.
    const bool type = set.ItemExist(PLVBOUNDARY_ITEM_TYPE);
    const bool catalog = set.ItemExist(PLVBOUNDARY_ITEM_CATALOG);
    if (type)
        m_type = set.GetUInt(PLVBOUNDARY_ITEM_TYPE);
    if (catalog)
        m_catalog = set.GetUInt(PLVBOUNDARY_ITEM_CATALOG);
    const bool applied = CPlvSoma::_SetProperty(set);
    // The map is marked only if the base accepted the set, though the two fields have already
    // changed by then.
    if (applied && (type || catalog) && _GetParentNeuron() != nullptr)
        _GetParentNeuron()->_SetInvalidFlags(kInvalidMap, false);
    return applied;
}

bool CPlvSomaBoundary::_GetProperty(CKwzParameterSet& set)
{
    set.SetInt(PLVBOUNDARY_ITEM_TYPE, kTypeUInt32, static_cast<int32_t>(m_type));
    set.SetInt(PLVBOUNDARY_ITEM_CATALOG, kTypeUInt32, static_cast<int32_t>(m_catalog));
    return CPlvSoma::_GetProperty(set);
}

// ---- Stored forms -------------------------------------------------------------------------------

void CPlvSomaBoundary::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSoma::_Archive(block, header);
    if (header || !_BeginKindRecord(block, PLVSOMABOUNDARY_RECORD))
        return;
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        // The read below must keep this order: type, style, shape id. The shape is stored by its
        // mapped id, since a live id has no meaning in a file.
        block << m_type << m_catalog << PlvStoredShapeID(mapper, _GetPresentShapeID());
    } else {
        uint32_t stored = PLV_STORED_NO_SHAPE;
        block >> m_type >> m_catalog >> stored;
        _SetPresentShapeID(PlvLiveShapeID(mapper, stored), false);
    }
    _EndKindRecord(block);
}

void CPlvSomaBoundary::_XMLArchive(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:boundary");
        if (!element)
            return;
        // Without an id mapper the element is still appended, but bare; the load likewise stops
        // early when it has no mapper.
        if (mapper != nullptr) {
            block.SetAttribute(element, L"m:boundaryType", kTypes, m_type);
            block.SetAttribute(element, L"m:boundaryCatalog", kCatalogs, m_catalog);
            block.SetAttribute(element, L"m:PSID", PlvStoredShapeID(mapper, _GetPresentShapeID()), L"none",
                               PLV_STORED_NO_SHAPE);
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
        }
        _AppendKindElement(block, element);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:boundary");
    if (!element || mapper == nullptr)
        return;
    {
        // The base reads within this element, and the scope ends before the boundary's own
        // attributes are taken.
        PlvXMLParentScope inside(block, element);
        CPlvSoma::_XMLArchive(block);
    }
    block.GetAttribute(element, L"m:boundaryType", kTypes, m_type);
    block.GetAttribute(element, L"m:boundaryCatalog", kCatalogs, m_catalog);
    // A file may pair a type with the other family's style: the type wins.
    if (m_type == PLVBOUNDARY_SUMMARY && m_catalog < PLVBOUNDARY_FIRST_SUMMARY_CATALOG)
        m_catalog = PLVBOUNDARY_FIRST_SUMMARY_CATALOG;
    else if (m_type != PLVBOUNDARY_SUMMARY && m_catalog >= PLVBOUNDARY_FIRST_SUMMARY_CATALOG)
        m_catalog = 0;
    uint32_t stored = PLV_STORED_NO_SHAPE;
    // Set again on failure, so that whatever the call may have left in the variable is not mapped
    // to a live shape.
    if (!block.GetAttribute(element, L"m:PSID", stored, L"none", PLV_STORED_NO_SHAPE))
        stored = PLV_STORED_NO_SHAPE;
    _SetPresentShapeID(PlvLiveShapeID(mapper, stored), false);
}

// ---- Drawing ------------------------------------------------------------------------------------

void CPlvSomaBoundary::_CreateMappingData()
{
    auto record = std::make_unique<PLVMAPPINGDATABOUNDARY>();
    // The record is owned by m_mappingData and gets the address of m_diagrams, where
    // _UpdateDiagram looks up the diagram of a view.
    record->MappingDataInit(&m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

void CPlvSomaBoundary::_CreateDiagram(IPresentCanvas* canvas, int view)
{
    // The style is an offset from the base kind, so style 3 asks for the base kind plus 3.
    // Renumbering the styles would change which diagram is created.
    _CreateItemDiagram(canvas, view, PLVBOUNDARY_DIAGRAM_KIND + m_catalog, kDiagramFlags);
}

std::vector<CKwzPoint> CPlvSomaBoundary::_GetOutlinePoints(int view)
{
    // The cast holds because _CreateMappingData adds records of this type.
    auto* result = static_cast<PLVMAPPINGDATABOUNDARY*>(_GetMappingData(view));
    if (result == nullptr)
        return {};
    const std::vector<CKwzPoint>& points = result->GetBoundaryPt();
    // A summary needs two corner points and becomes an open bracket; with fewer there is no
    // outline.
    if (m_type == PLVBOUNDARY_SUMMARY)
        return points.size() < 2 ? std::vector<CKwzPoint>{}
                                 : SummaryBracket(points[0], points[1], result->GetSummarySide());
    if (points.empty())
        return {};
    // Other types repeat the first point to close the line, so three points become four. The work
    // is done on a copy, which leaves the record's points alone.
    std::vector<CKwzPoint> closed(points);
    closed.push_back(points.front());
    return closed;
}

bool CPlvSomaBoundary::_IsLeftOut(int view)
{
    if (m_type == PLVBOUNDARY_NONE)
        return true;
    CPlvNeuron* topic = _GetParentNeuron();
    // A boundary without a topic has no sheet flags to hide it and goes on to the next test.
    if (topic != nullptr && (topic->_GetShowHideFlags() & kHideBoundaries) != 0)
        return true;
    PLVMAPPINGDATA* result = _GetMappingData(view);
    // No layout result, or one being dragged, also leaves the boundary out.
    return result == nullptr || result->IsFlag(PLVMAPPING_DRAGGED);
}

void CPlvSomaBoundary::_UnionDrawRect(CKwzRect& rect, int view)
{
    if (_IsLeftOut(view))
        return;
    const std::vector<CKwzPoint> points = _GetOutlinePoints(view);
    if (points.empty())
        return;
    CKwzRect box(points.data(), static_cast<int>(points.size()));
    // Half the line lies outside the points, so the box grows by that much on each side. The
    // division drops the remainder: a width of 5 adds 2, a width of 1 adds nothing.
    if (const int32_t width = _GetOutlineWidth(); width > 0)
        box.InflateRect(width / 2, width / 2);
    UnionMaxRect(rect, box);
}

bool CPlvSomaBoundary::_UpdateDiagram(IPresentCanvas* canvas, int view)
{
    // _IsLeftOut is trusted only once the mapping data is valid. Leaving the boundary out counts
    // as done, hence true.
    if (_IsValidateMappingData(view) && _IsLeftOut(view))
        return true;
    // Handed back as the result when _GetDrawnMappingData gives no record to draw.
    bool answer = false;
    PLVMAPPINGDATA* result = _GetDrawnMappingData(view, &answer);
    if (result == nullptr)
        return answer;
    const std::vector<CKwzPoint> points = _GetOutlinePoints(view);
    if (points.empty())
        return false;
    auto* drawView = canvas != nullptr ? CPlvSketchViewScope::_DrawViewOf(canvas->GetPresentView()) : nullptr;
    const CKwzRect box(points.data(), static_cast<int>(points.size()));
    // An outline out of sight is not sketched. If the canvas has no known draw view, visibility
    // cannot be tested and the outline is drawn.
    if (canvas != nullptr && (drawView == nullptr || drawView->_IsRectVisible(box)))
        _SketchPoints(canvas, m_diagrams._GetDiagram(view), points.data(), static_cast<int32_t>(points.size()));
    // Reached without a canvas or with an invisible box too, so the flag does not depend on
    // anything having been drawn.
    result->ModifyFlag(PLVMAPPING_SKETCH);
    return true;
}
