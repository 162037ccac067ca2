/*
 * Supplies the common behaviour of the items on a topic: drawn shape, size and margins, saving,
 * layout, placement and sketching. Layout measures the item, lets the kind lay itself out and
 * stores the result in the placement, which answers position queries until it is dropped. Changes
 * travel the other way: they mark the item invalid, flag the parent topic and, for some, remap its
 * branch. Many slots here are plain defaults (one placement, no text, no diagrams) that a kind can
 * override. The record and element helpers at the end give the kinds one way to wrap their own
 * data.
 */
#include "engine/model/soma/CPlvSoma.h"

#include <algorithm>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentShape.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentShapes.h"
#include "drawing/PresentUtilView.h"
#include "drawing/records/CPresentPicture.h"
#include "engine/book/IKwzBinDataManager.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvSketchViewScope.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/view/IPlvDrawView.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error codes: out of memory, a wrong record.
constexpr uint32_t kErrorMemory = 2;
constexpr uint32_t kErrorWrongRecord = 6;
// The size of a new item: one inch by a quarter inch.
constexpr int32_t kDefaultWidth = 7200;
constexpr int32_t kDefaultHeight = 1800;
// Invalid-map flags: the topic's layout, and that for a picture leaving it.
constexpr uint32_t kInvalidMap = 0x100;
constexpr uint32_t kInvalidPictureLeft = 0x105;
// Parameter sets of a picture change: the shape set, its picture set and item.
constexpr uint32_t kPictureSetItem = 28676;
constexpr uint32_t kPictureDataItem = 28672;
// Fill type of a line that is not drawn.
constexpr uint8_t kNoLine = 0;
// Capability of a branch container that holds text lists.
constexpr uint32_t kNerveAbleLists = 0x20;

// The view count of the context's sheet asks for disposing (1) or forgetting (4) the
// diagrams; without a sheet or views they are forgotten.
uint32_t ReleaseModeOf(CPlvRootNerveCtx* ctx)
{
    // Whatever the context reports other than 1 becomes 4, so a release through here is never
    // skipped; _DeleteMappingData, in contrast, does nothing for mode 0.
    return ctx != nullptr && ctx->_GetDiagramFreeMode() == 1 ? 1u : 4u;
}
}  // namespace

CPlvSoma::~CPlvSoma() = default;

// ---- IUnknown and IPlvSoma --------------------------------------------------------------------

PRESULT CPlvSoma::QueryInterface(const _GUID& iid, void** object)
{
    return CPlvCtrl::QueryInterface(iid, object);
}

uint64_t CPlvSoma::AddRef()
{
    return CPlvCtrl::AddRef();
}

uint64_t CPlvSoma::Release()
{
    return CPlvCtrl::Release();
}

IPlvCtrl* CPlvSoma::GetCtrl()
{
    return this;
}

uint32_t CPlvSoma::GetInstID()
{
    return _GetItemID();
}

bool CPlvSoma::GetShapeProperty(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return _GetShapeProperty(wrapper);
}

bool CPlvSoma::SetShapeProperty(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return _SetShapeProperty(wrapper);
}

CPlvNeuron* CPlvSoma::GetParentNeuron()
{
    return m_parentNeuron;
}

bool CPlvSoma::IsTextItem()
{
    return false;
}

bool CPlvSoma::IsTemporary()
{
    return false;
}

void* CPlvSoma::GetKindInterface()
{
    return nullptr;
}

// ---- The control's slots ------------------------------------------------------------------------

bool CPlvSoma::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    if (!CPlvSomaComponent::_InitCtrl(ctx, set))
        return false;
    if (set != nullptr) {
        CKwzParameterSet wrapper(set, true);
        // The qualified call bypasses an override in the kind. _InitCtrlWithDefaults relies on
        // this split: it passes no set here and runs the virtual _SetProperty itself once the
        // defaults are in place.
        if (!CPlvSoma::_SetProperty(wrapper))
            return false;
    }
    _SetHasInvalidPlacement(true);
    _SetHasInvalidSize(true);
    return true;
}

void CPlvSoma::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    CPlvSomaComponent::_ReleaseCtrl(ctx);
    _ReleaseDiagrams(ReleaseModeOf(ctx));
    // Moving to ID 0 gives up the item's reference to its shape; false leaves the topic's flags
    // alone.
    _SetPresentShapeID(0, false);
}

CPlvCtrl* CPlvSoma::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSomaComponent::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    // The casts are unchecked and go down through the component class, so they hold only because
    // the clone is of the same kind as this item.
    auto* copy = static_cast<CPlvSoma*>(static_cast<CPlvSomaComponent*>(ctrl));
    // Going through the setter, not copying the number, gives the copy its own reference to the
    // shared shape.
    copy->_SetPresentShapeID(m_presentShapeID, false);
    copy->m_width = m_width;
    copy->m_height = m_height;
    std::copy(std::begin(m_margins), std::end(m_margins), std::begin(copy->m_margins));
    copy->m_somaFlags = m_somaFlags;
    copy->_SetProtectSize(_GetProtectSize());
    // The placement itself is not copied, so the copy must be laid out before it can answer
    // position queries.
    copy->_SetHasInvalidPlacement(true);
    copy->_SetHasInvalidSize(true);
    return copy;
}

