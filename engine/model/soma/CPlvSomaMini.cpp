/*
 * Turns an icon GUID and a four-corner outline into a drawn item. The outline's bounding box sets
 * the geometry, layout scales that geometry, and drawing adds the topic's offset to the one in the
 * layout result to place the diagram. The picture is fetched from the binary-data store by GUID.
 * Initialisation leaves size and outline at zero, so the defaults must run before the item can be
 * shown; reading clears the size flag in the same spirit.
 */
#include "engine/model/soma/CPlvSomaMini.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentShape.h"
#include "drawing/PresentUtilView.h"
#include "drawing/records/CPresentPicture.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvSketchViewScope.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvDrawView.h"
#include "foundation/KwzCharClass.h"
#include "foundation/UnionMaxRect.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {
bool IsNullGUID(const _GUID& guid)
{
    return PlvIsEqualGUID(guid, _GUID{});
}
}  // namespace

CPlvSomaMini::CPlvSomaMini(const _GUID& icon) : m_icon(icon)
{
    // Members are built by now, so the record can point at m_diagrams. In a constructor the call
    // reaches this class's version, not an override further down.
    _CreateMappingData();
}

CPlvSomaMini::~CPlvSomaMini() = default;

bool CPlvSomaMini::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    const bool initialised = CPlvSoma::_InitCtrl(ctx, set);
    m_smallSize = CKwzSize(0, 0);
    std::fill(std::begin(m_outline), std::end(m_outline), CKwzPoint(0, 0));
    return initialised;
}

CPlvCtrl* CPlvSomaMini::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvSomaMini*>(static_cast<CPlvSomaComponent*>(ctrl));
    // Diagram and layout results are not copied, since they belong to one item's place on the
    // canvas.
    copy->m_icon = m_icon;
    copy->m_smallSize = m_smallSize;
    std::copy(std::begin(m_outline), std::end(m_outline), std::begin(copy->m_outline));
    return copy;
}

void CPlvSomaMini::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSoma::_Archive(block, header);
    if (!header && !block.IsStoring())
        _SetHasSize(false);
}

void CPlvSomaMini::_XMLArchive(CKwzXMLBlock& block)
{
    CPlvSoma::_XMLArchive(block);
    if (!block.IsStoring())
        _SetHasSize(false);
}

int CPlvSomaMini::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    CPlvSoma::_SetDefault(ctx, set);
    m_smallSize = CKwzSize(PLVSOMAMINI_SIZE, PLVSOMAMINI_SIZE);
    _SetWidth(PLVSOMAMINI_SIZE);
    _SetHeight(PLVSOMAMINI_SIZE);
    CKwzPoint outline[4];
    CKwzRect(0, 0, PLVSOMAMINI_SIZE, PLVSOMAMINI_SIZE)._GetCorners(outline);
    _SetOutline(outline);
    // The null GUID asks for the item's own icon, and does nothing when a picture already shows.
    _ApplyIcon(_GUID{});
    return 0;
}

bool CPlvSomaMini::_IsHiddenNote()
{
    return _GetCtrlID() == PLVCTRLID_NOTE && IsTemporary();
}

void CPlvSomaMini::_CreateDiagram(IPresentCanvas* canvas, int view)
{
    if (!_IsHiddenNote())
        _CreateItemDiagram(canvas, view, PLVSOMAMINI_DIAGRAM_KIND, PLVSOMAMINI_DIAGRAM_FLAGS);
}

bool CPlvSomaMini::_GetDrawOrigin(int view, CKwzPoint* origin)
{
    PLVMAPPINGDATA* result = _GetMappingData(view);
    CPlvNeuron* topic = _GetParentNeuron();
    // A result flagged as dragged has no draw origin, so the item adds nothing to the draw
    // rectangle and is not sketched.
    if (result == nullptr || topic == nullptr || result->IsFlag(PLVMAPPING_DRAGGED))
        return false;
    *origin = topic->_GetOffset(view);
    // A topic offset of (5000, 2000) and a result offset of (300, -100) give (5300, 1900).
    origin->Offset(result->GetHorzOffset(), result->GetVertOffset());
    return true;
}

void CPlvSomaMini::_UnionDrawRect(CKwzRect& rect, int view)
{
    CKwzPoint origin;
    if (_GetDrawOrigin(view, &origin))
        UnionMaxRect(rect, _GetOutlineRect() + origin);
}

