// The editing controller's operations on whole topics: inserting in five ways, a new
// parent, deleting while keeping the children, moving, swapping, deleting with undo,
// revealing a topic hidden by collapsed ancestors and finding a nearby topic.
#include <cwchar>
#include <utility>

#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvTopicUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvUpdateView.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvWorkingView.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The caret placement after an edit: the new place is taken as it is.
constexpr uint32_t kPlaceFresh = 1;
// The first child that is neither a leading callout nor a leading floating topic.
constexpr int kChildSkipCalloutsFloating = 4 | 8;
// A topic marked for re-layout.
constexpr uint32_t kInvalidMap = 0x100;
// _SetLevelAndMaster keeps the master.
constexpr int32_t kKeepMaster = -1;
// Selection walks by topic records.
constexpr uint32_t kTopicSel = 6;
// The sheet's view that shows the caret topic's note.
constexpr uint32_t kNoteViewType = 1;

bool IsOrdinary(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetKindNeuron() == PLVNEURON_KIND_TOPIC;
}

// Whether the topic's branch fits one level deeper than it stands, below a new parent.
bool FitsBelowNewParent(const CPlvNeuron* topic)
{
    const CPlvNerve* nerve = topic->_GetParentNerve();
    return nerve != nullptr &&
           PlvBranchFitsUnder(topic->_GetParentNeuron(), PlvBranchHeight(nerve->_GetTree(), topic) + 1);
}

// Whether the layout divides the topic's children between two sides.
bool IsSplit(const CPlvNeuron* topic)
{
    const uint8_t side = topic->_GetMappingGrowthSide();
    return side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_SPLIT_VERT;
}

// A set 538 holding the two local offsets as zero; empty when it cannot be made.
CKwzParameterSet ZeroOffsetSet()
{
    CKwzParameterSet set;
    set = KwzCreateParameterSet(PLVSET_TOPIC);
    if (!set.IsEmpty() && (!set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, 0) ||
                           !set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, 0)))
        set = static_cast<IKwzParameterSet*>(nullptr);
    return set;
}

// Exchanges two topics by swap with a 'swto' item made before and recorded only once the
// swap is made: a refused swap leaves no step that would exchange the topics on undo.
template <class Swap>
bool SwapRecorded(IPlvUndoManager* undo, IPlvMarker* marker, CPlvNeuron* first, CPlvNeuron* second, Swap swap)
{
    IPlvUndoItemSwapTopic* item = nullptr;
    if (undo != nullptr) {
        item = PlvNewUndoItem(*undo, PlvTopicUndoMaker::Get().newSwapTopic);
        if (item == nullptr)
            return false;
        if (!item->_Init(marker, first, second)) {
            return PlvDropUndoItem(*undo, item);
        }
    }
    const bool swapped = swap();
    if (item == nullptr)
        return swapped;
    // The manager takes the item's reference over.
    if (!swapped) {
        item->Release();
        return false;
    }
    return undo->AddItem(item);
}

}  // namespace

// ---- Helpers -------------------------------------------------------------------------------------

void CPlvMarker::_ResetNoteView(CPlvNeuron* showing)
{
    CPlvSheet* sheet = _GetSheetImpl();
    IPlvMapView* noteView = sheet != nullptr ? sheet->_GetView(kNoteViewType) : nullptr;
    IPlvMarker* noteMarker = PlvAsMarker(noteView != nullptr ? noteView->_GetMarker() : nullptr);
    if (noteMarker == nullptr || noteMarker == this)
        return;
    if (showing == nullptr || noteMarker->_GetRange()->_GetNeuron() == showing)
        noteMarker->_GetRange()->_Reset();
}

void CPlvMarker::_AdjustTopic(int mode, const CPlvNervePos& at, CPlvSomaComponent* item)
{
    if (m_engine != nullptr)
        m_engine->_DoAdjustingTopic(mode, at, this, item);
    else
        _DoAdjustingTopic(mode, at, item);
}

void CPlvMarker::_SetCaretTopic(CPlvNeuron* topic)
{
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    caret._SetCaretBeginList();
    m_range._SetTopicPos(&caret, kPlaceFresh);
}

