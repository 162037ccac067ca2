// The life of a topic as a control: initialisation when it is inserted, attachment to a
// branch container, copies (a clone, a clone's identity, a detached layout copy), the
// reset that blanks it again, its release, its share of the map's link pass and moves.
#include "engine/model/neuron/CPlvNeuron.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/PlvTopicMaster.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Takes ownership of a freshly cloned control and narrows it to an item. A control of another kind
// is released without a context and deleted here, so a null result leaves the caller nothing to
// free.
CPlvSomaComponent* AsItem(CPlvCtrl* ctrl)
{
    if (ctrl == nullptr)
        return nullptr;
    if (!ctrl->_IsSomaComponent()) {
        ctrl->_ReleaseCtrl(nullptr);
        delete ctrl;
        return nullptr;
    }
    return static_cast<CPlvSomaComponent*>(ctrl);
}

// Repoints the item's soma at its new topic, which a cloned item needs because its topic is the
// copy and not the source. An item without a soma is left as it is.
void SetItemTopic(CPlvSomaComponent* item, CPlvNeuron* topic)
{
    if (CPlvSoma* soma = item->_GetSoma())
        soma->_SetParentNeuron(topic);
}

bool IsTemporaryNote(CPlvSomaComponent* item)
{
    CPlvSoma* soma = item->_GetSoma();
    return item->_GetCtrlID() == PLVCTRLID_NOTE && soma != nullptr && soma->IsTemporary();
}

// A control about to join the chain carries an item id no control of the chain carries,
// and a control number.
void ValidateChainIDs(PLVCTRLLINKINFO* info, CPlvCtrl* ctrl)
{
    // The id is checked against the chain before the control joins it, so this has to run ahead of
    // AppendToChain, as _ValidateID does for the topic and its items.
    PlvValidateItemID(ctrl, info->m_pCtx->m_linkHead, info->m_chainIDs);
    PlvValidateCtrlSerial(ctrl);
}

// Links the control after the record's last one.
void AppendToChain(PLVCTRLLINKINFO* info, CPlvCtrl* ctrl)
{
    CPlvRootNerveCtx* ctx = info->m_pCtx;
    CPlvCtrl* tail = ctx->m_linkTail;
    // Both links are overwritten, so nothing survives from a chain the control stood in before.
    ctrl->_SetNextLink(nullptr);
    ctrl->_SetPrevLink(tail);
    // With a chain A, B, adding C sets B's next to C and the tail to C. With an empty chain the
    // tail is null, and C becomes head and tail at once.
    if (tail != nullptr)
        tail->_SetNextLink(ctrl);
    else
        ctx->m_linkHead = ctrl;
    ctx->m_linkTail = ctrl;
    info->m_chainIDs._Joined(ctrl);
}

}  // namespace

// ---- Initialisation -----------------------------------------------------------------------------

bool CPlvNeuron::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    m_vertLocalOffset = 0;
    m_horzLocalOffset = 0;
    if (!CPlvSomaComponent::_InitCtrl(ctx, set))
        return false;
    // The title reads only its text's and its own nested sets from the creation set; the
    // attached items start blank, since the topic's ids mean other things to their kinds.
    if (m_mainSoma != nullptr && !m_mainSoma->_InitCtrl(ctx, set))
        return false;
    for (CPlvSomaComponent* item : m_somas) {
        if (item != nullptr && !item->_InitCtrl(ctx, nullptr))
            return false;
    }
    m_growthDir = PLVNEURON_GROWTH_UNSET;
    // Defaults go in before the creation set's properties, so a value given in the set wins over
    // the default.
    _SetDefault(ctx, set);
    if (set != nullptr) {
        // _SetProperty is handed a local copy and not the caller's set.
        CKwzParameterSet copy(set, true);
        if (!_SetProperty(copy))
            return false;
    }
    // This step takes its context from m_parentNerve and not from ctx, so a topic with no parent
    // nerve fails its initialisation here even when all the steps above succeeded.
    return _InitLockUserNameList();
}

