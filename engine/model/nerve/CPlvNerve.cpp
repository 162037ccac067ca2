/*
 * Keeps the topics of one map in a tree and passes most topic lookups straight to it. Changes are
 * recorded as pending: _AddUpdateFlags puts the root's bits on the root map, found by climbing the
 * holder controls, and _MarkInvalidMap marks the layout and, for a top-level map, tells the engine
 * and the sheet. m_keepsMeasures stays as it is when the changed topics were marked themselves and
 * drops when the whole map is affected. Walks along _GetNext need _UpdateNeuronInfo first.
 * _LinkNerve builds the chain of maps that lookups by map id follow.
 */
#include "engine/model/nerve/CPlvNerve.h"

#include <utility>
#include <vector>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/PlvEngineUpdate.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/text/list/PlvPaperRect.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "foundation/KwzCharClass.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
// Item-presence bits of text markers and resources, and of notes.
constexpr uint32_t kSignSomaMask = 0x30;
constexpr uint32_t kResourceSomaMask = 0x20;
constexpr uint32_t kNoteSomaBit = 10;

// State 3 passes both this test and ShowsBranches: ordinary children are cut off, but the children
// standing before them still have their own branches walked. State 2 shows those children without
// their branches, and state 0 shows all children without theirs. With the children callout,
// floating, topic, callout, states 2 and 3 visit the first two and stop at the topic.
bool IsCollapsedState(int state)
{
    return state == 2 || state == 3;
}
bool ShowsBranches(int state)
{
    return state == 1 || state == 3;
}

// Visits the topics that the collapse states leave shown: the head, then each child list
// with its parent's state (a collapsed parent shows only the callout and floating
// children before its first ordinary one, not their branches). Stops as soon as visit
// answers true, and answers that.
template <class Visit>
bool VisitShownNeurons(CPlvNeuronTreeT& tree, CPlvNeuron* head, Visit visit)
{
    if (visit(head))
        return true;
    const CPlvNeuronTreeT::node_type* headNode = tree._FindNode(head);
    if (headNode == nullptr)
        return false;
    // Each entry is a child list to scan with the collapse state of its parent.
    std::vector<std::pair<const CPlvNeuronTreeT::node_type*, int>> pending{
        {headNode, CPlvNeuron::_GetChildNeuronState(head, headNode, nullptr)}};
    while (!pending.empty()) {
        // Copied out of the stack, not bound by reference: the pop below and the later
        // emplace_back would leave a reference dangling.
        auto [node, state] = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < node->size(); ++i) {
            const CPlvNeuronTreeT::node_type* childNode = node->child_at(i);
            CPlvNeuron* child = *childNode->get();
            if (IsCollapsedState(state) && child->_GetKindNeuron() == PLVNEURON_KIND_TOPIC)
                break;
            if (visit(child))
                return true;
            if (ShowsBranches(state))
                pending.emplace_back(childNode, CPlvNeuron::_GetChildNeuronState(child, childNode, nullptr));
        }
    }
    return false;
}

// Whether the node lies in the branch below top (top itself included).
bool IsInBranch(const CPlvNeuronTreeT::node_type* node, const CPlvNeuronTreeT::node_type* top)
{
    // Climbs the parent links, so a test costs the depth of the node. A null node or a null top
    // answers false, which is why a caller that wants the whole map must test for a null top
    // itself.
    for (; node != nullptr; node = node->parent()) {
        if (node == top)
            return true;
    }
    return false;
}
}  // namespace

CPlvNerve::~CPlvNerve() = default;

// A plain map has no context of its own. Code that needs one calls _GetRootNerveCtxOf, which
// climbs to the root and asks there.
CPlvRootNerveCtx* CPlvNerve::_GetRootNerveCtx()
{
    return nullptr;
}

bool CPlvNerve::_RefreshLink()
{
    if (CPlvRootNerve* root = _GetRootNerve())
        root->_UpdateLink();
    return true;
}

bool CPlvNerve::_Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parent)
{
    m_horzOffset = m_vertOffset = 0;
    m_width = m_height = 1;
    m_realHorzOffset = m_realVertOffset = 0;
    m_realWidth = m_realHeight = 1;
    // Set before the head topic is created: _CreateNeuron looks for the root's context by climbing
    // through this control, and without it a nested map would find none.
    m_parentCtrl = parent;
    if (!_CreateHeadNeuron(ctx))
        return false;
    m_instUUID = PlvCreateGUID();
    _AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING, 0, ctx);
    return true;
}

// Reports upwards before the layout is marked: first the control that holds the map, then, for a
// top-level map under a root, the engine and the sheet. The closing _SetInvalidMap also drops
// m_keepsMeasures, so a remap counts as a change of the whole map.
void CPlvNerve::_Remap(int32_t flags, void* data)
{
    _AddUpdateFlags(PLVNERVE_UPDATE_REMAPPING, 0, nullptr);
    if (CPlvCtrl* parent = _GetParentCtrl())
        parent->_Notify(this, static_cast<uint32_t>(flags), data);
    if (_IsTopLevelNerve() && _GetRootNerve() != nullptr) {
        PlvEngineOnUpdate(CPlvUpdateCtx(this, PLV_UPDATE_CHANGE, static_cast<uint32_t>(flags)));
        _SetSheetModified(1);
    }
    _SetInvalidMap(PLVNERVE_UPDATE_INVALID);
}

