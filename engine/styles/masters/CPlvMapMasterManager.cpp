/*
 * Picks the master that fits each topic and copies its form, shapes and text onto the topic,
 * leaving out what the user has changed. A choice starts from the parent's kind, growth family and
 * node level, is mapped to a level of the master table, and is then recorded in the topic as
 * packed info. Later calls read that info to tell which master the topic's values came from, so
 * deviations are measured before it is overwritten. Since children depend on their parents, a
 * whole map is restyled from the top down.
 */
#include "engine/styles/masters/CPlvMapMasterManager.h"

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/CPlvSomaTextBox.h"
#include "engine/styles/masters/PlvMasterText.h"
#include "engine/styles/masters/PlvMasterTopics.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// A half of a topic's master info, or the node level, that names nothing.
constexpr uint32_t kNone = 0xFFFF;
// The topic's size setter remembers the size for rolled notes and the full note width.
constexpr uint32_t kSizeFromMaster = 6;
// The width of a title box that takes no default text.
constexpr int32_t kNarrowTitleWidth = 500;

// Master info packs the type into the upper 16 bits and the level into the lower: 0x00020001 is
// type 2, level 1. With 0xFFFFFFFF both halves are kNone.
uint32_t InfoType(uint32_t info)
{
    return info >> 16;
}

uint32_t InfoLevel(uint32_t info)
{
    return info & 0xFFFF;
}

// An id made of zero bytes counts as no id; a single non-zero byte is enough to have one.
bool HasGUID(const CPlvNeuron* topic)
{
    const _GUID& guid = topic->_GetInstUUID();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&guid);
    for (std::size_t i = 0; i < sizeof(_GUID); ++i) {
        if (bytes[i] != 0)
            return true;
    }
    return false;
}

// An unset direction belongs to no family, so it is sorted out before the family lookup.
bool IsOrgChart(uint32_t growthDir)
{
    return growthDir != PLVNEURON_GROWTH_UNSET && PlvGrowthFamily(growthDir) == PLVGROWTH_FAMILY_ORGCHART;
}

// The two shape ids of a master's text style.
bool TextShapeIDs(const CPlvMasterTextShape& shape, uint32_t* charShapeID, uint32_t* paraShapeID)
{
    // Both pointers are required; if either is null, neither is written.
    if (charShapeID == nullptr || paraShapeID == nullptr)
        return false;
    *charShapeID = shape._GetCharShapeID();
    *paraShapeID = shape._GetParaShapeID();
    return true;
}

}  // namespace

bool CPlvMapMasterManager::_Init(CPlvRootNerveCtx* ctx)
{
    m_ctx = ctx;
    return m_master._Init();
}

CPlvRootNerve* CPlvMapMasterManager::_GetRootNerve() const
{
    return m_ctx != nullptr ? m_ctx->_GetRootNerve() : nullptr;
}

// ---- Item defaults ------------------------------------------------------------------------------

IPresentShape* CPlvMapMasterManager::_GetMasterFiberShape(uint32_t type)
{
    // Level 0 stands for the whole type: a deeper level's fiber shape is not consulted.
    const CPlvTopicMaster* master = m_master._GetTopicMaster(type, 0, false);
    return master != nullptr ? master->_GetNeuronShape()._GetFiberShape() : nullptr;
}

bool CPlvMapMasterManager::_GetNoteTextShape(uint32_t* charShapeID, uint32_t* paraShapeID)
{
    return TextShapeIDs(m_master._GetNoteTextShape(), charShapeID, paraShapeID);
}

bool CPlvMapMasterManager::_GetLockUserNameTextShape(uint32_t* charShapeID, uint32_t* paraShapeID)
{
    return TextShapeIDs(m_master._GetLockUserNameTextShape(), charShapeID, paraShapeID);
}

bool CPlvMapMasterManager::_GetNeuronMasterType(const CPlvNeuron* topic, uint32_t* type)
{
    if (type == nullptr)
        return false;
    *type = m_master._GetNeuronMasterType(topic);
    return true;
}

bool CPlvMapMasterManager::_ApplyBoundaryMaster(CPlvSoma* item)
{
    // The control id decides what the item really is, so it must be checked before the static_cast
    // below.
    if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_BOUNDARY)
        return false;
    auto* boundary = static_cast<CPlvSomaBoundary*>(item);
    boundary->_SetPresentShapeID(m_master._GetBoundaryShapeID(), true);
    boundary->_SetBoundary(m_master._GetBoundary());
    boundary->_SetBoundaryCatalog(m_master._GetBoundaryCatalog());
    return true;
}

