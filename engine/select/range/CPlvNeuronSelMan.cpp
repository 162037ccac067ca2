/*
 * Keeps the selected topics of a range as flat records with the base at index 0, and saves,
 * restores, copies and adjusts them. Adding goes through _Select and removal through _DropRecord;
 * both also keep a per-topic record count current, which lets _FindIndex turn down unselected
 * topics without a walk. _SetBase reorders the records, moves the base mark and places the caret.
 * The two duplicate checks borrow temporary marks on the topics themselves, so they set them up
 * first and clear them before any record goes. Record pointers do not survive an insertion or
 * removal and are fetched again by index.
 */
#include "engine/select/range/CPlvNeuronSelMan.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvRange.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"

// The root container, like a missing one, is written as id -1, and a missing topic as id 0. The
// last two values are a reserved 0 and an extension marker of 0, meaning that no extension bytes
// follow.
void PlvWriteSelPos(CKwzArchive& archive, const CPlvNervePos& pos)
{
    CPlvNerve* nerve = pos._GetNerve();
    const int32_t nerveID =
        nerve == nullptr || nerve == nerve->_GetRootNerve() ? -1 : static_cast<int32_t>(nerve->_GetNerveID());
    const int32_t topicID = pos._GetNeuron() != nullptr ? static_cast<int32_t>(pos._GetNeuron()->_GetNeuronID()) : 0;
    archive << nerveID << topicID << static_cast<int32_t>(pos._GetIndex()) << int32_t{0} << static_cast<signed char>(0);
}

namespace {

// The places of one restore resolved exactly on the map, as the exact form of
// PlvNervePosFromTopicPos resolves them: the container by id, the topic by id in it (the
// first in pre-order), the item index kept within the topic's items.
class SavedPlaces {
public:
    explicit SavedPlaces(CPlvRootNerve* root) : m_root(root)
    {
        // The saved ids are matched against the map's present ones, so the map is brought up to
        // date once before the first look-up.
        if (m_root != nullptr)
            m_root->_UpdateLink();
    }

    bool Read(CKwzArchive& archive, CPlvNervePos& pos)
    {
        tagPLVNERVEPOS saved;
        int32_t reserved = 0;
        signed char extension = 0;
        archive >> saved.m_nerveID >> saved.m_neuronID >> saved.m_index >> reserved >> extension;
        // A non-zero marker means 40 more bytes stand before the control id. They are skipped
        // before the place is looked up, so the caller's next read starts at the id; a short read
        // counts as unresolved.
        if (extension != 0) {
            uint8_t skipped[40];
            if (archive._Read(skipped, sizeof(skipped)) != static_cast<int64_t>(sizeof(skipped)))
                return false;
        }
        if (m_root == nullptr)
            return false;
        // A container that really carries the id is preferred; -1 falls back to the root only when
        // the look-up finds none.
        CPlvNerve* nerve = m_root->_GetNerveWithID(static_cast<uint32_t>(saved.m_nerveID));
        if (nerve == nullptr && saved.m_nerveID == -1)
            nerve = m_root;
        if (nerve == nullptr)
            return false;
        const std::unordered_map<uint32_t, CPlvNeuron*>& topics = TopicsOf(nerve);
        auto found = topics.find(static_cast<uint32_t>(saved.m_neuronID));
        if (found == topics.end())
            return false;
        CPlvNeuron* topic = found->second;
        // The index may equal the item count, the place after the last item: with 3 items a saved
        // 7 becomes 3 and a saved -2 becomes 0.
        pos._Set(nerve, topic, std::clamp(saved.m_index, 0, topic->_GetSomaListCount()));
        return true;
    }

private:
    const std::unordered_map<uint32_t, CPlvNeuron*>& TopicsOf(CPlvNerve* nerve)
    {
        // The table is built on the first request for a container and not refreshed, so the topics
        // must stay in place while a restore runs. The reference handed back stays valid when
        // tables for other containers are added.
        auto [at, made] = m_topics.try_emplace(nerve);
        if (made) {
            CPlvNerve::CPlvNeuronTreeType& tree = nerve->_GetTree();
            for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
                if (*it != nullptr)
                    at->second.try_emplace((*it)->_GetNeuronID(), *it);
        }
        return at->second;
    }