// Adds the map bit to whatever flags the caller passes and sets them on every topic. The map
// itself is marked here through _Remap alone, so a caller that passes remapFirst as false has to
// see to the map's own state.
void CPlvNerve::_InvalidateAll(uint32_t flags, bool remapFirst)
{
    if (remapFirst)
        _Remap(0, nullptr);
    for (auto it = m_tree.pre_order_begin(); it != m_tree.pre_order_end(); ++it) {
        if (CPlvNeuron* topic = *it)
            topic->_SetInvalidFlags(flags | PLVNEURON_INVALID_MAP, false);
    }
}

// An empty GUID means that no id has been given yet; _LinkNerve replaces it with a new one. Until
// that pass runs the topics share the empty id, and a lookup by an old id finds nothing.
void CPlvNerve::_ResetNeuronInstUUIDs()
{
    // Every topic needs a new GUID from the next link pass, not the new one alone.
    if (CPlvRootNerve* root = _GetRootNerve())
        root->_ForgetNewTopic();
    for (auto it = m_tree.pre_order_begin(); it != m_tree.pre_order_end(); ++it) {
        if (CPlvNeuron* topic = *it)
            topic->_SetInstUUID(_GUID{});
    }
}

void CPlvNerve::_OnSignChange(IPlvSignManager* manager, const _GUID& sign, uint32_t change, bool)
{
    for (auto it = m_tree.pre_order_begin(); it != m_tree.pre_order_end(); ++it) {
        CPlvNeuron* topic = *it;
        // A cheap test on the topic's presence mask saves walking the items of topics that hold
        // neither kind.
        if (topic == nullptr || topic->_SomaExistMask(kSignSomaMask) == 0)
            continue;
        int32_t cursor = topic->_GetSomaIndex(0);
        // _GetNextSoma moves the cursor on through the pointer, and a zero cursor ends the walk.
        // The mask says no more than that a wanted item is somewhere in the topic, so each item's
        // control id is still compared.
        while (cursor != 0) {
            CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, 0);
            if (item == nullptr)
                break;
            const uint32_t id = item->_GetCtrlID();
            if (id != PLVCTRLID_TEXTMARKER && id != PLVCTRLID_RESOURCE)
                continue;
            item->_OnSignChanged(manager, sign, change);
        }
    }
}

void CPlvNerve::_OnResourceChange(IPlvSignManager* manager, int change)
{
    for (auto it = m_tree.pre_order_begin(); it != m_tree.pre_order_end(); ++it) {
        CPlvNeuron* topic = *it;
        if (topic == nullptr || topic->_SomaExistMask(kResourceSomaMask) == 0)
            continue;
        // Refreshes the one resource item that _GetSoma answers, unlike _OnSignChange, which goes
        // through all items of the topic.
        if (CPlvSomaComponent* item = topic->_GetSoma(PLVCTRLID_RESOURCE))
            item->_OnSignRefresh(manager, change);
    }
}

bool CPlvNerve::_DrawScan(CPlvDrawScanCtx& scan, int64_t x, int64_t y, int32_t pageNo)
{
    // The scan follows the pre-order chain; a chain left stale by an insertion or a
    // deletion could name topics that are gone, so it is brought up to date first.
    _UpdateNeuronInfo();

    // Puts the context back on every way out, including a visit that ends the scan early, so that
    // a nested map's scan does not disturb the one around it. The page number is restored in each
    // case, the map only if there was one before: after an outermost scan m_curNerve still points
    // at this map.
    struct ScanScope {
        CPlvDrawScanCtx& scan;
        CPlvNerve* savedNerve;
        int32_t savedPage;
        ~ScanScope()
        {
            scan.m_curPageNo = savedPage;
            if (savedNerve != nullptr)
                scan.m_curNerve = savedNerve;
        }
    } scope{scan, scan.m_curNerve, scan.m_curPageNo};
    scan.m_curNerve = this;
    scan.m_curPageNo = pageNo;

    PLVPOSCTX position;
    position._SetNerve(CKwzPoint(x, y), this, pageNo, 0, 0);
    for (CPlvNeuron* topic = _GetHeadNeuron(); topic != nullptr; topic = topic->_GetNext()) {
        // Used without a null test, so each topic in the chain must already have mapping data for
        // view 0. The map has to be laid out before it is scanned.
        const PLVMAPPINGDATANEURON* data = topic->_GetMappingData(0);
        if (data->IsFlag(PLVMAPPING_HIDDEN))
            continue;
        if (!scan._IsScanTopicIgnoreSketch() && !data->IsFlag(PLVMAPPING_SKETCH))
            continue;
        const int answer = scan._ScanTopic(position, topic);
        if (answer == PLVSCAN_CONTINUE)
            continue;
        // With the answers as defined, 1 goes on to the next topic, 2 ends the scan with true, and
        // anything else, such as 0, ends it with false. Running out of topics also counts as
        // success.
        return answer == PLVSCAN_DONE;
    }
    return true;
}

