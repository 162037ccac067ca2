/*
 * Turns an apply mode into a selection on a child controller, and gives topic sets to the topics
 * of a selection. Mode 0 takes the child as it was made; the other modes start from its focused
 * topic and rebuild its selection. PlvAddSelectedBranches can then widen that selection with
 * branches read from another marker, so it must run after the scope is built and before anything
 * is applied on it.
 */
#include "commands/format/dialogs/PlvApplyScope.h"

#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

namespace {

// Descendants at every level, collapsed branches included, plain topics only; with add,
// every topic is selected again even when it already is.
constexpr uint32_t kBranch = PLVRANGE_CHILDREN_RECURSIVE | PLVRANGE_CHILDREN_COLLAPSED | PLVRANGE_CHILDREN_PLAIN;
constexpr uint32_t kBranchAdd = kBranch | PLVRANGE_CHILDREN_ADD;

// A null marker and a marker without a controller both give null, so callers need to test just the
// range.
CPlvRange* RangeOf(IPlvMarker* marker)
{
    CPlvMarker* controller = marker != nullptr ? PlvGetController(marker) : nullptr;
    return controller != nullptr ? controller->_GetRange() : nullptr;
}

// The focused topic and its siblings in order (the central topic alone).
std::vector<CPlvNeuron*> SiblingsOf(CPlvNeuron* focused)
{
    CPlvNeuron* parent = focused->_GetParentNeuron();
    if (parent == nullptr)
        return {focused};
    std::vector<CPlvNeuron*> siblings;
    for (CPlvNeuron* sibling = parent->_GetChildNeuron(0); sibling != nullptr;
         sibling = sibling->_GetSiblingNextNeuron())
        siblings.push_back(sibling);
    return siblings;
}

// Every topic of the map from the focused one to the end, in tree order.
std::vector<CPlvNeuron*> FromFocusedOn(CPlvMarker* scope, CPlvNeuron* focused)
{
    std::vector<CPlvNeuron*> topics;
    PlvForEachTopic(scope->_GetHeadNeuron(), true, [&](CPlvNeuron* topic) {
        // A non-empty list doubles as the sign that the focused topic has been met: with A, B, C
        // in tree order and B focused, A is passed over and the result is B, C.
        if (topic == focused || !topics.empty())
            topics.push_back(topic);
    });
    return topics;
}

// Cancels the old selection first, so topics selected earlier do not mix with the descendants that
// mode 2 asks for.
bool SelectDescendants(CPlvRange* range, CPlvNeuron* focused)
{
    range->_CancelSelection();
    return range->_SelectChildren(focused, nullptr, kBranchAdd, false);
}

// Modes 1 and 3 select the plain topics among the siblings, mode 3 with their branches;
// a mode above 3 every topic from the focused one on, whatever its kind.
bool SelectSiblings(CPlvMarker* scope, CPlvRange* range, CPlvNeuron* focused, uint32_t mode)
{
    range->_SetNeuronSelect(false, focused, false);
    const bool listed = mode == 1 || mode == 3;
    const std::vector<CPlvNeuron*> topics = listed ? SiblingsOf(focused) : FromFocusedOn(scope, focused);
    for (CPlvNeuron* topic : topics) {
        // The focused topic is tested like its siblings, so a list without plain topics selects
        // nothing in this loop and still ends with true.
        if (listed && topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
            continue;
        if (!range->_SelectNeuron(false, topic))
            return false;
        if (mode == 3 && !range->_SelectChildren(topic, nullptr, kBranchAdd, false))
            return false;
    }
    return true;
}

}  // namespace

CKwzComPtr<IPlvMarker> PlvGetApplyScopeMarker(IPlvMarker* marker, uint32_t mode)
{
    CKwzComPtr<IPlvMarker> scope(marker != nullptr ? marker->_CreateChildMarker() : nullptr);
    CPlvMarker* controller = scope ? PlvGetController(scope) : nullptr;
    // Mode 0 leaves before the focused topic is looked up, so it gives a scope even when there is
    // none; without a controller the result is empty for every mode.
    if (controller == nullptr || mode == 0)
        return controller != nullptr ? scope : CKwzComPtr<IPlvMarker>();
    CPlvRange* range = controller->_GetRange();
    CPlvNeuron* focused = range->_GetNeuron();
    if (focused == nullptr)
        return {};
    // A failed selection step gives an empty pointer instead of the half-built scope, so callers
    // never apply a set to just some of the topics the mode names.
    const bool built = mode == 2 ? SelectDescendants(range, focused) : SelectSiblings(controller, range, focused, mode);
    return built ? scope : CKwzComPtr<IPlvMarker>();
}

bool PlvSetTopicProperties(IPlvMarker* marker, IKwzParameterSet* set)
{
    return PlvSetTopicPropertiesBy(marker, marker, set);
}

// The marker supplies the topics and the applier makes the changes; they differ when a scope's
// topics are changed through the user's marker. If the third topic refuses, the first two have
// already been given the set and the rest are not tried.
bool PlvSetTopicPropertiesBy(IPlvMarker* marker, IPlvMarker* applier, IKwzParameterSet* set)
{
    CPlvRange* range = RangeOf(marker);
    if (range == nullptr || applier == nullptr || set == nullptr)
        return false;
    const uint32_t kind = PlvGetSelKind(range);
    if (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TOPIC)
        return true;
    // The topics are gathered before the first change, so the loop does not depend on the
    // selection while properties are being set.
    const std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(range);
    if (topics.empty())
        return false;
    for (CPlvNeuron* topic : topics)
        if (!applier->_SetCtrlProperty(false, topic, set))
            return false;
    return true;
}

bool PlvAddSelectedBranches(IPlvMarker* marker, IPlvMarker* scope)
{
    CPlvRange* range = RangeOf(marker);
    CPlvRange* target = RangeOf(scope);
    if (range == nullptr || target == nullptr)
        return false;
    const uint32_t kind = PlvGetSelKind(range);
    // With nothing selected the caret topic has to be added by itself, because the loop below adds
    // what lies under a topic. For topics that are selected, this function adds just their
    // descendants.
    if (kind == PLV_SELKIND_NONE) {
        CPlvNeuron* caret = range->_GetNeuron();
        if (caret == nullptr || !target->_AddNeuronSel(caret))
            return false;
    } else if (kind != PLV_SELKIND_TOPIC) {
        return false;
    }
    // kBranch lacks the add flag, so when a topic and its own child are both selected, the shared
    // descendants are not selected again.
    for (CPlvNeuron* topic : PlvGetTargetTopics(range))
        if (!target->_SelectChildren(topic, nullptr, kBranch, false))
            return false;
    return true;
}
