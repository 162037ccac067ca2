/*
 * Implements a topic of the map: its title text box, the list of items attached to it, one layout
 * record per view, and its links to the surrounding tree. Navigation and map invalidation are
 * handed to the container in m_parentNerve, so a topic outside a container has no neighbours and
 * answers null or zero. Items go in by reserving empty slots, putting an item in one and
 * initialising it; they leave through _TakeSomas, which passes ownership to its caller. A bit mask
 * of the item kinds present is rebuilt on demand, and code that changes the items must mark it
 * dirty.
 */
#include "engine/model/neuron/CPlvNeuron.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/sign/CPlvTextMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaAttachment.h"
#include "engine/model/soma/CPlvSomaBookmark.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaComment.h"
#include "engine/model/soma/CPlvSomaHyperlink.h"
#include "engine/model/soma/CPlvSomaLabel.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/CPlvSomaResource.h"
#include "engine/model/soma/CPlvSomaTextBox.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/PlvOutlineHeading.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
// Last-error code of a failed creation.
constexpr uint32_t kErrorCreate = 2;
// Item-presence bits of icon markers and text markers.
constexpr uint32_t kMarkerSomaMask = 0x18;
// What a new picture, icon marker or note changes beside the map: the title's size and text.
constexpr uint32_t kInvalidSizedItem = PLVNEURON_INVALID_MAIN_SIZE | PLVNEURON_INVALID_MAIN_TEXT;

// Registered as the factory of the topic's control kind. The cast names the base through which the
// topic becomes a control; null is answered when the topic's own memory cannot be had.
CPlvCtrl* MakeNeuron(const PLVCTRLINFO*)
{
    CPlvNeuron* topic = new (std::nothrow) CPlvNeuron;
    return topic != nullptr ? static_cast<CPlvSomaComponent*>(topic) : nullptr;
}

// The presence bit of an item kind: its control id's last character minus '0'.
uint32_t SomaBit(uint32_t ctrlID)
{
    // A last character '4' (52) gives shift 4 and bit 0x10. The & 31 keeps the shift defined for
    // any character, at the price that codes 32 apart share a bit. Bit 0 is used by the dirty
    // flag.
    return 1u << (((ctrlID & 0xFF) - 48u) & 31u);
}

// The release comes first because it needs the live object and the context; the pointer is dead
// afterwards, so the item must already be out of the topic's slots.
void DestroySoma(CPlvSomaComponent* soma, CPlvRootNerveCtx* ctx)
{
    soma->_ReleaseCtrl(ctx);
    delete soma;
}

// The slots [first, end) of the item list that the item indexes first .. first + count - 1
// cover, clipped to the list; index 0 is the main text box when the topic has one. Worked
// out in 64 bits, so that no count a caller passes can overflow the end.
struct SomaListSpan {
    int32_t first;
    int32_t end;
};

SomaListSpan SomaListSpanOf(int32_t first, int32_t count, bool hasMain, int32_t listCount)
{
    // With a main text box, first 0 and count 3 give slots [0, 2): the third item is the box
    // itself. First 1 and count 2 give the same slots without the box. Callers reject a negative
    // first; a first beyond the list yields an end at or below it, so their loops do not run.
    int64_t begin = first;
    int64_t end = static_cast<int64_t>(first) + count;
    if (hasMain) {
        begin = std::max<int64_t>(begin - 1, 0);
        --end;
    }
    return {static_cast<int32_t>(begin), static_cast<int32_t>(std::min<int64_t>(end, listCount))};
}
}  // namespace

// Defined ahead of the registrations below, since statics of one file are initialised in order of
// definition and the record has to be complete when it is registered.
const PLVCTRLINFO CPlvNeuron::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_NEURON, MakeNeuron);

