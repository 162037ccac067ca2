/*
 * Brings a map's topics, lists, controls and numbers up to date lazily, and translates saved
 * positions to and from identities. Changes only raise bits in a pending word; _UpdateLink turns
 * them into work through _DoUpdateLink, which links a lone new topic or the whole chain, then
 * refreshes paragraphs, then numbers. Code that looks up ids must call _UpdateLink first, as the
 * position and sign methods do. The passes share the context's masks and control chain, and the
 * new-topic record decides how much the next pass must do.
 */
#include "engine/model/nerve/CPlvRootNerve.h"

#include "engine/model/geometry/CPlvPageDef.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/list/CPlvList.h"

namespace {
// Changed-item bits that bring each other along: 0x800, 0x40000, 0x200000.
constexpr uint32_t kLinkedKinds = 0x800 | 0x40000 | 0x200000;
}  // namespace

// The context only stores this pointer, so handing it over before construction has finished is
// harmless.
CPlvRootNerve::CPlvRootNerve(IPlvSheetMap* sheet) : m_ctx(sheet, this) {}

CPlvRootNerve::~CPlvRootNerve()
{
    // The tree goes here, in the body, because destroying topics needs m_ctx, which is gone once
    // the base destructor runs.
    _DestroyTree(&m_ctx);
}

uint32_t CPlvRootNerve::_GetNerveAbleFlags() const
{
    return PLVNERVE_ABLE_ROOT | PLVNERVE_ABLE_TOPLEVEL | PLVNERVE_ABLE_LISTS;
}

CPlvRootNerveCtx* CPlvRootNerve::_GetRootNerveCtx()
{
    return &m_ctx;
}

bool CPlvRootNerve::_Init(CPlvRootNerveCtx*, CPlvCtrl* parent)
{
    // The context passed in is ignored: a root always works with its own, which must be ready
    // before the container uses it.
    if (!m_ctx._Init())
        return false;
    return CPlvNerve::_Init(&m_ctx, parent);
}

bool CPlvRootNerve::_GetPageInfo(int32_t, int32_t* width, int32_t* height, int32_t* margins)
{
    // Whatever page is asked for, the map lies on the first page of its sheet, grown by
    // the room the layout asked for.
    IPlvSheetMap* sheet = _GetSheet();
    const CPlvPageDef page = sheet != nullptr ? sheet->_GetPageDef() : CPlvPageDef();
    page._GetContentSize(1, width, height, margins, true);
    return sheet != nullptr;
}

CPlvRootNerve* CPlvRootNerve::_UpdateLink()
{
    if (_GetUpdateFlags() == 0)
        return nullptr;
    _DoUpdateLink();
    return this;
}

void CPlvRootNerve::_UpdateListIDs()
{
    // The re-map and the containers' own paragraph bits change no list's id.
    constexpr uint16_t kParaInfoOnly = PLVNERVE_UPDATE_REMAP | PLVNERVE_UPDATE_PARAINFO | PLVNERVE_UPDATE_SECTIONS;
    if ((_GetUpdateFlags() & ~kParaInfoOnly) != 0)
        _DoUpdateLink();
}

IPlvSheetMap* CPlvRootNerve::_GetSheet() const
{
    return m_ctx._GetSheet();
}

void CPlvRootNerve::_ApplySignChange(IPlvSignManager* manager, const _GUID& sign, int32_t kind, bool force)
{
    if (sign == _GUID{} && !force)
        return;
    _UpdateLink();
    for (CPlvNerve* nerve = this; nerve != nullptr; nerve = nerve->_GetNextNerve())
        nerve->_OnSignChange(manager, sign, static_cast<uint32_t>(kind), force);
}

void CPlvRootNerve::_DiscardInvalidLink()
{
    m_invalidLink16 = 0;
    m_invalidLink32 = 0;
}

void CPlvRootNerve::_DoUpdateLink()
{
    const uint16_t pending = _GetUpdateFlags();
    uint16_t requested = pending;
    // New topic information means new outline levels.
    if ((requested & PLVNERVE_UPDATE_NEURONINFO) != 0)
        requested |= PLVNERVE_UPDATE_NUMBERING;
    // One new topic is all that changed: it is linked alone, and numbered only when the
    // numbering could change.
    bool numbers = true;
    // False means nothing was touched, so the whole-map path below can start from an unchanged
    // state.
    bool linked = _LinkNewTopic(&numbers);
    if (!linked) {
        _UpdateNeuronInfo();
        // With only a re-map or numbering pending nothing is relinked; linked stays false and the
        // record is forgotten at the end, so the next link pass takes the whole map.
        linked = (requested & (PLVNERVE_UPDATE_INVALID | PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING)) != 0;
        if (linked)
            _RelinkNerves(requested);
    }
    // This follows the link step, which puts a new topic's lists into the chain walked here.
    if ((requested & PLVNERVE_UPDATE_REMAP) != 0) {
        CPlvNeuron* central = _GetHeadNeuron();
        for (CPlvList* list = central != nullptr ? central->_GetMainTextList() : nullptr; list != nullptr;
             list = list->_GetNextList())
            list->_UpdateParaInfo();
    }
    // Numbering that only follows from new topic information is skipped when the lone topic cannot
    // affect it; numbering asked for explicitly in pending runs regardless.
    if ((requested & PLVNERVE_UPDATE_NUMBERING) != 0 && (numbers || (pending & PLVNERVE_UPDATE_NUMBERING) != 0))
        _UpdateNumbering();
    _ClearUpdateFlags(0xFFFF);
    // The passes above asked for one another's updates as they went; all are done.
    if (linked)
        m_newTopicLink._Linked();
    else
        m_newTopicLink._Forget();
}

