// The editing controller's operations over a whole map or whole branches: a topic's text
// given its master's look, emptying the map, pagination, resuming a suspended layout,
// growth split, clearing manual topic positions, marking topics for re-layout, and the
// map's picture.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvParaShapeHandler.h"
#include "engine/edit/PlvMarkerMapImage.h"
#include "engine/format/PlvPaginateTo.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/CPlvTopicMaster.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The re-layout mark of a topic.
constexpr uint32_t kRelayout = 0x100;
// "All pages" for pagination.
constexpr int32_t kAllPages = -1;

using TopicNode = CPlvNeuronTreeT::node_type;

// The side a topic grows to: its own direction when it has one, else the layout's.
uint32_t SideOf(const CPlvNeuron* topic)
{
    // Only the low byte of the growth direction counts here; 0 there means the topic has no
    // direction of its own, so a value of 0x100 falls back to the layout's side.
    const uint32_t own = topic->_GetGrowthDir() & 0xFF;
    return own != 0 ? own : topic->_GetMappingGrowthSide();
}

// True if either offset is set or the topic is split. The reset methods use it to pass over topics
// that have nothing to reset, so these get no property change.
bool HasPositions(const CPlvNeuron* topic)
{
    return topic->_GetVertLocalOffset() != 0 || topic->_GetHorzLocalOffset() != 0 || topic->_GetMappingGrowthSplit();
}

CPlvNeuron* TopicOf(const TopicNode* node)
{
    // The node stores a topic pointer and get() returns the address of that slot, hence the
    // dereference.
    return *node->get();
}

}  // namespace

// ---- Text shapes from the topic master --------------------------------------------------------------