void CPlvSoma::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSomaComponent::_Archive(block, header);
    // The header pass carries just the instance ID; size, flags and margins follow in the call
    // with header false.
    if (header) {
        _ArchiveInstID(block);
        return;
    }
    // The element record sits one level below the item's own. Every path from here lowers the
    // level again, the failing one too, or later records would be sought at the wrong depth.
    block.IncLevel();
    if (block.IsStoring()) {
        block.BeginRecord(PLVSOMA_RECORD_ELEMENT);
        // The order and widths are the stored format: flags, width, height, then four 16-bit
        // margins, read back below in the same order.
        block << m_somaFlags << m_width << m_height;
        for (int16_t margin : m_margins)
            block << margin;
        block.EndRecord();
    } else if (block.ReadRecord(PLVSOMA_RECORD_ELEMENT) != PLVSOMA_RECORD_ELEMENT) {
        block.DecLevel();
        KwzRaiseError(kErrorWrongRecord);
        return;
    } else {
        block >> m_somaFlags >> m_width >> m_height;
        for (int16_t& margin : m_margins)
            block >> margin;
        block.EndRecord();
        _SetHasInvalidPlacement(true);
    }
    block.DecLevel();
}

void CPlvSoma::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    static const wchar_t* const kMarginNames[4] = {L"m:marginLeft", L"m:marginRight", L"m:marginTop",
                                                   L"m:marginBottom"};
    if (block.IsStoring()) {
        if (parent == nullptr)
            return;
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:element"));
        if (!element) {
            KwzRaiseError(kErrorMemory);
            return;
        }
        // While the new element stands in as the parent, the component and the ID write themselves
        // inside it. The old parent has to be back before control returns, or the caller's next
        // elements would land in this one.
        block._SetParentElement(element);
        CPlvSomaComponent::_XMLArchive(block);
        _XMLArchiveInstID(block);
        block._SetParentElement(parent);
        block.SetAttributeUNIT(element, L"m:width", m_width, PLVXML_UNIT_MM);
        block.SetAttributeUNIT(element, L"m:height", m_height, PLVXML_UNIT_MM);
        for (int side = 0; side < 4; ++side)
            block.SetAttributeUNIT(element, kMarginNames[side], m_margins[side], PLVXML_UNIT_MM);
        parent->appendChild(element);
        return;
    }

    CKwzComPtr<IKWZXMLElement> element(parent != nullptr ? CKwzXMLBlock::_FindChildElement(parent, L"m:element")
                                                         : nullptr);
    // Without the element the size, margins and flags keep their values; only the placement is
    // marked invalid.
    if (element) {
        block._SetParentElement(element);
        CPlvSomaComponent::_XMLArchive(block);
        _XMLArchiveInstID(block);
        block._SetParentElement(parent);
        // The flags have no attribute in the XML form, so they start from zero instead of keeping
        // an earlier state.
        m_somaFlags = 0;
        block.GetAttributeUNIT(element, L"m:width", m_width, 0, PLVXML_MAX_LENGTH);
        block.GetAttributeUNIT(element, L"m:height", m_height, 0, PLVXML_MAX_LENGTH);
        for (int side = 0; side < 4; ++side)
            block.GetAttributeUNIT(element, kMarginNames[side], m_margins[side], int16_t{0},
                                   static_cast<int16_t>(PLVSOMA_MAX_MARGIN));
    }
    _SetHasInvalidPlacement(true);
}

// An ID that is already assigned is kept. The answer is false in both cases, so it does not tell
// whether a new ID was made.
bool CPlvSoma::_ValidateID(PLVCTRLLINKINFO*)
{
    if (!PlvIsAssignedID(_GetItemID()))
        _SetItemID(PlvGenerateID());
    return false;
}

// With a reference for which the item has no base, the topic and branch are left alone and just
// the item's own placement is dropped, unless it is already marked invalid. Otherwise the topic is
// flagged and its branch remapped first, and the placement is dropped last.
void CPlvSoma::_InvalidatePlacement(CPlvCtrl* reference, int view, CPlvList* list)
{
    CKwzPoint base;
    if (reference != nullptr && _GetPlacementBase(reference, view, &base) == -1) {
        if (!_GetHasInvalidPlacement())
            _ResetPlacements(0);
        return;
    }
    if (m_parentNeuron != nullptr && _PropagationRequired(static_cast<CPlvNerve*>(nullptr))) {
        m_parentNeuron->_SetInvalidFlags(kInvalidMap, false);
        if (CPlvNerve* nerve = m_parentNeuron->_GetParentNerve())
            nerve->_Remap(0, list != nullptr ? list->_GetNerveAble(kNerveAbleLists, 0) : nullptr);
    }
    _ResetPlacements(0);
}