bool CPlvNerve::_CheckNerve()
{
    return true;
}

bool CPlvNerve::_AcceptParameterSet(const CKwzParameterSet& holder)
{
    return !holder.IsEmpty();
}

bool CPlvNerve::_QueryPaperRect(int32_t pageNo, int64_t x, int64_t y, CKwzRect* rect, int flag)
{
    return _GetPaperRect(pageNo, x, y, rect, flag);
}

void CPlvNerve::_NotifyNerve() {}

bool CPlvNerve::_InitCopy(CPlvRootNerveCtx*, CPlvNerve*, CPlvCtrl* parent)
{
    // The copy gets an id of its own, so a lookup by instance id can tell it from its source. The
    // topics are not copied here.
    m_instUUID = PlvCreateGUID();
    m_parentCtrl = parent;
    return true;
}

// ---- Identity and place ---------------------------------------------------------------------

CPlvCtrl* CPlvNerve::_GetParentCtrl() const
{
    // A map held by an item's component reports the item behind it, so the climbs to the root and
    // to the owning topic start from the item and not from its wrapper.
    if (m_parentCtrl != nullptr && m_parentCtrl->_IsSomaComponent())
        return static_cast<CPlvSomaComponent*>(m_parentCtrl)->_GetSoma();
    return m_parentCtrl;
}

// Climbs from the map to its holder control and on to the map that owns the holder, until a root
// is reached; a root answers itself at once. Null means the chain is broken, as for a map that has
// no parent control yet, so callers must test the result.
CPlvRootNerve* CPlvNerve::_GetRootNerve()
{
    CPlvNerve* nerve = this;
    while (!nerve->_IsRootNerve()) {
        CPlvCtrl* holder = nerve->_GetParentCtrl();
        if (holder == nullptr)
            return nullptr;
        nerve = holder->_GetOwnerNerve();
        if (nerve == nullptr)
            return nullptr;
    }
    return static_cast<CPlvRootNerve*>(nerve);
}

CPlvRootNerveCtx* CPlvNerve::_GetRootNerveCtxOf()
{
    CPlvRootNerve* root = _GetRootNerve();
    return root != nullptr ? root->_GetRootNerveCtx() : nullptr;
}

const CPlvRootNerveCtx* CPlvNerve::_GetRootNerveCtxCheck() const
{
    return const_cast<CPlvNerve*>(this)->_GetRootNerveCtxOf();
}

IPlvSheetMap* CPlvNerve::_GetSheet()
{
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxOf();
    return ctx != nullptr ? ctx->_GetSheet() : nullptr;
}

void CPlvNerve::_SetSheetModified(uint32_t flag)
{
    // Does nothing for a map that reaches no sheet. The flag is handed on as a value and not just
    // as a request to set: _ResumeMapping uses this to put back an earlier state.
    if (IPlvSheetMap* sheet = _GetSheet())
        sheet->SetModified(static_cast<int8_t>(flag));
}

// ---- Topics ---------------------------------------------------------------------------------

CPlvNeuron* CPlvNerve::_GetHeadNeuron() const
{
    return m_tree.empty() ? nullptr : *m_tree.child_at(0)->get();
}

void CPlvNerve::_SetHeadNeuron(CPlvNeuron* topic)
{
    // Appends after the children the root node already has. The topic therefore becomes the head
    // just when the tree was empty, since _GetHeadNeuron reads the child at index 0.
    m_tree._InsertChild(m_tree._GetRootNode(), m_tree.size(), topic);
}

// The new topic knows this map as its parent but is not in the tree yet. The caller owns it and
// must either insert it or release and delete it.
CPlvNeuron* CPlvNerve::_CreateNeuron()
{
    CPlvRootNerveCtx* ctx = _GetRootNerveCtxOf();
    CPlvNeuron* topic = PlvCreateNeuron();
    if (topic != nullptr)
        topic->_OnParentChange(ctx, this, topic, PLVSOMA_ATTACHED);
    return topic;
}

bool CPlvNerve::_CreateHeadNeuron(CPlvRootNerveCtx* ctx)
{
    CPlvNeuron* topic = _CreateNeuron();
    if (topic == nullptr)
        return false;
    // The tree does not hold the topic until _SetHeadNeuron below, so a failure here has to
    // release and delete it on the spot; nothing else would.
    if (!topic->_InitCtrl(ctx, nullptr)) {
        topic->_ReleaseCtrl(ctx);
        delete topic;
        return false;
    }
    topic->_SetGrowthDir(PLVNEURON_GROWTH_MAP_AUTO);
    _SetHeadNeuron(topic);
    return true;
}

