// Pasting topics, branches and single items from another container (or this one) into
// this container: the entry, the item paste and the walk over a source node's children.
#include <memory>
#include <new>
#include <vector>

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/nerve/CCoEditInsertTopic.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/nerve/PLVPASTERUN.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvWorkingView.h"
#include "foundation/KwzCharClass.h"

// Where the children of one source node go: the paste's place state, which the copies
// of the node's children carry from one child to the next.
struct PLVPASTECHILD {
    // Topic the copies are placed against. Only exact copies use it with `place` as it stands; for
    // other copies _PasteChildNeuron works out base and place anew from the copy's kind.
    CPlvNeuron* target;
    CPlvSomaComponent* targetItem;
    uint32_t options;
    // Levels below the pasted node's own children, which are at 0. Outline numbering is copied for
    // the copies at 0 only.
    int depth;
    // Topic that copies of the ordinary kind follow as siblings, or null. It moves on to each copy
    // placed.
    CPlvNeuron* after;
    // Position code handed to _InsertNeuron: 1 and 4 put the copy at the front of its row, 2 puts
    // it below the base, 3 right after the base.
    int place;
    // Offset for the next floating copy. It stays 0,0 unless the working view gives an insert
    // position, and y goes down with each copy.
    int32_t x;
    int32_t y;
    // The copy this level placed last, which a copy put first among the children or
    // among the floating topics follows.
    CPlvNeuron* previous;
};

namespace {
// Master flags: derive again, take the shapes, the catalog changed.
constexpr uint32_t kMasterDerive = 0x1;
constexpr uint32_t kMasterShapes = 0x4;
constexpr uint32_t kMasterCatalog = 0x8;
// The catalog of an ordinary topic pasted below a callout topic.
constexpr uint32_t kCalloutChildCatalog = 5;
// The vertical gap between floating topics pasted one below the other.
constexpr int32_t kFloatingGap = 1000;
// Item deletion that destroys the items.
constexpr int kDeleteDestroy = 4;
// Update flags of a replaced tree.
constexpr uint32_t kTreeReplaced = PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING;

uint32_t PlaceMode(uint32_t options)
{
    // Shifted down so that the result compares directly with the PLVPASTE_PLACE_ values, which the
    // callers also test as a range from FLOATING to CALLOUT_ITEM.
    return (options & PLVPASTE_PLACE_MASK) >> PLVPASTE_PLACE_SHIFT;
}

// Whether the source branch fits wherever the paste may put it, asked before anything is
// copied: a paste refused half-way would keep the copies made so far. Its top topic (or,
// with children only, each child of it) goes under the target or next to `after`.
bool PasteFits(const CPlvNeuron* target, const CPlvNeuron* after, const CPlvNeuronTreeT::node_type* node,
               bool childrenOnly)
{
    if (childrenOnly && node->empty())
        return true;
    // With children only, the source's top topic is not copied, so the branch that lands is one
    // level lower: a height of 3 is checked as 2.
    const int height = PlvBranchHeight(node) - (childrenOnly ? 1 : 0);
    // Both places must fit, because the choice is made per copy later on: `after` serves ordinary
    // topics, while callouts and floating topics of the same branch still go by the target.
    return PlvBranchFitsUnder(target, height) &&
           (after == nullptr || PlvBranchFitsUnder(after->_GetParentNeuron(), height));
}

// A whole map pasted into this one brings the children of its central topic; an exact
// copy of a whole map replaces this one's tree; anything else lands below the target (the
// central topic for floating topics).
bool PastesChildrenOnly(uint32_t options, uint32_t pasteMode)
{
    return (options & PLVPASTE_WHOLE_MAP) != 0 && pasteMode == 2;
}

bool ReplacesTree(uint32_t options, bool childrenOnly, const CPlvNerve* source, const CPlvNeuron* sourceTopic)
{
    // Children-only is ruled out first, so a whole map pasted in mode 2 leaves this tree standing
    // even with the exact option set.
    return !childrenOnly && (options & PLVPASTE_EXACT) != 0 && sourceTopic == source->_GetHeadNeuron();
}

CPlvNeuron* CloneNeuron(CPlvNeuron* source, CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = source->_Clone(ctx);
    CPlvNeuron* copy = ctrl != nullptr ? ctrl->_GetOwnerNeuron() : nullptr;
    // A clone that has no owner topic is dropped here, so null means the caller has nothing to
    // release. Otherwise the caller owns the copy until the tree takes it.
    if (copy == nullptr)
        delete ctrl;
    return copy;
}

// The master of the container's root context given to the topic; false without one.
bool ApplyTopicMaster(CPlvRootNerveCtx* ctx, CPlvNeuron* parent, CPlvNeuron* topic, uint32_t flags)
{
    IPlvMapMasterManager* masters = ctx != nullptr ? ctx->_GetMapMasterManager() : nullptr;
    return masters != nullptr && masters->_ApplyTopicMaster(parent, topic, flags);
}

void SetBase(CPlvNerve::COPYNEURON* entry, CCoEditInsertTopic* record, CPlvNeuron* base, int place)
{
    if (entry == nullptr || record == nullptr || base == nullptr)
        return;
    // The base is kept twice: as a pointer in the entry and as an instance UUID in the record,
    // which stays meaningful without the pointer.
    entry->m_base = base;
    record->SetBaseNeuronInstUUID(base->_GetInstUUID(), place);
}

// The entry just appended for a copy, or null without a list.
CPlvNerve::COPYNEURON* LastEntry(std::vector<CPlvNerve::COPYNEURON>* copies)
{
    // The pointer leads into the vector and dies with the next append, so use it before calling
    // anything that is handed the same list.
    return copies != nullptr && !copies->empty() ? &copies->back() : nullptr;
}
}  // namespace