bool CPlvMarker::_CollectSelectedTopics(std::vector<CPlvNeuron*>& topics)
{
    CPlvNeuronSelMan<6>* manager = m_range._GetNeuronSelMan(false);
    if (manager == nullptr || !manager->_SelectDuplicateSpecimen())
        return false;
    CPlvNeuron* head = _GetHeadNeuron();
    int32_t index = -1;
    void* cursor = m_range._GetFirstSel(&index, kTopicSel, true);
    PLVTOPICSEL piece;
    while (cursor != nullptr && m_range._GetNextSel(&index, &cursor, &piece, kTopicSel)) {
        CPlvNeuron* topic = piece.begin._GetNervePos()._GetNeuron();
        if (IsOrdinary(topic) && topic != head)
            topics.push_back(topic);
    }
    return true;
}

// ---- Inserting -----------------------------------------------------------------------------------

bool CPlvMarker::_InsertTopic(signed char test, int kind, IKwzParameterSet* set)
{
    if (kind < PLV_INSERTTOPIC_FIRST_CHILD || kind > PLV_INSERTTOPIC_CALLOUT)
        return false;
    const CPlvNervePos& caret = m_range._GetTopicPos()->_GetNervePos();
    if (kind == PLV_INSERTTOPIC_NEXT_SIBLING) {
        CPlvNeuron* topic = caret._GetNeuron();
        if (caret._IsNull() || topic == nullptr || topic == caret._GetNerve()->_GetHeadNeuron())
            return false;
        // A floating or callout topic followed by a sibling of another kind has no place
        // after it for an ordinary one.
        CPlvNeuron* next = topic->_GetSiblingNextNeuron();
        if (!IsOrdinary(topic) && next != nullptr && !IsOrdinary(next))
            return false;
    } else if (kind == PLV_INSERTTOPIC_FLOATING) {
        if (set == nullptr)
            return false;
        CKwzParameterSet offsets(set, true);
        const bool complete =
            offsets.ItemExist(PLVTOPIC_ITEM_HORZ_OFFSET) && offsets.ItemExist(PLVTOPIC_ITEM_VERT_OFFSET);
        if (!complete) {
            // Without both offsets the view's floating-insert place decides; a controller
            // without a view has none.
            auto* view = dynamic_cast<IPlvWorkingView*>(m_view);
            if (view == nullptr || !view->_IsFloatingInsertMode())
                return false;
            if (test == 0) {
                const CKwzPoint place = view->_GetFloatingInsertPosition();
                if (!offsets.ItemExist(PLVTOPIC_ITEM_HORZ_OFFSET))
                    offsets.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, place.x);
                if (!offsets.ItemExist(PLVTOPIC_ITEM_VERT_OFFSET))
                    offsets.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, place.y);
                view->_SetFloatingInsertMode(false);
            }
        }
    }
    if (test != 0)
        return true;
    CPlvTopicPos2 out;
    const uint64_t refusals = PlvTopicDepthRefusals();
    return _AnswerTopicChange(_DoInsertTopic(&out, kind, set), refusals);
}

// ---- The depth limit ------------------------------------------------------------------------------

bool CPlvMarker::_RefuseTooDeep()
{
    PlvRefuseTooDeep();
    _ShowTooDeep();
    return false;
}

bool CPlvMarker::_AnswerTopicChange(bool done, uint64_t refusals)
{
    if (!done && PlvTopicDepthRefusals() != refusals)
        _ShowTooDeep();
    return done;
}

void CPlvMarker::_ShowTooDeep()
{
    auto* view = _GetMarkerType() == PLV_MARKER_VIEW ? dynamic_cast<IPlvMapView*>(m_view) : nullptr;
    const int32_t window = view != nullptr ? view->_GetWndID() : 0;
    wchar_t text[256];
    if (window == 0 || !PlvLoadString(PLV_TOPIC_TOO_DEEP_TABLE, PLV_TOPIC_TOO_DEEP_KEY, text, 256))
        return;
    PLVONSCREENTEXT message;
    message.text = text;
    message.length = std::wcslen(text);
    FrameApiDispatcher(PLV_FRAMEAPI_SHOW_MESSAGE, &message, static_cast<uint64_t>(static_cast<uint32_t>(window)));
}

