// Floating topics, laid out in a context of their own at the place the user gave them,
// and the hiding of what a view does not show: collapsed branches, hidden floating
// topics, hidden boundaries and relationships with the callouts that comment on them.
// Hiding marks the view's results hidden and keeps them; the hidden topics still take the
// level and master of their place.
#include <vector>

#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

using node_type = CPlvFormatter::node_type;

constexpr int kModeKeepDescendants = 4;
// Callout topics commenting on callout topics: no map made by hand nests them deeper.
constexpr int kMaxHideDepth = 256;

void HideResult(PLVMAPPINGDATA* result)
{
    if (result != nullptr)
        result->ShowDiagram(false);
}

// Whether the mode hides an item that is no callout.
bool HidesItem(uint32_t ctrlID, int mode)
{
    switch (mode) {
        case PLVHIDE_ALL_ITEMS:
        case PLVHIDE_OWN_ITEMS: return true;
        case PLVHIDE_BOUNDARIES: return ctrlID == PLVCTRLID_BOUNDARY;
        case PLVHIDE_RELATIONSHIPS: return ctrlID == PLVCTRLID_RELATIONSHIP;
        default: return false;
    }
}

}  // namespace

void CPlvFamilyMapping::_ShowNeuron(CPlvNeuron* topic)
{
    if (PLVMAPPINGDATANEURON* result = m_fmt._GetResult(topic))
        result->ShowDiagram(true);
}

CPlvMappingTask CPlvFamilyMapping::_MapFloatingNeuron(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic,
                                                      node_type* node)
{
    if (topic == nullptr || topic->_GetKindNeuron() != PLVNEURON_KIND_FLOATING)
        co_return;
    if ((m_fmt.m_showHide & PLVSHOWHIDE_FLOATING) != 0) {
        _HideNeuronBranch(topic, node, 2, 0);
        co_return;
    }
    const bool prepare = ctx._IsPrepareMapType();
    if (PLVMAPPINGDATANEURON* result = m_fmt._GetResult(topic)) {
        result->SetHorzOffset(0);
        result->SetVertOffset(0);
        m_fmt.m_branchRects._Moved(topic);
    }
    topic->_ChangeMappingGrowthSide(prepare, static_cast<uint8_t>(PlvGrowthSide(topic->_GetGrowthDir())),
                                    m_fmt.m_touchMapping != 0);
    topic->_SetLevelAndMaster(0, 0, 2);
    const uint32_t direction = topic->_GetGrowthDir() != 0 ? topic->_GetGrowthDir() : PLVGROWTH_DIR_MAP;
    CKwzRect rect = topic->_GetRect(0);
    rect.OffsetRect(topic->_GetHorzLocalOffset(), topic->_GetVertLocalOffset());
    CPlvGrowthMappingCtx floating(0);
    floating._SetGrowthMappingCtx(direction, PlvGrowthSide(direction), direction, node, &rect, 2, 2, 1, nullptr);
    const bool hasChildren = node != nullptr && !node->empty();
    if (hasChildren) {
        const int state = CPlvNeuron::_GetChildNeuronState(topic, node, nullptr);
        if (state == 1 || state == 3) {
            if (PlvIsTwoSidedFamily(PlvGrowthFamily(direction)))
                co_await m_fmt._PrepareGrowthMapping(floating);
            co_await m_fmt._GrowthMapping(floating);
        }
        if ((state == 2 || state == 3) && !prepare)
            _HideNeuronBranch(topic, node, state, 3);
    }
    if (topic->_GetBoundaryType() != 0) {
        if (!prepare && !(PlvIsCallout(topic) && topic->_GetRootCalloutLink() != nullptr))
            m_fmt._MapBoundary(topic, node, PlvGrowthSide(direction));
        if ((m_fmt.m_showHide & PLVSHOWHIDE_BOUNDARIES) != 0)
            _HideSomaDiagrams(topic, PLVHIDE_BOUNDARIES);
    }
    if ((m_fmt.m_showHide & PLVSHOWHIDE_RELATIONSHIPS) != 0 && topic->_SomaExist(PLVITEM_KIND_RELATIONSHIP))
        _HideSomaDiagrams(topic, PLVHIDE_RELATIONSHIPS);
    if (!prepare && hasChildren)
        m_fmt._CalcCollapsePts(floating, node);
    m_fmt._MapNeuronCallouts(topic, 1, nullptr);
    m_fmt._MapNeuronCallouts(topic, 6, nullptr);
}