bool CPlvMapMasterManager::_ApplyRelationshipMaster(CPlvSoma* item)
{
    if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_RELATIONSHIP)
        return false;
    auto* relationship = static_cast<CPlvSomaRelationship*>(item);
    relationship->_SetPresentShapeID(m_master._GetRelationshipShapeID(), true);
    relationship->_SetCatalog(m_master._GetRelationshipCatalog());
    // The item keeps one bit: any z-order above the low one is the high one.
    relationship->_SetZorder(m_master._GetRelationshipZorder() != 0 ? 1 : 0);
    return true;
}

bool CPlvMapMasterManager::_ApplyTextMarkerMaster(CPlvSoma* item)
{
    // The control id picks the text-marker or the resource master; an item for which there is none
    // is refused and left unchanged.
    const CPlvTextMarkerMaster* master = item != nullptr ? m_master._GetTextMarkerMaster(item->_GetCtrlID()) : nullptr;
    if (master == nullptr)
        return false;
    item->_SetPresentShapeID(master->_GetTextmarkerShapeID(), true);
    const CPlvMasterTextShape& text = master->_GetTextShape();
    PlvApplyTextShape(item->_GetFirstList(0), text._GetParaShapeID(), text._GetCharShapeID());
    return true;
}

bool CPlvMapMasterManager::_ApplyNoteTextShape(CPlvList* list)
{
    if (list == nullptr)
        return false;
    const CPlvMasterTextShape& note = m_master._GetNoteTextShape();
    PlvApplyTextShape(list, note._GetParaShapeID(), note._GetCharShapeID());
    return true;
}

bool CPlvMapMasterManager::_IsCentralMasterOverridden(CPlvNeuron* topic) const
{
    const CPlvTopicMaster* master = m_master._GetTopicMaster(PLVMASTER_TOPIC, 0, false);
    // With no central master to compare against, the topic counts as overridden.
    return master == nullptr || master->_IsOverridden(topic, PLVMASTEROVERRIDE{});
}

bool CPlvMapMasterManager::_GetMasterTextShapeSets(const CPlvNeuron* topic, int32_t type, CKwzParameterSet& chars,
                                                   CKwzParameterSet& paras) const
{
    PLVMASTERCHOICE choice{static_cast<uint32_t>(type), 0, 1};
    // -1 asks for the type to be worked out from the topic; otherwise the topic is not used and
    // may be null.
    if (type == -1) {
        if (topic == nullptr)
            return false;
        // The topic is passed as the parent, so the answer is the master a child with the same
        // kind and growth direction would get, not the topic's own.
        choice = _DeriveMasterType(topic, topic->_GetKindNeuron(), topic->_GetGrowthDir());
    }
    const CPlvTopicMaster* master =
        m_master._GetTopicMaster(choice.type, m_master._GetValidateLevel(choice.type, choice.nodeLevel), false);
    // A false result can leave chars filled when only the paragraph set failed, so callers should
    // use neither set then.
    return master != nullptr && master->_GetCharShapeSet(chars) && master->_GetParaShapeSet(paras);
}

// ---- Choosing a topic's master ------------------------------------------------------------------