void CPlvNerve::_DestroyTree(CPlvRootNerveCtx* ctx)
{
    _SetInvalidMap(PLVNERVE_UPDATE_INVALID);
    m_tree._Destroy(ctx);
}

void CPlvNerve::_RemoveMappingData(CPlvRootNerveCtx* ctx, int32_t view)
{
    m_tree._RemoveMappingData(ctx, view);
}

CPlvNerve::CPlvNeuronTreeType::pre_order_iterator CPlvNerve::_GetPreOrderScanNeuron(const CPlvNeuron* topic)
{
    return m_tree._GetPreOrderScan(topic);
}

CPlvNerve::CPlvNeuronTreeType::pre_order_iterator CPlvNerve::_GetPreOrderScanEnd()
{
    return m_tree.pre_order_end();
}

CPlvNerve::CPlvNeuronTreeType::const_pre_order_iterator CPlvNerve::_GetConstPreOrderScanNeuron(
    const CPlvNeuron* topic) const
{
    return m_tree._GetPreOrderScan(topic);
}

CPlvNerve::CPlvNeuronTreeType::const_pre_order_iterator CPlvNerve::_GetConstPreOrderScanEnd() const
{
    return m_tree.pre_order_end();
}

CPlvNerve::CPlvNeuronTreeType::const_pre_order_iterator CPlvNerve::_GetConstPreOrderScanHead() const
{
    CPlvNeuron* head = _GetHeadNeuron();
    return head != nullptr ? m_tree._GetPreOrderScan(head) : m_tree.pre_order_end();
}

bool CPlvNerve::_IsAncestor(const CPlvNeuron* a, const CPlvNeuron* b, int flag) const
{
    return m_tree._IsAncestor(a, b, flag);
}

CPlvNeuron* CPlvNerve::_GetNeuronWithInstID(const _GUID& guid)
{
    return m_tree._GetWithInstID(guid);
}

// Appends to the vector without clearing it. False means either that no topic has the id or that
// the topic has no children. Each iterator is a parent node with a child index, so inserting or
// removing children of that node makes the collected ones point at other places.
bool CPlvNerve::_CollectChildIterators(const _GUID& guid, std::vector<CPlvNeuronTreeType::iterator>& children)
{
    auto found = m_tree._GetWithInstIDIterator(guid);
    if (found == m_tree.pre_order_end())
        return false;
    const CPlvNeuronTreeType::node_type* node = found.node();
    for (std::size_t i = 0; i < node->size(); ++i)
        children.emplace_back(node, i);
    return node->size() > 0;
}

int64_t CPlvNerve::_GetChildNeuronCount(const CPlvNeuron* topic, int flag) const
{
    return m_tree._GetChildCount(topic, flag);
}

CPlvNeuron* CPlvNerve::_GetChildNeuron(const CPlvNeuron* topic, int mode, int flag) const
{
    return m_tree._GetChild(topic, mode, flag);
}

CPlvNeuron* CPlvNerve::_GetChildEndNeuron(const CPlvNeuron* topic, int flag) const
{
    return m_tree._GetChildEnd(topic, flag);
}

CPlvNeuron* CPlvNerve::_GetSiblingPrevLevelNeuron(const CPlvNeuron* topic) const
{
    return m_tree._GetSiblingPrevLevel(topic);
}

CPlvNeuron* CPlvNerve::_GetSiblingNextLevelNeuron(const CPlvNeuron* topic) const
{
    return m_tree._GetSiblingNextLevel(topic);
}

CPlvNeuron* CPlvNerve::_GetNeuronWithID(uint32_t id)
{
    return m_tree._GetWithID(id);
}

// Serial 0 stands for no control and is refused at once, as it could match a control that has
// none. Each topic is compared before its items, and the first match wins. Maps nested inside the
// items are not entered.
CPlvCtrl* CPlvNerve::_FindCtrlBySerial(uint32_t serial)
{
    if (serial == 0)
        return nullptr;
    for (CPlvNeuron* topic : _Neurons()) {
        if (topic->_GetCtrlSerial() == serial)
            return topic;
        const int32_t count = topic->_GetSomaCount(0);
        for (int32_t index = 0; index < count; ++index) {
            CPlvSomaComponent* item = topic->_GetSomaAt(index);
            if (item != nullptr && item->_GetCtrlSerial() == serial)
                return item;
        }
    }
    return nullptr;
}

CPlvNeuron* CPlvNerve::_GetLastNeuron(const CPlvNeuron* topic) const
{
    return m_tree._LastNode(topic);
}

bool CPlvNerve::_SwapTopicWithID(const _GUID& first, const _GUID& second)
{
    if (!m_tree._SwapNodeWithID(_GetRootNerveCtx(), first, second))
        return false;
    MarkSwapped();
    return true;
}