// Null is returned on success too. A caller sees success only by the level and offsets being
// written; they stay untouched when there is no usable placement. With a placement at (300, 200)
// and a top margin of 50, the offsets are 300 and 250.
CPlvList* CPlvSoma::_CalcPlacement(CPlvList*, int view, IPlvMarkerCore*, int* level, int64_t* dx, int64_t* dy)
{
    CKwzPoint base;
    if (_GetPlacementCount() == 0 || _GetPlacementBase(nullptr, view, &base) == -1)
        return nullptr;
    const CKwzPoint position = m_placement._GetPos() + base;
    if (level != nullptr)
        *level = 0;
    if (dx != nullptr)
        *dx = position.x;
    if (dy != nullptr)
        *dy = position.y;
    return nullptr;
}

// Unlike _CalcPlacement, this measures from the topic's offset and returns the topic's branch
// container, which _ClimbToTopLevel takes as its next step outwards. Null means the climb cannot
// go on.
CPlvNerve* CPlvSoma::_CalcPlacementAt(CPlvNerve*, IPlvMarkerCore*, int64_t* dx, int64_t* dy)
{
    CKwzPoint origin;
    if (_GetPlacementCount() == 0 || _GetPlacementOrigin(nullptr, &origin) == -1)
        return nullptr;
    const CKwzPoint position = m_placement._GetPos() + origin;
    if (dx != nullptr)
        *dx = position.x;
    if (dy != nullptr)
        *dy = position.y;
    return _GetTopicNerve();
}

int CPlvSoma::_GetPlacementIndexAt(const CPlvNervePos&, IPlvMarkerCore* marker)
{
    // A failed validation may still have repaired what the controller knows, so the
    // item is looked at once more; after that it counts as not placed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CKwzPoint origin;
        if (_GetPlacementOrigin(nullptr, &origin) != -1 && _IsPlacedReachable(marker))
            return 0;
        // True means the item was reachable without any repair, so the missing origin is the cause
        // and a second look would find the same. False means a validation has just run, and the
        // loop looks again.
        if (_ValidatePlacement(marker))
            return -1;
    }
    return -1;
}

bool CPlvSoma::_AddMenuItems(int32_t, IPlvMenuBuilder*)
{
    return true;
}

// ---- The component's slots ----------------------------------------------------------------------

int CPlvSoma::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    CPlvSomaComponent::_SetDefault(ctx, set);
    // Without a context the margins and size stay as they are.
    if (ctx != nullptr) {
        std::fill(std::begin(m_margins), std::end(m_margins), int16_t{0});
        m_width = kDefaultWidth;
        m_height = kDefaultHeight;
    }
    return 0;
}

void CPlvSoma::_OnParentChange(CPlvRootNerveCtx* ctx, CPlvNerve* nerve, CPlvNeuron* topic, uint32_t flags)
{
    // A detaching caller may pass no topic; the stored parent then serves, which is why it is
    // cleared only after the flagging and remapping below.
    CPlvNeuron* owner = topic != nullptr ? topic : m_parentNeuron;
    // Attaching neither flags nor remaps here; that is left to the caller's side of the change.
    if (ctx != nullptr && (flags & PLVSOMA_ATTACHED) == 0 && owner != nullptr &&
        _PropagationRequired(static_cast<CPlvNerve*>(nullptr))) {
        const bool picture = (flags & PLVSOMA_DETACHED) != 0 && _GetCtrlID() == PLVCTRLID_PICTURE;
        owner->_SetInvalidFlags(picture ? kInvalidPictureLeft : kInvalidMap, false);
        CPlvNerve* branch = nerve != nullptr ? nerve : owner->_GetParentNerve();
        if (branch != nullptr)
            branch->_Remap(0, nullptr);
    }
    // Detach is handled before attach, so a call with both flags ends with the new topic as
    // parent.
    if ((flags & PLVSOMA_DETACHED) != 0)
        m_parentNeuron = nullptr;
    if ((flags & PLVSOMA_ATTACHED) != 0)
        m_parentNeuron = topic;
}

void CPlvSoma::_Reset(CPlvRootNerveCtx* ctx)
{
    CPlvSomaComponent::_Reset(ctx);
    _SetPresentShapeID(0, false);
}

CPlvSoma* CPlvSoma::_GetSoma()
{
    return this;
}

CKwzRect CPlvSoma::_GetRect(int)
{
    CKwzPoint corners[4];
    _GetRenderRect(corners);
    return CKwzRect(corners, 4);
}

bool CPlvSoma::_GetPlacedRect(IPlvMarkerCore* marker, CKwzRect* rect, bool content, bool validate)
{
    // Validation answers false even when it has just repaired the placement, so a first call can
    // fail and a repeated one succeed.
    if (validate && !_ValidatePlacement(marker))
        return false;
    if (_GetPlacementCount() == 0)
        return false;
    CKwzPoint position = m_placement._GetPos();
    if (!_ClimbToTopLevel(marker, &position))
        return false;
    // The content box is shifted by the content point and uses the inner size. For a position of
    // (1000, 500), a content point of (100, 50) and a content size of 400 by 200 it runs from
    // (1100, 550) to (1500, 750).
    if (content) {
        const CKwzPoint origin = position + m_placement._GetConPt();
        rect->SetRect(origin, CKwzPoint(origin.x + m_placement._GetConSizeX(), origin.y + m_placement._GetConSizeY()));
    } else {
        rect->SetRect(position, CKwzPoint(position.x + m_placement._GetSizeX(), position.y + m_placement._GetSizeY()));
    }
    return true;
}

