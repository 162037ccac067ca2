// The selection of whole topics (or of items of topics) that a range keeps, one record per
// selected topic; record 0 is the base, which holds the caret and carries the base mark.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/select/range/CPlvSelMan.h"

class CKwzArchive;
class CPlvRootNerve;
class CPlvSomaComponent;
class IPlvView;

// A record: the topic's place, whose index may name one of the topic's items, the topic,
// and the view in which it is drawn as selected (null when it is not drawn).
struct PLVNEURONSEL {
    CPlvTopicPos2 m_pos;
    CPlvNeuron* m_neuron = nullptr;
    IPlvView* m_view = nullptr;
};
static_assert(PlvIsSelRecord<PLVNEURONSEL>);

// Kind is the selection kind the manager serves (6, topic selection).
template <int Kind>
class CPlvNeuronSelMan : public CPlvSelMan {
public:
    CPlvNeuronSelMan(CPlvRange* range, std::vector<uint8_t>& records) : CPlvSelMan(range, sizeof(PLVNEURONSEL), records)
    {
    }
    ~CPlvNeuronSelMan() override;

    PLVNEURONSEL* _GetNeuronSel(int32_t index) const { return static_cast<PLVNEURONSEL*>(_GetItem(index)); }
    // A record for the topic (on the item, null: the topic) inserted at the front and
    // marked selected in the controller's view (the canvas showing many once there are
    // two); with redraw it becomes the focused base holding the caret, the old base
    // losing its mark. With dropExisting a record already on the topic goes first.
    // False when it cannot be stored.
    bool _Select(bool redraw, CPlvNeuron* topic, CPlvSomaComponent* item, uint32_t diagram, bool dropExisting);
    // The index of the first record on the topic whose place names the item (any record on
    // the topic for a null item); -1 when none.
    int32_t _FindIndex(const CPlvNeuron* topic, const CPlvSomaComponent* item) const;
    PLVNEURONSEL* _FindEx(const CPlvNeuron* topic, const CPlvSomaComponent* item) const
    {
        return _GetNeuronSel(_FindIndex(topic, item));
    }
    // With make, moves the record to the front (the old base losing its mark) and puts the
    // caret on it; with redraw, sets its base mark to make and tells the controller.
    void _SetBase(bool redraw, PLVNEURONSEL* record, uint32_t diagram, bool make);
    // Adds a record for the position's topic when it lies in the map of the last record;
    // false otherwise or when it cannot be stored.
    bool _Change(const CPlvTopicPos2& pos);
    // Sets every record's selected mark in its view to state; false, nothing marked, when
    // a record is drawn in no view.
    bool _ChangeSelected(bool state, uint32_t diagram);
    // Takes the record's selected mark off its view.
    void _ClearNeuronSel(PLVNEURONSEL* record);
    // Clears and removes the record; the new record 0 becomes the focused base holding
    // the caret, and the last record going cancels the selection. False out of range.
    bool _Unselect(int32_t index);
    uint32_t _GetDiagramID() const { return 0; }
    // Whether a selected topic lies under another selected topic (floating topics stand
    // apart); the topics' temporary selection marks are used and cleared again.
    bool _TestSelectDuplicate();
    // Reduces the selection to its top-most topics: a topic under another selected topic
    // and a callout topic of a selected topic go; floating topics stay. False without
    // records.
    bool _SelectDuplicateSpecimen();

    void _UnselectAll(bool redraw) override;
    // The records, each drawn in this controller's view when it was drawn in the
    // source's.
    bool _Copy(const CPlvSelMan& other) override;
    // Count, a flag byte, then each topic from the last record to the first as its place
    // and control id; restoring selects them in turn, so the stored base is the base
    // again. A topic that is gone or of another id ends the restore.
    void _Serialize(CKwzArchive& archive, bool storing, bool createDiagrams) override;
    bool _GetTopicSel(int32_t index, CPlvTopicPos2* pos) override;
    CPlvNeuron* _GetSelNeuron(int32_t index) override;
    bool _GetFirstTopicSel(CPlvTopicPos2* pos) override { return _GetTopicSel(0, pos); }
    bool _GetLastTopicSel(CPlvTopicPos2* pos) override { return _GetTopicSel(_GetCount() - 1, pos); }
    void* _GetFirstTopicCursor(int32_t index, bool forward) override;
    bool _GetNextTopicPiece(int32_t index, void** cursor, PLVTOPICSEL* piece) override;
    bool _GetPrevTopicPiece(int32_t index, void** cursor, PLVTOPICSEL* piece) override
    {
        return _GetNextTopicPiece(index, cursor, piece);
    }
    // Follows a topic edit (PLVADJUST_ kinds): a record on a deleted topic or a removed
    // container goes, one whose items changed goes or follows its place; a cleared map
    // drops the selection. False when no record remains.
    bool _AdjustTopicSel(int kind, const CPlvNervePos& at) override;

private:
    // Takes the record's mark off and removes it; false out of range.
    bool _DropRecord(int32_t index);
    // The number of records on each topic, made again from the records when they changed
    // other than through _Select and _DropRecord, which keep it up to date; most look-ups
    // are of topics not selected, answered without walking the records.
    const std::unordered_map<const CPlvNeuron*, int32_t>& _GetTopicIndex() const;
    // Counts the topic's records up or down when the look-up is up to date; the edit count
    // of the records it describes moves on with it.
    void _CountTopic(const CPlvNeuron* topic, uint32_t editsBefore, int32_t step);

    mutable std::unordered_map<const CPlvNeuron*, int32_t> m_topicIndex;
    mutable uint32_t m_indexedEdits = 0;
    mutable bool m_indexed = false;
};

extern template class CPlvNeuronSelMan<6>;

// The saved form of a record's place, as the ids stand (they are brought up to date on
// reading).
void PlvWriteSelPos(CKwzArchive& archive, const CPlvNervePos& pos);
// Reads a saved selection: its record count, then each record's place (its identity
// extension skipped, the place resolved exactly on the map) and control id, handed to
// select (the place null when it does not resolve). A record select refuses raises the
// archive's error and ends the reading. Topics are found by id through one table per
// container, so a restore walks each container once, not once per record.
void PlvReadSelRecords(CKwzArchive& archive, CPlvRootNerve* root,
                       const std::function<bool(CPlvNervePos* pos, uint32_t id)>& select);

// How a selection record's place follows a topic edit (PLVADJUST_ kinds): kept (moved
// onto where its thing now stands), dropped (its thing is gone), or the whole selection
// gone with its container.
enum class PLVSELADJUST { Kept, Dropped, Gone };
PLVSELADJUST PlvAdjustSelPos(CPlvNervePos& pos, int kind, const CPlvNervePos& at);

// Whether one of the topic's ancestors carries its select mark, marking what it passes
// (parent-check, and higher-parent on the top-most selected ancestor) so that a later
// topic of the same branch is answered at once. A parent chain longer than the
// container's topic count is damaged and answers what was found so far.
bool PlvHasSelectedAncestor(CPlvNerve* nerve, CPlvNeuron* topic);