bool CPlvNerve::_SwapNeuron(CPlvNeuron* first, CPlvNeuron* second)
{
    if (!m_tree._SwapNode(_GetRootNerveCtx(), first, second))
        return false;
    MarkSwapped();
    return true;
}

// A swap leaves the topic numbers and the _GetNext chain in the old order, so they are marked for
// rebuilding together with the layout. Both swap methods come here after success; a refused swap
// marks nothing.
void CPlvNerve::MarkSwapped()
{
    _AddUpdateFlags(PLVNERVE_UPDATE_NEURONINFO, 0, nullptr);
    _SetInvalidMap(PLVNERVE_UPDATE_INVALID);
}

// Looks at holders at any depth and begins one level up, so a map is not a child of itself. With
// map C in a topic of B and B in a topic of A, C is a child of both B and A.
bool CPlvNerve::_IsChildOf(const CPlvNerve* other) const
{
    for (const CPlvNerve* nerve = this; nerve != nullptr;) {
        CPlvCtrl* holder = nerve->_GetParentCtrl();
        const CPlvNeuron* topic = holder != nullptr ? holder->_GetOwnerNeuron() : nullptr;
        nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
        if (nerve != nullptr && nerve == other)
            return true;
    }
    return false;
}

CPlvNeuron* CPlvNerve::_GetNextNeuron(const CPlvNeuron* topic, int order, bool all) const
{
    return m_tree._GetNext(topic, order, all);
}

CPlvNeuron* CPlvNerve::_GetPrevNeuron(const CPlvNeuron* topic, int order, bool plain) const
{
    return m_tree._GetPrev(topic, order, plain);
}

bool CPlvNerve::_ScanAncestorCollapseWithCallout(const CPlvNeuron* topic, CPlvNeuron** callout, bool includeSelf) const
{
    return m_tree._ScanAncestorCollapseWithCallout(topic, callout, includeSelf);
}

// The tree marks the topics first, and then the map is marked by the route that leaves
// m_keepsMeasures alone. Calling _SetInvalidMap here instead would have the unchanged topics
// measured again too.
void CPlvNerve::_SetInvalidMapChild(CPlvNeuron* topic, uint32_t flags)
{
    m_tree._SetInvalidMapChild(topic, flags);
    _SetInvalidMapChildNeuron(topic, flags);
}

CPlvNeuron* CPlvNerve::_GetSiblingPrevNeuron(const CPlvNeuron* topic) const
{
    return m_tree._GetSibling(topic, -1);
}

CPlvNeuron* CPlvNerve::_GetSiblingNextNeuron(const CPlvNeuron* topic) const
{
    return m_tree._GetSibling(topic, 1);
}

void CPlvNerve::_NotifySomaRange(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, int32_t first, int32_t count, int mode)
{
    bool called = false;
    // In 64 bits: a count reaching past the items must end the walk, not overflow it.
    for (int64_t i = first; i < static_cast<int64_t>(first) + count; ++i) {
        CPlvSomaComponent* item = topic->_GetSomaAt(static_cast<int32_t>(i));
        if (item == nullptr)
            break;
        // The low byte of the control id decides: components from '1' (0x31) to '?' (0x3F) are
        // told about the new parent, while one ending in 0x40 is passed over. A missing item ends
        // the whole walk, a component of another kind does not.
        const uint32_t character = item->_GetCtrlID() & 0xFF;
        if (character < '1' || character > '?')
            continue;
        if (CPlvSoma* soma = item->_GetSoma()) {
            soma->_OnParentChange(ctx, this, topic, static_cast<uint32_t>(mode));
            called = true;
        }
    }
    // The presence mask is recomputed later, and just when at least one item was told.
    if (called)
        topic->_SetSomaMaskDirty(true);
}

bool CPlvNerve::_PrepareSomaInsert(CPlvNeuron* topic, int32_t index, int32_t count)
{
    if (count == 0)
        return true;
    // Raised before the reservation, so the update stays pending even when _ReserveSomas fails. A
    // count of zero returned above without marking anything.
    _AddUpdateFlags(PLVNERVE_UPDATE_REMAPPING, 0, nullptr);
    return topic->_ReserveSomas(index, count, true);
}

// ---- Update state ---------------------------------------------------------------------------

