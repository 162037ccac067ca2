/*
 * Records shape changes on runs of neighbouring topics and plays them back. _Init notes one run
 * with the id of each topic, and _MergeItem appends the runs of a newer item, so m_runs stays in
 * the order the changes were made. Undo goes through the runs backwards and writes the kept ids
 * directly; redo goes forwards and gives each run's context to a shape handler. Topics are held by
 * GUID and looked up afresh each time, never by pointer.
 */
#include "engine/undo/look/CPlvUndoItemPresentShape.h"

#include <new>
#include <utility>

#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/undo/PlvUndoNames.h"
#include "engine/undo/topic/CPlvTopicGuidIndex.h"
#include "engine/undo/topic/PlvTopicUndoCommon.h"

namespace {

constexpr int kTopicShape = 0;
constexpr int kBranchLine = 1;
// The apply of a redo records (the undo manager drops what is recorded while it runs).
constexpr unsigned short kApplyRecorded = 1;

// The topic after this one in tree order, collapsed branches included.
CPlvNeuron* NextInTree(const CPlvNeuron* topic)
{
    return topic->_GetNextNeuron(0, true);
}

}  // namespace

CPlvUndoItemPresentShape::~CPlvUndoItemPresentShape()
{
    // Frees the runs from newest to oldest, an order the vector's own destructor does not promise.
    while (!m_runs.empty())
        m_runs.pop_back();
}

// Changes no shape itself: the ids are read from the topics as they stand, so the call has to come
// before the new shape is applied.
bool CPlvUndoItemPresentShape::_Init(IPlvMarker*, CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last,
                                     int presentType, const IPresentShapeCtx* context)
{
    if (nerve == nullptr || first == nullptr || last == nullptr)
        return false;
    _GetNervePos() = PlvUndoNervePosRecord(CPlvNervePos(nerve, first, 0));
    m_presentType = presentType;
    PLVPRESENTSHAPEITEM run;
    run.first = first->_GetInstUUID();
    run.last = last->_GetInstUUID();
    if (!run.context.Copy(context))
        return false;
    // A last topic that does not follow the first is no run.
    uint32_t count = 1;
    // For topics A, B, C in tree order with A first and C last, the walk takes two steps and count
    // ends at 3. When first and last are the same topic it takes none and count stays 1.
    for (const CPlvNeuron* topic = first; topic != last; ++count) {
        topic = NextInTree(topic);
        if (topic == nullptr)
            return false;
    }
    run.count = count;
    if (!run.formerIDs.Reserve(count))
        return false;
    const CPlvNeuron* topic = first;
    // Adds the ids in the order of the walk, so formerIDs[i] belongs to the topic i steps after
    // the first. UndoRun and _ChangesNothing rely on this.
    for (uint32_t i = 0; i < count; ++i, topic = NextInTree(topic))
        run.formerIDs.Add(topic->_GetPresentShapeID(presentType));
    try {
        m_runs.push_back(std::move(run));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CPlvUndoItemPresentShape::UndoRun(IPlvMarker* marker, CPlvNerve& nerve, const PLVPRESENTSHAPEITEM& run)
{
    CPlvNeuron* first = PlvUndoFindTopic(marker, &nerve, run.first);
    // The last topic is looked up only to check that the run's end still exists; the walk below
    // goes by count. A run of one topic has the same GUID at both ends and needs no second search.
    if (first == nullptr || (run.count != 1 && PlvUndoFindTopic(marker, &nerve, run.last) == nullptr))
        return false;
    CPlvNeuron* topic = first;
    // Ids are matched to topics by place alone, so the tree must have the same order here as when
    // the run was recorded.
    for (uint32_t i = 0; i < run.count && topic != nullptr; ++i, topic = NextInTree(topic)) {
        nerve._ChangeNeuronPresentShapeID(topic, m_presentType, run.formerIDs[i]);
        if (m_presentType == kBranchLine)
            marker->_InvalidateTopics(topic, 1);
    }
    return true;
}

bool CPlvUndoItemPresentShape::RedoRun(IPlvMarker* marker, CPlvNerve& nerve, const PLVPRESENTSHAPEITEM& run)
{
    CPlvNeuron* first = PlvUndoFindTopic(marker, &nerve, run.first);
    CPlvNeuron* last = run.count == 1 ? first : PlvUndoFindTopic(marker, &nerve, run.last);
    if (first == nullptr || last == nullptr)
        return false;
    // A present type other than 0 or 1 has no handler, so its redo fails here.
    IPlvNeuronShapeHandler* handler = m_presentType == kTopicShape   ? marker->_GetDrawShapeHandler()
                                      : m_presentType == kBranchLine ? marker->_GetFiberShapeHandler()
                                                                     : nullptr;
    if (handler == nullptr || !handler->_SetPresentShape(&nerve, first, last, run.context.Get(), kApplyRecorded))
        return false;
    if (m_presentType == kBranchLine)
        marker->_InvalidateTopics(first, 1);
    return true;
}

bool CPlvUndoItemPresentShape::_UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t)
{
    CPlvNerve* nerve = caret != nullptr ? caret->_GetNervePos()._GetNerve() : nullptr;
    if (nerve == nullptr)
        return false;
    const CPlvNervePos& place = caret->_GetNervePos();
    nerve->_InvalidateNeuronMap(place._GetNeuron(), place._GetIndex(), nullptr, true);
    if (undo) {
        // Newest run first matters when merged runs share a topic. If its id went from 5 to 7 and
        // then to 9, the runs hold 5 and 7; going backwards writes 7, then 5, and leaves the
        // oldest id. A failing run ends the loop, and the runs already undone stay undone.
        for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run)
            if (!UndoRun(marker, *nerve, *run))
                return false;
        return true;
    }
    // Oldest run first, so that on a topic shared by several runs the latest context is applied
    // last.
    for (const PLVPRESENTSHAPEITEM& run : m_runs)
        if (!RedoRun(marker, *nerve, run))
            return false;
    return true;
}