CPlvDiagrams* CPlvSoma::_GetDiagrams()
{
    return nullptr;
}

// ---- The item's own operations ------------------------------------------------------------------

bool CPlvSoma::_SetShapeProperty(CKwzParameterSet& set)
{
    if (!_HasPresentShape())
        return false;
    CPlvShapeCtxHolder ctx(_GetPresentShape());
    if (!ctx)
        return false;
    // Starting from true makes a context that never writes the flag count as no change. False is
    // returned for an unchanged shape as well as for a failure.
    bool unchanged = true;
    if (!ctx->SetParameterSet(set.GetInterface(), &unchanged) || unchanged)
        return false;
    return _SetPresentShape(ctx->GetPresentShape());
}

bool CPlvSoma::_GetShapeProperty(CKwzParameterSet& set)
{
    if (!_HasPresentShape())
        return false;
    CPlvShapeCtxHolder ctx(_GetPresentShape());
    return ctx && ctx->GetParameterSet(set.GetInterface());
}

int CPlvSoma::_GetPlacementCount()
{
    return m_placement._GetPlacementExist() ? 1 : 0;
}

// The answer tells _LayoutPlacement whether the size may be compared with the stored one; a kind
// that answers false is not laid out again for a size difference alone.
bool CPlvSoma::_MeasureSize(CPlvRootNerveCtx* ctx, CKwzSize* size)
{
    _MeasureRect(ctx, size, 0);
    return true;
}

void CPlvSoma::_MeasureRect(CPlvRootNerveCtx*, CKwzSize* size, int)
{
    const CKwzRect box = _GetRect(0);
    *size = CKwzSize(box.Width(), box.Height());
}

bool CPlvSoma::_LayoutText(int32_t, int32_t, CKwzSize*)
{
    return false;
}

bool CPlvSoma::_SetPlacementCount(int count)
{
    // There is a single placement, so a count is kept only as none or some: 3 is stored just like
    // 1.
    m_placement._SetPlacementExist(count != 0);
    return true;
}

CPlvSomaPlacement* CPlvSoma::_GetPlacementAt(int)
{
    return &m_placement;
}

void CPlvSoma::_GetMargins(int32_t margins[4])
{
    std::copy(std::begin(m_margins), std::end(m_margins), margins);
}

int32_t CPlvSoma::_GetMargin(int side)
{
    // Sides run left, right, top, bottom, the order of the XML attribute names; an index outside 0
    // to 3 counts as no margin.
    return side >= 0 && side < 4 ? m_margins[side] : 0;
}

int32_t CPlvSoma::_GetHorzMargins()
{
    return int32_t{m_margins[0]} + m_margins[1];
}

int32_t CPlvSoma::_GetVertMargins()
{
    return int32_t{m_margins[2]} + m_margins[3];
}

int32_t CPlvSoma::_GetTextIndentX()
{
    return 0;
}

int32_t CPlvSoma::_GetTextIndentY()
{
    return 0;
}

int CPlvSoma::_GetPlacementBase(CPlvCtrl*, int, CKwzPoint* point)
{
    // A placement that exists but has not been laid out yet is as useless as none; -1 reports
    // both, 0 a valid point.
    if (_GetPlacementCount() == 0 || m_placement._IsNew())
        return -1;
    *point = CKwzPoint(0, m_margins[2]);
    return 0;
}

// Adds the topic's offset to the base, so it also fails without a parent topic. An offset of
// (1000, 400) and a top margin of 50 give (1000, 450).
int CPlvSoma::_GetPlacementOrigin(void*, CKwzPoint* point)
{
    if (_GetPlacementCount() == 0 || m_placement._IsNew() || m_parentNeuron == nullptr)
        return -1;
    const CKwzPoint offset = m_parentNeuron->_GetOffset(0);
    *point = CKwzPoint(offset.x, offset.y + m_margins[2]);
    return 0;
}

void CPlvSoma::_OnPlacementChanged(int, int64_t*, int64_t*) {}

IPresentShape* CPlvSoma::_GetPresentShape()
{
    return PlvGetShape(m_presentShapeID);
}

uint32_t CPlvSoma::_GetPresentShapeID()
{
    return m_presentShapeID;
}

bool CPlvSoma::_SetPresentShape(IPresentShape* shape)
{
    const uint32_t id = PlvFindShape(shape);
    if (id == 0xFFFFFFFF)
        return false;
    _SetPresentShapeID(id, true);
    // This release comes after the item has taken its own reference; in the other order the shape
    // might be gone before the item holds it.
    PlvReleaseShape(id);
    _InvalidateTopic(kInvalidMap);
    _SetHasInvalidPlacement(true);
    return true;
}