PLVMASTERLINEAGE CPlvMapMasterManager::_GetLineage(const CPlvNeuron* topic) const
{
    // Works out the kind, org-chart state and master type a topic passes on to its children. It
    // prefers the type recorded in the topic's master info, because that shows what the topic was
    // last styled as.
    PLVMASTERLINEAGE lineage;
    const bool central = topic->_GetParentNeuron() == nullptr;
    const uint32_t stored = InfoType(topic->_GetTopicMasterInfo());
    // Without a recorded type the topic itself is asked for its effective kind and growth. The
    // central topic does not go this way, whatever is recorded in it.
    if (!central && stored == kNone) {
        lineage.kind = topic->_GetEffectiveKindNeuron();
        lineage.orgChart = PlvGrowthFamily(topic->_GetEffectiveGrowthDir(true)) == PLVGROWTH_FAMILY_ORGCHART;
        lineage.type = m_master._GetNeuronMasterType(topic);
        return lineage;
    }
    // What the topic has from above, as its master records it; the central topic has
    // nothing above it.
    uint32_t aboveKind = PLVNEURON_KIND_TOPIC;
    // Turns the recorded type back into a kind. The last test covers a default floating type other
    // than the two floating ones; the plain topic and org-chart types are excluded from it because
    // ordinary topics record them too.
    if (!central && stored == PLVMASTER_CALLOUT)
        aboveKind = PLVNEURON_KIND_CALLOUT;
    else if (!central && (stored == PLVMASTER_FLOATING || stored == PLVMASTER_FLOATING_ORGCHART ||
                          (stored == m_master._GetDefaultFloatingMasterType() && stored != PLVMASTER_TOPIC &&
                           stored != PLVMASTER_ORGCHART)))
        aboveKind = PLVNEURON_KIND_FLOATING;
    const bool aboveOrgChart = !central && (stored == PLVMASTER_ORGCHART || stored == PLVMASTER_FLOATING_ORGCHART);
    const uint32_t ownKind = topic->_GetKindNeuron();
    const uint32_t ownGrowth = topic->_GetGrowthDir();
    // The topic's own kind and growth direction win over what its master records. A topic recorded
    // as PLVMASTER_ORGCHART, with kind topic and growth 0, stays an org chart; a growth direction
    // of another family makes it PLVMASTER_TOPIC.
    lineage.kind = ownKind != PLVNEURON_KIND_TOPIC ? ownKind : aboveKind;
    lineage.orgChart = ownGrowth != 0 ? PlvGrowthFamily(ownGrowth) == PLVGROWTH_FAMILY_ORGCHART : aboveOrgChart;
    switch (lineage.kind) {
        case PLVNEURON_KIND_TOPIC: lineage.type = lineage.orgChart ? PLVMASTER_ORGCHART : PLVMASTER_TOPIC; break;
        case PLVNEURON_KIND_FLOATING:
            lineage.type = lineage.orgChart ? PLVMASTER_FLOATING_ORGCHART : m_master._GetDefaultFloatingMasterType();
            break;
        case PLVNEURON_KIND_CALLOUT: lineage.type = PLVMASTER_CALLOUT; break;
        default: lineage.type = PLVMASTER_TOPIC; break;
    }
    return lineage;
}

uint32_t CPlvMapMasterManager::_EffectiveKind(const CPlvNeuron* parent, const CPlvNeuron* topic) const
{
    const uint32_t own = topic->_GetKindNeuron();
    // A kind of the topic's own settles it. The parent's lineage is used only when the given
    // parent really is the topic's parent; for a missing or different one the topic is asked
    // instead.
    if (own != PLVNEURON_KIND_TOPIC || parent == nullptr || topic->_GetParentNeuron() != parent)
        return own != PLVNEURON_KIND_TOPIC ? own : topic->_GetEffectiveKindNeuron();
    return _GetLineage(parent).kind;
}