bool CPlvMarker::_DoInsertTopic(CPlvTopicPos2* out, int kind, IKwzParameterSet* set)
{
    if (!_PrepareEdit(false, 2))
        return false;
    if (kind <= 0)
        return false;
    *out = *m_range._GetTopicPos();
    if (kind == PLV_INSERTTOPIC_FIRST_CHILD || kind == PLV_INSERTTOPIC_LAST_CHILD) {
        // A child shifts its parent's whole branch: the view repaints all of it.
        if (auto* view = _GetMarkerType() == PLV_MARKER_VIEW ? dynamic_cast<IPlvUpdateView*>(m_view) : nullptr)
            view->_InvalidateRect(nullptr, false);
    }
    if (kind == PLV_INSERTTOPIC_FLOATING) {
        CPlvNerve* nerve = out->_GetNervePos()._GetNerve();
        out->_GetNervePos()._Set(nerve, nerve != nullptr ? nerve->_GetHeadNeuron() : nullptr, 0);
    }
    if (!_InsertTopicAt(out, kind, set, nullptr))
        return false;
    m_range._SetTopicPos(out, kPlaceFresh);
    if (!PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED))
        _ResetNoteView(nullptr);
    return true;
}

bool CPlvMarker::_InsertTopicAt(CPlvTopicPos2* pos, int kind, IKwzParameterSet* set, void* coEdit)
{
    CPlvNervePos& at = pos->_GetNervePos();
    CPlvNerve* nerve = at._GetNerve();
    CPlvNeuron* base = at._GetNeuron();
    if (nerve == nullptr || base == nullptr)
        return false;
    CKwzParameterSet held(set, true);

    // A new topic next to one dragged to a local offset stands at the same offset,
    // unless the caller gave offsets of its own.
    CPlvNeuron* reference = nullptr;
    if (kind == PLV_INSERTTOPIC_FIRST_CHILD)
        reference = base->_GetChildNeuron(kChildSkipCalloutsFloating);
    else if (kind == PLV_INSERTTOPIC_LAST_CHILD)
        reference = nerve->_GetChildEndNeuron(base, 1);
    else if (kind == PLV_INSERTTOPIC_NEXT_SIBLING)
        reference = base;
    if (kind == PLV_INSERTTOPIC_LAST_CHILD && !IsOrdinary(reference))
        reference = nullptr;
    if (reference != nullptr && (reference->_GetHorzLocalOffset() != 0 || reference->_GetVertLocalOffset() != 0)) {
        if (held.IsEmpty())
            held = KwzCreateParameterSet(PLVSET_TOPIC);
        if (!held.IsEmpty() && !held.ItemExist(PLVTOPIC_ITEM_HORZ_OFFSET) &&
            !held.ItemExist(PLVTOPIC_ITEM_VERT_OFFSET)) {
            CPlvNeuron* source = reference;
            if (!IsOrdinary(reference)) {
                CPlvNeuron* next = kind == PLV_INSERTTOPIC_NEXT_SIBLING ? reference->_GetSiblingNextNeuron() : nullptr;
                source = IsOrdinary(next) ? next : nullptr;
            }
            if (source != nullptr) {
                held.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, source->_GetHorzLocalOffset());
                held.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, source->_GetVertLocalOffset());
            }
        }
    }

    CPlvNeuron* topic = nerve->_InsertNewNeuron(base, kind, held.GetInterface());
    if (topic == nullptr)
        return false;

    bool result = true;
    if (IPlvUndoManager* undo = _GetUndoManager()) {
        IPlvUndoItemInsertTopic* item = PlvNewUndoItem(*undo, PlvTopicUndoMaker::Get().newInsertTopic);
        if (item == nullptr)
            return false;
        CPlvList* title = topic->_GetMainTextList();
        const _GUID listUUID = title != nullptr ? title->_GetListUUID() : _GUID{};
        if (!item->_Init(this, at, held.GetInterface(), kind, topic, listUUID, coEdit)) {
            return PlvDropUndoItem(*undo, item);
        }
        result = undo->AddItem(item);
    }
    if (!result)
        return false;
    // A new child of a branch that grows to both sides takes its side when the layout
    // divides the branch again, as a fresh reading of the map divides it.
    if (CPlvNeuron* parent = topic->_GetParentNeuron(); parent != nullptr && IsSplit(parent))
        parent->_SetInvalidFlags(kInvalidMap, false);
    at._Set(nerve, topic, 0);
    pos->_SetCaretBeginList();
    _AdjustTopic(PLVADJUST_TOPIC_INSERTED, at);
    return true;
}