void CPlvNerve::_AddUpdateFlags(uint32_t flags, uint32_t itemMask, CPlvRootNerveCtx* ctx)
{
    // The pending updates name no topic whose measurements they change.
    m_keepsMeasures = false;
    // These bits live on the root, not on this map. A caller may pass the context to save the
    // climb. Where no root can be reached, as in a map not attached yet, they are not stored, and
    // just the two kinds handled below remain.
    if ((flags & PLVNERVE_UPDATE_ROOT_BITS) != 0) {
        if (ctx == nullptr)
            ctx = _GetRootNerveCtxOf();
        if (ctx != nullptr && ctx->_GetRootNerve() != nullptr) {
            ctx->_GetRootNerve()->_ForgetNewTopic();
            CPlvNerve* root = ctx->_GetRootNerve();
            root->m_updateFlags |= static_cast<uint16_t>(flags & PLVNERVE_UPDATE_ROOT_MASK);
            root->m_keepsMeasures = false;
            ++root->m_sketchStamp;
            // The mask of changed items is collected for the invalid bit alone; with other flags
            // itemMask has no effect.
            if ((flags & PLVNERVE_UPDATE_INVALID) != 0)
                ctx->m_changedItemMask |= itemMask;
        }
    }
    if ((flags & (PLVNERVE_UPDATE_PARAINFO | PLVNERVE_UPDATE_SECTIONS)) != 0) {
        m_updateFlags |= static_cast<uint16_t>(flags & (PLVNERVE_UPDATE_PARAINFO | PLVNERVE_UPDATE_SECTIONS));
        ++m_sketchStamp;
    }
}

void CPlvNerve::_SetInvalidMap(uint32_t flags)
{
    // A map made invalid as a whole names no topic to measure again.
    if ((flags & PLVNERVE_UPDATE_INVALID) != 0)
        m_keepsMeasures = false;
    _MarkInvalidMap(flags);
}

void CPlvNerve::_MarkInvalidMap(uint32_t flags)
{
    // Sets the state in both directions: flags without the invalid bit make the map valid again
    // and return before anything is reported. A nested map stops after raising its stamp, as the
    // reports below are for a top-level map.
    const bool wasInvalid = m_invalidMap;
    const bool invalid = (flags & PLVNERVE_UPDATE_INVALID) != 0;
    m_invalidMap = invalid;
    if (!invalid)
        return;
    ++m_sketchStamp;
    CPlvRootNerve* root = _IsTopLevelNerve() ? _GetRootNerve() : nullptr;
    if (root == nullptr)
        return;
    // The engine update and the host's format request go out when a valid map turns invalid, not
    // on repeats. Three calls in a row give one update but mark the sheet modified three times.
    if (!wasInvalid) {
        PlvEngineOnUpdate(CPlvUpdateCtx(this, PLV_UPDATE_CHANGE, 0));
        // A map without a sheet (an editing controller's private map) has nothing the
        // host could format.
        if (IPlvSheetMap* sheet = root->_GetSheet())
            FrameApiDispatcher(PLV_FRAMEAPI_SCHEDULE_FORMAT, nullptr, sheet->GetSheetID());
    }
    _SetSheetModified(1);
}

// Flags without the invalid bit are ignored here, whereas _MarkInvalidMap would take them as a
// request to make the map valid.
void CPlvNerve::_SetInvalidMapChildNeuron(CPlvNeuron*, uint32_t flags)
{
    // The changed topics are marked themselves: the others keep their measurements.
    if ((flags & PLVNERVE_UPDATE_INVALID) != 0)
        _MarkInvalidMap(PLVNERVE_UPDATE_INVALID);
}

void CPlvNerve::_ClearSuspendedMapping(int)
{
    m_suspendedMapping = false;
}

void CPlvNerve::_ResumeMapping()
{
    if (!m_suspendedMapping)
        return;
    _ClearSuspendedMapping(0);
    IPlvSheetMap* sheet = _GetSheet();
    if (sheet == nullptr) {
        _Remap(-1, nullptr);
        return;
    }
    // Read before the remap, because _Remap marks the sheet of a top-level map as modified. A
    // sheet that was unmodified goes from 0 to 1 and is put back to 0, so resuming a postponed
    // layout does not look like an edit.
    const auto modified = static_cast<uint32_t>(sheet->IsModified());
    _Remap(-1, nullptr);
    _SetSheetModified(modified);
}

// The topic is marked before the map is remapped. The other map is not touched; it travels as the
// data of the notification that the holder control receives.
void CPlvNerve::_InvalidateNeuronMap(CPlvNeuron* topic, int32_t, CPlvNerve* other, bool invalidateTopic)
{
    if (invalidateTopic && topic != nullptr)
        topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    _Remap(0, other);
}

void CPlvNerve::_UpdateNeuronInfo()
{
    if ((m_updateFlags & PLVNERVE_UPDATE_NEURONINFO) != 0)
        _RebuildNeuronInfo();
}

void CPlvNerve::_RebuildNeuronInfo()
{
    // Numbers the topics from 0 in pre-order and chains them in the same order: three topics get
    // 0, 1 and 2, and the last one's next pointer becomes null. Loops such as the one in _DrawScan
    // depend on that null to end. The numbers shift when topics are inserted, removed or swapped,
    // so they do not serve as lasting ids.
    m_updateFlags &= static_cast<uint16_t>(~PLVNERVE_UPDATE_NEURONINFO);
    uint32_t id = 0;
    CPlvNeuron* previous = nullptr;
    for (auto it = m_tree.pre_order_begin(); it != m_tree.pre_order_end(); ++it) {
        CPlvNeuron* topic = *it;
        if (topic == nullptr)
            continue;
        topic->_SetNeuronID(id++);
        if (previous != nullptr)
            previous->_SetNext(topic);
        previous = topic;
    }
    if (previous != nullptr)
        previous->_SetNext(nullptr);
}

