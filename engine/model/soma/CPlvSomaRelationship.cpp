/*
 * Connects the item's parent topic to a second topic, which is stored as a GUID and cached as the
 * pointer m_endNeuron. The pointer is found through the parent's nerve, and it is dropped whenever
 * the GUID is replaced, copied or loaded. Drawing uses the cached pointer alone, so a relationship
 * stays undrawn until _GetEndNeuron or a property change has resolved it. Layout leaves four
 * points in the mapping record, two relative to each topic, and drawing shifts them by the topics'
 * offsets. The editing functions at the end put changes into a parameter set under the item ids
 * _SetProperty reads, and pass it to the marker.
 */
#include "engine/model/soma/CPlvSomaRelationship.h"

#include <algorithm>
#include <new>

#include "drawing/IPresentCanvas.h"
#include "drawing/PresentUtilView.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvSketchViewScope.h"
#include "engine/model/shape/PlvStoredShapeID.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "engine/view/IPlvDrawView.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzCharClass.h"
#include "foundation/UnionMaxRect.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint32_t kErrorCreate = 2;
constexpr uint32_t kInvalidMap = 0x100;
// Parameter type codes: 8-bit unsigned, 32-bit signed, 32-bit long.
constexpr uint16_t kTypeUInt8 = 6;
constexpr uint16_t kTypeInt32 = 4;
constexpr uint16_t kTypeLong = 5;
constexpr uint32_t kDiagramFlags = 0x10D01;

const tagENUMLIST kCatalogs[] = {{0, L"Bezier"}, {1, L"Straight"}, {2, L"Angled"}, {3, L"Curved"}, {0, nullptr}};
// Begin types use the low four bits and end types the next four, so both fit in one connect type
// and are split again by masking.
const tagENUMLIST kBeginTypes[] = {{0x00, L"Topic"}, {0x01, L"Boundary"}, {0, nullptr}};
const tagENUMLIST kEndTypes[] = {{0x00, L"Topic"}, {0x10, L"Boundary"}, {0, nullptr}};
// The map master stores a high z-order as 2; the item keeps one bit.
const tagENUMLIST kZorders[] = {{0, L"Low"}, {2, L"High"}, {0, nullptr}};
constexpr uint32_t kStoredHigh = 2;

// Only these offset names are written. The point names below are also read, and both values are
// summed on loading.
const wchar_t* const kOffsetNames[4] = {L"m:adjustOffset1X", L"m:adjustOffset1Y", L"m:adjustOffset2X",
                                        L"m:adjustOffset2Y"};
const wchar_t* const kPointNames[4] = {L"m:adjustPoint1X", L"m:adjustPoint1Y", L"m:adjustPoint2X", L"m:adjustPoint2Y"};
const uint32_t kOffsetItems[4] = {PLVRELATIONSHIP_ITEM_BEGIN_X, PLVRELATIONSHIP_ITEM_BEGIN_Y,
                                  PLVRELATIONSHIP_ITEM_END_X, PLVRELATIONSHIP_ITEM_END_Y};

// A failed allocation gives null instead of an exception. The cast goes through CPlvSomaComponent,
// the same path _Clone takes back down.
CPlvCtrl* MakeRelationship(const PLVCTRLINFO*)
{
    auto* relationship = new (std::nothrow) CPlvSomaRelationship;
    return relationship != nullptr ? static_cast<CPlvSomaComponent*>(relationship) : nullptr;
}

bool IsNullGUID(const _GUID& guid)
{
    return PlvIsEqualGUID(guid, _GUID{});
}

// Whether the canvas draws for an engine view that does not show the rectangle.
bool IsOutOfView(IPresentCanvas* canvas, const CKwzRect& rect)
{
    auto* view = CPlvSketchViewScope::_DrawViewOf(canvas->GetPresentView());
    // A canvas without an engine view is never reported as out of view, so nothing is culled
    // there.
    return view != nullptr && !view->_IsRectVisible(rect);
}
}  // namespace

const PLVCTRLINFO* CPlvSomaRelationship::_ClassInfo()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // pointer.
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_RELATIONSHIP, MakeRelationship);
    return &info;
}

CPlvSomaRelationship::CPlvSomaRelationship()
{
    // The mapping record for view 0 has to exist before layout or drawing asks for it. Called from
    // a constructor, this runs this class's own version.
    _CreateMappingData();
}

