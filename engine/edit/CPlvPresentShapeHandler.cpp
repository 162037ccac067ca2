/*
 * Reads, applies and snapshots one present type of a topic, with N choosing which of the topic's
 * shape ids is used. The base class runs the operation and calls back into _Walk, which hands
 * topics to _DoTopicAt and from there to the base's _OnShape; changes return through
 * _AssignShapeID. _SetPresentShape is a second way in that skips the walk and works on a given
 * stretch of topics. Both ways clear m_remapped first, because it may still name a container from
 * an earlier change.
 */
#include "engine/edit/CPlvPresentShapeHandler.h"

#include <cstring>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"

namespace {

// The topic after this one in the container's tree order, every topic counted.
CPlvNeuron* NextTopic(const CPlvNeuron* topic)
{
    return topic->_GetNextNeuron(PLVNEURON_ORDER_PRE, true);
}

}  // namespace

// The base keeps snapshot records as raw bytes, so it is told their size and how to give up the
// shape id inside one.
template <int N>
CPlvPresentShapeHandler<N>::CPlvPresentShapeHandler(CPlvMarker* marker)
    : CPlvPresentShapeHandlerBase(marker, sizeof(PlvPreviewbusNeuron), PlvPreviewbusNeuron::Release)
{
}

template <int N>
PLVAPPLYGATE CPlvPresentShapeHandler<N>::_GetApplyGate()
{
    switch (m_marker->_GetRange()->_GetEditMode()) {
        case PLV_EDITMODE_TOPIC: return PLVAPPLYGATE::Grouped;
        case PLV_EDITMODE_TEXT: return PLVAPPLYGATE::Direct;
        default: return PLVAPPLYGATE::Nothing;
    }
}

// Reads and snapshots skip the walk when this is false, while applying is decided by
// _GetApplyGate; both name the same two modes.
template <int N>
bool CPlvPresentShapeHandler<N>::_WalkApplies()
{
    const uint32_t mode = m_marker->_GetRange()->_GetEditMode();
    return mode == PLV_EDITMODE_TOPIC || mode == PLV_EDITMODE_TEXT;
}

template <int N>
bool CPlvPresentShapeHandler<N>::_Walk()
{
    CPlvRange* range = m_marker->_GetRange();
    m_remapped = nullptr;
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        return _DoTopicAt(*range->_GetTopicPos());
    return _WalkTopicPositions(range->_GetSelectionMode(),
                               [this](const CPlvTopicPos2& pos) { return _DoTopicAt(pos); });
}

template <int N>
bool CPlvPresentShapeHandler<N>::_DoTopicAt(const CPlvTopicPos2& pos)
{
    CPlvNerve* nerve = pos._GetNervePos()._GetNerve();
    CPlvNeuron* topic = pos._GetNervePos()._GetNeuron();
    if (nerve == nullptr || topic == nullptr)
        return false;
    return _OnShape(PLVPRESENTTHING{nerve, topic, topic, nullptr}, topic->_GetPresentShape(N));
}

template <int N>
void CPlvPresentShapeHandler<N>::_AssignShapeID(const PLVPRESENTTHING& thing, uint32_t id)
{
    // Stepping stops after last has been changed, or earlier if the tree order runs out.
    for (CPlvNeuron* topic = thing.first; topic != nullptr; topic = topic == thing.last ? nullptr : NextTopic(topic))
        thing.nerve->_ChangeNeuronPresentShapeID(topic, N, id);
    // Only the latest container is remembered: changes in containers A, A, B, A re-map A, B and
    // then A again.
    if (thing.nerve != m_remapped) {
        thing.nerve->_InvalidateNeuronMap(thing.first, 0, nullptr, false);
        m_remapped = thing.nerve;
    }
}

template <int N>
uint32_t CPlvPresentShapeHandler<N>::_GetShapeID(const PLVPRESENTTHING& thing)
{
    return thing.first->_GetPresentShapeID(N);
}

template <int N>
bool CPlvPresentShapeHandler<N>::_RecordUndo(const PLVPRESENTTHING& thing)
{
    return _RecordUndoTopic(thing.nerve, thing.first, thing.last, _GetContext());
}

template <int N>
bool CPlvPresentShapeHandler<N>::_RecordUndoTopic(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last,
                                                  const IPresentShapeCtx* context)
{
    IPlvUndoManager* undo = m_marker->_GetUndoManager();
    // True here means there is nothing to record, so callers carry on with the change; false is
    // kept for an item that failed.
    if (_GetOp() == PLVPRESENT_PREVIEW || undo == nullptr)
        return true;
    return PlvRecordUndoItem(*undo, PlvLookUndoMaker::Get().newPresentShape, static_cast<IPlvMarker*>(m_marker), nerve,
                             first, last, N, context);
}

template <int N>
bool CPlvPresentShapeHandler<N>::_StoreRecord(const PLVPRESENTTHING& thing, uint32_t id)
{
    PlvPreviewbusNeuron record;
    record.Reset();
    record.topic = thing.first;
    record.id = id;
    return m_bus._InsertItem(-1, &record);
}

template <int N>
void CPlvPresentShapeHandler<N>::_RestoreRecord(const void* record)
{
    PlvPreviewbusNeuron item;
    std::memcpy(&item, record, sizeof item);
    // The record holds a bare topic pointer, so the topic must still exist when the snapshot is
    // restored.
    item.topic->_SetPresentShapeID(N, item.id, true);
}

template <int N>
bool CPlvPresentShapeHandler<N>::_SetPresentShape(CPlvNerve* nerve, CPlvNeuron* first, CPlvNeuron* last,
                                                  const IPresentShapeCtx* context, unsigned short code)
{
    if (nerve == nullptr || first == nullptr || last == nullptr || context == nullptr)
        return false;
    // The operation has to be set before the undo call, which reads it to tell a preview from a
    // recorded change.
    _SetOp(code & PLVHANDLER_OPMASK);
    if (!_RecordUndoTopic(nerve, first, last, context))
        return false;
    // Applying reads the context and changes only the copy it is given; the drawing
    // library's interface is not const-qualified.
    auto* apply = const_cast<IPresentShapeCtx*>(context);
    m_remapped = nullptr;
    // Runs of equal id are compared on the ids before any change, then each run gets
    // a copy of its own shape with the context applied.
    PLVPRESENTTHING run{nerve, first, first, nullptr};
    // For four topics with ids 5, 5, 7, 5 the loop applies to the first two together, then to the
    // third, and leaves the fourth for the call after the loop: three copies in all. When first
    // equals last the loop body never runs.
    for (CPlvNeuron* topic = first; topic != last;) {
        CPlvNeuron* next = NextTopic(topic);
        if (next == nullptr)
            break;
        // The run's first topic still has its old id here, since a run is changed only once a
        // differing topic has been found.
        if (next->_GetPresentShapeID(N) == run.first->_GetPresentShapeID(N)) {
            run.last = next;
        } else {
            if (!_ApplyContextTo(run, run.first->_GetPresentShape(N), apply))
                return false;
            run.first = run.last = next;
        }
        topic = next;
    }
    return _ApplyContextTo(run, run.first->_GetPresentShape(N), apply);
}

// The member bodies are visible only in this source file, so a further present type needs its own
// instantiation line here.
template class CPlvPresentShapeHandler<0>;
template class CPlvPresentShapeHandler<1>;
