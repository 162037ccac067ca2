#include "commands/edit/arrange/ATopicAlignDistribute.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/edit/arrange/PlvTopicAlign.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// A selected topic with its group (the order in which its parent first appears in the
// selection) and its id within the sheet.
struct Member {
    size_t group;
    uint32_t id;
    CPlvNeuron* topic;
};

// The group key of a selected topic: its parent, the empty key for a floating topic; the
// central topic takes no part.
bool KeyOf(CPlvNeuron* topic, const CPlvNeuron** key)
{
    if (topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING) {
        *key = nullptr;
        return true;
    }
    *key = topic->_GetParentNeuron();
    return *key != nullptr;
}

// The selected topics in groups, each group's topics by ascending id (equal ids in
// selection order), the groups in the order their keys first appear.
std::vector<std::vector<CPlvNeuron*>> Groups(CPlvRange* range)
{
    std::vector<const CPlvNeuron*> keys;
    std::vector<Member> members;
    for (int32_t index = 0; index < range->_GetSelCount(); ++index) {
        CPlvNeuron* topic = range->_GetSelectedNeuron(index);
        const CPlvNeuron* key = nullptr;
        if (topic == nullptr || !KeyOf(topic, &key))
            continue;
        const size_t group = static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
        if (group == keys.size())
            keys.push_back(key);
        members.push_back({group, topic->_GetNeuronID(), topic});
    }
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return a.group != b.group ? a.group < b.group : a.id < b.id;
    });
    std::vector<std::vector<CPlvNeuron*>> groups(keys.size());
    for (const Member& member : members)
        groups[member.group].push_back(member.topic);
    return groups;
}

// Among plain topics and callouts of one parent only the plain topics are spaced.
void DropCallouts(std::vector<CPlvNeuron*>& group)
{
    const auto isCallout = [](CPlvNeuron* topic) { return topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT; };
    const bool plain = std::any_of(group.begin(), group.end(),
                                   [](CPlvNeuron* topic) { return topic->_GetKindNeuron() == PLVNEURON_KIND_TOPIC; });
    if (plain)
        std::erase_if(group, isCallout);
}

// Org-chart sides (split, up, down) put siblings side by side.
bool SideBySide(CPlvNeuron* topic)
{
    const uint32_t own = topic->_GetEffectiveGrowthDir(false);
    const uint32_t side = own != 0 ? (own & 0xFF) : topic->_GetMappingGrowthSide();
    return side > 2;
}

// The gaps between neighbouring branches, measured across or down by each later topic's
// side.
std::vector<int64_t> Gaps(const std::vector<CPlvNeuron*>& group)
{
    std::vector<tagRECT> rects(group.size());
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->GetBranchRect(&rects[i], 0);
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < group.size(); ++i)
        gaps.push_back(SideBySide(group[i]) ? int64_t{rects[i].left} - rects[i - 1].right
                                            : int64_t{rects[i].top} - rects[i - 1].bottom);
    return gaps;
}

// Moves the inner topics so that every gap becomes the average; the remainder of the
// division stays in the last gap. False for overlapping branches or a refusal.
bool Distribute(CPlvMarker* marker, CPlvMarker* child, std::vector<CPlvNeuron*> group)
{
    DropCallouts(group);
    if (group.size() < 3)
        return false;
    const std::vector<int64_t> gaps = Gaps(group);
    int64_t total = 0;
    for (int64_t gap : gaps)
        total += gap;
    const int64_t average = total / static_cast<int64_t>(gaps.size());
    if (average < 0)
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    marker->_SetGrowthSplit(group.front(), 0);
    int64_t shift = 0;
    for (size_t i = 1; i + 1 < group.size(); ++i) {
        CPlvNeuron* topic = group[i];
        const bool across = SideBySide(topic);
        shift += average - gaps[i - 1];
        const int64_t own = across ? topic->GetHorzLocalOffset() : topic->GetVertLocalOffset();
        const int64_t moved = own + shift;
        if (moved == own)
            continue;
        if (moved < std::numeric_limits<int32_t>::min() || moved > std::numeric_limits<int32_t>::max())
            return false;
        set.RemoveItem(across ? PLVTOPIC_ITEM_VERT_OFFSET : PLVTOPIC_ITEM_HORZ_OFFSET);
        set.SetInt(across ? PLVTOPIC_ITEM_HORZ_OFFSET : PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32,
                   static_cast<int32_t>(moved));
        if (!child->_SetCtrlProperty(false, topic, set.GetInterface()))
            return false;
    }
    return true;
}

}  // namespace

bool ATopicAlignDistribute::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    return PlvUpdateAlignState(ctx, state, 3);
}

uint32_t ATopicAlignDistribute::OnGetSetID()
{
    return PLVSET_TOPIC;
}

bool ATopicAlignDistribute::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr || range->_GetSelCount() < 3)
        return false;
    const CPlvChildMarker child(marker);
    if (!child)
        return false;
    child._GetRange()->_CancelSelection();
    bool ran = false;
    bool failed = false;
    for (const std::vector<CPlvNeuron*>& group : Groups(range)) {
        if (group.size() < 3)
            continue;
        ran = true;
        failed = !Distribute(marker, child._GetMarker(), group) || failed;
    }
    return ran && !failed;
}