CPlvSomaRelationship::~CPlvSomaRelationship() = default;

// ---- Life cycle ---------------------------------------------------------------------------------

int CPlvSomaRelationship::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    CPlvSoma::_SetDefault(ctx, set);
    // The map master comes after the base defaults so that its values win. Without a context or a
    // manager the base defaults stand.
    if (IPlvMapMasterManager* masters = ctx != nullptr ? ctx->_GetMapMasterManager() : nullptr)
        masters->_ApplyRelationshipMaster(this);
    return 0;
}

void CPlvSomaRelationship::_Reset(CPlvRootNerveCtx* ctx)
{
    CPlvSoma::_Reset(ctx);
    // The pointer and the GUID are cleared together; a pointer left behind would keep the old
    // topic as the end.
    m_endNeuron = nullptr;
    m_endUUID = _GUID{};
    std::fill(std::begin(m_sites), std::end(m_sites), 0);
    std::fill(std::begin(m_adjust), std::end(m_adjust), 0);
    m_catalog = 0;
}

CPlvCtrl* CPlvSomaRelationship::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    // The downcast relies on the base clone having produced an object of this same class.
    auto* copy = static_cast<CPlvSomaRelationship*>(static_cast<CPlvSomaComponent*>(ctrl));
    copy->_CopyEnds(*this);
    copy->m_catalog = m_catalog;
    return copy;
}

// Copies the end's GUID but not its pointer, because the copy may live in another nerve, where the
// GUID has to be looked up afresh.
bool CPlvSomaRelationship::_CopyEnds(const CPlvSomaRelationship& other)
{
    m_endUUID = other.m_endUUID;
    m_endNeuron = nullptr;
    std::copy(std::begin(other.m_sites), std::end(other.m_sites), std::begin(m_sites));
    std::copy(std::begin(other.m_adjust), std::end(other.m_adjust), std::begin(m_adjust));
    return true;
}

// ---- Ends, sites and offsets --------------------------------------------------------------------

CPlvNeuron* CPlvSomaRelationship::_GetEndNeuron()
{
    CPlvNeuron* topic = _GetParentNeuron();
    // The lookup happens only while nothing is cached. A failed one leaves null, so the next call
    // tries again; this lets the end be found once its topic has been added.
    if (m_endNeuron == nullptr && topic != nullptr && topic->_GetParentNerve() != nullptr)
        _ResolveEndNeuron(topic->_GetParentNerve());
    return m_endNeuron;
}

bool CPlvSomaRelationship::_ResolveEndNeuron(CPlvNerve* nerve)
{
    // Without a GUID and without a cached end there is nothing to look for. A lookup that finds
    // nothing returns false and leaves m_endNeuron as it was.
    if (nerve == nullptr || (IsNullGUID(m_endUUID) && m_endNeuron == nullptr) || _GetParentNeuron() == nullptr)
        return false;
    CPlvNeuron* found = nerve->_GetNeuronWithInstID(m_endUUID);
    if (found == nullptr)
        return false;
    m_endNeuron = found;
    return true;
}

// Dropping the pointer forces a new lookup; otherwise _GetEndNeuron would go on answering the
// former topic.
void CPlvSomaRelationship::_SetEndNeuronUUID(const _GUID& guid)
{
    m_endUUID = guid;
    m_endNeuron = nullptr;
}

void CPlvSomaRelationship::_GetConnectSite(int32_t sites[2]) const
{
    std::copy(std::begin(m_sites), std::end(m_sites), sites);
}

void CPlvSomaRelationship::_SetConnectSite(const int32_t sites[2])
{
    std::copy(sites, sites + 2, m_sites);
}

void CPlvSomaRelationship::_GetAdjustHandlerPoint(CKwzPoint points[2]) const
{
    // m_adjust holds x and y of the first handle, then x and y of the second, in the same order as
    // kOffsetItems and the XML names.
    points[0] = CKwzPoint(m_adjust[0], m_adjust[1]);
    points[1] = CKwzPoint(m_adjust[2], m_adjust[3]);
}

void CPlvSomaRelationship::_SetAdjustHandlerPoint(const CKwzPoint points[2])
{
    m_adjust[0] = static_cast<int32_t>(points[0].x);
    m_adjust[1] = static_cast<int32_t>(points[0].y);
    m_adjust[2] = static_cast<int32_t>(points[1].x);
    m_adjust[3] = static_cast<int32_t>(points[1].y);
}