bool CPlvNerve::_AddCopyNeuron(std::vector<COPYNEURON>* copies, CPlvNeuron* copy, const CPlvNeuron* source,
                               CCoEditInsertTopic** record)
{
    *record = nullptr;
    // Without a list no record is wanted. That counts as success with a null record, so callers
    // test the record before each use; false means that no record could be allocated.
    if (copies == nullptr)
        return true;
    // The smart pointer holds the record while push_back may still throw. Once the entry is in the
    // list, the list's copy of the pointer is what _ReleaseCopyNeuronCoEdit deletes.
    auto made = std::unique_ptr<CCoEditInsertTopic>(new (std::nothrow) CCoEditInsertTopic);
    if (made == nullptr)
        return false;
    COPYNEURON entry;
    entry._Init(copy, made.get());
    copies->push_back(entry);
    *record = made.release();
    (*record)->SetNeuronID(source->_GetNeuronID());
    // The copy carries the complement of the source's id, so source 7 gives -8. That keeps it
    // apart from the source's own id, and FindCopy can look a copy up by complementing the source
    // id again.
    copy->_SetNeuronID(~source->_GetNeuronID());
    return true;
}

void CPlvNerve::_ReleaseCopyNeuronCoEdit(std::vector<COPYNEURON>* copies)
{
    if (copies == nullptr)
        return;
    // Entries stay in the list and lose only their records. Nulling the pointer makes a second
    // call harmless.
    for (COPYNEURON& entry : *copies) {
        delete entry.m_coEdit;
        entry.m_coEdit = nullptr;
    }
}

bool CPlvNerve::_InsertCopy(CPlvRootNerveCtx* ctx, CPlvNeuron* base, CPlvNeuron* copy, int place)
{
    _InsertNeuron(ctx, base, copy, place, nullptr);
    // _InsertNeuron reports nothing, so a look into the tree tells whether it took the copy. If it
    // did not, the copy is destroyed here and callers must not touch it after a false result.
    if (m_tree._FindNode(copy) != nullptr)
        return true;
    copy->_ReleaseCtrl(ctx);
    delete copy;
    return false;
}