void CPlvSoma::_SetPresentShapeID(uint32_t id, bool invalidate)
{
    // The other methods here change the shape ID through this call, which keeps the reference in
    // step with the stored ID. A direct assignment would leave the old shape referenced and the
    // new one not.
    PlvMoveShapeRef(m_presentShapeID, id);
    if (invalidate)
        _InvalidateTopic(kInvalidMap);
    _SetHasInvalidPlacement(true);
}

bool CPlvSoma::_HasPresentShape()
{
    return true;
}

int32_t CPlvSoma::_GetOutlineWidth()
{
    IPresentShape* shape = _GetPresentShape();
    IPresentLine* line = shape != nullptr ? shape->GetLine() : nullptr;
    IPresentFill* fill = line != nullptr ? line->GetFill() : nullptr;
    // A line that is not drawn may still store a width, so the fill type decides before the width
    // is read.
    if (fill == nullptr || fill->GetFillType() == kNoLine)
        return 0;
    return line->GetWidth();
}

bool CPlvSoma::_SetPictureBinData(IKwzBinDataManager* manager, uint32_t id)
{
    IPresentShape* shape = _GetPresentShape();
    IPresentPicture* picture = shape != nullptr ? shape->GetPicture() : nullptr;
    const uint32_t shown = picture != nullptr ? picture->GetBinDataID() : 0;
    // An equivalent picture is left in place, which avoids a new shape and a needless layout of
    // the topic. Every path of this method returns true, so the result does not say whether the
    // picture changed.
    if (shown != 0 && manager != nullptr && manager->IsEquivalent(shown, id))
        return true;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet pictureSet;
    if (set.IsEmpty() || !set.CreateItemSet(kPictureSetItem, PLVSET_SHAPE_PICTURE, pictureSet) ||
        !pictureSet.SetBinData(kPictureDataItem, id, manager))
        return true;
    CPlvShapeCtxHolder ctx(shape);
    bool unchanged = true;
    if (ctx && ctx->SetParameterSet(set.GetInterface(), &unchanged) && !unchanged)
        _SetPresentShape(ctx->GetPresentShape());
    return true;
}

void CPlvSoma::_RemoveMappingData(int view)
{
    PlvMappingDataArray* array = _GetMappingDataArray();
    // Later views move down by one: after view 1 is erased, the former view 2 is found at index 1.
    if (array != nullptr && view >= 0 && static_cast<size_t>(view) < array->size())
        array->erase(array->begin() + view);
}

void CPlvSoma::_SetUnmatched(int) {}

int32_t CPlvSoma::_GetBoundary() const
{
    return 0;
}

bool CPlvSoma::_GetDisplayTexts(std::vector<CKwzStringW>&, IPlvMarkerCore*)
{
    return false;
}

// ---- Layout results and placement ---------------------------------------------------------------

PLVMAPPINGDATA* CPlvSoma::_GetMappingData(int view)
{
    PlvMappingDataArray* array = _GetMappingDataArray();
    if (array == nullptr || view < 0)
        return nullptr;
    // Creating results need not reach the wanted index, so the size is tested again before the
    // access.
    if (static_cast<size_t>(view) >= array->size())
        _CreateMappingData();
    return static_cast<size_t>(view) < array->size() ? (*array)[static_cast<size_t>(view)].get() : nullptr;
}

bool CPlvSoma::_IsValidateMappingData(int view)
{
    PlvMappingDataArray* array = _GetMappingDataArray();
    return view >= 0 && array != nullptr && static_cast<size_t>(view) < array->size();
}

// Separates two kinds of null for the sketching code. With answer false there is no layout result
// for the view; with answer true there is one, but it is being dragged or hidden and nothing is to
// be drawn.
PLVMAPPINGDATA* CPlvSoma::_GetDrawnMappingData(int view, bool* answer)
{
    *answer = false;
    if (!_IsValidateMappingData(view))
        return nullptr;
    *answer = true;
    PLVMAPPINGDATA* result = _GetMappingData(view);
    if (result->IsFlag(PLVMAPPING_DRAGGED))
        return nullptr;
    if (!result->IsShow()) {
        result->ClearFlag(PLVMAPPING_SKETCH);
        return nullptr;
    }
    return result;
}

void CPlvSoma::_DeleteMappingData(CPlvRootNerveCtx* ctx, int view)
{
    PlvMappingDataArray* array = _GetMappingDataArray();
    if (array == nullptr || view < 0 || static_cast<size_t>(view) >= array->size())
        return;
    // The diagrams go only together with the last layout result, and before it is erased. A
    // context with mode 0, or no context, leaves them alone.
    if (array->size() == 1 && ctx != nullptr) {
        if (const uint32_t mode = ctx->_GetDiagramFreeMode(); mode != 0)
            _ReleaseDiagrams(mode);
    }
    _RemoveMappingData(view);
}

void CPlvSoma::_ReleaseDiagrams(uint32_t mode)
{
    if (CPlvDiagrams* diagrams = _GetDiagrams())
        diagrams->_ReleaseDiagram(mode);
}

