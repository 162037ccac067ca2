/*
 * Implements the item that ties a callout topic to a boundary or relationship of the topic holding
 * the item, and the walks that find such callouts for a given item. References are stored as
 * instance GUIDs and an item id; the callout topic's pointer is only a cache, filled by a search
 * of the parent topic's nerve. Property sets, the binary record and the XML form all feed the same
 * references, and a GUID must not change without its cached pointer being dropped. The free
 * functions at the end filter the topic's items by connect type and id.
 */
#include "engine/model/soma/CPlvSomaCallout.h"

#include <new>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzCharClass.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
constexpr uint16_t kTypeUInt32 = 9;

// The pointer goes through CPlvSomaComponent on its way to CPlvCtrl, and _Clone takes the same
// path back down. A failed allocation gives null instead of throwing.
CPlvCtrl* MakeCallout(const PLVCTRLINFO*)
{
    auto* callout = new (std::nothrow) CPlvSomaCallout;
    return callout != nullptr ? static_cast<CPlvSomaComponent*>(callout) : nullptr;
}

bool IsNullGUID(const _GUID& guid)
{
    return PlvIsEqualGUID(guid, _GUID{});
}

CPlvNerve* NerveOf(CPlvNeuron* topic)
{
    return topic != nullptr ? topic->_GetParentNerve() : nullptr;
}
}  // namespace

const PLVCTRLINFO* CPlvSomaCallout::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_CALLOUT, MakeCallout);
    return &info;
}

CPlvSomaCallout::CPlvSomaCallout() : CPlvCalloutConnect(PLVCALLOUT_CONNECT_BOUNDARY) {}

CPlvSomaCallout::~CPlvSomaCallout() = default;

bool CPlvSomaCallout::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    if (!CPlvSoma::_InitCtrl(ctx, set))
        return false;
    // No set is a valid way to create the item: it succeeds with the references still empty.
    if (set == nullptr)
        return true;
    CKwzParameterSet wrapper(set, true);
    return _SetProperty(wrapper);
}

CPlvCtrl* CPlvSomaCallout::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSoma::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvSomaCallout*>(static_cast<CPlvSomaComponent*>(ctrl));
    copy->_CopyConnect(*this);
    // Only the GUID is copied, not m_calloutNeuron, because the copy may end up in another tree
    // and must find the topic there.
    copy->m_calloutUUID = m_calloutUUID;
    return copy;
}

void CPlvSomaCallout::_Reset(CPlvRootNerveCtx* ctx)
{
    CPlvSoma::_Reset(ctx);
    m_calloutUUID = _GUID{};
    m_calloutNeuron = nullptr;
    _ResetConnect();
}

// ---- References ---------------------------------------------------------------------------------

CPlvNeuron* CPlvSomaCallout::_GetCalloutNeuron()
{
    // The GUID decides, not the cache: with a null GUID the answer is null whatever the pointer
    // holds.
    if (IsNullGUID(m_calloutUUID))
        return nullptr;
    // A failed search is not remembered, so a topic added to the tree later is found by the next
    // call.
    if (m_calloutNeuron == nullptr && !_ResolveCalloutNeuron())
        return nullptr;
    return m_calloutNeuron;
}

bool CPlvSomaCallout::_ResolveCalloutNeuron()
{
    CPlvNerve* nerve = NerveOf(_GetParentNeuron());
    if ((IsNullGUID(m_calloutUUID) && m_calloutNeuron == nullptr) || nerve == nullptr)
        return false;
    CPlvNeuron* found = nerve->_GetNeuronWithInstID(m_calloutUUID);
    if (found == nullptr)
        return false;
    m_calloutNeuron = found;
    return true;
}

void CPlvSomaCallout::_SetCalloutUUID(const _GUID& guid)
{
    m_calloutUUID = guid;
    // Without this, _GetCalloutNeuron would go on returning the topic of the previous GUID.
    m_calloutNeuron = nullptr;
}

// ---- Properties ---------------------------------------------------------------------------------