bool CPlvMarker::_InsertParentTopic(signed char test, IKwzParameterSet* set)
{
    CKwzParameterSet zero;
    if (test == 0) {
        zero = ZeroOffsetSet();
        if (zero.IsEmpty())
            return false;
    }
    const int32_t selected = (m_range._GetSelectionMode() & 0xF) == kTopicSel ? m_range._GetSelCount() : 0;
    CPlvNeuron* head = _GetHeadNeuron();

    // Moves the topic under the new parent (the caret topic) as its last child, at the
    // offsets of a child that follows its parent.
    auto moveUnder = [&](CPlvNeuron* parent, CPlvNeuron* topic) {
        topic->_SetInvalidFlags(kInvalidMap, false);
        parent->_SetLevelAndMaster(topic->_GetLevel(), topic->_GetNodeLevel(), kKeepMaster);
        return _DoMoveTopic(parent, topic, PLV_MOVETOPIC_LAST_CHILD, -1) &&
               _SetCtrlProperty(false, topic, zero.GetInterface());
    };

    if (selected < 2) {
        CPlvNeuron* topic = m_range._GetNeuron();
        if (!IsOrdinary(topic) || topic == head || !_InsertTopic(1, PLV_INSERTTOPIC_NEXT_SIBLING, set))
            return false;
        if (test != 0)
            return true;
        if (!FitsBelowNewParent(topic))
            return _RefuseTooDeep();
        CPlvTopicPos2 out;
        if (!_DoInsertTopic(&out, PLV_INSERTTOPIC_NEXT_SIBLING, set))
            return false;
        return moveUnder(m_range._GetNeuron(), topic);
    }

    if (m_range._GetNeuronSelMan(false) == nullptr)
        return false;
    if (test != 0)
        return true;
    std::vector<CPlvNeuron*> topics;
    if (!_CollectSelectedTopics(topics))
        return false;
    for (const CPlvNeuron* topic : topics) {
        if (!FitsBelowNewParent(topic))
            return _RefuseTooDeep();
    }
    // Siblings of one parent are grouped behind the first of them met.
    std::vector<std::pair<CPlvNeuron*, CPlvNeuron*>> pairs;
    for (CPlvNeuron* topic : topics) {
        CPlvNeuron* parent = topic->_GetParentNeuron();
        auto same = pairs.begin();
        while (same != pairs.end() && same->first != parent)
            ++same;
        pairs.insert(same == pairs.end() ? pairs.end() : same, {parent, topic});
    }
    if (pairs.empty())
        return false;
    m_range._CancelSelection(true);
    bool result = false;
    CPlvNeuron* previousParent = nullptr;
    CPlvNeuron* newParent = nullptr;
    for (size_t i = 0; i < pairs.size(); ++i) {
        auto [parent, topic] = pairs[i];
        if (i == 0 || parent != previousParent) {
            _SetCaretTopic(topic);
            CPlvTopicPos2 out;
            if (!_DoInsertTopic(&out, PLV_INSERTTOPIC_NEXT_SIBLING, set))
                return false;
            newParent = m_range._GetNeuron();
            previousParent = parent;
        }
        result = moveUnder(newParent, topic);
        if (!result)
            break;
    }
    return result;
}

// ---- Deleting ------------------------------------------------------------------------------------

