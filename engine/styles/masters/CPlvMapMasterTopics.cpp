// What the map master answers about topics: their master type, whether they and their
// boundary and relationships still look like their style, and the boundary and
// relationship defaults taken from a sample topic.
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/styles/masters/PlvMasterTopics.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

// The relationship z-order of the map master that a relationship's single bit stands for.
constexpr uint32_t kZorderHigh = 2;

// Each item of the control id in item order, until visit answers true; answers that.
template <class Visit>
bool AnySoma(CPlvNeuron* topic, uint32_t ctrlID, Visit visit)
{
    // The cursor is both position and end mark: _GetNextSoma moves it on and 0 ends the loop, so a
    // topic without such items answers false at once. Entries without a soma are skipped, not
    // taken as the end.
    int32_t cursor = topic->_GetSomaIndex(ctrlID);
    while (cursor != 0) {
        CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, ctrlID);
        CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr;
        if (soma != nullptr && visit(*soma))
            return true;
    }
    return false;
}

}  // namespace

// A callout or floating topic answers by its own kind, while a plain topic takes the kind found
// among its ancestors, so a topic below a callout gets the callout type. Growth splits only the
// topic and floating kinds; a callout keeps its type even when it grows as an org chart.
uint32_t CPlvMapMaster::_GetNeuronMasterType(const CPlvNeuron* topic) const
{
    if (topic == nullptr)
        return PLVMASTER_TOPIC;
    uint32_t kind = topic->_GetKindNeuron();
    if (kind == PLVNEURON_KIND_TOPIC)
        kind = PlvScanAncestorKind(topic);
    const bool orgChart = PlvGrowthFamily(topic->_GetEffectiveGrowthDir(true)) == PLVGROWTH_FAMILY_ORGCHART;
    switch (kind) {
        case PLVNEURON_KIND_TOPIC: return orgChart ? PLVMASTER_ORGCHART : PLVMASTER_TOPIC;
        case PLVNEURON_KIND_FLOATING: return orgChart ? PLVMASTER_FLOATING_ORGCHART : m_defaultFloating;
        case PLVNEURON_KIND_CALLOUT: return PLVMASTER_CALLOUT;
        default: return PLVMASTER_TOPIC;
    }
}

// A level without a master counts as not overridden, since there is nothing to differ from.
bool CPlvMapMaster::_IsOverridden(CPlvNeuron* topic, uint32_t type, uint32_t level, const PLVMASTEROVERRIDE& places,
                                  bool clamp) const
{
    const CPlvTopicMaster* master = _GetTopicMaster(type, level, clamp);
    return master != nullptr && master->_IsOverridden(topic, places);
}

bool CPlvMapMaster::_IsNeuronOverridden(CPlvNeuron* topic) const
{
    if (topic == nullptr)
        return false;
    // The level is brought into the type's table here, which is why the lookup can go without
    // clamping.
    const uint32_t type = _GetNeuronMasterType(topic);
    return _IsOverridden(topic, type, _GetValidateLevel(type, topic->_GetNodeLevel()), PLVMASTEROVERRIDE{}, false);
}

bool CPlvMapMaster::_IsNeuronSubtextOverridden(CPlvNeuron* topic) const
{
    if (topic == nullptr)
        return false;
    const uint32_t type = _GetNeuronMasterType(topic);
    // A callout is level 0 of its table wherever it hangs: one at node level 2 is still measured
    // against level 0. Topics below it use their own node level.
    const bool callout = type == PLVMASTER_CALLOUT && topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
    const CPlvTopicMaster* master =
        _GetTopicMaster(type, callout ? 0 : _GetValidateLevel(type, topic->_GetNodeLevel()), false);
    return master != nullptr && master->_GetTextShape()._IsSubtextOverridden(topic);
}

// Compares the shape ID alone; the boundary kind and catalog that _FillBoundaryInfo also takes
// over play no part. A topic without a boundary is not overridden.
bool CPlvMapMaster::_IsBoundaryOverridden(CPlvNeuron* topic) const
{
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSoma(PLVCTRLID_BOUNDARY) : nullptr;
    CPlvSoma* boundary = item != nullptr ? item->_GetSoma() : nullptr;
    return boundary != nullptr && boundary->_GetPresentShapeID() != m_boundaryShape;
}

// One relationship with another shape is enough, as the search stops at the first that differs.
bool CPlvMapMaster::_IsRelationshipOverridden(CPlvNeuron* topic) const
{
    return topic != nullptr && AnySoma(topic, PLVCTRLID_RELATIONSHIP, [this](CPlvSoma& relationship) {
               return relationship._GetPresentShapeID() != m_relationshipShape;
           });
}

// A missing item, an empty one and one of another class all end as a null pointer here, so the
// defaults change together or not at all.
bool CPlvMapMaster::_FillBoundaryInfo(CPlvNeuron* topic)
{
    CPlvSomaComponent* item = topic != nullptr ? topic->_GetSoma(PLVCTRLID_BOUNDARY) : nullptr;
    auto* boundary = dynamic_cast<CPlvSomaBoundary*>(item != nullptr ? item->_GetSoma() : nullptr);
    if (boundary == nullptr)
        return false;
    _SetBoundaryShapeID(boundary->_GetPresentShapeID());
    m_boundary = boundary->_GetBoundary();
    m_boundaryCatalog = boundary->_GetBoundaryCatalog();
    return true;
}

// The first item that really is a relationship sets the defaults, and answering true stops the
// search; later ones are not read.
bool CPlvMapMaster::_FillRelationshipInfo(CPlvNeuron* topic)
{
    return topic != nullptr && AnySoma(topic, PLVCTRLID_RELATIONSHIP, [this](CPlvSoma& item) {
               auto* relationship = dynamic_cast<CPlvSomaRelationship*>(&item);
               if (relationship == nullptr)
                   return false;
               _SetRelationshipShapeID(relationship->_GetPresentShapeID());
               m_relationshipCatalog = relationship->_GetCatalog();
               // The topic's value is reduced to two states: 0 stays 0, and anything else, such as
               // 1, becomes 2.
               m_relationshipZorder = relationship->_GetZorder() != 0 ? kZorderHigh : 0;
               return true;
           });
}