PLVMASTERCHOICE CPlvMapMasterManager::_DeriveMasterType(const CPlvNeuron* parent, uint32_t kind,
                                                        uint32_t growthDir) const
{
    PLVMASTERCHOICE choice;
    // A topic without a parent gets the default choice.
    if (parent == nullptr)
        return choice;
    const PLVMASTERLINEAGE lineage = _GetLineage(parent);
    uint32_t type = lineage.type;
    // The node level starts at the parent's; the branches below raise it by one, keep it or
    // restart it at 0.
    uint32_t nodeLevel = parent->_GetNodeLevel();
    const uint32_t parentKind = lineage.kind;
    // The parent's family is looked up only for a growth direction of the topic's own.
    const auto follows = [&] {
        // Unset and 0 both mean that the topic has no direction of its own, so it follows its
        // parent.
        return growthDir == PLVNEURON_GROWTH_UNSET || growthDir == 0 ||
               PlvGrowthFamily(growthDir) == PlvGrowthFamily(parent->_GetEffectiveGrowthDir(true));
    };
    const bool orgChart = IsOrgChart(growthDir);
    // Ordinary children go one level deeper in their parent's type: under a plain topic at node
    // level 1 they get 2. Under an org-chart topic at node level 1 they stay at 1.
    if (kind == PLVNEURON_KIND_TOPIC) {
        if (parentKind == PLVNEURON_KIND_TOPIC && follows()) {
            // An org-chart child keeps its parent's node level.
            if (!lineage.orgChart)
                ++nodeLevel;
        } else if (parentKind == PLVNEURON_KIND_CALLOUT) {
            // Whatever hangs below a callout is styled as a callout, whatever its growth
            // direction.
            ++nodeLevel;
            type = PLVMASTER_CALLOUT;
        } else if (!orgChart) {
            // A plain child that leaves its parent's family: under an ordinary topic it returns to
            // the central type, while under a floating topic it keeps the type of the floating
            // branch.
            ++nodeLevel;
            if (parentKind == PLVNEURON_KIND_TOPIC)
                type = PLVMASTER_TOPIC;
        } else {
            // An org chart that begins below a parent of another family starts its own count at
            // level 0.
            nodeLevel = 0;
            type = PLVMASTER_ORGCHART;
        }
    } else if (kind == PLVNEURON_KIND_FLOATING) {
        // Inside a floating branch the levels count on; only a floating topic below an ordinary
        // one starts a new branch at level 0.
        if (parentKind == PLVNEURON_KIND_FLOATING) {
            if (follows()) {
                ++nodeLevel;
            } else if (!orgChart) {
                ++nodeLevel;
                type = m_master._GetDefaultFloatingMasterType();
            }
        } else if (parentKind == PLVNEURON_KIND_CALLOUT) {
            ++nodeLevel;
            type = PLVMASTER_CALLOUT;
        } else {
            nodeLevel = 0;
            type = orgChart ? PLVMASTER_FLOATING_ORGCHART : m_master._GetDefaultFloatingMasterType();
        }
    } else if (kind == PLVNEURON_KIND_CALLOUT) {
        // A callout starts at level 0 of its own type wherever it is attached.
        nodeLevel = 0;
        type = PLVMASTER_CALLOUT;
    }
    // The table level is not set here; callers get it by passing nodeLevel to _GetValidateLevel.
    choice.type = type;
    choice.nodeLevel = nodeLevel;
    return choice;
}

// Chooses type, node level and table level for a topic below parent. A parent that has a node
// level and an id is enough to derive them; otherwise the parent's recorded master info is the
// base.
PLVMASTERCHOICE CPlvMapMasterManager::_GetMasterTypeAndLevel(const CPlvNeuron* parent, uint32_t kind,
                                                             uint32_t growthDir, uint32_t flags) const
{
    PLVMASTERCHOICE choice;
    const bool derived = (flags & PLVMASTERAPPLY_DERIVE) != 0 || parent == nullptr ||
                         (parent->_GetNodeLevel() != kNone && HasGUID(parent));
    if (derived) {
        choice = _DeriveMasterType(parent, kind, growthDir);
    } else {
        const uint32_t info = parent->_GetTopicMasterInfo();
        choice.type = InfoType(info);
        choice.nodeLevel = InfoLevel(info);
        // A parent with half of its info missing gives nothing to count from, so the topic is
        // treated as a first-level one. This return skips the level check below.
        if (choice.type == kNone || choice.nodeLevel == kNone) {
            choice = PLVMASTERCHOICE{PLVMASTER_TOPIC, 1, 1};
            return choice;
        }
        // An ordinary child is one below the recorded level: a parent with type 0, level 1 gives
        // type 0, node level 2. Other kinds still have to be derived, since they can change the
        // type.
        if (kind == PLVNEURON_KIND_TOPIC)
            ++choice.nodeLevel;
        else
            choice = _DeriveMasterType(parent, kind, growthDir);
    }
    // Both numbers are kept: nodeLevel is the topic's depth in the map, while level is the one
    // looked up in the master table.
    choice.level = m_master._GetValidateLevel(choice.type, choice.nodeLevel);
    return choice;
}

// ---- Applying a topic's master ------------------------------------------------------------------