// Looks for the item that a pasted one would replace, judging by the first held item of the same
// kind. True with an index of 0 or more names the item to replace; true with -1 means icon markers
// are held, which are added to rather than replaced; false means there is nothing to replace.
bool CPlvNerve::_FindSomaOfKind(CPlvNeuron* topic, CPlvSomaComponent* item, int32_t* index)
{
    *index = -1;
    const uint32_t kind = item->_GetCtrlID();
    for (int32_t position = 0;; ++position) {
        CPlvSomaComponent* held = topic->_GetSomaAt(position);
        if (held == nullptr)
            return false;
        if (held->_GetCtrlID() != kind)
            continue;
        // Text boxes stand side by side, so the pasted one replaces none, not even the main one at
        // position 0.
        if (kind == PLVCTRLID_TEXTBOX)
            return false;
        if (kind == PLVCTRLID_ICONMARKER)
            return true;
        if (kind == PLVCTRLID_NOTE && static_cast<CPlvSomaNote*>(held)->_GetTemporary())
            return false;
        *index = position;
        return true;
    }
}

// ---- The entry ------------------------------------------------------------------------

bool CPlvNerve::_PasteFits(const CPlvNeuron* target, const CPlvNerve* source, const CPlvNeuron* sourceTopic,
                           int32_t itemIndex, uint32_t options, uint32_t pasteMode, const CPlvNeuron* after) const
{
    // True here means only that depth is no obstacle: these cases paste a single item or nothing
    // at all, or _PasteNeuron turns them down by itself.
    if (source == nullptr || sourceTopic == nullptr || !sourceTopic->_HasMainSoma() || itemIndex != 0 ||
        (options & PLVPASTE_PICTURES_ONLY) != 0)
        return true;
    const CPlvNeuronTreeType::node_type* node = source->_GetTree()._FindNode(sourceTopic);
    if (node == nullptr)
        return true;
    const bool childrenOnly = PastesChildrenOnly(options, pasteMode);
    const bool replacesTree = ReplacesTree(options, childrenOnly, source, sourceTopic);
    // A tree that is replaced has no topic above its new top and no sibling. In the other cases a
    // null target is measured against the central topic.
    const CPlvNeuron* under = replacesTree ? nullptr : target != nullptr ? target : _GetHeadNeuron();
    return PasteFits(under, replacesTree ? nullptr : after, node, childrenOnly);
}