bool CPlvSomaRelationship::_IsModifyedAdjustHandlerPoint() const
{
    return std::any_of(std::begin(m_adjust), std::end(m_adjust), [](int32_t offset) { return offset != 0; });
}

// ---- Properties ---------------------------------------------------------------------------------

void CPlvSomaRelationship::_LoadEndNeuron(const CKwzParameterSet& set)
{
    const _GUID guid = set.GetGUID(PLVRELATIONSHIP_ITEM_END);
    const bool same = PlvIsEqualGUID(guid, m_endUUID);
    CPlvNeuron* topic = _GetParentNeuron();
    // A null GUID is ignored, so this route cannot clear the end. An equal GUID is looked up again
    // only while the pointer is missing, and without a parent topic even a new GUID is not taken.
    if (IsNullGUID(guid) || (same && m_endNeuron != nullptr) || topic == nullptr)
        return;
    if (!same)
        _SetEndNeuronUUID(guid);
    // The parent nerve may be null here; _ResolveEndNeuron then returns false and the new GUID
    // stays for a later lookup.
    _ResolveEndNeuron(topic->_GetParentNerve());
}

bool CPlvSomaRelationship::_SetProperty(CKwzParameterSet& set)
{
    // Items missing from the set leave their fields alone, so a caller may pass just the values it
    // wants changed.
    if (set.ItemExist(PLVRELATIONSHIP_ITEM_END))
        _LoadEndNeuron(set);
    if (set.ItemExist(PLVRELATIONSHIP_ITEM_CATALOG))
        _SetCatalog(set.GetUInt(PLVRELATIONSHIP_ITEM_CATALOG));
    if (set.ItemExist(PLVRELATIONSHIP_ITEM_ZORDER))
        _SetZorder(set.GetUInt(PLVRELATIONSHIP_ITEM_ZORDER));
    for (int i = 0; i < 4; ++i) {
        if (set.ItemExist(kOffsetItems[i]))
            m_adjust[i] = set.GetInt(kOffsetItems[i]);
    }
    if (set.ItemExist(PLVRELATIONSHIP_ITEM_BEGIN_SITE))
        m_sites[0] = set.GetInt(PLVRELATIONSHIP_ITEM_BEGIN_SITE);
    if (set.ItemExist(PLVRELATIONSHIP_ITEM_END_SITE))
        m_sites[1] = set.GetInt(PLVRELATIONSHIP_ITEM_END_SITE);
    // The base class reads its items last and its answer is the result. The parent topic's map is
    // marked invalid only when that answer is true.
    const bool applied = CPlvSoma::_SetProperty(set);
    if (applied && _GetParentNeuron() != nullptr)
        _GetParentNeuron()->_SetInvalidFlags(kInvalidMap, false);
    return applied;
}

bool CPlvSomaRelationship::_GetProperty(CKwzParameterSet& set)
{
    // Unlike _SetProperty, this writes every item unconditionally, including a null GUID when no
    // end is set.
    set.SetGUID(PLVRELATIONSHIP_ITEM_END, m_endUUID);
    set.SetInt(PLVRELATIONSHIP_ITEM_CATALOG, kTypeUInt8, static_cast<int32_t>(_GetCatalog()));
    set.SetInt(PLVRELATIONSHIP_ITEM_ZORDER, kTypeUInt8, static_cast<int32_t>(_GetZorder()));
    for (int i = 0; i < 4; ++i)
        set.SetInt(kOffsetItems[i], kTypeInt32, m_adjust[i]);
    set.SetInt(PLVRELATIONSHIP_ITEM_BEGIN_SITE, kTypeLong, m_sites[0]);
    set.SetInt(PLVRELATIONSHIP_ITEM_END_SITE, kTypeLong, m_sites[1]);
    return CPlvSoma::_GetProperty(set);
}

// ---- Stored forms -------------------------------------------------------------------------------