// Can be called again: an existing list and its head paragraph are reused, and just the text
// shapes are applied anew. The list is created on first use, and a failed allocation is reported
// through the last error and a false result.
bool CPlvNeuron::_InitLockUserNameList()
{
    CPlvRootNerveCtx* ctx = m_parentNerve != nullptr ? m_parentNerve->_GetRootNerveCtxOf() : nullptr;
    if (ctx == nullptr)
        return false;
    if (m_lockUserName == nullptr) {
        m_lockUserName.reset(new (std::nothrow) CPlvSomaTextList);
        if (m_lockUserName == nullptr) {
            _IntSetLastError(2);
            return false;
        }
    }
    // A missing head paragraph marks a list that has not been initialised yet, either new or left
    // over from an _Init that failed.
    if (m_lockUserName->_GetHeadPara() == nullptr) {
        if (!m_lockUserName->_Init(ctx, this))
            return false;
        m_lockUserName->_SetVertAlign(0);
    }
    CKwzPara* head = m_lockUserName->_GetHeadPara();
    if (head == nullptr)
        return false;
    uint32_t charShapeID = 0;
    uint32_t paraShapeID = 0;
    IPlvMapMasterManager* masters = ctx->_GetMapMasterManager();
    // Without a master manager, or when it supplies no shapes, the list keeps the shapes it has
    // and the method still succeeds.
    if (masters != nullptr && masters->_GetLockUserNameTextShape(&charShapeID, &paraShapeID)) {
        m_lockUserName->_SetParaShapeID(head, paraShapeID);
        // The range from 0 to the character count covers the whole head paragraph.
        head->_SetCharShapeID(0, head->_GetCharCount(), charShapeID, true, true);
    }
    return true;
}

// The list's contents are released with the context before the object is destroyed. The pointer is
// null afterwards, so a second call does nothing and _InitLockUserNameList would build a new list.
void CPlvNeuron::_ReleaseLockUserNameList(CPlvRootNerveCtx* ctx)
{
    if (m_lockUserName == nullptr)
        return;
    m_lockUserName->_ReleaseList(ctx);
    m_lockUserName.reset();
}

int CPlvNeuron::_SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    const int count = CPlvSomaComponent::_SetDefault(ctx, set);
    _ModifyTopicMasterNeuron(ctx, this);
    return count;
}

// Attached wins if both flags are set, and with neither flag the parent nerve stays unchanged. The
// topic's own pointer is updated before the items are told, and they receive the same arguments.
void CPlvNeuron::_OnParentChange(CPlvRootNerveCtx* ctx, CPlvNerve* nerve, CPlvNeuron* topic, uint32_t flags)
{
    if ((flags & PLVSOMA_ATTACHED) != 0)
        m_parentNerve = nerve;
    else if ((flags & PLVSOMA_DETACHED) != 0)
        m_parentNerve = nullptr;
    _ForEachSoma([&](CPlvSomaComponent* item) { item->_OnParentChange(ctx, nerve, topic, flags); });
}

// ---- Copies -------------------------------------------------------------------------------------

CPlvCtrl* CPlvNeuron::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSomaComponent::_Clone(ctx);
    // The base clone comes back as a plain control, and _GetOwnerNeuron recovers the topic from
    // it. If there is none, the control is deleted and the clone fails as a whole.
    CPlvNeuron* copy = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    if (copy == nullptr) {
        delete ctrl;
        return nullptr;
    }
    copy->_CopySizes(*this);
    copy->m_growthDir = m_growthDir;
    copy->m_pictureWrap = m_pictureWrap;
    copy->m_pictureHorzAlign = m_pictureHorzAlign;
    copy->m_pictureVertAlign = m_pictureVertAlign;
    copy->m_attributes = m_attributes;
    // The growth split is not carried over to the copy; _CopyLayoutFrom switches it off as well.
    copy->_SetMappingGrowthSplit(false);
    copy->m_catalog = m_catalog;
    copy->m_fiberCatalog = m_fiberCatalog;
    if (m_mainSoma != nullptr) {
        // A title that cannot be cloned does not stop the copy; the topic is still returned.
        if (CPlvSomaComponent* main = AsItem(m_mainSoma->_Clone(ctx))) {
            copy->m_mainSoma = main;
            SetItemTopic(main, copy);
        }
    }
    for (CPlvSomaComponent* item : m_somas) {
        CPlvSomaComponent* clone = item != nullptr ? AsItem(item->_Clone(ctx)) : nullptr;
        // Null items and failed clones are skipped, so three items with one null give a copy with
        // two. _CopyIdentityFrom compares the list sizes before it pairs items by index.
        if (clone == nullptr)
            continue;
        copy->m_somas.push_back(clone);
        SetItemTopic(clone, copy);
    }
    copy->_SetSomaMaskDirty(true);
    copy->m_outlineShapeID = static_cast<uint32_t>(m_outlineShapeID);
    copy->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, m_presentShapeIDs[PLVNEURON_SHAPE_TOPIC], false);
    copy->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, m_presentShapeIDs[PLVNEURON_SHAPE_FIBER], false);
    copy->m_spacingToParent = m_spacingToParent;
    copy->m_spacingSiblings = m_spacingSiblings;
    // A clone starts with no local offset; _CopyIdentityFrom brings the source's offsets over when
    // the copy is to stand for the same topic.
    copy->m_vertLocalOffset = 0;
    copy->m_horzLocalOffset = 0;
    for (int i = 0; i < PLVNEURON_RECT_COUNT; ++i)
        copy->m_rects[i] = m_rects[i];
    copy->m_internalZoneOffset = m_internalZoneOffset;
    copy->m_internalZoneSize = m_internalZoneSize;
    copy->m_masterInfo = m_masterInfo;
    // A callout topic and its callout item name each other by GUID.
    if (m_rootCalloutLink != nullptr)
        copy->m_instUUID = m_instUUID;
    copy->m_textWrapWidth = m_textWrapWidth;
    return static_cast<CPlvSomaComponent*>(copy);
}