PLVMASTERDEVIATION CPlvMapMasterManager::_MeasureDeviations(const CPlvNeuron* parent, CPlvNeuron* topic, uint32_t flags,
                                                            PLVMASTERCHOICE& choice) const
{
    // Finds which of the topic's values differ from the master it was last given, so that those
    // are spared. Flags still false on return mean that the new master's values are applied. The
    // choice can change too, so callers have to look up the master afterwards.
    PLVMASTERDEVIATION deviates;
    const bool derive = (flags & PLVMASTERAPPLY_DERIVE) != 0;
    const bool own = (flags & PLVMASTERAPPLY_OWN) != 0 && parent != nullptr;
    const bool floating = _EffectiveKind(parent, topic) == PLVNEURON_KIND_FLOATING;
    const uint32_t info = topic->_GetTopicMasterInfo();
    uint32_t storedType = InfoType(info);
    uint32_t storedLevel = InfoLevel(info);
    // Taken when the topic was not asked to be derived, or when it is restyled below a parent of
    // another kind.
    if (!derive || (own && parent->_GetKindNeuron() != topic->_GetKindNeuron())) {
        // Callouts and topics inside a floating branch are compared one level higher: a callout
        // recorded at level 2 is checked against level 1, and level 0 stays 0. The kNone test is
        // needed because 0xFFFF also lies above PLVMASTER_FLOATING.
        const bool stepsDown = storedType == PLVMASTER_CALLOUT || (storedType >= PLVMASTER_FLOATING && !floating);
        if (stepsDown && storedType != kNone && storedLevel > 0 && (flags != 0 || choice.type != 0))
            --storedLevel;
        // A topic with no record is measured against the master it is about to get.
        if (own && storedType == kNone && storedLevel == kNone) {
            storedType = choice.type;
            storedLevel = choice.level;
        }
        // Nothing to compare with, so nothing counts as changed.
        if (storedType == kNone || storedLevel == kNone)
            return deviates;
        storedLevel = m_master._GetValidateLevel(storedType, storedLevel);
        // A derived topic protects only its text; form and shape follow the new master.
        if (derive) {
            m_master._IsOverridden(topic, storedType, storedLevel, deviates.Text(), false);
            return deviates;
        }
        m_master._IsOverridden(topic, storedType, storedLevel, deviates.All(), false);
        // Directly below the central topic the recorded type is kept, so the topic is not moved to
        // another master. This changes the caller's choice, but not its node level.
        if (own && parent->_GetParentNeuron() == nullptr && choice.type != storedType) {
            choice.type = storedType;
            choice.level = storedLevel;
        }
    } else if ((flags & PLVMASTERAPPLY_CALLOUT_TEXT) != 0) {
        // From here on the flags are tried in order and the first that matches decides what is
        // compared.
        m_master._IsOverridden(topic, PLVMASTER_CALLOUT, 0, deviates.Text(), false);
    } else if ((flags & PLVMASTERAPPLY_STORED) != 0) {
        // A topic with no record is compared with the top floating level.
        if (storedType == kNone && storedLevel == kNone) {
            storedType = PLVMASTER_FLOATING;
            storedLevel = 0;
        } else if (choice.type == PLVMASTER_CALLOUT ||
                   (!floating && choice.type >= PLVMASTER_FLOATING && storedLevel >= 1)) {
            // The mask keeps the result within 16 bits: level 3 becomes 2, while a callout at
            // level 0 becomes 0xFFFF, the same value as kNone.
            storedLevel = (storedLevel - 1) & 0xFFFF;
        }
        m_master._IsOverridden(topic, storedType, storedLevel, deviates.FormAndText(), true);
    } else if ((flags & PLVMASTERAPPLY_OWN) != 0) {
        m_master._IsOverridden(topic, storedType, 0, deviates.Text(), false);
    }
    return deviates;
}

// False only if there is no topic or no master for the choice; the topic is then unchanged.
bool CPlvMapMasterManager::_ApplyTopicMaster(CPlvNeuron* parent, CPlvNeuron* topic, uint32_t flags)
{
    if (topic == nullptr)
        return false;
    PLVMASTERCHOICE choice = _GetMasterTypeAndLevel(parent, topic->_GetKindNeuron(), topic->_GetGrowthDir(), flags);
    // Has to come before the lookup, because it may change the choice, and before the new info is
    // stored, because it reads the old.
    const PLVMASTERDEVIATION deviates = _MeasureDeviations(parent, topic, flags, choice);
    const CPlvTopicMaster* master = m_master._GetTopicMaster(choice.type, choice.level, false);
    if (master == nullptr)
        return false;
    _ApplyTopicMasterValues(topic, *master, deviates, (flags & PLVMASTERAPPLY_NARROW) != 0,
                            (flags & PLVMASTERAPPLY_OWN) != 0);
    topic->_SetTopicMasterInfo((choice.type << 16) | (choice.level & 0xFFFF));
    // Callouts and topics inside a floating branch store a node level one higher than their
    // choice: a callout chosen at node level 0 is stored with 1. Their children count on from that
    // number.
    if (choice.type == PLVMASTER_CALLOUT ||
        (choice.type >= PLVMASTER_FLOATING && _EffectiveKind(parent, topic) != PLVNEURON_KIND_FLOATING))
        ++choice.nodeLevel;
    topic->_SetNodeLevel(static_cast<uint16_t>(choice.nodeLevel));
    return true;
}