namespace {
// The outline heading of a topic's title: the head paragraph of its main text box, when
// the topic lies at an outline level under a root with an outline numbering.
bool NeuronOutlineHeading(const CPlvList* list, const CPlvPara* para, PLVOUTLINEHEADING& heading)
{
    if (!CPlvParaShape::_IsOutline(list, para))
        return false;
    // The list's parent control may be of another kind; the cast then gives null and the paragraph
    // is reported as no heading.
    const auto* textBox = dynamic_cast<const CPlvSoma*>(list->_GetParentCtrl());
    const CPlvNeuron* topic = textBox != nullptr ? textBox->_GetParentNeuron() : nullptr;
    const CPlvNumberingShape* numbering = topic != nullptr ? topic->_GetOutlineHeadingShape() : nullptr;
    if (numbering == nullptr)
        return false;
    heading.m_pNumbering = numbering;
    // The topic counts outline levels from 1 and the heading record from 0, so level 3 is stored
    // as 2.
    heading.m_nLevel = static_cast<uint32_t>(topic->_GetOutlineLevel()) - 1;
    topic->_GetOutlineNumbers(heading.m_numbers);
    return true;
}

// The constants below exist for their initialisers, which fill the control registry while the
// program loads; PlvCreateNeuron and _CreateMainSoma depend on those entries.
const bool s_neuronRegistered = PLVCTRLINFO::_Register(&CPlvNeuron::s_ctrlInfo);
// Every topic has a title and may have a note: their kinds come with the topic's.
const bool s_textBoxRegistered = PLVCTRLINFO::_Register(CPlvSomaTextBox::_ClassInfo());
const bool s_noteRegistered = PLVCTRLINFO::_Register(CPlvSomaNote::_ClassInfo());
const bool s_pictureRegistered = PLVCTRLINFO::_Register(CPlvSomaPicture::_ClassInfo());
const bool s_relationshipRegistered = PLVCTRLINFO::_Register(CPlvSomaRelationship::_ClassInfo());
const bool s_calloutRegistered = PLVCTRLINFO::_Register(CPlvSomaCallout::_ClassInfo());
const bool s_boundaryRegistered = PLVCTRLINFO::_Register(CPlvSomaBoundary::_ClassInfo());
const bool s_labelRegistered = PLVCTRLINFO::_Register(CPlvSomaLabel::_ClassInfo());
const bool s_bookmarkRegistered = PLVCTRLINFO::_Register(CPlvSomaBookmark::_ClassInfo());
const bool s_commentRegistered = PLVCTRLINFO::_Register(CPlvSomaComment::_ClassInfo());
const bool s_hyperlinkRegistered = PLVCTRLINFO::_Register(CPlvSomaHyperlink::_ClassInfo());
const bool s_attachmentRegistered = PLVCTRLINFO::_Register(CPlvSomaAttachment::_ClassInfo());
const bool s_iconMarkerRegistered = PLVCTRLINFO::_Register(CPlvIconMarker::_ClassInfo());
const bool s_textMarkerRegistered = PLVCTRLINFO::_Register(CPlvTextMarker::_ClassInfo());
const bool s_resourceRegistered = PLVCTRLINFO::_Register(CPlvSomaResource::_ClassInfo());
// The comma expression lets a call made only for its effect serve as an initialiser.
const bool s_outlineHeadingInstalled = (PlvOutlineHeadingProc::Install(&NeuronOutlineHeading), true);
}  // namespace

// Builds a topic through the registry, gives it a title text box and then a fresh GUID. The caller
// receives either a complete topic or null with the last error set; a half-built one is deleted
// here.
CPlvNeuron* PlvCreateNeuron()
{
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(PLVCTRLID_NEURON);
    CPlvCtrl* ctrl = info != nullptr ? info->_Create() : nullptr;
    CPlvNeuron* topic = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    // Either nothing was created or the control is not a topic. Deleting a null pointer does
    // nothing, so both cases share this branch.
    if (topic == nullptr) {
        delete ctrl;
        _IntSetLastError(kErrorCreate);
        return nullptr;
    }
    if (topic->_CreateMainSoma() == nullptr) {
        delete topic;
        _IntSetLastError(kErrorCreate);
        return nullptr;
    }
    topic->_SetInstUUID(PlvCreateGUID());
    return topic;
}