bool CPlvNerve::_PasteNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvSomaComponent* targetItem,
                             CPlvNerve* source, CPlvNeuron* sourceTopic, int32_t itemIndex, uint32_t options,
                             CPlvNeuron* after, std::vector<COPYNEURON>* copies,
                             std::vector<COPYRELATIONSHIPITEM>* relations, int32_t* outIndex)
{
    if (source == nullptr || sourceTopic == nullptr)
        return false;
    PLVPASTERUN run(ctx, options, copies, relations);
    // A non-zero index, or a topic without a main item, means that one item is pasted instead of a
    // branch.
    if (!sourceTopic->_HasMainSoma() || itemIndex != 0)
        return _PasteSoma(run, target, sourceTopic, itemIndex, outIndex);
    // A branch is no picture: nothing is copied, yet the paste counts as done.
    if ((options & PLVPASTE_PICTURES_ONLY) != 0)
        return true;
    const CPlvNeuronTreeType::node_type* node = source->_GetTree()._FindNode(sourceTopic);
    if (node == nullptr)
        return false;
    // This must stay ahead of the first change below, since an exact paste destroys the present
    // tree.
    if (!_PasteFits(target, source, sourceTopic, itemIndex, options, run.PasteMode(), after))
        return PlvRefuseTooDeep();
    const bool childrenOnly = PastesChildrenOnly(options, run.PasteMode());
    if (relations != nullptr)
        _CollectBranchRelationships(run, node);

    CPlvNeuron* top = nullptr;
    bool copiedTop = false;
    if (childrenOnly) {
        if (target == nullptr)
            return false;
        const uint32_t mode = PlaceMode(options);
        // Floating topics and callouts tied to an item are placed from the central topic, whatever
        // the target is.
        top = mode == PLVPASTE_PLACE_FLOATING || mode == PLVPASTE_PLACE_CALLOUT_ITEM ? _GetHeadNeuron() : target;
        if (mode != PLVPASTE_PLACE_FLOATING && mode != PLVPASTE_PLACE_CALLOUT_ITEM && !node->empty())
            _ClearCalloutRepeatClone(node);
    } else {
        CPlvNeuron* copy = CloneNeuron(sourceTopic, ctx);
        if (copy == nullptr)
            return false;
        copy->_SetParentNerve(this);
        if ((options & PLVPASTE_EXACT) != 0 && sourceTopic == source->_GetHeadNeuron()) {
            // An exact copy of a whole map replaces this container's tree.
            m_tree._Destroy(ctx);
            _SetHeadNeuron(copy);
            copy->_CopyIdentityFrom(*sourceTopic);
            _AddUpdateFlags(kTreeReplaced, 0, ctx);
            top = copy;
        } else {
            CCoEditInsertTopic* record = nullptr;
            // The copy is not in the tree yet, so on failure it has to be released here.
            if (!_AddCopyNeuron(copies, copy, sourceTopic, &record)) {
                copy->_ReleaseCtrl(ctx);
                delete copy;
                return false;
            }
            COPYNEURON* entry = LastEntry(copies);
            const uint32_t mode = PlaceMode(options);
            CPlvNeuron* base = target;
            // Place 0 makes _InsertNeuron put the copy in the central topic's stead and destroy
            // the old one with its branch. That is what a paste without a target, a place mode or
            // an `after` comes to.
            int place = target != nullptr ? 2 : 0;
            if (mode >= PLVPASTE_PLACE_FLOATING && mode <= PLVPASTE_PLACE_CALLOUT_ITEM) {
                const uint32_t kind =
                    (options & PLVPASTE_FLOATING) != 0 ? PLVNEURON_KIND_FLOATING : PLVNEURON_KIND_CALLOUT;
                if (record != nullptr)
                    record->SetKindNeuron(kind);
                copy->_SetKindNeuron(kind);
                base = (options & PLVPASTE_FLOATING) != 0 ? _GetHeadNeuron() : target;
                place = 1;
                // The place mode applies to the top copy alone. Left set, it would turn the copy's
                // children into floating topics or callouts as well; `mode` keeps the old value
                // for the test further down.
                options &= ~PLVPASTE_PLACE_MASK;
            } else if (after != nullptr) {
                base = after;
                place = 3;
            }
            // Done before _CopyCallouts, which is handed the same list and could move the entry by
            // appending to it.
            SetBase(entry, record, base, place);
            if (!_InsertCopy(ctx, base, copy, place))
                return false;
            if (mode < PLVPASTE_PLACE_FLOATING || mode > PLVPASTE_PLACE_CALLOUT_ITEM) {
                _CopyRelationships(run, sourceTopic, copy);
                _CopyCallouts(run, sourceTopic, copy, options, copies);
            }
            top = copy;
            copiedTop = true;
        }
    }
    if (!node->empty() && !_PasteChildNeurons(run, top, targetItem, node, options, after, copies))
        return false;
    // The top copy's branch has its nested outlines numbered: the top one follows.
    if (copiedTop && (run.PasteMode() == 0 || run.PasteMode() == 2))
        _CopyOutlineNumbering(top, false);
    return true;
}