void CPlvSomaRelationship::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSoma::_Archive(block, header);
    // The header pass consists of the base class's part alone. When the kind record cannot be
    // begun, it must not be ended either, hence the early return.
    if (header || !_BeginKindRecord(block, PLVSOMARELATIONSHIP_RECORD))
        return;
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        // The reading branch takes the fields in exactly this order: catalogue, shape, GUID, two
        // sites, four offsets. A change on one side needs the same change on the other.
        block << m_catalog << PlvStoredShapeID(mapper, _GetPresentShapeID()) << m_endUUID;
        block << m_sites[0] << m_sites[1];
        for (int32_t offset : m_adjust)
            block << offset;
    } else {
        uint32_t stored = PLV_STORED_NO_SHAPE;
        block >> m_catalog >> stored >> m_endUUID >> m_sites[0] >> m_sites[1];
        for (int32_t& offset : m_adjust)
            block >> offset;
        // The GUID has just been replaced, so a pointer found for the earlier one no longer
        // applies.
        m_endNeuron = nullptr;
        // Shape ids are stored in the mapper's numbering and turned back into live ids here.
        _SetPresentShapeID(PlvLiveShapeID(mapper, stored), false);
    }
    _EndKindRecord(block);
}

void CPlvSomaRelationship::_XMLArchive(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:relationship");
        if (!element)
            return;
        // Without a mapper the element is still appended, but none of these attributes or children
        // are written.
        if (mapper != nullptr) {
            block.SetAttribute(element, L"m:relationshipCatalog", kCatalogs, _GetCatalog());
            block.SetAttribute(element, L"m:PSID", PlvStoredShapeID(mapper, _GetPresentShapeID()), L"none",
                               PLV_STORED_NO_SHAPE);
            // The masks separate the two ends: a connect type of 0x10 gives 0x00, Topic, for the
            // beginning and 0x10, Boundary, for the end.
            block.SetAttribute(element, L"m:connectTypeBegin", kBeginTypes, _GetConnectType() & 0x0F);
            block.SetAttribute(element, L"m:connectTypeEnd", kEndTypes, _GetConnectType() & 0xF0);
            block.SetAttribute(element, L"m:zorder", kZorders, _GetZorder() != 0 ? kStoredHigh : 0);
            block.SetAttributeUUID(element, L"m:uuid", m_endUUID);
            {
                // The braces end this scope object as soon as the base class has written its part,
                // before the location element is created.
                PlvXMLParentScope inside(block, element);
                CPlvSoma::_XMLArchive(block);
            }
            CKwzComPtr<IKWZXMLElement> location(block.CreateElementNS(L"m:relationshipLocation"));
            if (!location) {
                KwzRaiseError(kErrorCreate);
                // Needed in case KwzRaiseError comes back instead of throwing. The unfinished
                // element is then never appended.
                return;
            }
            block.SetAttribute(location, L"m:beginLocation", m_sites[0]);
            block.SetAttribute(location, L"m:endLocation", m_sites[1]);
            for (int i = 0; i < 4; ++i)
                block.SetAttribute(location, kOffsetNames[i], m_adjust[i]);
            element->appendChild(location);
        }
        _AppendKindElement(block, element);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:relationship");
    if (!element || mapper == nullptr)
        return;
    {
        // The base class reads first, so the relationship's own attributes below are applied on
        // top of what it sets.
        PlvXMLParentScope inside(block, element);
        CPlvSoma::_XMLArchive(block);
    }
    uint32_t catalog = 0;
    block.GetAttribute(element, L"m:relationshipCatalog", kCatalogs, catalog);
    _SetCatalog(catalog);
    uint32_t stored = PLV_STORED_NO_SHAPE;
    // A failed read resets the id explicitly, so whatever the call left in stored cannot be taken
    // for a shape.
    if (!block.GetAttribute(element, L"m:PSID", stored, L"none", PLV_STORED_NO_SHAPE))
        stored = PLV_STORED_NO_SHAPE;
    _SetPresentShapeID(PlvLiveShapeID(mapper, stored), false);
    uint32_t begin = 0;
    uint32_t end = 0;
    block.GetAttribute(element, L"m:connectTypeBegin", kBeginTypes, begin);
    block.GetAttribute(element, L"m:connectTypeEnd", kEndTypes, end);
    // Each table yields only its own four bits, so the two can simply be joined: Boundary at both
    // ends is 0x01 | 0x10 = 0x11.
    _SetConnectType(begin | end);
    uint32_t zorder = 0;
    block.GetAttribute(element, L"m:zorder", kZorders, zorder);
    // Any value other than zero becomes the single bit the item keeps, so the stored 2 turns into
    // 1.
    _SetZorder(zorder != 0 ? 1 : 0);
    _GUID guid{};
    // Only a GUID that was actually read replaces the present end; the setter also drops the
    // cached pointer.
    if (block.GetAttributeUUID(element, L"m:uuid", guid))
        _SetEndNeuronUUID(guid);
    CKwzComPtr<IKWZXMLElement> location(CKwzXMLBlock::_FindChildElement(element, L"m:relationshipLocation"));
    // Without a location element the sites and offsets keep the values they had.
    if (!location)
        return;
    block.GetAttribute(location, L"m:beginLocation", m_sites[0], 0, 0);
    block.GetAttribute(location, L"m:endLocation", m_sites[1], 0, 0);
    for (int i = 0; i < 4; ++i) {
        int32_t offset = 0;
        int32_t point = 0;
        block.GetAttribute(location, kOffsetNames[i], offset, 0, 0);
        block.GetAttribute(location, kPointNames[i], point, 0, 0);
        // An offset of 300 and a point of -120 give 180. The sum is taken unsigned because signed
        // overflow is undefined in C++, whereas unsigned values wrap.
        m_adjust[i] = static_cast<int32_t>(static_cast<uint32_t>(offset) + static_cast<uint32_t>(point));
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

void CPlvSomaRelationship::_CreateMappingData()
{
    // The record is handed the address of this item's own diagrams, and m_mappingData then takes
    // over its ownership.
    auto record = std::make_unique<PLVMAPPINGDATARELATIONSHIP>();
    record->MappingDataInit(&m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
}

PLVMAPPINGDATARELATIONSHIP* CPlvSomaRelationship::_GetRelationshipData(int view)
{
    // The cast is unchecked. It holds because _CreateMappingData adds records of this type only; a
    // null result stays null.
    return static_cast<PLVMAPPINGDATARELATIONSHIP*>(_GetMappingData(view));
}

void CPlvSomaRelationship::_CreateDiagram(IPresentCanvas* canvas, int view)
{
    // The catalogue value is added to the base kind, so Angled, 2, asks for the base kind plus 2.
    // The diagram kinds therefore have to follow the order of kCatalogs.
    _CreateItemDiagram(canvas, view, PLVRELATIONSHIP_DIAGRAM_KIND + _GetCatalog(), kDiagramFlags);
}

bool CPlvSomaRelationship::_GetPlacedPoints(int view, CKwzPoint points[4])
{
    CPlvNeuron* topic = _GetParentNeuron();
    PLVMAPPINGDATARELATIONSHIP* result = _GetRelationshipData(view);
    // The cached pointer is tested directly, so drawing never triggers a lookup. When this returns
    // false, the points are left unwritten.
    if (topic == nullptr || m_endNeuron == nullptr || result == nullptr)
        return false;
    const CKwzPoint begin = topic->_GetOffset(view);
    const CKwzPoint end = m_endNeuron->_GetOffset(view);
    const CKwzPoint* relative = result->GetRelationshipPt();
    points[0] = relative[0] + begin;
    points[1] = relative[1] + begin;
    // The last two points are relative to the end topic, so moving either topic carries its own
    // half along. A relative (10, 20) with an end offset of (500, 300) becomes (510, 320).
    points[2] = relative[2] + end;
    points[3] = relative[3] + end;
    return true;
}

void CPlvSomaRelationship::_UnionDrawRect(CKwzRect& rect, int view)
{
    PLVMAPPINGDATARELATIONSHIP* result = _GetRelationshipData(view);
    // While the relationship or its end topic is being dragged, the line adds nothing to the
    // update rectangle.
    if (result == nullptr || result->IsFlag(PLVMAPPING_DRAGGED) || m_endNeuron == nullptr)
        return;
    const PLVMAPPINGDATANEURON* endResult = m_endNeuron->_GetMappingData(view);
    CKwzPoint points[4];
    if ((endResult != nullptr && endResult->IsFlag(PLVMAPPING_DRAGGED)) || !_GetPlacedPoints(view, points))
        return;
    CKwzRect box(points, 4);
    if (const int32_t width = _GetOutlineWidth(); width > 0)
        box.InflateRect(width / 2, width / 2);
    UnionMaxRect(rect, box);
}

bool CPlvSomaRelationship::_UpdateDiagram(IPresentCanvas* canvas, int view)
{
    CPlvNeuron* topic = _GetParentNeuron();
    // An unresolved end counts as handled, with nothing drawn.
    if (topic == nullptr || m_endNeuron == nullptr)
        return true;
    bool answer = false;
    auto* result = static_cast<PLVMAPPINGDATARELATIONSHIP*>(_GetDrawnMappingData(view, &answer));
    // Without a record to draw, the answer filled in by _GetDrawnMappingData is passed on.
    if (result == nullptr)
        return answer;
    const PLVMAPPINGDATANEURON* endResult = m_endNeuron->_GetMappingData(view);
    if (endResult != nullptr && endResult->IsFlag(PLVMAPPING_HIDDEN))
        return true;
    CKwzPoint points[4];
    _GetPlacedPoints(view, points);
    if (canvas != nullptr) {
        const PLVMAPPINGDATANEURON* beginResult = topic->_GetMappingData(view);
        bool skip = false;
        // Skipping applies to engine views only; on other canvases the line is drawn even when it
        // lies outside a visible area. For a snapshot of the begin topic the visibility test is
        // replaced by a check on whether the end is being dragged.
        if (CPlvSketchViewScope::_DrawViewOf(canvas->GetPresentView()) != nullptr) {
            if (beginResult != nullptr && beginResult->IsFlag(PLVMAPPING_SNAPSHOT))
                skip = endResult != nullptr && endResult->IsFlag(PLVMAPPING_DRAGGED);
            else
                skip = IsOutOfView(canvas, CKwzRect(points, 4));
        }
        if (!skip)
            _SketchPoints(canvas, m_diagrams._GetDiagram(view), points, 4);
    }
    // The flag is set even when the line was skipped or there is no canvas.
    result->ModifyFlag(PLVMAPPING_SKETCH);
    return true;
}

// ---- Editing ------------------------------------------------------------------------------------

namespace {
bool ApplyToRelationship(CPlvSomaRelationship* relationship, CKwzParameterSet& set, IPlvMarkerCore* marker)
{
    const bool applied =
        marker->_SetCtrlProperty(false, static_cast<CPlvSomaComponent*>(relationship), set.GetInterface());
    CPlvNeuron* topic = relationship->_GetParentNeuron();
    // The topic is marked only after the marker has accepted the change, so a refused edit leaves
    // the map valid.
    if (applied && topic != nullptr)
        topic->_SetInvalidFlags(kInvalidMap, false);
    return applied;
}
}  // namespace

bool _RelationshipSetConnectSite(CPlvSomaRelationship* relationship, CKwzParameterSet& set, IPlvMarkerCore* marker,
                                 int end, int32_t site)
{
    if (relationship == nullptr || set.IsEmpty() || marker == nullptr || (end != 0 && end != 1))
        return false;
    // Just the chosen end's site is added, so _SetProperty leaves the other one as it is unless
    // the caller's set already carries it.
    set.SetInt(end == 0 ? PLVRELATIONSHIP_ITEM_BEGIN_SITE : PLVRELATIONSHIP_ITEM_END_SITE, kTypeInt32, site);
    return ApplyToRelationship(relationship, set, marker);
}

bool _RelationshipMoveControlPoint(CPlvSomaRelationship* relationship, CKwzParameterSet& set, IPlvMarkerCore* marker,
                                   int handle, const CKwzPoint& displacement)
{
    // Handles count from 1, unlike the ends above, which count from 0.
    if (relationship == nullptr || set.IsEmpty() || marker == nullptr || (handle != 1 && handle != 2))
        return false;
    CKwzPoint points[2];
    relationship->_GetAdjustHandlerPoint(points);
    // The set carries the resulting offset, not the movement: handle 2 at (100, 50) moved by (-30,
    // 20) is sent as (70, 70).
    const CKwzPoint moved = points[handle - 1] + displacement;
    // Handle 1 starts at index 0, the begin x and y items; handle 2 starts at index 2, the end x
    // and y items.
    const int first = (handle - 1) * 2;
    set.SetInt(kOffsetItems[first], kTypeInt32, static_cast<int32_t>(moved.x));
    set.SetInt(kOffsetItems[first + 1], kTypeInt32, static_cast<int32_t>(moved.y));
    return ApplyToRelationship(relationship, set, marker);
}