void CPlvRootNerve::_RelinkNerves(uint16_t)
{
    PLVNERVELINKCTX link;
    PLVCTRLLINKINFO& info = link.m_info;
    info.m_pCtx = &m_ctx;
    // The mask is copied before it is cleared below, and widened in the copy: 0x800 alone becomes
    // 0x240800.
    info.m_nChangeFlags = m_ctx.m_changedItemMask;
    // Fields, shape objects and their text change together.
    if ((info.m_nChangeFlags & kLinkedKinds) != 0)
        info.m_nChangeFlags |= kLinkedKinds;
    for (int i = 0; i < 5; ++i)
        info.m_nBaseNumbers[i] = m_ctx.m_options._GetBaseNumber(i);
    m_ctx.m_changedItemMask = 0;
    m_ctx.m_ctrlCodeMask = 0;
    // The control chain starts empty, and the id index built on the old chain is dropped with it,
    // before any container links its controls.
    m_ctx.m_linkHead = nullptr;
    m_ctx.m_linkTail = nullptr;
    m_chainIDIndex._Forget();
    for (CPlvNerve* nerve = this; nerve != nullptr;) {
        // The successor is read first, so the walk does not depend on what linking does to this
        // container.
        CPlvNerve* next = nerve->_GetNextNerve();
        nerve->_LinkNerve(&link);
        nerve = next;
    }
    _ClearUpdateFlags(PLVNERVE_UPDATE_INVALID | PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING);
}

bool CPlvRootNerve::_ToInstPos(const tagPLVNERVEPOS& saved, tagPLVNERVEINSTPOS* inst)
{
    _UpdateLink();
    CPlvNerve* nerve = _GetNerveWithID(static_cast<uint32_t>(saved.m_nerveID));
    // An id of -1 falls back to the root, but only after the lookup found no container under that
    // value.
    if (nerve == nullptr && saved.m_nerveID == -1)
        nerve = this;
    CPlvNeuron* topic =
        nerve != nullptr ? nerve->_GetTree()._GetWithID(static_cast<uint32_t>(saved.m_neuronID)) : nullptr;
    if (topic == nullptr)
        return false;
    // With the after flag, index 3 names item 2. Index 0 has no item before it, so item 0 is
    // taken.
    const bool after = (saved.m_flags & PLVNERVEPOS_AFTER_ITEM) != 0 && saved.m_index != 0;
    const CPlvSomaComponent* item = topic->_GetSomaAt(saved.m_index - (after ? 1 : 0));
    if (item == nullptr)
        return false;
    inst->m_nerveUUID = nerve->_GetInstUUID();
    inst->m_neuronUUID = topic->_GetInstUUID();
    inst->m_itemID = item->_GetItemID();
    inst->m_flags = saved.m_flags;
    return true;
}

bool CPlvRootNerve::_FromInstPos(const tagPLVNERVEINSTPOS& inst, tagPLVNERVEPOS* saved)
{
    _UpdateLink();
    CPlvNerve* nerve = _GetNerveWithInstID(inst.m_nerveUUID);
    CPlvNeuron* topic = nerve != nullptr ? nerve->_GetNeuronWithInstID(inst.m_neuronUUID) : nullptr;
    int32_t index = -1;
    if (topic == nullptr || topic->_GetSomaWithInstID(inst.m_itemID, &index) == nullptr)
        return false;
    saved->m_nerveID = static_cast<int32_t>(nerve->_GetNerveID());
    saved->m_neuronID = static_cast<int32_t>(topic->_GetNeuronID());
    // The after flag is folded into the index: an item found at 2 gives 3, and the saved flags are
    // 0.
    saved->m_index = index + ((inst.m_flags & PLVNERVEPOS_AFTER_ITEM) != 0 ? 1 : 0);
    saved->m_flags = 0;
    return true;
}