void CPlvNeuron::_CopySizes(const CPlvNeuron& source)
{
    m_width = source.m_width;
    m_height = source.m_height;
    m_rolledWidth = source.m_rolledWidth;
    m_rolledHeight = source.m_rolledHeight;
    m_unrolledWidth = source.m_unrolledWidth;
    m_unrolledHeight = source.m_unrolledHeight;
    for (int i = 0; i < 4; ++i)
        m_insideMargins[i] = source.m_insideMargins[i];
}

// Makes a copy answer to the source's GUID, offsets, attributes and item ids. Items are paired by
// position, so the lists must match; if the sizes differ, the item ids stay untouched while the
// topic's own values have already been taken.
void CPlvNeuron::_CopyIdentityFrom(const CPlvNeuron& source)
{
    m_instUUID = source.m_instUUID;
    m_vertLocalOffset = source.m_vertLocalOffset;
    m_horzLocalOffset = source.m_horzLocalOffset;
    m_attributes = source.m_attributes;
    if (m_somas.size() != source.m_somas.size())
        return;
    for (std::size_t i = 0; i < m_somas.size(); ++i) {
        if (m_somas[i] != nullptr && source.m_somas[i] != nullptr)
            m_somas[i]->_SetItemID(source.m_somas[i]->_GetItemID());
    }
}

// Copies plain values and no items, rectangles, shape ids or GUID. Unlike _Clone it keeps the
// source's local offsets. There is no failing path, so the result is true every time.
bool CPlvNeuron::_CopyLayoutFrom(const CPlvNeuron& source)
{
    _CopySizes(source);
    m_growthDir = source.m_growthDir;
    m_pictureWrap = source.m_pictureWrap;
    m_pictureHorzAlign = source.m_pictureHorzAlign;
    m_pictureVertAlign = source.m_pictureVertAlign;
    m_attributes = source.m_attributes;
    _SetMappingGrowthSplit(false);
    m_spacingToParent = source.m_spacingToParent;
    m_spacingSiblings = source.m_spacingSiblings;
    m_vertLocalOffset = source.m_vertLocalOffset;
    m_horzLocalOffset = source.m_horzLocalOffset;
    m_internalZoneOffset = source.m_internalZoneOffset;
    m_internalZoneSize = source.m_internalZoneSize;
    m_masterInfo = source.m_masterInfo;
    m_textWrapWidth = source.m_textWrapWidth;
    return true;
}

// ---- Reset and release --------------------------------------------------------------------------