CPlvNeuron::CPlvNeuron()
{
    // A topic starts with the record of view 0. Every record is given the topic's one m_diagrams,
    // and m_firstRecord is a plain copy of the front pointer that has to be renewed whenever the
    // front record changes.
    auto record = std::make_unique<PLVMAPPINGDATANEURON>();
    record->MappingDataInit(&m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
    m_firstRecord = m_mappingData.front().get();
}

CPlvNeuron::~CPlvNeuron()
{
    for (int type = 0; type < 4; ++type)
        _SetPresentShapeID(type, 0, false);
    // Must run before the items are deleted, because it walks the main text box and the list to
    // drop their placements. Without a context it leaves the diagrams alone.
    _RemoveMappingData(nullptr, 0);
    _ReleaseLockUserNameList(nullptr);
    for (CPlvSomaComponent* soma : m_somas)
        delete soma;
    m_somas.clear();
    delete m_mainSoma;
    m_mainSoma = nullptr;
}

// ---- IUnknown and IPlvNeuron ------------------------------------------------------------------

PRESULT CPlvNeuron::QueryInterface(const _GUID& iid, void** object)
{
    // The three IUnknown methods all go to the control base, so the topic keeps a single reference
    // count whichever interface a caller holds.
    return CPlvCtrl::QueryInterface(iid, object);
}

uint64_t CPlvNeuron::AddRef()
{
    return CPlvCtrl::AddRef();
}

uint64_t CPlvNeuron::Release()
{
    return CPlvCtrl::Release();
}

IPlvCtrl* CPlvNeuron::GetCtrl()
{
    return static_cast<CPlvSomaComponent*>(this);
}

_GUID CPlvNeuron::GetGUID()
{
    return m_instUUID;
}

uint32_t CPlvNeuron::GetID()
{
    return m_neuronID;
}

CPlvNeuron* CPlvNeuron::GetParent()
{
    return m_parentNeuron;
}

CPlvNeuron* CPlvNeuron::GetPrevSibling()
{
    return _GetSiblingPrevNeuron();
}

CPlvNeuron* CPlvNeuron::GetNextSibling()
{
    return _GetSiblingNextNeuron();
}

bool CPlvNeuron::IsChildless(bool calloutsOnly)
{
    return _IsEmptyChildNeuron(calloutsOnly);
}

int64_t CPlvNeuron::GetChildCount()
{
    return _GetChildNeuronCount();
}

bool CPlvNeuron::HasChild()
{
    // Asks the container's tree, whereas IsChildless reads the cached m_childInfo.
    return _GetChildNeuron(0) != nullptr;
}

CPlvNeuron* CPlvNeuron::GetNextChild(int32_t* cursor)
{
    // The cursor is a position counted from 1, and 0 means the end. With two children, a cursor of
    // 1 gives the first child and becomes 2; the next call gives the second and sets 0; a further
    // call answers null.
    if (cursor == nullptr)
        return nullptr;
    const CPlvNeuronTreeT::node_type* node =
        m_parentNerve != nullptr ? m_parentNerve->_GetTree()._FindNode(this) : nullptr;
    const int64_t count = node != nullptr ? static_cast<int64_t>(node->size()) : 0;
    const int32_t at = *cursor;
    // Without a node the count is 0, so this test also keeps the null node from being dereferenced
    // below.
    if (at < 1 || at > count) {
        *cursor = 0;
        return nullptr;
    }
    *cursor = at + 1 > count ? 0 : at + 1;
    return *node->child_at(static_cast<std::size_t>(at - 1))->get();
}

int32_t CPlvNeuron::GetSomaCount(uint32_t ctrlID)
{
    return _GetSomaCount(ctrlID);
}

int32_t CPlvNeuron::GetSomaIndex(uint32_t ctrlID)
{
    return _GetSomaIndex(ctrlID);
}

IPlvSoma* CPlvNeuron::GetNextSoma(int32_t* cursor, uint32_t ctrlID)
{
    // A null answer does not by itself mean the end: an empty slot also gives null when no kind is
    // asked for, and then the cursor may still point further.
    CPlvSomaComponent* item = _GetNextSoma(cursor, ctrlID);
    return item != nullptr ? item->_GetSoma() : nullptr;
}

uint32_t CPlvNeuron::GetGrowthDir(bool inherit)
{
    return _GetEffectiveGrowthDir(inherit);
}

uint32_t CPlvNeuron::GetKind()
{
    return _GetKindNeuron();
}

bool CPlvNeuron::IsOutline()
{
    return _GetOutline();
}

uint32_t CPlvNeuron::GetOutlineDepth()
{
    return _GetOutlineDepth();
}

uint32_t CPlvNeuron::GetFiberAnchor()
{
    return _GetFiberAnchor();
}

bool CPlvNeuron::IsUserDefinedLayout()
{
    return _GetUserDefinedLayout();
}

bool CPlvNeuron::IsAutoTextWrap()
{
    return _GetAutoTextWrap();
}

bool CPlvNeuron::IsNoteUnrolled()
{
    return _GetNoteUnroll();
}

bool CPlvNeuron::IsCollapsed()
{
    return _GetCollapse();
}

uint32_t CPlvNeuron::GetCatalog()
{
    return m_catalog;
}

uint32_t CPlvNeuron::GetFiberCatalog()
{
    return m_fiberCatalog;
}

int32_t CPlvNeuron::GetMappingHorzOffset()
{
    // The interface reports the offset of view 0 only; other views are reached through
    // _GetMappingOffset.
    return m_mappingData.empty() ? 0 : m_mappingData[0]->GetHorzOffset();
}

int32_t CPlvNeuron::GetMappingVertOffset()
{
    return m_mappingData.empty() ? 0 : m_mappingData[0]->GetVertOffset();
}

int32_t CPlvNeuron::GetHorzLocalOffset()
{
    return m_horzLocalOffset;
}

int32_t CPlvNeuron::GetVertLocalOffset()
{
    return m_vertLocalOffset;
}

int32_t CPlvNeuron::GetSpacingToParent()
{
    return m_spacingToParent;
}

int32_t CPlvNeuron::GetSpacingBetweenSiblings()
{
    return m_spacingSiblings;
}

uint32_t CPlvNeuron::GetPictureWrap()
{
    return m_pictureWrap;
}

uint32_t CPlvNeuron::GetPictureHorzAlign()
{
    return m_pictureHorzAlign;
}

uint32_t CPlvNeuron::GetPictureVertAlign()
{
    return m_pictureVertAlign;
}

uint32_t CPlvNeuron::GetMappingGrowthSide()
{
    return m_mappingGrowthSide;
}

int32_t CPlvNeuron::GetTextWrapWidth()
{
    return m_textWrapWidth;
}

const PLVCTRLINFO* CPlvNeuron::GetCtrlInfo()
{
    return &s_ctrlInfo;
}

CPlvNeuron* CPlvNeuron::GetNeuron()
{
    return this;
}

// ---- The topic as a control ---------------------------------------------------------------------

const PLVCTRLINFO* CPlvNeuron::_GetCtrlInfo() const
{
    return &s_ctrlInfo;
}

CPlvNeuron* CPlvNeuron::_GetOwnerNeuron()
{
    return this;
}

CPlvCtrl* CPlvNeuron::_GetNextLink()
{
    return m_next;
}

CPlvDiagrams* CPlvNeuron::_GetDiagrams()
{
    return &m_diagrams;
}

void CPlvNeuron::_Refresh()
{
    if (m_mainSoma != nullptr)
        m_mainSoma->_Refresh();
    // A slot may be null between its reservation and the moment an item is put there, so walks
    // over the list test each pointer.
    for (CPlvSomaComponent* soma : m_somas) {
        if (soma != nullptr)
            soma->_Refresh();
    }
}

// ---- Numbering --------------------------------------------------------------------------------

void CPlvNeuron::_SetLevInfo(const PLVLEVLINK& link, uint32_t number)
{
    _SetLevInfo0(link, number);
    _SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
}

// Stores the link without marking the map for a new layout, which _SetLevInfo adds. A number of 0
// is kept as 1, so numbering starts at 1.
void CPlvNeuron::_SetLevInfo0(const PLVLEVLINK& link, uint32_t number)
{
    m_levLink = link;
    m_levNumber = static_cast<uint16_t>(number == 0 ? 1 : number);
}

// ---- Life in a map ----------------------------------------------------------------------------

// ---- Identity, state and attributes ---------------------------------------------------------

bool CPlvNeuron::_IsDescendantOf(const CPlvNeuron* other) const
{
    // The relation is strict: a topic is not its own descendant, and null has no descendants.
    if (other == nullptr || other == this)
        return false;
    for (const CPlvNeuron* up = m_parentNeuron; up != nullptr; up = up->m_parentNeuron) {
        if (up == other)
            return true;
    }
    return false;
}

// Flags of 0 clear the topic's own state and tell the container nothing. The map flag always
// reaches the container, even without propagate, while other flags stay with the topic unless
// propagate is set. With propagate the container is told the map flag first and then the full set.
void CPlvNeuron::_SetInvalidFlags(uint32_t flags, bool propagate)
{
    if (flags == 0) {
        m_invalidFlags = 0;
        return;
    }
    if ((flags & PLVNEURON_INVALID_MAP) != 0 && m_parentNerve != nullptr)
        m_parentNerve->_SetInvalidMapChildNeuron(this, PLVNEURON_INVALID_MAP);
    m_invalidFlags |= static_cast<uint16_t>(flags);
    if (propagate && m_parentNerve != nullptr)
        m_parentNerve->_SetInvalidMapChildNeuron(this, flags);
}

void CPlvNeuron::_ClearFlagsTemporary(int group)
{
    // The argument is an index into this table, not a mask: group 3 clears bits 5 and 6, and the
    // last group clears all sixteen. An index outside the table changes nothing.
    static constexpr uint16_t kGroups[] = {0x0007, 0x0008, 0x0010, 0x0060, 0x0080, 0x0100, 0xFFFF};
    if (group < 0 || group >= static_cast<int>(std::size(kGroups)))
        return;
    m_tmpFlags &= static_cast<uint16_t>(~kGroups[group]);
}

uint32_t CPlvNeuron::_GetEffectiveGrowthDir(bool inherit) const
{
    // Without inherit the topic's own value is answered even when it is 0, meaning unset.
    // Otherwise the nearest ancestor with a direction decides, and a chain without any gives the
    // automatic one.
    if (m_growthDir != 0 || !inherit)
        return m_growthDir;
    for (const CPlvNeuron* up = m_parentNeuron; up != nullptr; up = up->m_parentNeuron) {
        if (up->m_growthDir != 0)
            return up->m_growthDir;
    }
    return PLVNEURON_GROWTH_MAP_AUTO;
}

void CPlvNeuron::_SetLevelAndMaster(uint16_t level, uint16_t nodeLevel, int32_t masterType)
{
    m_level = level;
    m_nodeLevel = nodeLevel;
    // Master type 2 with node level 3 is packed as 0x00020003. A type of -1 leaves the whole word,
    // so its low half keeps the node level of the earlier call.
    if (masterType != -1)
        m_masterInfo = (static_cast<uint32_t>(masterType) << 16) | nodeLevel;
}

// ---- Geometry -----------------------------------------------------------------------------------

void CPlvNeuron::_SetInternalZoneOffset(int64_t x, int64_t y)
{
    // Negative offsets are raised to 0 on each axis separately: (-5, 20) is stored as (0, 20).
    m_internalZoneOffset = CKwzPoint(std::max<int64_t>(x, 0), std::max<int64_t>(y, 0));
}

// ---- Tree navigation ----------------------------------------------------------------------------

int64_t CPlvNeuron::_GetChildNeuronCount() const
{
    return m_parentNerve != nullptr ? m_parentNerve->_GetChildNeuronCount(this, 0) : 0;
}

CPlvNeuron* CPlvNeuron::_GetChildNeuron(int mode) const
{
    return m_parentNerve != nullptr ? m_parentNerve->_GetChildNeuron(this, mode, 0) : nullptr;
}

CPlvNeuron* CPlvNeuron::_GetNextNeuron(int order, bool all) const
{
    return m_parentNerve != nullptr ? m_parentNerve->_GetNextNeuron(this, order, all) : nullptr;
}

CPlvNeuron* CPlvNeuron::_GetPrevNeuron(int order, bool plain) const
{
    return m_parentNerve != nullptr ? m_parentNerve->_GetPrevNeuron(this, order, plain) : nullptr;
}

CPlvNeuron* CPlvNeuron::_GetSiblingPrevNeuron() const
{
    return m_parentNerve != nullptr ? m_parentNerve->_GetSiblingPrevNeuron(this) : nullptr;
}

CPlvNeuron* CPlvNeuron::_GetSiblingNextNeuron() const
{
    return m_parentNerve != nullptr ? m_parentNerve->_GetSiblingNextNeuron(this) : nullptr;
}

bool CPlvNeuron::_IsEmptyChildNeuron(bool calloutsOnly) const
{
    // Reads the cached child kinds without visiting the tree, so the answer is only as current as
    // m_childInfo. Under calloutsOnly a topic whose sole children are callouts, value 4, counts as
    // childless.
    return m_childInfo == 0 || (calloutsOnly && m_childInfo == 4);
}

// Answers 0 without children, 1 for an expanded topic, and for a collapsed one 2, or 3 when a
// callout comes before the first ordinary child. The mask collects 1 for ordinary, 2 for floating
// and 4 for callout children. Collapsed with a callout and then an ordinary child gives state 3
// and mask 5.
int CPlvNeuron::_GetChildNeuronState(const CPlvNeuron* topic, const CPlvNeuronTreeT::node_type* node, uint32_t* mask)
{
    if (node == nullptr || node->empty())
        return 0;
    const bool collapsed = topic->_GetCollapse();
    int state = collapsed ? 2 : 1;
    uint32_t kinds = 0;
    // An expanded topic's state is already settled, so its children are visited only when the
    // caller wants the mask.
    if (collapsed || mask != nullptr) {
        for (std::size_t i = 0; i < node->size(); ++i) {
            const uint32_t kind = (*node->child_at(i)->get())->_GetKindNeuron();
            if (kind == PLVNEURON_KIND_FLOATING) {
                kinds |= 2;
                continue;
            }
            if (kind == PLVNEURON_KIND_CALLOUT) {
                kinds |= 4;
                if (state == 2)
                    state = 3;
                // Without a mask to fill, state 3 is final and the remaining children cannot
                // change it.
                if (mask == nullptr)
                    break;
                continue;
            }
            // The first ordinary child ends the scan, so kinds that occur only behind it are not
            // in the mask.
            kinds |= 1;
            if (state != 1 && state != 3)
                state = 2;
            break;
        }
    }
    if (mask != nullptr)
        *mask = kinds;
    return state;
}

// ---- Per-view layout data ---------------------------------------------------------------------

PLVMAPPINGDATANEURON* CPlvNeuron::_AddMappingData(int32_t view)
{
    // Records are indexed by view and only appended: with two records, only view 2 can be added.
    // Any other number answers null and changes nothing.
    if (view != _GetMappingDataCount())
        return nullptr;
    auto record = std::make_unique<PLVMAPPINGDATANEURON>();
    record->MappingDataInit(&m_diagrams, 0, 0, 0);
    m_mappingData.push_back(std::move(record));
    m_firstRecord = m_mappingData.front().get();
    return m_mappingData.back().get();
}

CKwzPoint CPlvNeuron::_GetMappingOffset(int32_t view)
{
    const PLVMAPPINGDATANEURON* data = _GetMappingData(view);
    return data != nullptr ? CKwzPoint(data->GetHorzOffset(), data->GetVertOffset()) : CKwzPoint(0, 0);
}

CKwzPoint CPlvNeuron::_GetOffset(int32_t view)
{
    CKwzPoint offset = _GetMappingOffset(view);
    // The local offset counts only while the touch mapping flag is off; with it on, the view's own
    // offset is the whole answer.
    if (!_GetTouchMapping())
        offset.Offset(m_horzLocalOffset, m_vertLocalOffset);
    return offset;
}

// Removes one view's record together with the placements of that view in every item. The records
// of later views move down by one, so view 2 becomes view 1 and callers holding view numbers must
// adjust them.
void CPlvNeuron::_RemoveMappingData(CPlvRootNerveCtx* ctx, int32_t view)
{
    if (view < 0 || view >= _GetMappingDataCount())
        return;
    auto dropPlacement = [&](CPlvSomaComponent* item) {
        if (CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr)
            soma->_DeleteMappingData(ctx, view);
    };
    dropPlacement(m_mainSoma);
    for (CPlvSomaComponent* soma : m_somas)
        dropPlacement(soma);
    // The diagrams are shared by all the records, so they are released only along with the last
    // one, and only if the context names a mode for it.
    if (m_mappingData.size() == 1 && ctx != nullptr) {
        const uint32_t mode = ctx->_GetDiagramFreeMode();
        if (mode != 0)
            m_diagrams._ReleaseDiagram(mode);
    }
    m_mappingData.erase(m_mappingData.begin() + view);
    // Removing view 0 frees the record this pointer named, so it is taken afresh from the new
    // front or set to null.
    m_firstRecord = m_mappingData.empty() ? nullptr : m_mappingData.front().get();
}

// ---- Attached items -------------------------------------------------------------------------------

CPlvRootNerveCtx* CPlvNeuron::_GetRootCtx() const
{
    return m_parentNerve != nullptr ? m_parentNerve->_GetRootNerveCtxOf() : nullptr;
}

// Makes the title text box and its text list; m_mainSoma is set only once both exist. The topic
// must not have a main item yet, because the pointer is simply replaced.
CPlvSomaComponent* CPlvNeuron::_CreateMainSoma()
{
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(PLVCTRLID_TEXTBOX);
    if (info == nullptr) {
        _IntSetLastError(kErrorCreate);
        return nullptr;
    }
    CPlvCtrl* ctrl = info->_Create();
    if (ctrl == nullptr)
        return nullptr;
    // The main text box is an item and owns the topic's title text.
    if (!ctrl->_IsSomaComponent() || !ctrl->_CreateList(false, 0, true, nullptr)) {
        ctrl->_ReleaseCtrl(nullptr);
        delete ctrl;
        _IntSetLastError(kErrorCreate);
        return nullptr;
    }
    m_mainSoma = static_cast<CPlvSomaComponent*>(ctrl);
    _SetSomaMaskDirty(true);
    return m_mainSoma;
}

uint32_t CPlvNeuron::_SomaExistMask(uint32_t mask)
{
    // The mask is recomputed only when somebody asks after a change, so several insertions cost
    // one recount.
    if (_IsSomaMaskDirty())
        _CalcSomaExistMask();
    return mask & m_somaMask;
}

bool CPlvNeuron::_SomaExist(uint32_t n)
{
    // Takes a bit number, not a control id: 4 tests the same bit that SomaBit gives for an id
    // ending in '4'.
    return _SomaExistMask(1u << (n & 31)) != 0;
}

void CPlvNeuron::_SetSomaMaskDirty(bool dirty)
{
    // Bit 0 of the mask doubles as the dirty flag. The kind bits stay as they were, so they are
    // out of date until the next recount.
    if (dirty)
        m_somaMask |= 1;
    else
        m_somaMask &= ~1u;
}

int32_t CPlvNeuron::_GetSomaCount(uint32_t ctrlID)
{
    // Id 0 counts places, empty slots included, which is the range the cursor of _GetNextSoma runs
    // over. With an id, only real items of that kind count.
    if (ctrlID == 0)
        return _GetSomaListCount() + (m_mainSoma != nullptr ? 1 : 0);
    // A clean mask can rule a kind out at once; a dirty one is not recomputed here, since the
    // count below looks at the items themselves.
    if (!_IsSomaMaskDirty() && (m_somaMask & SomaBit(ctrlID)) == 0)
        return 0;
    int32_t count = m_mainSoma != nullptr && m_mainSoma->_GetCtrlID() == ctrlID ? 1 : 0;
    for (CPlvSomaComponent* soma : m_somas) {
        if (soma != nullptr && soma->_GetCtrlID() == ctrlID)
            ++count;
    }
    return count;
}

// Answers a position for _GetNextSoma, counted from 1, with 0 for none. It is one more than the
// item index that _PutSoma takes when there is a main text box: the box is position 1 and slot 0
// is position 2.
int32_t CPlvNeuron::_GetSomaIndex(uint32_t ctrlID)
{
    if (m_mainSoma == nullptr && m_somas.empty())
        return 0;
    if (ctrlID == 0)
        return 1;
    if (_SomaExistMask(SomaBit(ctrlID)) == 0)
        return 0;
    if (m_mainSoma != nullptr && m_mainSoma->_GetCtrlID() == ctrlID)
        return 1;
    const int32_t before = m_mainSoma != nullptr ? 1 : 0;
    for (std::size_t i = 0; i < m_somas.size(); ++i) {
        if (m_somas[i] != nullptr && m_somas[i]->_GetCtrlID() == ctrlID)
            return before + static_cast<int32_t>(i) + 1;
    }
    return 0;
}

// The position must lie within 1 and _GetSomaCount(0); nothing is checked here. With a main text
// box, position 3 is slot 1.
CPlvSomaComponent* CPlvNeuron::_GetSomaAtPosition(int32_t position) const
{
    if (m_mainSoma != nullptr)
        return position == 1 ? m_mainSoma : m_somas[static_cast<std::size_t>(position - 2)];
    return m_somas[static_cast<std::size_t>(position - 1)];
}

CPlvSomaComponent* CPlvNeuron::_GetNextSoma(int32_t* cursor, uint32_t ctrlID)
{
    if (cursor == nullptr)
        return nullptr;
    const int32_t count = _GetSomaCount(0);
    const int32_t from = *cursor;
    *cursor = 0;
    if (from < 1 || from > count)
        return nullptr;
    for (int32_t position = from; position <= count; ++position) {
        CPlvSomaComponent* item = _GetSomaAtPosition(position);
        // With id 0 nothing is skipped, not even an empty slot, which is then returned as null
        // while the cursor moves on. Loops over all kinds should therefore end on the cursor, not
        // on a null item.
        if (ctrlID != 0 && (item == nullptr || item->_GetCtrlID() != ctrlID))
            continue;
        *cursor = position < count ? position + 1 : 0;
        return item;
    }
    return nullptr;
}

// Creates an item and tells it its topic and container, but does not store it: the caller owns the
// result until _PutSoma succeeds.
CPlvSomaComponent* CPlvNeuron::_CreateSoma(const PLVCTRLINFO* info)
{
    if (info == nullptr)
        return nullptr;
    CPlvCtrl* ctrl = info->_Create();
    if (ctrl == nullptr)
        return nullptr;
    if (!ctrl->_IsSomaComponent()) {
        ctrl->_ReleaseCtrl(nullptr);
        delete ctrl;
        _IntSetLastError(kErrorCreate);
        return nullptr;
    }
    auto* item = static_cast<CPlvSomaComponent*>(ctrl);
    if (CPlvSoma* soma = item->_GetSoma())
        soma->_OnParentChange(_GetRootCtx(), m_parentNerve, this, PLVSOMA_ATTACHED);
    return item;
}

// Puts a new item, or the existing one handed in, into a slot made beforehand by _ReserveSomas.
// Ownership of an existing item passes to the topic at the call: if it cannot be stored or
// initialised it is destroyed, so the caller must not use it after a null answer.
CPlvSomaComponent* CPlvNeuron::_InsertSoma(int32_t index, uint32_t ctrlID, IKwzParameterSet* set, bool invalidate,
                                           CPlvSomaComponent* existing)
{
    CPlvRootNerveCtx* ctx = _GetRootCtx();
    CPlvSomaComponent* item = existing;
    if (item == nullptr) {
        item = _CreateSoma(PLVCTRLINFO::_Lookup(ctrlID));
        if (item == nullptr) {
            _IntSetLastError(kErrorCreate);
            return nullptr;
        }
    } else if (CPlvSoma* soma = item->_GetSoma()) {
        soma->_OnParentChange(ctx, m_parentNerve, this, PLVSOMA_ATTACHED);
    }
    bool stored = _PutSoma(index, item);
    if (stored) {
        // A note that already exists is set up again with _Reinit; a newly made note goes through
        // _InitCtrl like the other kinds.
        auto* note =
            existing != nullptr && item->_GetCtrlID() == PLVCTRLID_NOTE ? static_cast<CPlvSomaNote*>(item) : nullptr;
        if (!(note != nullptr ? note->_Reinit(ctx, set) : item->_InitCtrl(ctx, set))) {
            std::vector<CPlvSomaComponent*> taken;
            // Erase is off, so a list slot goes back to null and the items behind it keep their
            // indexes.
            _TakeSomas(index, 1, false, taken);
            stored = false;
        }
    }
    if (!stored) {
        DestroySoma(item, ctx);
        return nullptr;
    }
    if (invalidate) {
        const uint32_t kind = item->_GetCtrlID();
        // These three kinds also affect the title's size and text, so more than the map is marked;
        // other kinds need only the map laid out again.
        const bool sized = kind == PLVCTRLID_PICTURE || kind == PLVCTRLID_ICONMARKER || kind == PLVCTRLID_NOTE;
        _SetInvalidFlags(PLVNEURON_INVALID_MAP | (sized ? kInvalidSizedItem : 0), false);
    }
    _SetSomaMaskDirty(true);
    return item;
}

// Index 0 or -1 names the main item and is refused when there is one. Beside a main text box index
// 1 is slot 0, and so on. The slot must exist and be empty: nothing is inserted here, and a
// pointer already in a list slot would be overwritten without being freed.
bool CPlvNeuron::_PutSoma(int32_t index, CPlvSomaComponent* soma)
{
    if (soma == nullptr)
        return false;
    if (index == 0 || index == -1) {
        if (m_mainSoma != nullptr)
            return false;
        m_mainSoma = soma;
    } else {
        const int32_t slot = m_mainSoma != nullptr ? index - 1 : index;
        if (slot < 0 || slot >= _GetSomaListCount())
            return false;
        m_somas[static_cast<std::size_t>(slot)] = soma;
    }
    _SetSomaMaskDirty(true);
    return true;
}

bool CPlvNeuron::_ReserveSomas(int32_t index, int32_t count, bool invalidate)
{
    // Index 0 covers the main text box, which needs no slot: index 0 with count 3 becomes index 1
    // with count 2.
    if (index == 0) {
        index = 1;
        --count;
    }
    const int32_t position = index - 1;
    if (count < 0 || position < 0 || position > _GetSomaListCount())
        return false;
    if (count > 0) {
        // If memory runs out the list is left as it was, and the caller gets false with the last
        // error set.
        try {
            m_somas.insert(m_somas.begin() + position, static_cast<std::size_t>(count), nullptr);
        } catch (const std::bad_alloc&) {
            _IntSetLastError(kErrorCreate);
            return false;
        }
    }
    if (invalidate)
        _SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    return true;
}

// Takes the items out of the topic and hands them to the caller, the main text box first and then
// the list from the highest slot down. With erase the slots disappear; without it they stay as
// null, ready for _PutSoma. With a box M and the list a, b, c, first 0 and count 3 yield M, b, a
// and leave c.
void CPlvNeuron::_TakeSomas(int32_t first, int32_t count, bool erase, std::vector<CPlvSomaComponent*>& removed)
{
    if (count <= 0 || first < 0)
        return;
    // Worked out before the main text box is taken, because its presence decides how indexes map
    // to slots.
    const SomaListSpan span = SomaListSpanOf(first, count, m_mainSoma != nullptr, _GetSomaListCount());
    if (m_mainSoma != nullptr && first == 0) {
        removed.push_back(m_mainSoma);
        m_mainSoma = nullptr;
    }
    // Walking downwards keeps the slots still to be visited in place while higher ones are erased.
    for (int32_t i = span.end - 1; i >= span.first; --i) {
        CPlvSomaComponent* soma = m_somas[static_cast<std::size_t>(i)];
        if (soma != nullptr)
            removed.push_back(soma);
        if (erase)
            m_somas.erase(m_somas.begin() + i);
        else
            m_somas[static_cast<std::size_t>(i)] = nullptr;
    }
    _SetSomaMaskDirty(true);
}

// Drops the items and their slots without releasing or deleting them, so the caller must already
// hold the pointers or they are lost.
void CPlvNeuron::_DetachSomas(int32_t first, int32_t count, bool invalidate)
{
    if (count == 0)
        return;
    std::vector<CPlvSomaComponent*> removed;
    _TakeSomas(first, count, true, removed);
    if (invalidate)
        _SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
}

void CPlvNeuron::_DeleteSomas(CPlvRootNerveCtx* ctx, int32_t first, int32_t count)
{
    // A clean mask of 0 proves that no item is attached; a dirty one proves nothing and the work
    // goes ahead.
    if (!_IsSomaMaskDirty() && m_somaMask == 0)
        return;
    std::vector<CPlvSomaComponent*> removed;
    // The items leave the topic before any is destroyed. Their slots remain as null, so the list
    // keeps its length and may be refilled.
    _TakeSomas(first, count, false, removed);
    for (CPlvSomaComponent* item : removed) {
        // The placement in view 0 is dropped while the item still exists, ahead of its release.
        if (CPlvSoma* soma = item->_GetSoma())
            soma->_DeleteMappingData(ctx, 0);
        DestroySoma(item, ctx);
    }
}

// Takes the same index range as _TakeSomas but leaves the items attached and only has their
// diagrams released, passing mode 1 or 0 for the release flag.
void CPlvNeuron::_FreeSomaDiagrams(int32_t first, int32_t count, bool release)
{
    if ((!_IsSomaMaskDirty() && m_somaMask == 0) || count <= 0 || first < 0)
        return;
    const uint32_t mode = release ? 1 : 0;
    auto free = [&](CPlvSomaComponent* item) {
        if (CPlvSoma* soma = item->_GetSoma())
            soma->_ReleaseDiagrams(mode);
    };
    const SomaListSpan span = SomaListSpanOf(first, count, m_mainSoma != nullptr, _GetSomaListCount());
    if (m_mainSoma != nullptr && first == 0)
        free(m_mainSoma);
    for (int32_t i = span.end - 1; i >= span.first; --i) {
        CPlvSomaComponent* item = m_somas[static_cast<std::size_t>(i)];
        if (item == nullptr)
            break;
        free(item);
    }
}

// Sets the unmatched state of relationships and callouts back to 0; only the list is walked, the
// main item is left alone.
void CPlvNeuron::_ResetLinkStates()
{
    for (CPlvSomaComponent* item : m_somas) {
        if (item == nullptr)
            continue;
        const uint32_t id = item->_GetCtrlID();
        if (id != PLVCTRLID_RELATIONSHIP && id != PLVCTRLID_CALLOUT)
            continue;
        if (CPlvSoma* soma = item->_GetSoma())
            soma->_SetUnmatched(0);
    }
}

void CPlvNeuron::_UpdateMarkerItems(CPlvRootNerveCtx* ctx, int mode)
{
    // Bits 3 and 4 of the mask stand for the two marker kinds, so a topic without markers is done
    // without walking its list.
    if (_SomaExistMask(kMarkerSomaMask) == 0)
        return;
    // The context's root goes first; without a context it comes from the container. With neither,
    // the markers are handed a null root.
    CPlvRootNerve* root =
        ctx != nullptr ? ctx->_GetRootNerve() : (m_parentNerve != nullptr ? m_parentNerve->_GetRootNerve() : nullptr);
    for (CPlvSomaComponent* item : m_somas) {
        if (item == nullptr)
            continue;
        const uint32_t id = item->_GetCtrlID();
        if (id != PLVCTRLID_ICONMARKER && id != PLVCTRLID_TEXTMARKER)
            continue;
        item->_RefSigns(root, mode);
    }
}

// Answers the value of the boundary item found by kind, or 0 when the topic has none.
int32_t CPlvNeuron::_GetBoundaryType() const
{
    CPlvSomaComponent* item = _GetSoma(PLVCTRLID_BOUNDARY);
    CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr;
    return soma != nullptr ? soma->_GetBoundary() : 0;
}