CPlvSomaPlacement* CPlvSoma::_GetPlacement(int view)
{
    if (view < 0)
        return nullptr;
    if (view < _GetPlacementCount())
        return _GetPlacementAt(view);
    // A missing placement is made on demand and then tied to this item and view; a negative view
    // or a refused count gives null.
    if (!_SetPlacementCount(view + 1))
        return nullptr;
    CPlvSomaPlacement* placement = _GetPlacementAt(view);
    placement->_Init(this, view);
    return placement;
}

void CPlvSoma::_ResetPlacements(int view)
{
    // Placements from this view onwards are dropped, so view 0 drops them all. The flags are set
    // even when there was nothing to drop.
    if (view < _GetPlacementCount())
        _SetPlacementCount(view);
    _SetHasInvalidPlacement(true);
    _SetHasInvalidSize(true);
}

bool CPlvSoma::_IsPlacedReachable(IPlvMarkerCore* marker)
{
    if (_GetPlacementCount() == 0)
        return false;
    CKwzPoint position(0, 0);
    return _ClimbToTopLevel(marker, &position);
}

// False says that the item was not reachable on entry, even if the validation has made it so;
// callers have to look again.
bool CPlvSoma::_ValidatePlacement(IPlvMarkerCore* marker)
{
    if (_IsPlacedReachable(marker))
        return true;
    CPlvNervePos position(_GetTopicNerve(), m_parentNeuron,
                          m_parentNeuron != nullptr ? m_parentNeuron->_FindSomaComponentPos(this) : -1);
    PlvNervePosValidate(position, marker);
    return false;
}

bool CPlvSoma::_LayoutSize(CPlvRootNerveCtx* ctx, int32_t height, int32_t limit)
{
    CKwzSize size(0, 0);
    _MeasureSize(ctx, &size);
    if (limit == -1)
        limit = PLVXML_MAX_LENGTH;
    // A height of -1 means none is set and is passed on as it is. Otherwise the margins come off,
    // but not below zero: with 120 of vertical margins, 500 becomes 380 and 100 becomes 0.
    if (height != -1)
        height = std::max(height - _GetVertMargins(), 0);
    return _LayoutText(height, limit, &size);
}

bool CPlvSoma::_LayoutPlacement(CPlvRootNerveCtx* ctx, CPlvSomaPlacement* placement, int32_t height, int32_t limit,
                                void* extra)
{
    // The measured size is what the layout starts from.
    CKwzSize size(0, 0);
    const bool measured = _MeasureSize(ctx, &size);
    // Layout is skipped only when the placement is not new, no flag is set, the outer height is
    // the same and the measured size, if there is one, equals the stored content size.
    const bool needed = placement->_IsNew() || _GetHasInvalidPlacement() || _GetHasInvalidSize() ||
                        placement->_GetLayoutHeight() != height ||
                        (measured && (size.cx != placement->_GetConSizeX() || size.cy != placement->_GetConSizeY()));
    if (!needed)
        return true;
    if (limit == -1)
        limit = PLVXML_MAX_LENGTH;
    placement->_AdjustLayoutLimit(limit);
    // The height is stored before the margins come off, because the test above compares it with
    // the outer height that callers pass.
    placement->_SetLayoutHeight(height, limit);
    if (height != -1)
        height = std::max(height - _GetVertMargins(), 0);
    // A failure returns before the flags are cleared and before any size is stored.
    if (!_Layout(placement, height, limit, &size, _GetProtectSize(), extra))
        return false;
    const int index = placement->_GetIndex();
    _SetPlacementCount(index + 1);
    _SetHasInvalidPlacement(false);
    placement->_SetConSizeX(static_cast<int32_t>(size.cx));
    placement->_SetConSizeY(static_cast<int32_t>(size.cy));
    // The outer size is the content plus its margins: a content width of 1000 with side margins of
    // 100 and 150 gives 1250.
    placement->_SetSizeX(static_cast<int32_t>(size.cx) + _GetHorzMargins());
    placement->_SetSizeY(static_cast<int32_t>(size.cy) + _GetVertMargins());
    if (index == 0) {
        // This overwrites the size from the layout, so the placement has to be filled before it.
        // Only the first placement sets the item's saved width and height.
        _MeasureRect(ctx, &size, 1);
        m_width = static_cast<int32_t>(size.cx);
        m_height = static_cast<int32_t>(size.cy);
        const uint32_t id = _GetCtrlID();
        // A picture or icon marker shares the topic with the main text item, so its new size makes
        // that item's size invalid as well.
        if ((id == PLVCTRLID_PICTURE || id == PLVCTRLID_ICONMARKER) && m_parentNeuron != nullptr) {
            CPlvSomaComponent* main = m_parentNeuron->_GetMainSoma();
            if (CPlvSoma* text = main != nullptr ? main->_GetSoma() : nullptr)
                text->_SetHasInvalidSize(true);
        }
        _OnSizeChanged();
    }
    // Cleared last, so _OnSizeChanged still runs with the size marked invalid.
    _SetHasInvalidSize(false);
    return true;
}