bool CPlvNerve::_PasteSoma(PLVPASTERUN& run, CPlvNeuron* target, CPlvNeuron* sourceTopic, int32_t itemIndex,
                           int32_t* outIndex)
{
    CPlvSomaComponent* item = sourceTopic->_GetSomaAt(itemIndex);
    // A relationship joins topics and is not pasted as a single item.
    if (item == nullptr || item->_GetCtrlID() == PLVCTRLID_RELATIONSHIP)
        return false;
    if ((run.options & PLVPASTE_PICTURES_ONLY) != 0 && item->_GetCtrlID() != PLVCTRLID_PICTURE)
        return false;
    CPlvCtrl* ctrl = item->_Clone(run.ctx);
    auto* component = dynamic_cast<CPlvSomaComponent*>(ctrl);
    CPlvSoma* copy = component != nullptr ? component->_GetSoma() : nullptr;
    if (copy == nullptr) {
        delete ctrl;
        return false;
    }
    // In mode 1 an item from a whole-map paste goes to the central topic, even when a target was
    // given.
    if (run.PasteMode() == 1 && (run.options & PLVPASTE_WHOLE_MAP) != 0)
        target = _GetHeadNeuron();
    if (target == nullptr) {
        copy->_ReleaseCtrl(run.ctx);
        delete ctrl;
        return false;
    }
    copy->_SetParentNeuron(target);
    int32_t index = -1;
    CPlvSomaComponent* follow = nullptr;
    // Icon markers come back as true with -1 and so take the other branch, where they are sorted
    // in.
    if (_FindSomaOfKind(target, copy, &index) && index >= 0) {
        // The item the copy replaces goes first; while pasting, as an undoable step.
        IPlvSheetMap* sheet = run.ctx != nullptr ? run.ctx->_GetSheet() : nullptr;
        IPlvMarkerCore* marker = sheet != nullptr ? sheet->_GetMarker() : nullptr;
        if (run.PasteMode() == 2 && marker != nullptr)
            marker->_DeleteSoma(this, target, index);
        else
            _DeleteSoma(CPlvNervePos(this, target, index), 1, kDeleteDestroy);
        // The copy goes to the end, not into the gap. With text, note and picture, replacing the
        // note leaves two items, and the copy follows the picture at index 1.
        follow = target->_GetSomaAt(target->_GetSomaCount(0) - 1);
    } else {
        // Icon markers keep their order by sign.
        _GUID key{};
        auto* marker = copy->_GetCtrlID() == PLVCTRLID_ICONMARKER
                           ? static_cast<IPlvIconMarker*>(copy->GetKindInterface())
                           : nullptr;
        // Only icon markers have a sign to sort by; for other kinds the key stays zero.
        if (marker != nullptr)
            key = marker->_GetSignGUID();
        index = target->_GetSomaInsertPos(copy->_GetCtrlID(), key);
        // No position of its own was found for this kind, so the copy follows the last item.
        if (index == -1)
            index = target->_GetSomaCount(0) - 1;
        follow = target->_GetSomaAt(index);
    }
    _InsertSubSoma(run.ctx, target, follow, copy);
    // The insertion returns no result, so finding the copy among the topic's items is the proof.
    // The position found is also what the caller gets, and `outIndex` is left untouched on
    // failure.
    const int32_t placed = target->_FindSomaComponentPos(copy);
    if (placed < 0) {
        copy->_ReleaseCtrl(run.ctx);
        delete ctrl;
        return false;
    }
    if (outIndex != nullptr)
        *outIndex = placed;
    return true;
}

// ---- The children of a source node ------------------------------------------------------