void CPlvFamilyMapping::_HideNeuronBranch(CPlvNeuron* topic, node_type* node, int state, int mode)
{
    if (topic != nullptr) {
        if (mode == 0 || mode == 1)
            HideResult(m_fmt._GetResult(topic));
        _ModifyTopicMasterNeuron(topic);
        _HideSomaDiagrams(topic, mode);
        if ((mode & kModeKeepDescendants) != 0)
            return;
    }
    if (node == nullptr || node->empty())
        return;
    // Every descendant takes its level and master from its parent, parents first; the
    // hiding below then only marks results and items.
    _ModifyTopicMasterBranch(node);
    // A collapsed topic with leading callouts shows the callout and floating children
    // before its first topic child; the passes place none from there on, so what follows
    // hides with the topics.
    std::size_t shownLead = 0;
    while (state == 3 && shownLead < node->size()) {
        const CPlvNeuron* lead = PlvNodeNeuron(node->child_at(shownLead));
        if (lead != nullptr && PlvIsOrdinaryTopic(lead))
            break;
        ++shownLead;
    }
    std::vector<node_type*> work;
    for (std::size_t i = node->size(); i-- > shownLead;) {
        node_type* child = node->child_at(i);
        if (PlvNodeNeuron(child) != nullptr)
            work.push_back(child);
    }
    while (!work.empty()) {
        node_type* current = work.back();
        work.pop_back();
        CPlvNeuron* hidden = PlvNodeNeuron(current);
        HideResult(m_fmt._GetResult(hidden));
        _HideSomaDiagrams(hidden, 0);
        for (std::size_t i = current->size(); i-- > 0;)
            work.push_back(current->child_at(i));
    }
}

void CPlvFamilyMapping::_HideSomaDiagrams(CPlvNeuron* topic, int mode)
{
    if (topic == nullptr)
        return;
    const int32_t first = topic->_HasMainSoma() ? 1 : 0;
    const int32_t count = topic->_GetSomaListCount();
    for (int32_t i = 0; i < count; ++i) {
        auto* item = dynamic_cast<CPlvSoma*>(topic->_GetSomaAt(first + i));
        if (item == nullptr)
            continue;
        if (item->_GetCtrlID() != PLVCTRLID_CALLOUT) {
            if (HidesItem(item->_GetCtrlID(), mode))
                HideResult(item->_GetMappingData(m_fmt.m_viewIndex));
            continue;
        }
        auto* callout = dynamic_cast<CPlvSomaCallout*>(item);
        if (callout == nullptr)
            continue;
        const bool relationship = callout->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP;
        if ((relationship && mode == PLVHIDE_BOUNDARIES) || (!relationship && (mode & 1) != 0))
            continue;
        CPlvNeuron* calloutTopic = callout->_GetCalloutNeuron();
        node_type* calloutNode = calloutTopic != nullptr ? m_fmt._FindNode(calloutTopic) : nullptr;
        // A callout topic is its owner's child: it never stands for the topic itself.
        if (calloutNode == nullptr || calloutTopic == topic)
            continue;
        if (m_hideDepth >= kMaxHideDepth)
            continue;
        int sub = mode & ~0x30;
        if ((mode & 1) != 0 && (mode & 2) != 0)
            sub |= kModeKeepDescendants;
        ++m_hideDepth;
        _HideNeuronBranch(calloutTopic, calloutNode, 2, sub);
        --m_hideDepth;
        if ((mode & 1) != 0 && (m_fmt.m_showHide & PLVSHOWHIDE_RELATIONSHIPS) != 0 &&
            calloutTopic->_GetBoundaryType() != 0)
            _HideSomaDiagrams(calloutTopic, 0);
    }
}

void CPlvFamilyMapping::_ModifyTopicMasterNeuron(CPlvNeuron* topic)
{
    const CPlvNeuron* parent = topic != nullptr ? topic->_GetParentNeuron() : nullptr;
    if (parent == nullptr)
        return;
    const uint32_t kind = topic->_GetKindNeuron();
    // A floating topic is styled as one wherever it hangs (as its layout gives it), so
    // hiding its collapsed branch leaves its own level and master as they are.
    if (kind == PLVNEURON_KIND_FLOATING) {
        topic->_SetLevelAndMaster(0, 0, 2);
        return;
    }
    const auto level = static_cast<uint16_t>(parent->_GetLevel() + 1);
    const auto nodeLevel =
        static_cast<uint16_t>(kind == PLVNEURON_KIND_TOPIC ? parent->_GetNodeLevel() + 1 : uint16_t{1});
    int32_t masterType = static_cast<int32_t>(parent->_GetTopicMasterInfo() >> 16);
    if (kind == PLVNEURON_KIND_CALLOUT)
        masterType = 1;
    else if (PlvGrowthFamily(topic->_GetGrowthDir()) == PLVGROWTH_ORGCHART)
        masterType = 4;
    topic->_SetLevelAndMaster(level, nodeLevel, masterType);
}

void CPlvFamilyMapping::_ModifyTopicMasterBranch(node_type* node)
{
    if (node == nullptr)
        return;
    std::vector<node_type*> work;
    for (std::size_t i = node->size(); i-- > 0;)
        work.push_back(node->child_at(i));
    while (!work.empty()) {
        node_type* current = work.back();
        work.pop_back();
        _ModifyTopicMasterNeuron(PlvNodeNeuron(current));
        for (std::size_t i = current->size(); i-- > 0;)
            work.push_back(current->child_at(i));
    }
}