bool CPlvMarker::_DeleteTopicKeepChildren(signed char test)
{
    const int32_t selected = (m_range._GetSelectionMode() & 0xF) == kTopicSel ? m_range._GetSelCount() : 0;
    CPlvNeuron* head = _GetHeadNeuron();
    auto deleteOne = [&](CPlvNeuron* topic) {
        if (!_MoveChildrenOut(topic, 1))
            return false;
        _SetCaretTopic(topic);
        CPlvTopicPos2 pos = *m_range._GetTopicPos();
        return _DeleteTopic(&pos, 1);
    };
    if (selected < 2) {
        CPlvNeuron* topic = m_range._GetNeuron();
        if (!IsOrdinary(topic) || topic == head)
            return false;
        return test != 0 || deleteOne(topic);
    }
    if (m_range._GetNeuronSelMan(false) == nullptr)
        return false;
    if (test != 0)
        return true;
    std::vector<CPlvNeuron*> topics;
    if (!_CollectSelectedTopics(topics) || topics.empty())
        return false;
    m_range._CancelSelection(true);
    bool result = false;
    for (CPlvNeuron* topic : topics) {
        result = deleteOne(topic);
        if (!result)
            break;
    }
    return result;
}

bool CPlvMarker::_MoveChildrenOut(CPlvNeuron* topic, signed char ordinaryOnly)
{
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    if (nerve == nullptr)
        return false;
    // Moving the last child each time keeps the children's order after the topic.
    while (CPlvNeuron* child = nerve->_GetChildEndNeuron(topic, 1)) {
        if (ordinaryOnly != 0 && !IsOrdinary(child))
            break;
        if (!_DoMoveTopic(topic, child, PLV_MOVETOPIC_AFTER, -1))
            return false;
    }
    return true;
}

bool CPlvMarker::_DeleteTopic(CPlvTopicPos2* pos, signed char destroy)
{
    return _DoDeleteTopic(pos, destroy, 1);
}

bool CPlvMarker::_DoDeleteTopic(CPlvTopicPos2* pos, signed char destroy, signed char withCalloutReferences)
{
    CPlvNervePos at = pos->_GetNervePos();
    CPlvNeuron* topic = at._GetNeuron();
    if (at._IsNull() || topic == nullptr || m_root == nullptr)
        return false;
    // A command that deletes many topics brought the links up to date once, when it
    // indexed them: a deletion gives no topic or item a new id.
    if (m_linkIndex == nullptr)
        m_root->_UpdateLink();
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr) {
        _DeleteTopicDirect(pos, 0, destroy);
        return true;
    }
    // What ends in the deleted branch, or in the callout topics that go with it, goes
    // in the same step.
    _UnmatchRelationshipsTo(m_root, topic, 1);
    if (withCalloutReferences != 0 && topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT &&
        topic->_GetParentNeuron() == _GetHeadNeuron())
        _UnmatchCalloutReferences(m_root, topic);
    if (!_DeleteSubtreeCalloutTopics(pos, destroy, 1))
        return false;
    IPlvUndoItemInsertDeleteTopic* item = PlvNewUndoItem(*undo, PlvTopicUndoMaker::Get().newInsertDeleteTopic);
    if (item == nullptr)
        return false;
    if (!item->_InitDelete(this, at)) {
        return PlvDropUndoItem(*undo, item);
    }
    if (!undo->AddItem(item))
        return false;
    _DeleteUnmatchedSomas(at._GetNerve());
    return true;
}

bool CPlvMarker::_DeleteTopicDirect(CPlvTopicPos2* pos, signed char adjustMode, signed char destroy)
{
    const CPlvNervePos at = pos->_GetNervePos();
    CPlvNerve* nerve = at._GetNerve();
    if (nerve == nullptr || at._GetNeuron() == nullptr)
        return false;
    _AdjustTopic(adjustMode != 0 ? PLVADJUST_TOPIC_REMOVED : PLVADJUST_TOPIC_DELETED, at);
    return nerve->_DeleteNeuron(nerve->_GetRootNerveCtx(), at._GetNeuron(), destroy, nullptr);
}