bool CPlvMarker::_ResetTopicTextShape(CPlvNeuron* topic)
{
    // The shape handlers used below are given properties but no topic, so the request is accepted
    // only for the topic the range is on.
    if (topic == nullptr || topic != m_range._GetNeuron() || m_root == nullptr)
        return false;
    auto* manager = dynamic_cast<CPlvMapMasterManager*>(m_root->_GetRootNerveCtx()->_GetMapMasterManager());
    if (manager == nullptr)
        return false;
    // The type sits in the upper 16 bits and the level in the lower 16, and 0xFFFF in either half
    // is replaced by 0. For example, 0x0002FFFF asks for the master of type 2, level 0.
    const uint32_t info = topic->_GetTopicMasterInfo();
    const uint32_t type = info >> 16;
    const uint32_t level = info & 0xFFFF;
    const CPlvTopicMaster* master =
        manager->_GetMapMaster()._GetTopicMaster(type == 0xFFFF ? 0 : type, level == 0xFFFF ? 0 : level, true);
    if (master == nullptr)
        return false;
    // Character shapes come first; the paragraph shapes are tried only once these have been set.
    CKwzParameterSet chars(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    CPlvCharShapeHandler* charHandler = _GetCharShapeHandler();
    if (chars.IsEmpty() || charHandler == nullptr || !master->_GetCharShapeSet(chars) ||
        !charHandler->_SetProperties(chars.GetInterface()))
        return false;
    CKwzParameterSet paras(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    CPlvParaShapeHandler* paraHandler = _GetParaShapeHandler();
    if (paras.IsEmpty() || paraHandler == nullptr || !master->_GetParaShapeSet(paras))
        return false;
    return paraHandler->_SetProperties(paras.GetInterface());
}

// ---- The whole map ----------------------------------------------------------------------------------

bool CPlvMarker::_ClearMap()
{
    // The selection goes first, while the topics it refers to still exist.
    m_range._CancelSelection(true);
    if (m_sheet != nullptr) {
        m_sheet->Clear();
        return true;
    }
    if (m_root == nullptr)
        return false;
    // Without a sheet the container is reset directly, and the engine, if there is one, has to be
    // told so here.
    m_root->_Reset();
    if (m_engine != nullptr)
        m_engine->_OnReset(m_root);
    return true;
}

// Records the caret's place as an undo item for paginating everything. It does not paginate; that
// is left to _Paginate.
bool CPlvMarker::_RecordPaginateAll()
{
    // The caret's place as it stands: the map's ids are not brought up to date for it.
    tagPLVNERVEPOS caret;
    const CPlvNervePos& at = m_range._GetTopicPos()->_GetNervePos();
    if (!at._IsNull() && at._GetNeuron() != nullptr) {
        // The main container is written as -1 and any other by its own id. With no caret topic the
        // position keeps its initial values.
        caret.m_nerveID = at._GetNerve() == m_root ? -1 : static_cast<int32_t>(at._GetNerve()->_GetNerveID());
        caret.m_neuronID = static_cast<int32_t>(at._GetNeuron()->_GetNeuronID());
        caret.m_index = at._GetIndex();
    }
    IPlvUndoManager* undo = _GetUndoManager();
    // Having no undo manager counts as success: there is nothing to record, and the caller can
    // carry on.
    return undo == nullptr || PlvRecordUndoItem(*undo, PlvTextShapeUndoMaker::Get().newPaginateAll, caret);
}

// Paginates either the whole map or just the current top-level text list, in both cases over all
// pages. Without such a list the second form gives false.
bool CPlvMarker::_Paginate(signed char wholeMap)
{
    if (wholeMap != 0) {
        CPlvNerve* nerve = m_range._GetTopicPos()->_GetNervePos()._GetNerve();
        // The map is the one the caret is in; m_root stands in only when the caret has no
        // container.
        CPlvRootNerve* root = nerve != nullptr ? nerve->_GetRootNerve() : m_root;
        return PlvPaginateTo(root, kAllPages, nullptr, nullptr, 0, 0);
    }
    CPlvList* list = _GetTopLevelList();
    return list != nullptr && PlvPaginateTo(list, kAllPages, nullptr, nullptr, 0, 0);
}

// False when there is no map or no layout was suspended, and also when refreshing the views fails.
bool CPlvMarker::_ResumeMapping()
{
    CPlvNerve* nerve = m_range._GetTopicPos()->_GetNervePos()._GetNerve();
    CPlvRootNerve* root = nerve != nullptr ? nerve->_GetRootNerve() : m_root;
    if (root == nullptr || !root->_HasSuspendedMapping())
        return false;
    // The suspension has to be lifted before the views are refreshed, or they would be refreshed
    // while the layout is still held back.
    root->_ClearSuspendedMapping(0);
    // Without a sheet there is no view to bring up to date.
    return m_sheet == nullptr || m_sheet->RefreshViews();
}

// ---- Growth split and manual positions -----------------------------------------------------------------

bool CPlvMarker::_SetGrowthSplit(CPlvNeuron* topic, signed char split)
{
    // The work is done on the topic and its siblings together, so a topic without a parent is
    // refused.
    if (topic == nullptr || topic->_GetParentNeuron() == nullptr || topic->_GetParentNerve() == nullptr)
        return false;
    // One parameter set serves all siblings; its single value is overwritten before each use.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (set.IsEmpty())
        return false;
    const TopicNode* node = topic->_GetParentNerve()->_GetTree()._FindNode(topic);
    const TopicNode* parent = node != nullptr ? node->parent() : nullptr;
    if (parent == nullptr)
        return false;
    for (std::size_t i = 0; i < parent->size(); ++i) {
        CPlvNeuron* sibling = TopicOf(parent->child_at(i));
        const bool isSplit = sibling->_GetMappingGrowthSplit();
        // 2 means leave this sibling alone, 1 puts it into the split and 0 takes it out. With
        // split nonzero and siblings A (the topic, split, side 1), B (not split, side 4) and C
        // (not split, side 2), A gets 0, B gets 1 and C is left as it is.
        uint32_t value = 2;
        if (isSplit || (split != 0 && sibling == topic)) {
            // Only the topic itself is taken back out of a split.
            if (split != 0 && sibling == topic && SideOf(sibling) != 0 && isSplit)
                value = 0;
        } else {
            // A sibling not yet split joins only if its side is 1 or 4.
            const uint32_t side = SideOf(sibling);
            if (side == 1 || side == 4)
                value = 1;
        }
        if (value == 2)
            continue;
        // The first failure ends the loop; siblings already handled keep their new value.
        if (!set.SetUInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32, value) ||
            !_SetCtrlProperty(false, sibling, set.GetInterface()))
            return false;
    }
    return true;
}

// Picks what to reset: all containers, the selected topics, or the caret's topic.
// _ResetBranchPositions does the work for each.
bool CPlvMarker::_ResetTopicPositions(signed char wholeMap)
{
    if (m_root == nullptr)
        return false;
    if (wholeMap != 0) {
        for (CPlvNerve* nerve = m_root; nerve != nullptr; nerve = nerve->_GetNextNerve())
            if (!_ResetBranchPositions(nerve, nullptr))
                return false;
        return true;
    }
    const bool topics = (m_range._GetSelectionMode() & PLV_SELKIND_MASK) == PLV_SELKIND_TOPIC;
    const int32_t count = topics ? m_range._GetSelCount() : 0;
    // Fewer than two selected topics, or a selection of another kind, falls back to the caret's
    // topic.
    if (count < 2) {
        CPlvNeuron* caret = m_range._GetNeuron();
        return caret != nullptr && _ResetBranchPositions(m_root, caret);
    }
    CPlvNeuronSelMan<6>* selection = m_range._GetNeuronSelMan(false);
    if (selection == nullptr || !selection->_SelectDuplicateSpecimen())
        return false;
    // The selected ordinary topics, those of one parent kept together.
    std::vector<std::pair<CPlvNeuron*, CPlvNeuron*>> pairs;
    for (int32_t i = 0; i < selection->_GetItemCount(); ++i) {
        CPlvNeuron* topic = selection->_GetSelNeuron(i);
        // Topics of other kinds and the map's central topic are passed over; if nothing is left,
        // the result is false.
        if (topic == nullptr || topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC || topic == m_root->_GetHeadNeuron())
            continue;
        CPlvNeuron* parent = topic->_GetParentNeuron();
        auto first = std::find_if(pairs.begin(), pairs.end(), [parent](const auto& p) { return p.first == parent; });
        // Inserting before the first entry with the same parent keeps siblings adjacent, and an
        // unknown parent goes to the end. Selecting a and c under P and b under Q, in the order a,
        // b, c, gives c, a, b.
        pairs.insert(first, {parent, topic});
    }
    if (pairs.empty())
        return false;
    for (const auto& [parent, topic] : pairs)
        if (!_ResetBranchPositions(m_root, topic))
            return false;
    return true;
}

bool CPlvMarker::_ResetBranchPositions(CPlvNerve* nerve, CPlvNeuron* topic)
{
    // The set with both offsets and the split at zero is built once and applied to each topic that
    // needs it.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (set.IsEmpty() || !set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, 0) ||
        !set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, 0) ||
        !set.SetUInt(PLVTOPIC_ITEM_GROWTH_SPLIT, KWZ_PARAM_INT32, 0))
        return false;
    const CPlvNeuronTreeT& tree = nerve->_GetTree();
    // With a topic given, only what lies below it is reset; its own position stays. A topic
    // without children changes nothing but still has the container marked for layout.
    if (topic != nullptr) {
        const TopicNode* node = tree._FindNode(topic);
        if (node != nullptr && !node->empty() && !_ResetChildrenPositions(node, set.GetInterface()))
            return false;
    } else {
        CPlvNeuron* head = nerve->_GetHeadNeuron();
        // Here a floating topic is passed over by itself, and the walk goes on through the topics
        // below it.
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it) {
            CPlvNeuron* each = *it;
            if (each == nullptr || each == head || each->_GetKindNeuron() == PLVNEURON_KIND_FLOATING ||
                !HasPositions(each))
                continue;
            if (!_SetCtrlProperty(false, each, set.GetInterface()))
                return false;
        }
    }
    // Reached only when all property changes went through; a failure above returns without this
    // mark.
    nerve->_SetInvalidMap(kRelayout);
    return true;
}