void CPlvMapMasterManager::_ApplyTopicMasterValues(CPlvNeuron* topic, const CPlvTopicMaster& master,
                                                   const PLVMASTERDEVIATION& deviates, bool narrow,
                                                   bool catalogStays) const
{
    const CPlvMasterNeuronForm& form = master._GetNeuronForm();
    // An unset growth direction is taken from the master even when the topic's form deviates.
    if (topic->_GetGrowthDir() == PLVNEURON_GROWTH_UNSET)
        topic->_SetGrowthDir(form._GetGrowthDir());
    if (!deviates.form) {
        // The size can deviate alone: a topic the user resized keeps its size and still takes the
        // margins, spacing and catalogs.
        if (!deviates.size)
            topic->_SetSizeByNoteState(form._GetWidth(), form._GetHeight(), kSizeFromMaster);
        for (int side = 0; side < 4; ++side)
            topic->_SetInsideMargins(side, form._GetInsideMargin(static_cast<uint32_t>(side)));
        topic->_SetSpacing(form._GetSpacingParent(), form._GetSpacingSiblings());
        topic->_SetNeuronCatalog(form._GetNeuronCatalog());
        topic->_SetFiberCatalog(form._GetFiberCatalog());
        topic->_SetPictureWrap(form._GetPictureWrap());
        topic->_SetPictureHorzAlign(form._GetPictureHorzAlign());
        topic->_SetPictureVertAlign(form._GetPictureVertAlign());
        topic->_SetFiberAnchor(form._GetFiberAnchor());
        topic->_SetAutoTextWrap(form._GetAutoTextWrap());
        topic->_SetTextWrapWidth(form._GetTextWrapWidth());
    } else if (!catalogStays) {
        // A deviating form keeps its outline unless it is of the wrong family for the
        // topic: callout outlines belong to callouts only.
        const uint32_t own = topic->_GetNeuronCatalog();
        const uint32_t styled = form._GetNeuronCatalog();
        const bool callout = topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
        const bool plainStyle = styled < PLVMAPMASTER_FIRST_CALLOUT_CATALOG;
        const bool plainOwn = own < PLVMAPMASTER_FIRST_CALLOUT_CATALOG;
        // Two cases replace the outline: a topic that is no callout but has a callout outline, and
        // a callout with a plain one, each only if the master's outline is of the right family.
        if ((!callout && !plainOwn && plainStyle) || (callout && plainOwn && !plainStyle))
            topic->_SetNeuronCatalog(styled);
    }
    if (!deviates.shape) {
        topic->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, master._GetNeuronShape()._GetNeuronShapeID(), true);
        topic->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, master._GetNeuronShape()._GetFiberShapeID(), true);
    }
    // Nothing is left to do when both the text and its shape are the user's own, or when there is
    // no title to write to.
    if ((deviates.subtext && deviates.textShape) || !topic->_HasMainSoma())
        return;
    _ApplyMasterText(topic, master, deviates, narrow);
}

