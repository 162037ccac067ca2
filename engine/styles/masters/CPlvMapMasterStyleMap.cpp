// Rebuilding a sheet's map master from a style map: a map whose central topic holds
// sample topics of every style, each level master copied from the sample at that depth.
#include <memory>
#include <new>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/masters/PlvMasterText.h"
#include "engine/styles/masters/PlvMasterTopics.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzStringW.h"

namespace {

// Level type of the central topic itself.
constexpr int32_t kCentralLevel = -1;

// What a child of the central topic is a sample of.
enum class Sample { None, Main, OrgChartMain, Callout, Floating, OrgChartFloating, Note, TextMarker, Resource };

// The tests run in a fixed order and the first match decides: kind, then title, then a leading
// callout, then growth family. A topic titled NOTE is therefore a note sample even if it grows as
// an org chart or carries a callout. Titles are compared exactly, so "Note" is an ordinary sample.
Sample SampleOf(const CPlvNeuron* topic)
{
    const uint32_t family = PlvGrowthFamily(topic->_GetGrowthDir());
    const uint32_t kind = topic->_GetKindNeuron();
    if (kind == PLVNEURON_KIND_FLOATING) {
        // A floating topic whose family is neither 1 to 3 nor the org chart gives None, so it
        // neither meets a requirement nor adds a level.
        if (family >= 1 && family <= 3)
            return Sample::Floating;
        return family == PLVGROWTH_FAMILY_ORGCHART ? Sample::OrgChartFloating : Sample::None;
    }
    if (kind != PLVNEURON_KIND_TOPIC)
        return Sample::None;
    CKwzStringW text;
    if (PlvGetSingleParaText(topic->_GetMainTextList(), text)) {
        if (text == L"NOTE")
            return Sample::Note;
        if (text == L"TEXTMARKER")
            return Sample::TextMarker;
        if (text == L"RESOURCEMARKER")
            return Sample::Resource;
    }
    // Just the first child is looked at; a callout further along the siblings leaves the topic a
    // main or org-chart sample.
    const CPlvNeuron* first = topic->_GetChildNeuron(0);
    if (first != nullptr && first->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT)
        return Sample::Callout;
    return family == PLVGROWTH_FAMILY_ORGCHART ? Sample::OrgChartMain : Sample::Main;
}

// Visits direct children in sibling order until visit answers false. The next sibling is read from
// the child after the visit, so visit must not detach or delete the child it is given.
template <class Visit>
void ForEachChild(const CPlvNeuron* topic, Visit visit)
{
    for (CPlvNeuron* child = topic->_GetChildNeuron(0); child != nullptr; child = child->_GetSiblingNextNeuron()) {
        if (!visit(child))
            return;
    }
}

}  // namespace

// Works in two passes over the central topic's children: the first only classifies them, the
// second clears the level tables and fills them again. Every refusal comes before the clear, so a
// map that lacks a sample leaves the current master as it was. Without a source the sheet's own
// root is read.
bool CPlvMapMasterManager::DeriveFromStyleMap(bool testOnly, CPlvRootNerve* source)
{
    CPlvRootNerve* root = source != nullptr ? source : _GetRootNerve();
    CPlvNeuron* central = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    if (central == nullptr || central->_GetChildNeuron(0) == nullptr)
        return false;
    // One slot for each Sample value, None (0) to Resource (8); a new enumerator needs a larger
    // array.
    bool found[9] = {};
    ForEachChild(central, [&found](CPlvNeuron* child) {
        found[static_cast<int>(SampleOf(child))] = true;
        return true;
    });
    // The note and marker samples are optional: without them their old shapes stay, since the
    // clearing below touches just the level tables.
    for (Sample needed :
         {Sample::Main, Sample::Callout, Sample::OrgChartMain, Sample::Floating, Sample::OrgChartFloating}) {
        if (!found[static_cast<int>(needed)])
            return false;
    }
    if (testOnly)
        return true;

    // Old levels must go first: they would count towards the limit that ends _AddLevelsFromTree
    // and would keep the first org-chart level from being seen as the first.
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
        if (m_master._GetLevelCount(type) > 0)
            m_master._ClearTopicMasterTbl(type);
    }
    // The central topic goes in before its children because a level's depth is its place in the
    // table: it takes level 0 of the topic type and a main sample follows as level 1.
    bool added = _AddLevelFromNeuron(central, kCentralLevel);
    ForEachChild(central, [this, &added](CPlvNeuron* child) {
        int32_t type = -2;
        switch (SampleOf(child)) {
            case Sample::Floating: type = PLVMASTER_FLOATING; break;
            case Sample::OrgChartFloating: type = PLVMASTER_FLOATING_ORGCHART; break;
            // The result of a note or marker fill is dropped; whether the walk goes on depends on
            // the last level added.
            case Sample::Note: _FillNoteTextShape(child); return added;
            case Sample::TextMarker: _FillMarkerMaster(child, PLVCTRLID_TEXTMARKER); return added;
            case Sample::Resource: _FillMarkerMaster(child, PLVCTRLID_RESOURCE); return added;
            case Sample::Callout: {
                // Not null here, as SampleOf answers Callout only after finding this child. The
                // topic that carries the callout gives no level itself.
                CPlvNeuron* callout = child->_GetChildNeuron(0);
                added = _AddLevelFromNeuron(callout, PLVMASTER_CALLOUT);
                if (added && callout->_GetChildNeuron(0) != nullptr)
                    added = _AddLevelsFromTree(callout, PLVMASTER_CALLOUT);
                return added;
            }
            case Sample::OrgChartMain: type = PLVMASTER_ORGCHART; break;
            case Sample::Main: type = PLVMASTER_TOPIC; break;
            case Sample::None: return added;
        }
        added = _AddLevelFromNeuron(child, type);
        if (added && child->_GetChildNeuron(0) != nullptr)
            added = _AddLevelsFromTree(child, static_cast<uint32_t>(type));
        return added;
    });
    return true;
}

