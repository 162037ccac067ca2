// Moving a topic with its branch inside a branch container: the tree move, then the
// moved topics' masters and levels and the outline numbering that no longer applies,
// then the map is marked for layout.
#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvTopicMaster.h"
#include "engine/styles/IPlvMapMasterManager.h"

namespace {
// A topic whose outline numbering ends: its map and its main text box size.
constexpr uint32_t kInvalidOutline = PLVNEURON_INVALID_MAP | PLVNEURON_INVALID_MAIN_SIZE;
// Growth direction of a floating topic that follows its new place again.
constexpr uint32_t kGrowthUnset = 0xFFFFFFFFu;
// _SetLevelAndMaster keeps the topic's master type.
constexpr int32_t kKeepMasterType = -1;
}  // namespace

bool CPlvNerve::_MoveNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position, bool keepKind)
{
    if (target == nullptr || moving == nullptr || target == moving || moving == _GetHeadNeuron() ||
        target->_IsDescendantOf(moving))
        return false;
    // The branch must fit below its new parent: the target, or the target's parent for a
    // place beside it.
    const CPlvNeuron* parent = position == 0 || position == 1 ? target : target->_GetParentNeuron();
    if (!PlvBranchFitsUnder(parent, PlvBranchHeight(m_tree, moving)))
        return PlvRefuseTooDeep();

    uint32_t flags = PLVNERVE_UPDATE_NEURONINFO;
    const bool targetOutlined =
        position == 1 ? target->_GetOutline() || target->_GetOutlineDepth() != 0 : target->_GetOutlineLevel() != 0;
    if (targetOutlined || moving->_GetOutlineLevel() != 0) {
        moving->_SetOutlineLevel(0);
        moving->_SetInvalidFlags(kInvalidOutline, false);
        flags |= PLVNERVE_UPDATE_NUMBERING;
    }

    if (!m_tree._MoveToNode(ctx, target, moving, position))
        return false;

    if (ctx != nullptr) {
        const uint32_t kind = moving->_GetKindNeuron();
        const bool asChild = position == 0 || position == 1;
        // A floating topic that keeps its kind follows its new place again and is
        // measured against the master it had.
        uint32_t masterFlags = 0;
        if (keepKind && kind == PLVNEURON_KIND_FLOATING) {
            moving->_SetGrowthDir(kGrowthUnset);
            masterFlags = PLVMASTERAPPLY_DERIVE | PLVMASTERAPPLY_STORED;
        }
        if (IPlvMapMasterManager* masters = ctx->_GetMapMasterManager())
            masters->_ApplyTopicMaster(asChild ? target : target->_GetParentNeuron(), moving, masterFlags);
        uint16_t level = static_cast<uint16_t>(target->_GetLevel() + 1);
        uint16_t nodeLevel = static_cast<uint16_t>(target->_GetNodeLevel() + 1);
        if (asChild) {
            if (keepKind && kind != PLVNEURON_KIND_TOPIC)
                nodeLevel = kind == PLVNEURON_KIND_CALLOUT ? 1 : 0;
        } else if (!(position == 3 && target->_GetKindNeuron() != PLVNEURON_KIND_TOPIC &&
                     kind == PLVNEURON_KIND_TOPIC)) {
            level = target->_GetLevel();
            nodeLevel = target->_GetNodeLevel();
        }
        moving->_SetLevelAndMaster(level, nodeLevel, kKeepMasterType);
        if (const CPlvNeuronTreeType::node_type* node = m_tree._FindNode(moving); node != nullptr && !node->empty())
            _RelevelBranch(ctx, node);
    }

    _AddUpdateFlags(flags, 0, nullptr);
    _SetInvalidMap(PLVNERVE_UPDATE_INVALID);
    return true;
}

void CPlvNerve::_RelevelBranch(CPlvRootNerveCtx* ctx, const CPlvNeuronTreeType::node_type* node)
{
    // Top-down, so that every topic takes its level from a parent already done.
    std::vector<const CPlvNeuronTreeType::node_type*> pending;
    for (std::size_t i = node->size(); i-- > 0;)
        pending.push_back(node->child_at(i));
    while (!pending.empty()) {
        const CPlvNeuronTreeType::node_type* at = pending.back();
        pending.pop_back();
        _ModifyTopicMasterNeuron(ctx, *at->get());
        for (std::size_t i = at->size(); i-- > 0;)
            pending.push_back(at->child_at(i));
    }
}