void CPlvSomaCallout::_LoadCalloutNeuron(const CKwzParameterSet& set)
{
    const _GUID guid = set.GetGUID(PLVCALLOUT_ITEM_NEURON);
    if (IsNullGUID(guid)) {
        _SetCalloutUUID(guid);
        return;
    }
    // A GUID already held with its topic cached needs no work. One held without its topic is
    // searched for again, since the tree may have gained it meanwhile.
    const bool same = PlvIsEqualGUID(guid, m_calloutUUID);
    if ((same && m_calloutNeuron != nullptr) || _GetParentNeuron() == nullptr)
        return;
    if (!same)
        _SetCalloutUUID(guid);
    _ResolveCalloutNeuron();
}

void CPlvSomaCallout::_LoadConnectNeuron(const CKwzParameterSet& set)
{
    const _GUID guid = set.GetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON);
    if (IsNullGUID(guid)) {
        _SetConnectNeuronUUID(guid);
        return;
    }
    const bool same = PlvIsEqualGUID(guid, _GetConnectNeuronUUID());
    if (same && _GetCachedConnectNeuron() != nullptr)
        return;
    if (!same) {
        _SetConnectNeuronUUID(guid);
        _DropConnectCaches();
        // A new connected topic also decides the connect type, from the item id in the same set.
        // With id 7 the callout becomes a relationship callout; with id 0 or no id item it becomes
        // a boundary callout.
        const bool relationship =
            set.ItemExist(PLVCALLOUT_ITEM_CONNECT_SOMA) && set.GetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA) != 0;
        _SetConnectType(relationship ? PLVCALLOUT_CONNECT_RELATIONSHIP : PLVCALLOUT_CONNECT_BOUNDARY);
    }
    _ResolveConnect(NerveOf(_GetParentNeuron()));
}

void CPlvSomaCallout::_LoadConnectSoma(const CKwzParameterSet& set)
{
    const uint32_t id = set.GetUInt(PLVCALLOUT_ITEM_CONNECT_SOMA);
    // Id 0 clears only the id; the connect type stays as it was.
    if (id == 0) {
        _SetConnectSomaInstID(0);
        return;
    }
    if (id != _GetConnectSomaInstID() || _GetCachedConnectSoma() == nullptr) {
        _SetConnectSomaInstID(id);
        _SetConnectType(PLVCALLOUT_CONNECT_RELATIONSHIP);
    }
}

bool CPlvSomaCallout::_SetProperty(CKwzParameterSet& set)
{
    if (set.ItemExist(PLVCALLOUT_ITEM_NEURON))
        _LoadCalloutNeuron(set);
    // The connected topic is loaded before the item id, so the type chosen for a new topic is in
    // place when the id is taken over. Failed lookups are not reported: the result is that of the
    // base class.
    if (_GetParentNeuron() != nullptr) {
        if (set.ItemExist(PLVCALLOUT_ITEM_CONNECT_NEURON))
            _LoadConnectNeuron(set);
        if (set.ItemExist(PLVCALLOUT_ITEM_CONNECT_SOMA))
            _LoadConnectSoma(set);
    }
    return CPlvSoma::_SetProperty(set);
}

bool CPlvSomaCallout::_GetProperty(CKwzParameterSet& set)
{
    set.SetGUID(PLVCALLOUT_ITEM_NEURON, m_calloutUUID);
    if (_GetParentNeuron() != nullptr) {
        set.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, _GetConnectNeuronUUID());
        // The id is unsigned but the setter takes a signed value; the cast keeps its bits and the
        // type tag marks it as unsigned.
        set.SetInt(PLVCALLOUT_ITEM_CONNECT_SOMA, kTypeUInt32, static_cast<int32_t>(_GetConnectSomaInstID()));
    }
    return CPlvSoma::_GetProperty(set);
}

// ---- Stored forms -------------------------------------------------------------------------------