bool CPlvNerve::_PasteChildNeurons(PLVPASTERUN& run, CPlvNeuron* target, CPlvSomaComponent* targetItem,
                                   const CPlvNeuronTreeType::node_type* sourceNode, uint32_t options, CPlvNeuron* after,
                                   std::vector<COPYNEURON>* copies)
{
    // One frame per source node being copied: deep branches are walked with this stack,
    // never with the call stack.
    struct Frame {
        PLVPASTECHILD place;
        const CPlvNeuronTreeType::node_type* source;
        // Index of the child to copy next, so the walk resumes here once the branch of the
        // previous child is done.
        std::size_t next;
        // Null below the first level unless a whole map is pasted: for a partial branch, deeper
        // copies get no entries of their own.
        std::vector<COPYNEURON>* copies;
        // A top-level copy whose outline numbering is duplicated once its branch is in.
        CPlvNeuron* numbered;
    };
    PLVPASTECHILD top{target, targetItem, options, 0, after, 2, 0, 0, nullptr};
    const uint32_t mode = PlaceMode(options);
    if (mode >= PLVPASTE_PLACE_FLOATING && mode <= PLVPASTE_PLACE_CALLOUT_ITEM)
        top.place = 1;
    IPlvSheetMap* sheet = run.ctx != nullptr ? run.ctx->_GetSheet() : nullptr;
    IPlvWorkingView* view = sheet != nullptr ? sheet->_GetWorkingView() : nullptr;
    if (mode == PLVPASTE_PLACE_FLOATING && view != nullptr && view->_IsFloatingInsertMode()) {
        const CKwzPoint position = view->_GetFloatingInsertPosition();
        top.x = static_cast<int32_t>(position.x);
        top.y = static_cast<int32_t>(position.y);
    }
    std::vector<Frame> stack;
    const bool numbering = run.PasteMode() == 0 || run.PasteMode() == 2;
    stack.push_back(Frame{top, sourceNode, 0, copies, nullptr});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        // All children are in. The topic is read out before the pop destroys the frame, and only
        // now is its branch complete enough to have its numbering copied.
        if (frame.next == frame.source->size()) {
            CPlvNeuron* numbered = frame.numbered;
            stack.pop_back();
            if (numbered != nullptr)
                _CopyOutlineNumbering(numbered, true);
            continue;
        }
        const CPlvNeuronTreeType::node_type* child = frame.source->child_at(frame.next++);
        bool failed = false;
        CPlvNeuron* copy = _PasteChildNeuron(run, frame.place, *child->get(), frame.copies, &failed);
        if (failed)
            return false;
        // Null without failure means the source was left out on purpose. No frame is pushed, so
        // its whole branch is left out too.
        if (copy == nullptr)
            continue;
        // Taken by value, because the push_back below may move the frames and leave `frame`
        // dangling.
        const PLVPASTECHILD place = frame.place;
        const bool numberNow = place.depth == 0 && numbering;
        const uint32_t childMode = PlaceMode(place.options);
        if (childMode >= PLVPASTE_PLACE_FLOATING && childMode <= PLVPASTE_PLACE_CALLOUT_ITEM) {
            // Later top-level copies follow this one.
            if (place.targetItem != nullptr && childMode == PLVPASTE_PLACE_CALLOUT_ITEM) {
                frame.place.place = 1;
            } else {
                frame.place.place = 3;
                frame.place.target = copy;
            }
        }
        if (!child->empty()) {
            // Descendants are ordinary children of the copy: the place mode is cleared, and
            // neither the target item nor `after` is passed down.
            PLVPASTECHILD below{copy, nullptr, place.options & ~PLVPASTE_PLACE_MASK, place.depth + 1, nullptr, 2, 0,
                                0,    nullptr};
            std::vector<COPYNEURON>* childCopies = (place.options & PLVPASTE_WHOLE_MAP) != 0 ? frame.copies : nullptr;
            stack.push_back(Frame{below, child, 0, childCopies, numberNow ? copy : nullptr});
        } else if (numberNow) {
            _CopyOutlineNumbering(copy, true);
        }
    }
    return true;
}