bool CPlvMarker::_DeleteNeuron(const CPlvNervePos& pos, CPlvNeuronTreeT* branches)
{
    CPlvNerve* nerve = pos._GetNerve();
    if (nerve == nullptr || pos._GetNeuron() == nullptr)
        return false;
    _AdjustTopic(PLVADJUST_TOPIC_DELETED, pos);
    return nerve->_DeleteNeuron(nerve->_GetRootNerveCtx(), pos._GetNeuron(), branches != nullptr ? 0 : 1, branches);
}

// ---- Moving and swapping -------------------------------------------------------------------------

bool CPlvMarker::_MoveTopic(signed char test, CPlvNeuron* target, CPlvNeuron* moved, int type, int newKind)
{
    if (target == nullptr || moved == nullptr || target == moved || type < PLV_MOVETOPIC_FIRST_CHILD ||
        type > PLV_MOVETOPIC_AFTER || newKind < -1 || newKind > static_cast<int>(PLVNEURON_KIND_FLOATING))
        return false;
    if (test != 0)
        return true;
    const uint64_t refusals = PlvTopicDepthRefusals();
    return _AnswerTopicChange(_DoMoveTopic(target, moved, type, newKind), refusals);
}

bool CPlvMarker::_DoMoveTopic(CPlvNeuron* target, CPlvNeuron* moved, int type, int newKind)
{
    // A target inside the moved branch would cut the branch from the tree.
    if (target == nullptr || moved == nullptr || target == moved || target->_IsDescendantOf(moved))
        return false;
    // The new kind must fit the place: callouts are never made by a move, and a floating
    // topic only stands among the central topic's children.
    CPlvNeuron* head = _GetHeadNeuron();
    const bool sibling = type == PLV_MOVETOPIC_BEFORE || type == PLV_MOVETOPIC_AFTER;
    // A sibling of the central topic would stand at the top of the tree, and one before it
    // would become the central topic.
    if (sibling && target == head)
        return false;
    const uint32_t targetKind = target->_GetKindNeuron();
    if (newKind == static_cast<int>(PLVNEURON_KIND_CALLOUT))
        return false;
    if (newKind == static_cast<int>(PLVNEURON_KIND_FLOATING) &&
        !((sibling && targetKind == PLVNEURON_KIND_FLOATING) ||
          (sibling && targetKind == PLVNEURON_KIND_CALLOUT && target->_GetParentNeuron() == head) ||
          (target == head && type == PLV_MOVETOPIC_FIRST_CHILD)))
        return false;

    IPlvUndoManager* undo = _GetUndoManager();
    IPlvUndoItemMoveTopic* item = nullptr;
    if (undo != nullptr) {
        item = PlvNewUndoItem(*undo, PlvTopicUndoMaker::Get().newMoveTopic);
        if (item == nullptr)
            return false;
        if (!item->_Init(this, target, moved, type, newKind)) {
            item->Release();
            return false;
        }
    }
    const uint32_t oldKind = moved->_GetKindNeuron();
    bool floatingChanged = false;
    if (newKind != -1) {
        const auto kind = static_cast<uint32_t>(newKind);
        floatingChanged = kind != oldKind && (kind == PLVNEURON_KIND_FLOATING || oldKind == PLVNEURON_KIND_FLOATING);
        moved->_SetKindNeuron(kind);
    }
    CPlvNerve* nerve = moved->_GetParentNerve();
    if (nerve == nullptr || !nerve->_MoveNeuron(nerve->_GetRootNerveCtx(), target, moved, type, floatingChanged)) {
        // The topic stays where it was, so it keeps the kind that fits there.
        moved->_SetKindNeuron(oldKind);
        if (item != nullptr)
            item->Release();
        return false;
    }
    bool result = true;
    if (item != nullptr) {
        result = undo->AddItem(item);
    }
    // At its new level the branch takes that level's masters, which change its topics'
    // text boxes: it is laid out anew, as the move's undo and redo lay it out, or a moved
    // topic keeps a box measured for no title and is drawn without it.
    _InvalidateTopics(moved, -1);
    if (m_root != nullptr)
        m_root->_UpdateLink();
    return result;
}