bool CPlvNerve::_LinkNerve(PLVNERVELINKCTX* link)
{
    // Takes the next number and hangs the map behind the one linked before it. The next pointer
    // starts as null and is filled in when the following map links itself, so the maps must be
    // linked one after another with the same record.
    m_nerveID = link->m_count++;
    m_nextNerve = nullptr;
    m_prevNerve = link->m_last;
    if (m_prevNerve != nullptr)
        m_prevNerve->m_nextNerve = this;
    link->m_last = this;

    CPlvNeuron* changed = nullptr;
    for (auto it = m_tree.pre_order_begin(); it != m_tree.pre_order_end(); ++it) {
        CPlvNeuron* topic = *it;
        if (topic == nullptr)
            continue;
        if (topic->_GetInstUUID() == _GUID{})
            topic->_SetInstUUID(PlvCreateGUID());
        // The order of the operands matters: _ValidateID has to run for each topic, and with the
        // null test first it would be skipped after the first change. One changed topic is enough
        // to remember, because it just tells whether the map must be marked.
        if (topic->_ValidateID(&link->m_info) && changed == nullptr)
            changed = topic;
    }
    if (changed == nullptr)
        return false;
    // Each changed topic marked itself.
    _SetInvalidMapChildNeuron(changed, PLVNERVE_UPDATE_INVALID);
    return true;
}

// ---- Walks ----------------------------------------------------------------------------------

void CPlvNerve::_ResetLocalOffset(CPlvNeuron* topic)
{
    // A topic already at its automatic place is left unmarked, so the reset touches just those
    // that were moved.
    if (topic->_GetVertLocalOffset() == 0 && topic->_GetHorzLocalOffset() == 0)
        return;
    topic->_SetVertLocalOffset(0);
    topic->_SetHorzLocalOffset(0);
    topic->_SetInvalidFlags(0, false);
}

// The two cases differ. Without a topic the whole tree is walked, and a floating topic keeps its
// offset while the topics below it are reset. With a topic, the topic itself keeps its offset, its
// descendants are reset, and a floating child is skipped with its whole branch. The map is marked
// invalid at the end even if nothing moved.
void CPlvNerve::_ResetLocalOffsets(CPlvNeuron* topic)
{
    if (topic == nullptr) {
        for (auto it = m_tree.pre_order_begin(); it != m_tree.pre_order_end(); ++it) {
            CPlvNeuron* each = *it;
            if (each != nullptr && each->_GetKindNeuron() != PLVNEURON_KIND_FLOATING)
                _ResetLocalOffset(each);
        }
    } else if (const CPlvNeuronTreeType::node_type* node = m_tree._FindNode(topic)) {
        std::vector<const CPlvNeuronTreeType::node_type*> pending{node};
        while (!pending.empty()) {
            const CPlvNeuronTreeType::node_type* at = pending.back();
            pending.pop_back();
            for (std::size_t i = 0; i < at->size(); ++i) {
                const CPlvNeuronTreeType::node_type* child = at->child_at(i);
                CPlvNeuron* each = *child->get();
                if (each->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
                    continue;
                _ResetLocalOffset(each);
                pending.push_back(child);
            }
        }
    }
    _SetInvalidMap(PLVNERVE_UPDATE_INVALID);
}

bool CPlvNerve::_HasNote(bool shownOnly)
{
    CPlvNeuron* head = _GetHeadNeuron();
    if (head == nullptr)
        return false;
    const auto hasNote = [](CPlvNeuron* topic) { return topic->_SomaExist(kNoteSomaBit); };
    // The shown-only search leaves out topics hidden by a collapsed branch. The plain one below
    // takes each topic in pre-order, and both stop at the first note.
    if (shownOnly)
        return VisitShownNeurons(m_tree, head, hasNote);
    for (auto it = m_tree._GetPreOrderScan(head); it != m_tree.pre_order_end(); ++it) {
        if (hasNote(*it))
            return true;
    }
    return false;
}

void CPlvNerve::_InvalidateNoteLists()
{
    CPlvNeuron* head = _GetHeadNeuron();
    if (head == nullptr)
        return;
    VisitShownNeurons(m_tree, head, [](CPlvNeuron* topic) {
        CPlvSomaComponent* note = topic->_SomaExist(kNoteSomaBit) ? topic->_GetSoma(PLVCTRLID_NOTE) : nullptr;
        if (CPlvList* list = note != nullptr ? note->_GetSubList(-1) : nullptr)
            list->_InvalidateParas(false);
        // False keeps the visit going, since true would stop it at the first topic. Notes hidden
        // by a collapsed branch are not invalidated here.
        return false;
    });
}

void CPlvNerve::_InvalidateMainList(CPlvNeuron* topic)
{
    if (CPlvList* list = topic->_HasMainSoma() ? topic->_GetMainSoma()->_GetFirstList(0) : nullptr)
        list->_InvalidateColDes(0, nullptr, false);
}

void CPlvNerve::_ResetOutlineLevel(CPlvNeuron* topic)
{
    topic->_SetOutlineLevel(0);
    _InvalidateMainList(topic);
}

CPlvList* CPlvNerve::_GetHeadMainList() const
{
    CPlvNeuron* head = _GetHeadNeuron();
    return head != nullptr ? head->_GetMainTextList() : nullptr;
}

// With a topic, the main texts below it are invalidated but not its own; with null, every topic's,
// the head's included. If A holds B and C and is followed by D, passing A reaches B and C and
// stops at D. Pre-order keeps a branch together, so no later node can belong to it again.
void CPlvNerve::_InvalidateMainLists(CPlvNeuron* topic)
{
    CPlvNeuron* from = topic != nullptr ? topic : _GetHeadNeuron();
    if (from != nullptr) {
        auto it = m_tree._GetPreOrderScan(from);
        const CPlvNeuronTreeType::node_type* top = nullptr;
        if (topic != nullptr && it != m_tree.pre_order_end()) {
            top = it.node();
            ++it;
        }
        // The walk leaves the topic's branch at the first node outside it.
        for (; it != m_tree.pre_order_end() && (top == nullptr || IsInBranch(it.node(), top)); ++it)
            _InvalidateMainList(*it);
    }
    _SetInvalidMap(PLVNERVE_UPDATE_INVALID);
}

// Searches from this map forward along the chain built by _LinkNerve, never backwards. To cover
// all linked maps, the call has to start at the first one.
CPlvNerve* CPlvNerve::_GetNerveWithID(uint32_t id)
{
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->m_nextNerve) {
        if (nerve->m_nerveID == id)
            return nerve;
    }
    return nullptr;
}