void CPlvMapMasterManager::_ApplyMasterText(CPlvNeuron* topic, const CPlvTopicMaster& master,
                                            const PLVMASTERDEVIATION& deviates, bool narrow) const
{
    // Narrow boxes change only the width, to 500; the height still comes from the master.
    const int32_t width = narrow ? kNarrowTitleWidth : master._GetNeuronForm()._GetWidth();
    const int32_t height = master._GetNeuronForm()._GetHeight();
    // A title that is not a text box skips the resizing but still gets its text styled.
    if (auto* title = dynamic_cast<CPlvSomaTextBox*>(topic->_GetMainSoma()->_GetSoma())) {
        const CKwzPoint corners[4] = {CKwzPoint(0, 0), CKwzPoint(width, 0), CKwzPoint(width, height),
                                      CKwzPoint(0, height)};
        title->_SetCorners(corners);
        title->_SetWidth(width);
        title->_SetHeight(height);
    }
    CPlvList* list = topic->_GetMainTextList();
    CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return;
    const CPlvMasterTextShape& text = master._GetTextShape();
    // The topic's text is replaced only if the user has not changed it and the master has a text
    // to put there.
    const bool replaceText = !deviates.subtext && !text._GetSubtext().IsEmpty();
    CKwzPara* para = head;
    // The paragraphs form a ring, so the loop ends on coming back to the head; a single paragraph
    // is handled once.
    do {
        if (!deviates.textShape) {
            list->_SetParaShapeID(para, text._GetParaShapeID());
            para->_SetCharShapeID(0, para->_GetCharCount(), text._GetCharShapeID(), true, true);
        }
        // The last character of each paragraph stays: a count of 6 deletes 5, and a count of 1
        // leaves nothing to delete.
        if (replaceText && para->_GetCharCount() > 1)
            list->_DeleteTextBuf(para, 0, para->_GetCharCount() - 1);
        para = para->_GetNext();
    } while (para != head);
    // A narrow title ends here, with its old text removed if it was to be replaced and no default
    // put in.
    if (text._GetSubtext().IsEmpty() || narrow)
        return;
    // Inserted once, into the head paragraph, after the loop has emptied them all; doing it inside
    // the loop would repeat the text per paragraph.
    if (!deviates.subtext)
        head->_InsertText(0, -1, static_cast<const wchar_t*>(text._GetSubtext()), false);
    topic->_InvalidateTitle();
    if (CPlvNerve* nerve = topic->_GetParentNerve())
        nerve->_ResumeMapping();
}

// ---- Whole maps ---------------------------------------------------------------------------------

bool CPlvMapMasterManager::_ApplyToMap(IPlvSheetMap* source)
{
    // Goes through every nerve and, within each, visits parents before children. A child's master
    // is derived from its parent's recorded info and node level, so these must already be the new
    // ones.
    for (CPlvNerve* nerve = _GetRootNerve(); nerve != nullptr; nerve = nerve->_GetNextNerve()) {
        const auto end = nerve->_GetPreOrderScanEnd();
        for (auto at = nerve->_GetPreOrderScanNeuron(nerve->_GetHeadNeuron()); at != end; ++at) {
            CPlvNeuron* topic = *at;
            _ApplyTopicMaster(topic->_GetParentNeuron(), topic, PLVMASTERAPPLY_DERIVE | PLVMASTERAPPLY_OWN);
            // A cursor of 0 ends the walk. _GetNextSoma moves it on, which is why an empty entry
            // can simply be skipped.
            int32_t cursor = topic->_GetSomaIndex(0);
            while (cursor != 0) {
                CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, 0);
                CPlvSoma* soma = item != nullptr ? item->_GetSoma() : nullptr;
                if (soma == nullptr)
                    continue;
                // Items of other kinds keep their look.
                const uint32_t id = soma->_GetCtrlID();
                if (id == PLVCTRLID_TEXTMARKER || id == PLVCTRLID_RESOURCE)
                    _ApplyTextMarkerMaster(soma);
                else if (id == PLVCTRLID_RELATIONSHIP)
                    _ApplyRelationshipMaster(soma);
                else if (id == PLVCTRLID_BOUNDARY)
                    _ApplyBoundaryMaster(soma);
            }
        }
    }
    // The result speaks for the background alone; topics or items that took no master do not make
    // it false.
    return _CopyBackground(source);
}

bool CPlvMapMasterManager::_CopyBackground(IPlvSheetMap* source) const
{
    IPlvSheetMap* own = m_ctx != nullptr ? m_ctx->_GetSheet() : nullptr;
    IPlvMarkerCore* from = source != nullptr ? source->_GetMarker() : nullptr;
    IPlvMarkerCore* to = own != nullptr ? own->_GetMarker() : nullptr;
    // No source sheet, or no marker on either side, means there is no background to copy, which
    // counts as success.
    if (from == nullptr || to == nullptr)
        return true;
    CKwzParameterSet background(KwzCreateParameterSet(PLVSET_SHAPE), false);
    if (background.IsEmpty())
        return false;
    // The background travels as a shape parameter set: the source's marker fills it and this
    // sheet's marker takes it over.
    from->_GetBackgroundShape(background.GetInterface());
    return to->_SetBackgroundShape(false, background.GetInterface());
}