bool CPlvMarker::_SwapSiblingTopic(signed char test, signed char direction)
{
    if (m_range._GetSelectionMode() != 0 || m_range._GetEditMode() != PLV_EDITMODE_TOPIC)
        return false;
    CPlvNeuron* topic = m_range._GetNeuron();
    if (topic == nullptr)
        return false;
    CPlvNeuron* other = direction != 0 ? topic->_GetSiblingNextNeuron() : topic->_GetSiblingPrevNeuron();
    if (other == nullptr || other == topic)
        return false;
    return test != 0 || _DoSwapTopic(topic, other);
}

bool CPlvMarker::_DoSwapTopic(CPlvNeuron* first, CPlvNeuron* second)
{
    CPlvNerve* nerve = m_range._GetTopicPos()->_GetNervePos()._GetNerve();
    if (first == nullptr || second == nullptr || first == second || nerve == nullptr)
        return false;
    const _GUID a = first->_GetInstUUID();
    const _GUID b = second->_GetInstUUID();
    return SwapRecorded(_GetUndoManager(), this, first, second, [&] { return nerve->_SwapTopicWithID(a, b); });
}

bool CPlvMarker::_SwapSiblingTopics(CPlvNeuronTreeT::iterator first, CPlvNeuronTreeT::iterator second)
{
    CPlvNerve* nerve = m_range._GetTopicPos()->_GetNervePos()._GetNerve();
    CPlvNeuron* a = *first;
    CPlvNeuron* b = *second;
    if (nerve == nullptr || a == nullptr || b == nullptr || a == b)
        return false;
    // The sort exchanges its keys on a true answer: it must mean the topics moved. The
    // map's own swap marks the map for layout, which has the views lay it out and draw it
    // at once, as the swap's undo does.
    return SwapRecorded(_GetUndoManager(), this, a, b, [&] { return nerve->_SwapNeuron(a, b); });
}

// ---- Revealing and finding -----------------------------------------------------------------------

bool CPlvMarker::_RevealCaretTopic()
{
    return _RevealTopic(m_range._GetTopicPos());
}

bool CPlvMarker::_RevealTopic(CPlvTopicPos2* pos)
{
    const CPlvNervePos& at = pos->_GetNervePos();
    CPlvNerve* nerve = at._GetNerve();
    CPlvNeuron* topic = at._GetNeuron();
    if (nerve == nullptr || topic == nullptr)
        return false;
    CKwzParameterSet expand;
    expand = KwzCreateParameterSet(PLVSET_TOPIC);
    if (expand.IsEmpty() || !expand.SetUInt(PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, 0))
        return false;
    if (!nerve->_GetTree()._ScanAncestorCollapse(topic, false))
        return true;
    CPlvNeuron* head = nerve->_GetHeadNeuron();
    bool expanded = false;
    for (CPlvNeuron* ancestor = topic->_GetParentNeuron(); ancestor != nullptr;
         ancestor = ancestor->_GetParentNeuron()) {
        if (ancestor->_GetCollapse()) {
            if (!_SetCtrlProperty(false, ancestor, expand.GetInterface()))
                return false;
            expanded = true;
        }
        // A floating topic's parent is the central topic, whose collapse hides nothing
        // of it; the central topic ends the walk.
        if (ancestor == head || ancestor->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
            break;
    }
    if (expanded) {
        if (nerve->_HasSuspendedMapping())
            nerve->_ClearSuspendedMapping(0);
        if (m_sheet != nullptr)
            m_sheet->RefreshViews();
    }
    return true;
}

CPlvNeuron* CPlvMarker::_GetNearTopic(CPlvNeuron* topic, signed char forward)
{
    CPlvNeuron* parent = topic != nullptr ? topic->_GetParentNeuron() : nullptr;
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    if (parent == nullptr || nerve == nullptr)
        return nullptr;
    return nerve->_GetTree()._ScanNearTopic(topic, static_cast<uint16_t>(parent->_GetLevel() + 1),
                                            topic->_GetEffectiveKindNeuron(), forward != 0);
}