// A work list rather than recursion: a branch may be deeper than the stack.
bool CPlvMarker::_ResetChildrenPositions(const CPlvNeuronTreeT::node_type* parent, IKwzParameterSet* set)
{
    std::vector<const TopicNode*> pending{parent};
    while (!pending.empty()) {
        const TopicNode* node = pending.back();
        pending.pop_back();
        for (std::size_t i = node->size(); i-- > 0;) {
            const TopicNode* child = node->child_at(i);
            CPlvNeuron* topic = TopicOf(child);
            // Skipping before the push leaves the whole branch under a floating topic untouched.
            if (topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
                continue;
            if (HasPositions(topic) && !_SetCtrlProperty(false, topic, set))
                return false;
            // The child is pushed even when it had nothing to reset, since topics further down may
            // have positions of their own.
            pending.push_back(child);
        }
    }
    return true;
}

// ---- Re-layout marks -------------------------------------------------------------------------------

void CPlvMarker::_InvalidateTopics(CPlvNeuron* topic, int32_t depth)
{
    // No topic means all containers of the map. The depth is then ignored, and each container's
    // central topic is left unmarked.
    if (topic == nullptr) {
        for (CPlvNerve* nerve = m_root; nerve != nullptr; nerve = nerve->_GetNextNerve()) {
            CPlvNeuron* head = nerve->_GetHeadNeuron();
            const CPlvNeuronTreeT& tree = nerve->_GetTree();
            for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
                if (*it != nullptr && *it != head)
                    (*it)->_SetInvalidFlags(kRelayout, false);
        }
        return;
    }
    topic->_SetInvalidFlags(kRelayout, false);
    CPlvNerve* nerve = topic->_GetParentNerve();
    // Depth 0 marks the topic alone, -1 its whole branch, and any other value its direct children
    // as well, so depths 1 and 2 have the same effect.
    const TopicNode* node = depth != 0 && nerve != nullptr ? nerve->_GetTree()._FindNode(topic) : nullptr;
    if (node != nullptr && !node->empty())
        _InvalidateSubtree(node, depth == -1);
}

// Marks topics below the parent but not the parent itself, which _InvalidateTopics has already
// marked.
void CPlvMarker::_InvalidateSubtree(const CPlvNeuronTreeT::node_type* parent, bool recursive)
{
    std::vector<const TopicNode*> pending{parent};
    while (!pending.empty()) {
        const TopicNode* node = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < node->size(); ++i) {
            TopicOf(node->child_at(i))->_SetInvalidFlags(kRelayout, false);
            // Without recursion nothing more is pushed, so the loop ends after the parent's direct
            // children.
            if (recursive)
                pending.push_back(node->child_at(i));
        }
    }
}

// ---- The map's picture ---------------------------------------------------------------------------------

// The picture writer takes a file and pixel limits; the format and the two further
// values have no counterpart there and are not used.
bool CPlvMarker::_DrawThumbnail(const wchar_t* target, int32_t, int32_t width, int32_t height, int32_t, int32_t)
{
    // Width and height go on as the limits, and the writer's result is returned unchanged.
    return PlvMarkerSaveMapImage(this, target, width, height);
}

// Unlike _DrawThumbnail, this takes a resolution in place of a width and height limit; the unnamed
// second value is not passed on.
bool CPlvMarker::_DrawPageThumbnail(const wchar_t* target, int32_t, int32_t resolution)
{
    return PlvMarkerSaveMapImageForPage(this, target, resolution);
}

// The size is worked out by the same group of helpers that writes the picture, and both results
// come back through the pointers.
void CPlvMarker::_GetThumbnailSize(int32_t* width, int32_t* height)
{
    PlvMarkerGetMapImageSize(this, width, height);
}
