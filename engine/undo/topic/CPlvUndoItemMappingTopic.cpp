// Undoing and redoing topic placements.
#include "engine/undo/topic/CPlvUndoItemMappingTopic.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

// The map's invalid bit, which asks the host to schedule formatting.
constexpr uint32_t kInvalidMap = 0x100;

// Undo and redo both set the four values through here, so they change together. The map is not
// marked invalid here; the callers do that.
void Place(CPlvNeuron* topic, int32_t horz, int32_t vert, uint8_t side, bool split)
{
    topic->_SetHorzLocalOffset(horz);
    topic->_SetVertLocalOffset(vert);
    topic->_SetMappingGrowthSide(side);
    topic->_SetMappingGrowthSplit(split);
}

}  // namespace

// Records only the old half of each placement, so it has to run before the topics move. The new
// half is filled in by the first undo.
bool CPlvUndoItemMappingTopic::_Init(IPlvMarker* marker, std::span<CPlvNeuron* const> topics)
{
    if (marker == nullptr)
        return false;
    if (IPlvRange* range = marker->_GetRange()) {
        // The place is saved by number, which is right only once the links are up to date.
        if (CPlvRootNerve* root = marker->_GetRootNerve())
            root->_UpdateLink();
        _GetNervePos() = PlvUndoNervePosRecord(range->_GetTopicPos()->_GetNervePos());
    }
    for (CPlvNeuron* topic : topics) {
        if (topic == nullptr)
            continue;
        PLVMAPPINGTOPIC record;
        // The topic is named by GUID and looked up again at each undo and redo, so the record does
        // not depend on the pointer staying valid.
        record.topic = topic->_GetInstUUID();
        record.oldHorzOffset = topic->_GetHorzLocalOffset();
        record.oldVertOffset = topic->_GetVertLocalOffset();
        record.oldGrowthSide = topic->_GetMappingGrowthSide();
        record.oldGrowthSplit = topic->_GetMappingGrowthSplit();
        m_records.push_back(record);
    }
    return true;
}

// Runs after the layout: the old half comes from the caller's list and the new half from the
// topics as they now stand. Each entry must name a topic, as the pointer is used without a test.
bool CPlvUndoItemMappingTopic::_InitLaidOut(CPlvNerve* nerve, std::span<const PLVTOPICPLACEMENT> before)
{
    CPlvNeuron* head = nerve != nullptr ? nerve->_GetHeadNeuron() : nullptr;
    if (head == nullptr)
        return false;
    // The head topic serves only to lead undo and redo back to this container; it is not where the
    // caret should go.
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, head, 0));
    m_keepsCaret = true;
    for (const PLVTOPICPLACEMENT& placed : before) {
        const CPlvNeuron* topic = placed.topic;
        PLVMAPPINGTOPIC record;
        record.topic = topic->_GetInstUUID();
        record.oldHorzOffset = placed.horzOffset;
        record.oldVertOffset = placed.vertOffset;
        record.oldGrowthSide = placed.growthSide;
        record.oldGrowthSplit = placed.growthSplit;
        // Keeps the first undo from reading the new half again.
        record.captured = true;
        record.newHorzOffset = topic->_GetHorzLocalOffset();
        record.newVertOffset = topic->_GetVertLocalOffset();
        record.newGrowthSide = topic->_GetMappingGrowthSide();
        record.newGrowthSplit = topic->_GetMappingGrowthSplit();
        m_records.push_back(record);
    }
    return true;
}

// Looks up each topic by GUID in the container the caret names. A topic that cannot be found ends
// the run with a failure.
bool CPlvUndoItemMappingTopic::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    CPlvNerve* nerve = caret != nullptr ? caret->_GetNervePos()._GetNerve() : nullptr;
    if (nerve == nullptr)
        return false;
    if (undo) {
        // Newest first, because merged records can name one topic twice. Moved from 0 to 50 and
        // then to 80, it has old offsets 0 and 50: undo sets 50, then 0. Going forward it would
        // end at 50.
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
            CPlvNeuron* topic = PlvUndoFindTopic(marker, nerve, it->topic);
            if (topic == nullptr)
                return false;
            // Must come before the old placement is written, which would overwrite the values to
            // be kept. Later undos leave the first capture as it is.
            if (!it->captured) {
                it->newHorzOffset = topic->_GetHorzLocalOffset();
                it->newVertOffset = topic->_GetVertLocalOffset();
                it->newGrowthSide = topic->_GetMappingGrowthSide();
                it->newGrowthSplit = topic->_GetMappingGrowthSplit();
                it->captured = true;
            }
            Place(topic, it->oldHorzOffset, it->oldVertOffset, it->oldGrowthSide, it->oldGrowthSplit);
            nerve->_SetInvalidMap(kInvalidMap);
        }
        // Clearing the place tells the caller there is no position to move the caret to.
        if (m_keepsCaret)
            caret->_GetNervePos()._Clear();
        return true;
    }
    // Oldest first, the reverse of undo, so a topic with several records ends at its newest
    // placement: 50, then 80 in the example above.
    for (const PLVMAPPINGTOPIC& record : m_records) {
        CPlvNeuron* topic = PlvUndoFindTopic(marker, nerve, record.topic);
        if (topic == nullptr)
            return false;
        // A placement never undone has nothing taken to give back.
        if (!record.captured)
            continue;
        Place(topic, record.newHorzOffset, record.newVertOffset, record.newGrowthSide, record.newGrowthSplit);
        nerve->_SetInvalidMap(kInvalidMap);
    }
    if (m_keepsCaret)
        caret->_GetNervePos()._Clear();
    return true;
}

bool CPlvUndoItemMappingTopic::_ChangesNothing(IPlvMarker* marker)
{
    // A layout run's placements are changes made; a drag's record changes nothing while
    // every topic still stands as it was recorded.
    CPlvNerve* nerve = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    // Without a map to compare with, the item counts as a change and is not taken for an empty
    // one.
    if (nerve == nullptr || m_keepsCaret)
        return false;
    for (const PLVMAPPINGTOPIC& record : m_records) {
        const CPlvNeuron* topic = PlvUndoFindTopic(marker, nerve, record.topic);
        // One difference is enough: a recorded offset of 120 that now reads 121 makes the item a
        // change. So does a missing topic, or a record an undo has already captured. An item with
        // no records changes nothing.
        if (record.captured || topic == nullptr || topic->_GetHorzLocalOffset() != record.oldHorzOffset ||
            topic->_GetVertLocalOffset() != record.oldVertOffset ||
            topic->_GetMappingGrowthSide() != record.oldGrowthSide ||
            topic->_GetMappingGrowthSplit() != record.oldGrowthSplit)
            return false;
    }
    return true;
}

bool CPlvUndoItemMappingTopic::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    // The type code is tested before the cast, and an item of another type is refused with both
    // items unchanged.
    auto* other = newer != nullptr && newer->GetTypeCode() == PLVUNDO_MAPPINGTOPIC
                      ? dynamic_cast<CPlvUndoItemMappingTopic*>(newer)
                      : nullptr;
    if (other == nullptr)
        return false;
    // Appended at the end, so the list stays in the order the placements were made, which both
    // directions of undo and redo rely on. The saved place and m_keepsCaret remain those of this
    // item.
    m_records.insert(m_records.end(), other->m_records.begin(), other->m_records.end());
    return true;
}

bool CPlvUndoItemMappingTopic::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    return PlvUndoLoadName("ENGINE_IDS_UNDO_ITEM_MAPPING_TOPIC", buffer, capacity);
}
