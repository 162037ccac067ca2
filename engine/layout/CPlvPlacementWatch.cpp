/*
 * Snapshots each topic's placement before a layout run and, when _Record is called after it,
 * compares the snapshot with the topics' current values. Topics that differ go, with their old
 * values, into one undo item. A null m_undo marks a watch that took no snapshot, and _Record then
 * does nothing.
 */
#include "engine/layout/CPlvPlacementWatch.h"

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvUndoItemMaking.h"

namespace {

// The level at which the item joins the newest step rather than starting one.
constexpr int32_t kInsideStep = 1;

PLVTOPICPLACEMENT PlacementOf(CPlvNeuron* topic)
{
    return PLVTOPICPLACEMENT{topic, topic->_GetHorzLocalOffset(), topic->_GetVertLocalOffset(),
                             topic->_GetMappingGrowthSide(), topic->_GetMappingGrowthSplit()};
}

bool SamePlacement(const PLVTOPICPLACEMENT& a, const PLVTOPICPLACEMENT& b)
{
    // The topic pointer is left out, as both sides describe the same topic; one differing field is
    // enough to count as changed.
    return a.horzOffset == b.horzOffset && a.vertOffset == b.vertOffset && a.growthSide == b.growthSide &&
           a.growthSplit == b.growthSplit;
}

}  // namespace

CPlvPlacementWatch::CPlvPlacementWatch(CPlvSheet* sheet, CPlvNerve* nerve) : m_nerve(nerve)
{
    IPlvUndoManager* undo = sheet != nullptr ? sheet->GetUndoManager() : nullptr;
    // With steps still to redo, the newest step is not the last command made, so the changes must
    // not join it.
    if (undo == nullptr || nerve == nullptr || undo->GetState() != PLVUNDO_IDLE || undo->GetSuspendCount() > 0 ||
        undo->IsUndoEmpty() || !undo->IsRedoEmpty())
        return;
    m_undo = undo;
    const auto& tree = nerve->_GetTree();
    m_before.reserve(tree._GetNeuronCount());
    for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
        if (*it != nullptr)
            m_before.push_back(PlacementOf(*it));
}

void CPlvPlacementWatch::_Record()
{
    if (m_undo == nullptr)
        return;
    std::vector<PLVTOPICPLACEMENT> changed;
    // Reads through the stored pointers, so every topic in the snapshot must outlive the run.
    for (const PLVTOPICPLACEMENT& before : m_before)
        if (!SamePlacement(before, PlacementOf(before.topic)))
            changed.push_back(before);
    if (changed.empty())
        return;
    IPlvUndoItemMappingTopic* item = PlvNewUndoItem(*m_undo, PlvMappingUndoMaker::Get().newMappingTopic);
    if (item == nullptr)
        return;
    if (item->_InitLaidOut(m_nerve, changed))
        m_undo->AppendItem(item, kInsideStep);
    // The manager holds a reference of its own.
    item->Release();
}