// Clones one source topic, fits its kind, offsets and master to the new place, inserts it and
// moves `place` on for the next sibling. Null has two meanings: with `failed` set the paste must
// stop, without it the topic was skipped. The source's children are left to the caller.
CPlvNeuron* CPlvNerve::_PasteChildNeuron(PLVPASTERUN& run, PLVPASTECHILD& place, CPlvNeuron* source,
                                         std::vector<COPYNEURON>* copies, bool* failed)
{
    const uint32_t sourceKind = source->_GetKindNeuron();
    const bool wholeMap = (place.options & PLVPASTE_WHOLE_MAP) != 0;
    CPlvRootNerve* root = run.ctx != nullptr ? run.ctx->_GetRootNerve() : nullptr;
    const bool underRootHead = root != nullptr && place.target == root->_GetHeadNeuron();
    if (sourceKind == PLVNEURON_KIND_CALLOUT && wholeMap && (run.PasteMode() & 2) != 0 && underRootHead &&
        source->_GetRepeatClone())
        return nullptr;
    // Floating topics are not copied again in modes with bit 1 set. If a copy of this one is
    // already in the list, found by the complemented id, it still receives its relationships.
    if (sourceKind == PLVNEURON_KIND_FLOATING && wholeMap && (run.PasteMode() & 1) != 0) {
        if (copies != nullptr && !copies->empty() && run.relations != nullptr && !run.relations->empty()) {
            if (COPYNEURON* earlier = run.FindCopy(~source->_GetNeuronID()))
                _CopyRelationships(run, source, earlier->m_neuron);
        }
        return nullptr;
    }
    CPlvNeuron* copy = CloneNeuron(source, run.ctx);
    if (copy == nullptr) {
        *failed = true;
        return nullptr;
    }
    copy->_SetParentNerve(this);
    CCoEditInsertTopic* record = nullptr;
    bool derive = false;
    bool catalogChanged = false;
    const uint32_t mode = PlaceMode(place.options);
    if ((place.options & PLVPASTE_EXACT) != 0) {
        // An exact copy keeps the source's identity, kind and offsets. It gets no record, so the
        // record steps further down do nothing for it.
        copy->_CopyIdentityFrom(*source);
    } else {
        if (!_AddCopyNeuron(copies, copy, source, &record)) {
            copy->_ReleaseCtrl(run.ctx);
            delete copy;
            *failed = true;
            return nullptr;
        }
        const uint32_t kind = copy->_GetKindNeuron();
        if (mode == PLVPASTE_PLACE_FLOATING) {
            if (record != nullptr) {
                record->SetHorzOffset(place.x);
                record->SetVertOffset(place.y);
                record->SetKindNeuron(PLVNEURON_KIND_FLOATING);
            }
            copy->_SetHorzLocalOffset(place.x);
            copy->_SetVertLocalOffset(place.y);
            // Moves the next copy down: with y at 5000 and a height of 400, the next one stands at
            // 3600. The record and the copy have already taken the old value.
            place.y -= copy->_GetHeight() + kFloatingGap;
            copy->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
        } else if (mode == PLVPASTE_PLACE_CALLOUT || mode == PLVPASTE_PLACE_CALLOUT_ITEM) {
            if (record != nullptr)
                record->SetKindNeuron(PLVNEURON_KIND_CALLOUT);
            copy->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
            // Only mode 2 ties the callout to the item; in other modes it is a callout of the
            // topic.
            if (mode == PLVPASTE_PLACE_CALLOUT_ITEM && place.targetItem != nullptr && run.PasteMode() == 2)
                _AttachCalloutToSoma(run.ctx, copy, place.targetItem);
        } else if (kind == PLVNEURON_KIND_FLOATING) {
            if (record != nullptr) {
                record->SetHorzOffset(0);
                record->SetVertOffset(0);
            }
            copy->_SetHorzLocalOffset(0);
            copy->_SetVertLocalOffset(0);
            derive = true;
        } else if (kind == PLVNEURON_KIND_CALLOUT && underRootHead) {
            copy->_SetHorzLocalOffset(0);
            copy->_SetVertLocalOffset(0);
            // A callout with a root callout link stays a callout. One without it becomes an
            // ordinary topic and takes the target's catalog, or the fixed one if the target is
            // itself a callout.
            if (source->_GetRootCalloutLink() == nullptr) {
                const uint32_t catalog = place.target->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT
                                             ? kCalloutChildCatalog
                                             : place.target->_GetNeuronCatalog();
                if (record != nullptr)
                    record->SetNeuronCatalog(catalog);
                copy->_SetNeuronCatalog(catalog);
                derive = true;
                catalogChanged = true;
            }
        }
        // A floating topic pasted as floating keeps its master, since its role does not change.
        if (mode != 0 && !(mode == PLVPASTE_PLACE_FLOATING && kind == PLVNEURON_KIND_FLOATING)) {
            ApplyTopicMaster(_GetRootNerveCtx(), place.target, copy, kMasterDerive | kMasterShapes);
            if (record != nullptr)
                record->SetTopicMasterInfo(copy->_GetTopicMasterInfo());
        }
        // The kind must be settled before the placing below, which reads it from the copy again.
        if (derive) {
            if (record != nullptr)
                record->SetKindNeuron(PLVNEURON_KIND_TOPIC);
            copy->_SetKindNeuron(PLVNEURON_KIND_TOPIC);
        }
    }
    COPYNEURON* entry = record != nullptr ? LastEntry(copies) : nullptr;
    CPlvNeuron* base = place.target;
    CPlvNeuron* masterBase = base;
    int position = place.place;
    // Callouts and floating topics pass `after` by and find their own place. The master is taken
    // from the parent of `after`, because the copy becomes its sibling.
    if (place.after != nullptr && copy->_GetKindNeuron() == PLVNEURON_KIND_TOPIC) {
        base = place.after;
        position = 3;
        masterBase = place.after->_GetParentNeuron();
    } else if ((place.options & PLVPASTE_EXACT) == 0) {
        const uint32_t kind = copy->_GetKindNeuron();
        // Floating topics, and callouts linked to the root, hang on the central topic whatever the
        // target is.
        if (kind == PLVNEURON_KIND_FLOATING ||
            (sourceKind == PLVNEURON_KIND_CALLOUT && source->_GetRootCalloutLink() != nullptr))
            base = _GetHeadNeuron();
        if (kind == PLVNEURON_KIND_CALLOUT || (place.options & PLVPASTE_FIRST_CHILD) != 0)
            position = 1;
        else
            position = kind == PLVNEURON_KIND_FLOATING ? 4 : 2;
        // Kept before `base` may turn into a sibling, since the master goes by the parent.
        masterBase = base;
        // Each copy put at the front would turn the copies' order round: after the first,
        // they follow the one placed before them.
        if ((position == 1 || position == 4) && place.previous != nullptr &&
            place.previous->_GetParentNeuron() == base && place.previous->_GetKindNeuron() == kind) {
            base = place.previous;
            position = 3;
        }
    }
    SetBase(entry, record, base, position);
    if (!_InsertCopy(run.ctx, base, copy, position)) {
        *failed = true;
        return nullptr;
    }
    // The next topic follows this copy: A and B pasted after X give X, A, B. With `after` left at
    // X they would come out as X, B, A.
    if (position == 3 && place.after != nullptr)
        place.after = copy;
    place.previous = copy;
    _CopyRelationships(run, source, copy);
    _CopyCallouts(run, source, copy, place.options, copies);
    if (run.PasteMode() == 2 || derive) {
        // A plain copy in mode 2 gets 0x4, a floating topic turned ordinary 0x5, and a callout
        // that also changed its catalog 0xD.
        uint32_t flags = kMasterShapes | (derive ? kMasterDerive : 0) | (catalogChanged ? kMasterCatalog : 0);
        ApplyTopicMaster(run.ctx, masterBase, copy, flags);
        // The master may have changed since the record was filled, so its master information is
        // written again.
        if (record != nullptr)
            record->SetTopicMasterInfo(copy->_GetTopicMasterInfo());
    }
    return copy;
}