// ---- Helpers --------------------------------------------------------------------------------------

void CPlvSoma::_InvalidateTopic(uint32_t flags)
{
    if (m_parentNeuron != nullptr)
        m_parentNeuron->_SetInvalidFlags(flags, false);
}

CPlvNerve* CPlvSoma::_GetTopicNerve() const
{
    return m_parentNeuron != nullptr ? m_parentNeuron->_GetParentNerve() : nullptr;
}

bool CPlvSoma::_ClimbToTopLevel(IPlvMarkerCore* marker, CKwzPoint* position)
{
    CPlvNerve* nerve = _GetTopicNerve();
    if (nerve == nullptr)
        return false;
    // Each pass adds the place of the control that holds the current container: (10, 20) inside a
    // holder at (300, 400) becomes (310, 420). When a step fails, the position may already have
    // been moved part of the way, so it is usable only after true.
    while (!nerve->_IsTopLevelNerve()) {
        CPlvCtrl* holder = nerve->_GetParentCtrl();
        int64_t dx = 0;
        int64_t dy = 0;
        CPlvNerve* next = holder != nullptr ? holder->_CalcPlacementAt(nerve, marker, &dx, &dy) : nullptr;
        if (next == nullptr)
            return false;
        position->Offset(dx, dy);
        nerve = next;
    }
    return true;
}

// ---- Saving ----------------------------------------------------------------------------------

namespace {
// The book statistics' kind of an item kind; -1 for the kinds that are not counted
// (text boxes, callouts).
int StatisticsKind(uint32_t ctrlID)
{
    switch (ctrlID) {
        case PLVCTRLID_TEXTBOX:
        case PLVCTRLID_CALLOUT: return -1;
        case PLVCTRLID_RELATIONSHIP: return 13;
        case PLVCTRLID_BOUNDARY: return 14;
        // The kind comes from the last character of the control ID, taken as a digit: '0' gives 1
        // and '4' gives 5.
        default: return static_cast<int>((ctrlID & 0xFF) - '0') + 1;
    }
}

void CountSaved(IPlvNativeFile* file, IPlvSheetMap* sheet, uint32_t ctrlID)
{
    const int kind = StatisticsKind(ctrlID);
    if (file != nullptr && sheet != nullptr && kind >= 0)
        sheet->_CountSaved(kind);
}
}  // namespace

void CPlvSoma::_CountSaved(CKwzDataBlock& block)
{
    // A block that is not a document block has no sheet to count for, and the item is then not
    // counted.
    if (auto* document = dynamic_cast<CPlvDataBlock*>(&block))
        CountSaved(document->_GetMainCtx(), document->_GetCurrentSheet(), _GetCtrlID());
}

void CPlvSoma::_CountSaved(CKwzXMLBlock& block)
{
    if (auto* document = dynamic_cast<CPlvXMLBlock*>(&block))
        CountSaved(document->_GetMainCtx(), document->_GetCurrentSheet(), _GetCtrlID());
}

// On success the level stays raised until _EndKindRecord. On failure it has already been lowered
// and the error raised, so _EndKindRecord must not be called.
bool CPlvSoma::_BeginKindRecord(CKwzDataBlock& block, uint32_t record)
{
    block.IncLevel();
    if (block.IsStoring()) {
        block.BeginRecord(record);
        return true;
    }
    if (block.ReadRecord(record) == record)
        return true;
    block.DecLevel();
    KwzRaiseError(kErrorWrongRecord);
    return false;
}

bool CPlvSoma::_EndKindRecord(CKwzDataBlock& block, bool whole)
{
    // A record being stored is closed even when its content failed, since it was begun; an
    // incomplete one being read is not.
    if (block.IsStoring() || whole)
        block.EndRecord();
    block.DecLevel();
    // The error code depends on the direction, and an item is counted as saved only after its
    // whole record has been written.
    if (!whole)
        KwzRaiseError(block.IsStoring() ? kErrorMemory : kErrorWrongRecord);
    else if (block.IsStoring())
        _CountSaved(block);
    return whole;
}

CKwzComPtr<IKWZXMLElement> CPlvSoma::_NewKindElement(CKwzXMLBlock& block, const wchar_t* name)
{
    // An empty result has two causes: no parent, which passes silently, and a failed creation,
    // which raises an error.
    if (block._GetParentElement() == nullptr)
        return {};
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(name));
    if (!element)
        KwzRaiseError(kErrorMemory);
    return element;
}

// The parent is not tested here, so this may be called only after _NewKindElement has returned an
// element for the same parent.
void CPlvSoma::_AppendKindElement(CKwzXMLBlock& block, IKWZXMLElement* element)
{
    block._GetParentElement()->appendChild(element);
    _CountSaved(block);
}

CKwzComPtr<IKWZXMLElement> CPlvSoma::_FindKindElement(CKwzXMLBlock& block, const wchar_t* name)
{
    IKWZXMLElement* parent = block._GetParentElement();
    return CKwzComPtr<IKWZXMLElement>(parent != nullptr ? CKwzXMLBlock::_FindChildElement(parent, name) : nullptr);
}