void CPlvSomaCallout::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSoma::_Archive(block, header);
    // The callout's own record belongs to the pass without the header. When the record cannot be
    // begun, nothing is read or written and _EndKindRecord must not run.
    if (header || !_BeginKindRecord(block, PLVSOMACALLOUT_RECORD))
        return;
    if (block.IsStoring()) {
        block << m_calloutUUID;
        _WriteConnect(block);
    } else {
        block >> m_calloutUUID;
        // The GUID was read straight into the member, past _SetCalloutUUID, so the cached topic
        // has to be dropped here.
        m_calloutNeuron = nullptr;
        _ReadConnect(block);
    }
    _EndKindRecord(block);
}

void CPlvSomaCallout::_XMLArchive(CKwzXMLBlock& block)
{
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:somaCallout");
        if (!element)
            return;
        block.SetAttributeUUID(element, L"m:uuid", m_calloutUUID);
        {
            // The inner braces end this scope before the element is appended, so the base data
            // nests inside the element while the append works with the outer parent.
            PlvXMLParentScope inside(block, element);
            CPlvSoma::_XMLArchive(block);
            CPlvCalloutConnect::_XMLArchive(block);
        }
        _AppendKindElement(block, element);
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:somaCallout");
    if (!element)
        return;
    PlvXMLParentScope inside(block, element);
    CPlvSoma::_XMLArchive(block);
    _GUID guid{};
    // Without a readable GUID attribute the present reference and its cache stay untouched.
    if (block.GetAttributeUUID(element, L"m:uuid", guid))
        _SetCalloutUUID(guid);
    CPlvCalloutConnect::_XMLArchive(block);
}

// ---- Callouts of a boundary or relationship -----------------------------------------------------

namespace {
// The next callout of the topic, from the cursor on, that comments on the item.
CPlvSomaCallout* NextConnected(CPlvNeuron* topic, int32_t* position, uint32_t type, uint32_t instID)
{
    while (CPlvSomaComponent* item = topic->_GetNextSoma(position, PLVCTRLID_CALLOUT)) {
        auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
        // An id of 0 means no connected item, so such a callout never matches, even when the
        // caller asks for id 0.
        if (callout != nullptr && callout->_GetConnectType() == type && callout->_GetConnectSomaInstID() != 0 &&
            callout->_GetConnectSomaInstID() == instID)
            return callout;
    }
    return nullptr;
}
}  // namespace

int32_t PlvCountConnectedCallouts(CPlvNeuron* topic, uint32_t type, uint32_t instID)
{
    // A quick test before the walk. The item number is the last character of the control id
    // counted from '0': for '#so>' that is 62 - 48 = 14.
    if (topic == nullptr || !topic->_SomaExist((PLVCTRLID_CALLOUT & 0xFF) - '0'))
        return 0;
    int32_t count = 0;
    int32_t position = 1;
    while (NextConnected(topic, &position, type, instID) != nullptr)
        ++count;
    return count;
}

CPlvNeuron* PlvNextConnectedCalloutNeuron(CPlvNeuron* topic, uint32_t type, uint32_t instID, int32_t* cursor)
{
    const int32_t count = PlvCountConnectedCallouts(topic, type, instID);
    // This check also protects the loop below: with a cursor from 1 to the count, the walk runs at
    // least once and finds a callout on every step.
    if (*cursor < 1 || *cursor > count) {
        *cursor = 0;
        return nullptr;
    }
    int32_t position = 1;
    CPlvSomaCallout* callout = nullptr;
    // Each call walks again from the topic's first item, so the cursor is an ordinal and not an
    // item position.
    for (int32_t i = 0; i < *cursor; ++i)
        callout = NextConnected(topic, &position, type, instID);
    CPlvNeuron* found = callout->_GetCalloutNeuron();
    // With three callouts the cursor goes 1, 2, 3, 0. Since a topic that is not found leaves it
    // unmoved, a caller's loop must end on a null result as well as on 0.
    if (found != nullptr)
        *cursor = *cursor < count ? *cursor + 1 : 0;
    return found;
}