    CPlvRootNerve* m_root;
    std::unordered_map<CPlvNerve*, std::unordered_map<uint32_t, CPlvNeuron*>> m_topics;
};

}  // namespace

void PlvReadSelRecords(CKwzArchive& archive, CPlvRootNerve* root,
                       const std::function<bool(CPlvNervePos* pos, uint32_t id)>& select)
{
    SavedPlaces places(root);
    int32_t count = 0;
    uint8_t flag = 0;
    archive >> count >> flag;
    for (int32_t i = 0; i < count; ++i) {
        CPlvNervePos pos;
        uint32_t id = 0;
        const bool resolved = places.Read(archive, pos);
        archive >> id;
        // An unresolved place still reaches select, as null, and it is select that decides whether
        // the restore ends. What was selected before a refusal is not undone here.
        if (!select(resolved ? &pos : nullptr, id)) {
            KwzRaiseError(0x80004005u);
            return;
        }
    }
}

template <int Kind>
CPlvNeuronSelMan<Kind>::~CPlvNeuronSelMan()
{
    for (int32_t i = 0; i < _GetCount(); ++i)
        _ClearNeuronSel(_GetNeuronSel(i));
}

template <int Kind>
const std::unordered_map<const CPlvNeuron*, int32_t>& CPlvNeuronSelMan<Kind>::_GetTopicIndex() const
{
    // The table is good only for the edit count it was stamped with; any other count means that
    // records came or went without _CountTopic, so it is counted afresh.
    if (!m_indexed || m_indexedEdits != _GetEditCount()) {
        m_topicIndex.clear();
        for (int32_t i = 0; i < _GetCount(); ++i)
            ++m_topicIndex[_GetNeuronSel(i)->m_pos._GetNervePos()._GetNeuron()];
        m_indexedEdits = _GetEditCount();
        m_indexed = true;
    }
    return m_topicIndex;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_CountTopic(const CPlvNeuron* topic, uint32_t editsBefore, int32_t step)
{
    // Exactly one edit must lie between the stamp and now. With a table stamped 7, an insertion
    // that moves the count from 7 to 8 is counted and the stamp becomes 8; a table stamped 5 is
    // given up and rebuilt at the next look-up.
    if (!m_indexed || m_indexedEdits != editsBefore || _GetEditCount() != editsBefore + 1) {
        m_indexed = false;
        return;
    }
    int32_t& count = m_topicIndex[topic];
    count += step;
    // A topic without records must leave the table, because _FindIndex tests for the entry and not
    // for its count.
    if (count <= 0)
        m_topicIndex.erase(topic);
    m_indexedEdits = _GetEditCount();
}

template <int Kind>
int32_t CPlvNeuronSelMan<Kind>::_FindIndex(const CPlvNeuron* topic, const CPlvSomaComponent* item) const
{
    if (topic == nullptr || !_GetTopicIndex().contains(topic))
        return -1;
    // An item that is not in the topic ends the search here; otherwise its -1 would be compared
    // with the stored indexes.
    const int32_t itemIndex = item != nullptr ? topic->_FindSomaComponentPos(item) : -1;
    if (item != nullptr && itemIndex < 0)
        return -1;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        const CPlvNervePos& pos = _GetNeuronSel(i)->m_pos._GetNervePos();
        if (pos._GetNeuron() == topic && (item == nullptr || pos._GetIndex() == itemIndex))
            return i;
    }
    return -1;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_Select(bool redraw, CPlvNeuron* topic, CPlvSomaComponent* item, uint32_t diagram,
                                     bool dropExisting)
{
    if (topic == nullptr)
        return false;
    // _FindIndex gives -1 when the topic has no record, and _DropRecord turns that down, so its
    // result needs no test. Only the first record found is dropped.
    if (dropExisting)
        _DropRecord(_FindIndex(topic, nullptr));
    PLVNEURONSEL record;
    const int32_t index = item != nullptr ? topic->_FindSomaComponentPos(item) : 0;
    // Both a null item and one not found in the topic give index 0, so the record then stands at
    // the start of the topic.
    record.m_pos._GetNervePos()._Set(topic->_GetParentNerve(), topic, index > 0 ? index : 0);
    record.m_neuron = topic;
    // The old base gives up its mark while it is still record 0; after the insertion index 0 names
    // the new record. Passing false for make leaves the order and the caret alone.
    if (redraw && _GetCount() > 0)
        _SetBase(true, _GetNeuronSel(0), diagram, false);
    // The count is taken after the drop and the base change, which may edit the records
    // themselves, so that only the insertion lies between it and _CountTopic.
    const uint32_t edits = _GetEditCount();
    if (!_InsertItem(0, &record))
        return false;
    _CountTopic(topic, edits, 1);
    IPlvMarker* marker = _GetMarker();
    IPlvView* view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    if (view != nullptr) {
        CPlvRange* range = _GetRange();
        range->_SetComponentSel(view, true, topic, index > 0 ? index : 0, diagram);
        // The view is set on the stored record, since the local one was copied in before. Without
        // a view controller m_view stays null and the later mark calls pass the record over.
        _GetNeuronSel(0)->m_view = view;
        // An item's own diagram number stands for the item alone, not its topic.
        if (diagram != 0)
            range->_SetComponentSel(view, false, topic, 0, 0);
        else if (_GetCount() > 1)
            range->_SetMultiSelect(view, true);
    }
    if (redraw)
        _SetBase(true, _GetNeuronSel(0), diagram, true);
    return true;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_Change(const CPlvTopicPos2& pos)
{
    const CPlvNervePos& to = pos._GetNervePos();
    // Without records the index is -1, which yields null and so a refusal.
    const PLVNEURONSEL* last = _GetNeuronSel(_GetCount() - 1);
    if (to._IsNull() || last == nullptr || last->m_pos._GetNervePos()._GetNerve() != to._GetNerve())
        return false;
    // An existing record on the topic is left in place, so one topic can have several records;
    // this is why the look-up table holds counts.
    return _Select(true, to._GetNeuron(), nullptr, 0, false);
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_ChangeSelected(bool state, uint32_t diagram)
{
    // All records are tested before the first is marked, so a refusal leaves no half-changed
    // marks. An empty selection passes and returns true.
    for (int32_t i = 0; i < _GetCount(); ++i)
        if (_GetNeuronSel(i)->m_view == nullptr)
            return false;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        const PLVNEURONSEL* record = _GetNeuronSel(i);
        _GetRange()->_SetComponentSel(record->m_view, state, record->m_neuron, record->m_pos._GetNervePos()._GetIndex(),
                                      diagram);
    }
    return true;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_SetBase(bool redraw, PLVNEURONSEL* record, uint32_t diagram, bool make)
{
    // Records lie back to back, so a record's index is its distance from record 0.
    const PLVNEURONSEL* first = _GetNeuronSel(0);
    // The subtraction is unsigned, so a null record or one before record 0 wraps to a huge offset
    // and fails the same range test as one past the end. For record 2 of 3 the offset is twice the
    // record size, which gives index 2.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(record) - reinterpret_cast<uintptr_t>(first);
    if (first == nullptr || offset >= static_cast<uintptr_t>(_GetCount()) * sizeof(PLVNEURONSEL))
        return;
    int32_t index = static_cast<int32_t>(offset / sizeof(PLVNEURONSEL));
    CPlvRange* range = _GetRange();
    if (index != 0 && make) {
        PLVNEURONSEL* base = _GetNeuronSel(0);
        if (base->m_view != nullptr)
            range->_SetComponentBase(base->m_view, false, base->m_neuron, base->m_pos._GetNervePos()._GetIndex(),
                                     diagram);
        // The same records in another order: the topic look-up stays right.
        const bool indexed = m_indexed && m_indexedEdits == _GetEditCount();
        // The record is copied out first because the removal shifts the storage it lies in. From
        // here on the record argument no longer names the same record, hence the index set to 0
        // below.
        const PLVNEURONSEL moved = *record;
        _RemoveItem(index, 1);
        _InsertItem(0, &moved);
        if (indexed)
            m_indexedEdits = _GetEditCount();
        index = 0;
    }
    PLVNEURONSEL* at = _GetNeuronSel(index);
    if (redraw) {
        // make doubles as the mark's new state, so a call with redraw but without make takes the
        // base mark off the record where it stands.
        if (at->m_view != nullptr)
            range->_SetComponentBase(at->m_view, make, at->m_neuron, at->m_pos._GetNervePos()._GetIndex(), diagram);
        range->_NotifySelection();
    }
    if (make) {
        const CPlvTopicPos2 caret = _GetNeuronSel(0)->m_pos;
        range->_SetTopicPos(&caret, PLV_CARET_KEEP_MARKS);
    }
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_ClearNeuronSel(PLVNEURONSEL* record)
{
    if (record->m_view == nullptr)
        return;
    _GetRange()->_SetComponentSel(record->m_view, false, record->m_neuron, record->m_pos._GetNervePos()._GetIndex(), 0);
    // A null view stands for "not drawn", so clearing the same record again does nothing.
    record->m_view = nullptr;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_Unselect(int32_t index)
{
    if (!_DropRecord(index))
        return false;
    // Record 0 is made base even when the record removed was a later one, so the caret returns to
    // the base in either case.
    if (_GetCount() > 0)
        _SetBase(true, _GetNeuronSel(0), _GetDiagramID(), true);
    else
        _GetRange()->_CancelSelection(true);
    return true;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_DropRecord(int32_t index)
{
    PLVNEURONSEL* record = _GetNeuronSel(index);
    if (record == nullptr)
        return false;
    _ClearNeuronSel(record);
    // The topic is read before the removal, after which the record pointer no longer names this
    // record. _CountTopic uses it only as a key.
    const CPlvNeuron* topic = record->m_pos._GetNervePos()._GetNeuron();
    const uint32_t edits = _GetEditCount();
    _RemoveItem(index, 1);
    _CountTopic(topic, edits, -1);
    return true;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_UnselectAll(bool redraw)
{
    // Taking the last record each time means no remaining record has to move.
    while (_GetCount() > 0)
        _DropRecord(_GetCount() - 1);
    if (redraw)
        _GetRange()->_NotifySelection();
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_GetTopicSel(int32_t index, CPlvTopicPos2* pos)
{
    const PLVNEURONSEL* record = _GetNeuronSel(index);
    if (record == nullptr)
        return false;
    // A null pos is allowed and makes the call a plain test of whether the index has a record.
    if (pos != nullptr)
        *pos = record->m_pos;
    return true;
}

template <int Kind>
CPlvNeuron* CPlvNeuronSelMan<Kind>::_GetSelNeuron(int32_t index)
{
    const PLVNEURONSEL* record = _GetNeuronSel(index);
    return record != nullptr ? record->m_neuron : nullptr;
}

bool PlvHasSelectedAncestor(CPlvNerve* nerve, CPlvNeuron* topic)
{
    if (nerve == nullptr || topic == nullptr)
        return false;
    // A sound chain cannot have more ancestors than the container has topics, so this bound stops
    // a looping chain.
    std::size_t steps = nerve->_GetTree()._GetNeuronCount();
    CPlvNeuron* topMost = nullptr;
    for (CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr && steps > 0; up = up->_GetParentNeuron(), --steps) {
        if (!up->_GetSelect())
            continue;
        // The walk can stop here: a floating topic is treated as a top, and either mark shows that
        // this ancestor was settled by an earlier walk.
        if (up->_GetKindNeuron() == PLVNEURON_KIND_FLOATING || up->_GetSelectHigherParent() ||
            up->_GetSelectParentCheck())
            return true;
        // Say A holds B, B holds C, C holds D, and A and C are selected. From D the walk marks C
        // and then A with parent-check, passes over B, and leaves A as the top-most, which alone
        // gets higher-parent. A later topic under C is answered at C.
        up->_SetSelectParentCheck(true);
        topMost = up;
    }
    if (topMost == nullptr)
        return false;
    topMost->_SetSelectHigherParent(true);
    return true;
}

namespace {

// The selected topics carry only their select mark.
template <class Manager>
void MarkSelected(Manager& manager)
{
    for (int32_t i = 0; i < manager._GetCount(); ++i) {
        CPlvNeuron* topic = manager._GetNeuronSel(i)->m_neuron;
        // Marks left from earlier use would be read as answers by the checks, so they go before
        // the select mark is set.
        topic->_ClearFlagsTemporary(0);
        topic->_SetSelect(true);
    }
}

template <class Manager>
void ClearMarks(Manager& manager)
{
    // Walking the records is enough for marks set by PlvHasSelectedAncestor, which marks only
    // topics carrying the select mark. It must therefore run while the records are still there.
    for (int32_t i = 0; i < manager._GetCount(); ++i)
        manager._GetNeuronSel(i)->m_neuron->_ClearFlagsTemporary(0);
}

void RefreshLinks(CPlvNeuron* topic)
{
    CPlvNerve* nerve = topic != nullptr ? topic->_GetParentNerve() : nullptr;
    if (CPlvRootNerve* root = nerve != nullptr ? nerve->_GetRootNerve() : nullptr)
        root->_UpdateLink();
}

}  // namespace

template <int Kind>
void* CPlvNeuronSelMan<Kind>::_GetFirstTopicCursor(int32_t index, bool)
{
    const PLVNEURONSEL* record = _GetNeuronSel(index);
    return record != nullptr ? record->m_neuron : nullptr;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_GetNextTopicPiece(int32_t, void** cursor, PLVTOPICSEL* piece)
{
    // The cursor is the topic itself and serves for one piece: the first call fills it and sets
    // the cursor to null, and the next returns false. The piece begins and ends at the same place,
    // index 0 of the topic.
    auto* topic = static_cast<CPlvNeuron*>(*cursor);
    if (topic == nullptr)
        return false;
    piece->begin._Clear();
    piece->begin._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    piece->end = piece->begin;
    *cursor = nullptr;
    return true;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_TestSelectDuplicate()
{
    if (_GetCount() == 0)
        return false;
    RefreshLinks(_GetNeuronSel(0)->m_neuron);
    MarkSelected(*this);
    bool duplicate = false;
    for (int32_t i = 0; i < _GetCount() && !duplicate; ++i) {
        CPlvNeuron* topic = _GetNeuronSel(i)->m_neuron;
        // Higher-parent marks a topic already known to be top-most. A second record on the same
        // topic also ends here, so it does not count as a duplicate.
        if (topic->_GetSelectHigherParent())
            continue;
        // Parent-check without higher-parent means that an earlier walk passed this topic on its
        // way to a selected one above it.
        if (topic->_GetSelectParentCheck() || PlvHasSelectedAncestor(topic->_GetParentNerve(), topic)) {
            duplicate = true;
            break;
        }
        topic->_SetSelectHigherParent(true);
        topic->_SetSelectParentCheck(true);
    }
    ClearMarks(*this);
    return duplicate;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_SelectDuplicateSpecimen()
{
    if (_GetCount() == 0)
        return false;
    RefreshLinks(_GetNeuronSel(0)->m_neuron);
    MarkSelected(*this);
    std::vector<int32_t> removed;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        CPlvNeuron* topic = _GetNeuronSel(i)->m_neuron;
        if (topic->_GetSelectHigherParent())
            continue;
        if (topic->_GetSelectParentCheck()) {
            removed.push_back(i);
            continue;
        }
        // A callout topic need not have its owner among its ancestors, so the owner is reached
        // through the linked callout and its select mark tested separately.
        const CPlvSoma* callout =
            topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT ? topic->_GetRootCalloutLink() : nullptr;
        const CPlvNeuron* owner = callout != nullptr ? callout->_GetParentNeuron() : nullptr;
        if (topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
            topic->_SetSelectHigherParent(true);
        else if (PlvHasSelectedAncestor(topic->_GetParentNerve(), topic))
            removed.push_back(i);
        else if (owner != nullptr && owner->_GetSelect())
            removed.push_back(i);
        else
            topic->_SetSelectHigherParent(true);
        // Removed topics get this mark too, without higher-parent. Topics below them are then
        // answered at once, and a second record on such a topic is removed as well.
        topic->_SetSelectParentCheck(true);
    }
    ClearMarks(*this);
    // The indexes were gathered in rising order and are used from the back, so those still to come
    // stay right. With 1 and 3 to remove, taking 1 first would make 3 name the former record 4.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        if (!_Unselect(*it))
            return false;
    return true;
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_AdjustTopicSel(int kind, const CPlvNervePos& at)
{
    // Places move in place, onto other topics perhaps.
    m_indexed = false;
    // Going backwards keeps the indexes still to be visited valid when a record is dropped.
    for (int32_t i = _GetCount() - 1; i >= 0; --i) {
        PLVNEURONSEL* record = _GetNeuronSel(i);
        switch (PlvAdjustSelPos(record->m_pos._GetNervePos(), kind, at)) {
            case PLVSELADJUST::Gone: return false;
            case PLVSELADJUST::Dropped: _DropRecord(i); break;
            // The place may now lie on another topic, so m_neuron is set again to agree with it.
            case PLVSELADJUST::Kept: record->m_neuron = record->m_pos._GetNervePos()._GetNeuron(); break;
        }
    }
    return _GetCount() > 0;
}

PLVSELADJUST PlvAdjustSelPos(CPlvNervePos& pos, int kind, const CPlvNervePos& at)
{
    // The item index is given up before the adjustment, so for this kind the place ends at index 0
    // of its own topic whatever the adjustment reports.
    if (kind == PLVADJUST_TOPIC_REMOVED)
        pos._Set(pos._GetNerve(), pos._GetNeuron(), 0);
    // The adjustment is tried on a copy, so that pos changes only in the cases below that take the
    // result over.
    CPlvNervePos end = pos;
    if (!PlvNervePosDoAdjustingTopic(end, kind, at))
        return PLVSELADJUST::Kept;
    switch (kind) {
        case PLVADJUST_TOPIC_REMOVED: return PLVSELADJUST::Kept;
        case PLVADJUST_ITEMS_INSERTED:
            // The place kept is one before the adjusted index: an adjusted index of 5 gives 4.
            pos._Set(end._GetNerve(), end._GetNeuron(), end._GetIndex() - 1);
            return PLVSELADJUST::Kept;
        case PLVADJUST_CONTAINER_GONE: return PLVSELADJUST::Gone;
        case PLVADJUST_TOPIC_DELETED:
        case PLVADJUST_CONTAINER_REPLACED:
        case PLVADJUST_ITEM_DELETED:
        case PLVADJUST_ITEMS_REMOVED: return PLVSELADJUST::Dropped;
        default: pos = end; return PLVSELADJUST::Kept;
    }
}

template <int Kind>
bool CPlvNeuronSelMan<Kind>::_Copy(const CPlvSelMan& other)
{
    if (!CPlvSelMan::_Copy(other))
        return false;
    IPlvMarker* marker = _GetMarker();
    IPlvView* view = marker != nullptr && marker->_GetMarkerType() == PLV_MARKER_VIEW ? marker->_GetView() : nullptr;
    for (int32_t i = 0; i < _GetCount(); ++i) {
        PLVNEURONSEL* record = _GetNeuronSel(i);
        // After the base copy m_view still holds the source's view and tells only whether the
        // record was drawn. It becomes this controller's view, or null when there is none, before
        // any mark is set or cleared through it.
        record->m_view = record->m_view != nullptr ? view : nullptr;
        if (record->m_view != nullptr)
            _GetRange()->_SetComponentSel(view, true, record->m_neuron, record->m_pos._GetNervePos()._GetIndex(), 0);
    }
    return true;
}

template <int Kind>
void CPlvNeuronSelMan<Kind>::_Serialize(CKwzArchive& archive, bool storing, bool)
{
    if (storing) {
        archive << static_cast<int32_t>(_GetCount()) << uint8_t{0};
        // Records A, B, C are written as C, B, A. Since _Select inserts at the front, reading them
        // back ends with A as record 0.
        for (int32_t i = _GetCount() - 1; i >= 0; --i) {
            const PLVNEURONSEL* record = _GetNeuronSel(i);
            CPlvNervePos topic = record->m_pos._GetNervePos();
            // The index is written as 0, so a record on an item comes back as one on its topic.
            topic._Set(topic._GetNerve(), record->m_neuron, 0);
            PlvWriteSelPos(archive, topic);
            archive << (record->m_neuron != nullptr ? record->m_neuron->_GetCtrlID() : 0u);
        }
        return;
    }
    IPlvMarker* marker = _GetMarker();
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    PlvReadSelRecords(archive, root, [this](CPlvNervePos* pos, uint32_t id) {
        CPlvNeuron* topic = pos != nullptr ? pos->_GetNeuron() : nullptr;
        // The id must match as well as the place, so another topic now found there is refused.
        // Dropping an existing record makes a topic that was stored twice come back once.
        return topic != nullptr && topic->_GetCtrlID() == id && _Select(true, topic, nullptr, 0, true);
    });
}

// The member definitions stand in this source file, so a further kind needs its own instantiation
// here to link.
template class CPlvNeuronSelMan<6>;