// Fails only when memory runs out, and that is what turns the callers' added flag false and ends
// their walks.
bool CPlvMapMasterManager::_AddMasterFromNeuron(CPlvNeuron* topic, uint32_t type)
{
    std::unique_ptr<CPlvTopicMaster> master(new (std::nothrow) CPlvTopicMaster);
    if (!master)
        return false;
    // The first org-chart level never carries a fixed direction.
    const bool automatic = type == PLVMASTER_ORGCHART && m_master._GetLevelCount(type) == 0;
    master->_FillInfo(topic, automatic);
    m_master._AddTopicMaster(type, master);
    return true;
}

// A type outside the tables is passed over with true, so true does not prove that a level was
// added.
bool CPlvMapMasterManager::_AddLevelFromNeuron(CPlvNeuron* topic, int32_t type)
{
    if (type == kCentralLevel || type == PLVMASTER_TOPIC) {
        // Boundary and relationship defaults come from main samples at node level 1. The central
        // topic arrives as kCentralLevel and is skipped here. A later sample replaces the defaults
        // only if it has such an item itself.
        if (type == PLVMASTER_TOPIC && m_master._GetNeuronMasterType(topic) == PLVMASTER_TOPIC &&
            topic->_GetNodeLevel() == 1) {
            m_master._FillBoundaryInfo(topic);
            m_master._FillRelationshipInfo(topic);
        }
        return _AddMasterFromNeuron(topic, PLVMASTER_TOPIC);
    }
    if (type < 0 || type >= static_cast<int32_t>(PLVMASTER_TYPE_COUNT))
        return true;
    return _AddMasterFromNeuron(topic, static_cast<uint32_t>(type));
}

// Goes down one branch, a level per step. For the first main sample the table already holds the
// central topic and the sample, so with six levels at most four more are taken, however deep the
// branch is.
bool CPlvMapMasterManager::_AddLevelsFromTree(CPlvNeuron* subtree, uint32_t type)
{
    // Each level comes from the first child that gives one; walked without recursion
    // because a map may be far deeper than the six levels kept.
    bool added = true;
    for (CPlvNeuron* at = subtree; at != nullptr && m_master._GetLevelCount(type) < PLVMASTER_MAX_LEVELS;) {
        CPlvNeuron* next = nullptr;
        for (CPlvNeuron* child = at->_GetChildNeuron(0); child != nullptr; child = child->_GetSiblingNextNeuron()) {
            added = _AddLevelFromNeuron(child, static_cast<int32_t>(type));
            if (added) {
                next = child;
                break;
            }
        }
        // Stays null when there are no children or none gave a level, which ends the walk; added
        // then tells the two apart.
        at = next;
    }
    return added;
}

// Both IDs are read before either is written, so a sample without a head paragraph shape leaves
// the note shape whole.
bool CPlvMapMasterManager::_FillNoteTextShape(CPlvNeuron* topic)
{
    uint32_t paraShape = 0;
    uint32_t charShape = 0;
    if (!PlvGetHeadParaShapeIDs(topic->_GetMainTextList(), paraShape, charShape))
        return false;
    CPlvMasterTextShape& note = m_master._GetNoteTextShape();
    note._SetParaShapeID(paraShape);
    note._SetCharShapeID(charShape);
    return true;
}

// The marker's text shape comes from the sample's head paragraph and its outline from the sample
// topic's own shape. Nothing is written if the control ID has no marker master or the IDs cannot
// be read.
bool CPlvMapMasterManager::_FillMarkerMaster(CPlvNeuron* topic, uint32_t ctrlID)
{
    CPlvTextMarkerMaster* master = m_master._GetTextMarkerMaster(ctrlID);
    uint32_t paraShape = 0;
    uint32_t charShape = 0;
    if (master == nullptr || !PlvGetHeadParaShapeIDs(topic->_GetMainTextList(), paraShape, charShape))
        return false;
    master->_GetTextShape()._SetParaShapeID(paraShape);
    master->_GetTextShape()._SetCharShapeID(charShape);
    master->_SetTextmarkerShapeID(topic->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC));
    return true;
}