CPlvNerve* CPlvNerve::_GetNerveWithInstID(const _GUID& guid)
{
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->m_nextNerve) {
        if (nerve->m_instUUID == guid)
            return nerve;
    }
    return nullptr;
}

CPlvList* CPlvNerve::_GetListWithID(uint32_t id) const
{
    return m_listIndex._Find(_GetHeadMainList(), id);
}

// Compares list after list from the head topic's main text onwards, so the cost grows with the
// number of lists. Null when the map has no head, the head has no text, or no list matches.
CPlvList* CPlvNerve::_GetListWithUUID(const _GUID& guid) const
{
    for (CPlvList* list = _GetHeadMainList(); list != nullptr; list = list->_GetNextList()) {
        if (list->_GetListUUID() == guid)
            return list;
    }
    return nullptr;
}

// Tells whether some ancestor of the topic is selected; the topic's own selection is not looked
// at. Checked ancestors are marked, and the topmost of them gets the higher-parent mark, so a
// later call for a sibling stops at the first marked one. For D below selected C, below plain B,
// below selected A, the call marks C and A as checked and A as topmost. Nothing here clears the
// marks, so they must be reset before the selection changes.
bool CPlvNerve::_CheckSelectedParent(CPlvNeuron* topic)
{
    if (topic == nullptr || topic->_GetParentNeuron() == nullptr)
        return false;
    CPlvNeuron* highest = nullptr;
    for (CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron()) {
        if (!up->_GetSelect())
            continue;
        if (up->_GetKindNeuron() == PLVNEURON_KIND_FLOATING || up->_GetSelectHigherParent() ||
            up->_GetSelectParentCheck())
            return true;
        up->_SetSelectParentCheck(true);
        highest = up;
    }
    if (highest == nullptr)
        return false;
    highest->_SetSelectHigherParent(true);
    return true;
}

// ---- Paper ----------------------------------------------------------------------------------

PLVPGLO* CPlvNerve::_GetPageLayout(int32_t pageNo, PLVPGLO* layout)
{
    _GetPageInfo(pageNo, &layout->m_nContentWidth, &layout->m_nContentHeight, layout->m_margins);
    // Margins 0 and 1 lie left and right of the content, 2 and 3 above and below it. A content
    // width of 100 with margins of 10 and 20 gives a paper width of 130.
    layout->m_nPaperWidth = layout->m_nContentWidth + layout->m_margins[0] + layout->m_margins[1];
    layout->m_nPaperHeight = layout->m_nContentHeight + layout->m_margins[2] + layout->m_margins[3];
    return layout;
}

bool CPlvNerve::_GetPaperRect(int32_t pageNo, int64_t x, int64_t y, CKwzRect* rect, int)
{
    // The helper does the geometry and asks the lambda for the page's size and margins. The lambda
    // captures by reference, so it is valid during this call alone. The last parameter has no
    // effect here.
    return PlvPaperRectOf(
        [&](int32_t* width, int32_t* height, int32_t* margins) { return _GetPageInfo(pageNo, width, height, margins); },
        x, y, rect);
}