void CPlvSoma::_EnumPresentShape(IKwzShapeMapperCtx* mapper)
{
    if (mapper == nullptr)
        return;
    IKwzShapeMapperCtx* records = mapper->GetCtx(1);
    IPresentShape* shape = _GetPresentShape();
    if (shape != nullptr && records != nullptr)
        shape->_CollectIds(*records);
    // The item's own shape ID is added even when no shape is found for it; the IDs inside the
    // shape are collected before it.
    mapper->AddID(KWZ_IDMAP_DRAWSHAPE, m_presentShapeID);
}

int CPlvSoma::_ScaleRectTo(const CKwzSize& wanted)
{
    const CKwzRect box = _GetRect(0);
    if (wanted.cx == box.Width() && wanted.cy == box.Height())
        return 0;
    // A side of zero length cannot be scaled, so its factor stays 1.0 and no division by zero
    // occurs. From 2000 by 1000 to 3000 by 1000 the factors are 1.5 and 1.0.
    const double sx = box.Width() != 0 ? static_cast<double>(wanted.cx) / static_cast<double>(box.Width()) : 1.0;
    const double sy = box.Height() != 0 ? static_cast<double>(wanted.cy) / static_cast<double>(box.Height()) : 1.0;
    return _ScaleHeadBy(sx, sy);
}

bool CPlvSoma::_InitCtrlWithDefaults(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    // No set is passed on, because _SetDefault would overwrite its values; they are applied after
    // the defaults and so win over them.
    if (!CPlvSoma::_InitCtrl(ctx, nullptr))
        return false;
    _SetDefault(ctx, set);
    if (set == nullptr)
        return true;
    CKwzParameterSet wrapper(set, true);
    return _SetProperty(wrapper);
}

void CPlvSoma::_CreateItemDiagram(IPresentCanvas* canvas, int view, uint32_t kind, uint32_t flags)
{
    CPlvDiagrams* diagrams = _GetDiagrams();
    if (view != 0 || canvas == nullptr || diagrams == nullptr)
        return;
    DiagramDesc desc;
    // The present diagram goes in with the description, and the canvas may put another in its
    // place, so the pointer is stored back after a successful update.
    desc.m_diagram = diagrams->_GetDiagram(view);
    desc.m_catalog = kind;
    desc.m_shapeID = _GetPresentShapeID();
    desc.m_signType = flags;
    desc.m_owner = _GetCtrlSerial();
    if (canvas->UpdateDiagram(&desc))
        diagrams->_SetDiagram(desc.m_diagram, view);
}

bool CPlvSoma::_SketchItem(IPresentCanvas* canvas, int view, int32_t width, int32_t height, const TextData* text,
                           int64_t shiftX)
{
    bool answer = false;
    PLVMAPPINGDATA* result = _GetDrawnMappingData(view, &answer);
    // Null stops the sketch, and the answer tells the caller whether the view had a layout result
    // at all.
    if (result == nullptr)
        return answer;
    CPlvNeuron* topic = _GetParentNeuron();
    CKwzPoint origin = topic != nullptr ? topic->_GetOffset(view) : CKwzPoint(0, 0);
    // The topic's offset, the layout result's offset and the shift add up: (1000, 500), (40, 30)
    // and a shift of 10 give (1050, 530).
    origin.Offset(result->GetHorzOffset() + shiftX, result->GetVertOffset());
    const CKwzRect placed(origin.x, origin.y, origin.x + width, origin.y + height);
    auto* drawView = canvas != nullptr ? CPlvSketchViewScope::_DrawViewOf(canvas->GetPresentView()) : nullptr;
    CPlvDiagrams* diagrams = _GetDiagrams();
    // Without a draw view visibility cannot be tested, so the item is sketched.
    if (canvas != nullptr && diagrams != nullptr && (drawView == nullptr || drawView->_IsRectVisible(placed))) {
        DiagramData data;
        data.m_width = width;
        data.m_height = height;
        SketchInfo info;
        info.m_diagram = diagrams->_GetDiagram(view);
        info.m_x = static_cast<int32_t>(origin.x);
        info.m_y = static_cast<int32_t>(origin.y);
        info.m_data = &data;
        info.m_text = text;
        canvas->SketchDiagram(&info);
    }
    // Reached also when the item was out of view or had no diagrams, so the flag does not prove
    // that something was drawn.
    result->ModifyFlag(PLVMAPPING_SKETCH);
    return true;
}

// The points stay the caller's, and the two structures live only for this call. The canvas is used
// untested and must not be null.
void CPlvSoma::_SketchPoints(IPresentCanvas* canvas, IPresentObject* diagram, const CKwzPoint* points, int32_t count)
{
    DiagramData data;
    data.m_points = points;
    data.m_count = count;
    SketchInfo info;
    info.m_diagram = diagram;
    info.m_data = &data;
    canvas->SketchDiagram(&info);
}