bool CPlvSomaMini::_UpdateDiagram(IPresentCanvas* canvas, int view)
{
    if (_IsHiddenNote())
        return false;
    bool answer = false;
    PLVMAPPINGDATA* result = _GetDrawnMappingData(view, &answer);
    // Without a result to draw, the answer is the one _GetDrawnMappingData filled in.
    if (result == nullptr)
        return answer;
    CKwzPoint origin;
    if (!_GetDrawOrigin(view, &origin))
        return true;
    const CKwzRect outline = _GetOutlineRect();
    auto* drawView = canvas != nullptr ? CPlvSketchViewScope::_DrawViewOf(canvas->GetPresentView()) : nullptr;
    // Without a draw view there is nothing to test visibility against, so the item is sketched
    // anyway.
    if (canvas != nullptr && (drawView == nullptr || drawView->_IsRectVisible(outline + origin))) {
        DiagramData data;
        data.m_width = static_cast<int32_t>(outline.Width());
        data.m_height = static_cast<int32_t>(outline.Height());
        SketchInfo info;
        info.m_diagram = m_diagrams._GetDiagram(view);
        info.m_x = static_cast<int32_t>(origin.x);
        info.m_y = static_cast<int32_t>(origin.y);
        info.m_data = &data;
        canvas->SketchDiagram(&info);
    }
    // The mark is set even when the item lay out of view or no canvas was given.
    result->ModifyFlag(PLVMAPPING_SKETCH);
    return true;
}

bool CPlvSomaMini::_Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize* size, bool, void*)
{
    // The size works both ways: it brings the wanted size in and is then overwritten with the
    // rectangle measured after scaling, so it must not be null.
    _FitToSize(size);
    const CKwzRect box = _GetRect(0);
    *size = CKwzSize(box.Width(), box.Height());
    _SetHasInvalidPlacement(false);
    _SetHasInvalidSize(false);
    return true;
}

void CPlvSomaMini::_CreateMappingData()
{
    auto record = std::make_unique<PLVMAPPINGDATA>();
    PLVMAPPINGDATA::MappingDataInit(record.get(), &m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

int CPlvSomaMini::_FitToSize(const CKwzSize* wanted)
{
    return _ScaleRectTo(*wanted);
}

bool CPlvSomaMini::_IsSized()
{
    // Both sides must be non-zero when the flag is off: 1400 × 0 counts as no size.
    if (_GetHasSize() || (m_smallSize.cx != 0 && m_smallSize.cy != 0))
        return true;
    _SetHasSize(false);
    return false;
}

void CPlvSomaMini::_SetOutline(const CKwzPoint outline[4])
{
    std::copy(outline, outline + 4, m_outline);
    _RebuildGeometry();
}

void CPlvSomaMini::_RebuildGeometry()
{
    const CKwzRect box = _GetOutlineRect();
    _MoveToPoint(CKwzPoint(0, 0));
    // The clamp keeps a negative or oversized extent from wrapping in the cast to 32 bits. Corners
    // from (100, 100) to (1500, 1500) give 1400 × 1400, whatever the outline's position; an
    // all-zero outline ends at the minimum side that _InitSize keeps.
    _InitSize(static_cast<uint32_t>(std::clamp<int64_t>(box.Width(), 0, UINT32_MAX)),
              static_cast<uint32_t>(std::clamp<int64_t>(box.Height(), 0, UINT32_MAX)));
    _ClearRenderCache();
}

void CPlvSomaMini::_ApplyIcon(const _GUID& icon)
{
    IPresentShape* shape = _GetPresentShape();
    IPresentPicture* picture = shape != nullptr ? shape->GetPicture() : nullptr;
    const bool showing = picture != nullptr && picture->GetBinDataID() != 0;
    // A picture counts as showing only with a non-zero data id, so an item whose earlier lookup
    // failed gets past this test and tries again.
    if (showing && (IsNullGUID(icon) || PlvIsEqualGUID(icon, m_icon)))
        return;
    // Stored before the lookup, so the wanted icon is remembered even when the store cannot supply
    // it yet.
    if (!IsNullGUID(icon))
        m_icon = icon;
    IPlvBinDataManager* manager = PlvGetBinDataManager();
    const uint32_t id = manager != nullptr ? manager->AddResource(m_icon, nullptr) : 0;
    if (id == 0)
        return;
    _SetPictureBinData(manager, id);
    // The id is given back only after the picture has been set to it, so the data stays held
    // during the hand-over.
    manager->ReleaseData(id);
}