void CPlvNeuron::_Reset(CPlvRootNerveCtx* ctx)
{
    _ResetPlace(1);
    m_attributes = 0;
    m_tmpFlags = 0;
    m_instUUID = _GUID{};
    // The attached items are reset while still in the list, then deleted, and the list is emptied
    // last. The title is kept and reset in place.
    for (CPlvSomaComponent* item : m_somas) {
        if (item != nullptr)
            item->_Reset(ctx);
    }
    // The first index to delete is 1 when there is a title and 0 when there is none, which spares
    // the title at index 0.
    _DeleteSomas(ctx, m_mainSoma != nullptr ? 1 : 0, _GetSomaListCount());
    m_somas.clear();
    if (m_mainSoma != nullptr)
        m_mainSoma->_Reset(ctx);
    m_somaMask = 0;
    _SetSomaMaskDirty(true);
    for (CKwzRect& rect : m_rects)
        rect = CKwzRect(0, 0, 0, 0);
    m_mappingGrowthSide = 255;
    // The present width and height are fed back in, not zeros.
    _InitSize(m_width, m_height, false);
    m_masterInfo = 0xFFFFFFFF;
    m_rootCalloutLink = nullptr;
    m_next = nullptr;
    CPlvSomaComponent::_Reset(ctx);
}

// Items go first, then the lock user name list, then the base part, and the diagrams last. Without
// a context the mode is 0 and the diagram step is skipped, which is the path AsItem takes when it
// discards a control.
void CPlvNeuron::_ReleaseCtrl(CPlvRootNerveCtx* ctx)
{
    _ForEachSoma([ctx](CPlvSomaComponent* item) { item->_ReleaseCtrl(ctx); });
    _ReleaseLockUserNameList(ctx);
    CPlvSomaComponent::_ReleaseCtrl(ctx);
    const uint32_t mode = ctx != nullptr ? ctx->_GetDiagramFreeMode() : 0;
    // This one value is compared whole and selects the per-view removal; any other nonzero mode is
    // passed on as bits to _ReleaseDiagrams.
    if (mode == PLVNEURON_DIAGRAMS_RELEASE)
        _ReleaseDiagramsInViews(ctx, 1);
    else if (mode != 0)
        _ReleaseDiagrams(mode);
}

void CPlvNeuron::_ReleaseDiagrams(uint32_t mode)
{
    // Bit 2 extends the release to the items' somas. Mode 3 has it (3 & 2 = 2), while mode 1
    // releases just the topic's own diagrams.
    if ((mode & 2) != 0) {
        _ForEachSoma([mode](CPlvSomaComponent* item) {
            if (CPlvSoma* soma = item->_GetSoma())
                soma->_ReleaseDiagrams(mode);
        });
    }
    m_diagrams._ReleaseDiagram(mode);
}

void CPlvNeuron::_ReleaseDiagramsInViews(CPlvRootNerveCtx* ctx, int)
{
    if (ctx == nullptr || ctx->_GetSheet() == nullptr)
        return;
    IPlvViewContainer* container = ctx->_GetSheet()->GetViewContainer();
    if (container == nullptr || container->GetViewCount() <= 0)
        return;
    // Counts down from the last entry, so three entries are removed as 2, 1, 0 and each removal
    // leaves the lower indexes valid.
    for (int32_t view = _GetMappingDataCount(); view-- > 0;)
        _RemoveMappingData(ctx, view);
}

// ---- Link pass and moves ------------------------------------------------------------------------

bool CPlvNeuron::_ValidateID(PLVCTRLLINKINFO* info)
{
    bool changed = false;
    // The topic joins the chain before its items, so a walk from the head meets it ahead of them.
    ValidateChainIDs(info, static_cast<CPlvSomaComponent*>(this));
    AppendToChain(info, static_cast<CPlvSomaComponent*>(this));
    _ForEachSoma([&](CPlvSomaComponent* item) {
        // A note being drafted gets its ids and its text's links (the note numbers
        // itself only once committed) but stays out of the map's chain of controls.
        const bool draft = IsTemporaryNote(item);
        if (!draft)
            ValidateChainIDs(info, item);
        // The compound assignment does not short-circuit, so each item is validated even after an
        // earlier one reported a change.
        changed |= item->_ValidateID(info);
        if (item->_HasText()) {
            if (CPlvList* list = item->_GetFirstList(0))
                changed |= list->_UpdateCtrlLink(info);
        }
        // The item is appended after its own pass and its text's link update, so controls those
        // calls append stand before it in the chain.
        if (!draft)
            AppendToChain(info, item);
    });
    // The map is invalidated on changes reported by items or their text; joining the chain does
    // not count as one.
    if (changed)
        _SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    return changed;
}

// The items move by the same delta as the topic, which keeps their positions relative to it.
void CPlvNeuron::_Offset(const CKwzPoint& delta)
{
    _ForEachSoma([&delta](CPlvSomaComponent* item) { item->_Offset(delta); });
    CPlvSomaComponent::_Offset(delta);
}