bool CPlvUndoItemPresentShape::_ChangesNothing(IPlvMarker* marker)
{
    CPlvNervePos place;
    if (marker == nullptr || !_GetNervePos(marker, place, true) || place._GetNerve() == nullptr)
        return false;
    for (const PLVPRESENTSHAPEITEM& run : m_runs) {
        const CPlvNeuron* topic = PlvUndoFindTopic(marker, place._GetNerve(), run.first);
        for (uint32_t i = 0; i < run.count; ++i, topic = NextInTree(topic))
            if (topic == nullptr || topic->_GetPresentShapeID(m_presentType) != run.formerIDs[i])
                return false;
    }
    // Without runs the loop finds no difference, yet the answer is still false.
    return !m_runs.empty();
}

bool CPlvUndoItemPresentShape::_MergeItem(IPlvSheet*, IPlvUndoItem* newer)
{
    auto* other = newer != nullptr && newer->GetTypeCode() == PLVUNDO_PRESENTSHAPE
                      ? dynamic_cast<CPlvUndoItemPresentShape*>(newer)
                      : nullptr;
    // One m_presentType serves all runs of an item, so runs of another type cannot be taken in.
    if (other == nullptr || other->m_presentType != m_presentType)
        return false;
    try {
        // Making room first means the push_backs below need no allocation, and a failure here
        // leaves both items as they were.
        m_runs.reserve(m_runs.size() + other->m_runs.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The newer item keeps empty runs, so its end frees nothing twice.
    for (PLVPRESENTSHAPEITEM& run : other->m_runs)
        m_runs.push_back(std::move(run));
    other->m_runs.clear();
    return true;
}

bool CPlvUndoItemPresentShape::GetDisplayName(wchar_t* buffer, int32_t capacity)
{
    if (m_presentType != kTopicShape && m_presentType != kBranchLine)
        return false;
    return PlvUndoLoadName(m_presentType == kTopicShape ? "ENGINE_IDS_UNDO_ITEM_CHANGE_PRESNETSHAP_NEURON"
                                                        : "ENGINE_IDS_UNDO_ITEM_CHANGE_PRESNETSHAP_FIBER",
                           buffer, capacity);
}
