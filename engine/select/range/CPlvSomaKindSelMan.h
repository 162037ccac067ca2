// The selection of whole items of one kind a range keeps (boundaries, kind 7;
// relationships, kind 9), one record per selected item; record 0 is the base and holds
// the caret. Records follow topic edits by their places, and a record whose item is
// deleted goes, so that no record outlives its item.
#pragma once

#include <cstdint>

#include "engine/select/range/CPlvSelMan.h"

class IPlvView;

// A record: the place of the item (its topic and item index), the item, and the view in
// which it is drawn as selected (null when it is not drawn).
struct PLVSOMASEL {
    CPlvTopicPos2 m_pos;
    CPlvCtrl* m_item = nullptr;
    IPlvView* m_view = nullptr;
};
static_assert(PlvIsSelRecord<PLVSOMASEL>);

template <uint32_t Kind>
class CPlvSomaKindSelMan : public CPlvSomaSelMan {
public:
    CPlvSomaKindSelMan(CPlvRange* range, std::vector<uint8_t>& records)
        : CPlvSomaSelMan(range, sizeof(PLVSOMASEL), records)
    {
    }
    ~CPlvSomaKindSelMan() override;

    PLVSOMASEL* _GetSomaRecord(int32_t index) const { return static_cast<PLVSOMASEL*>(_GetItem(index)); }
    int32_t _Find(CPlvCtrl* item) override;
    CPlvCtrl* _GetSomaSel(int32_t index) override;
    // The item's record (an earlier one of the item dropped) becomes the base; false for
    // an item attached to no topic or when the record cannot be stored.
    bool _Select(CPlvCtrl* item) override;
    // Moves the record to the front, shows it alone as the base and puts the caret on its
    // item.
    void _SetBase(int32_t index) override;
    // Drops the record; the next becomes the base, and the last going cancels the
    // selection.
    void _Unselect(int32_t index) override;
    // Unless skipped, every record drawn in a view is marked selected (select) or not
    // there again, and the controller hears of the selection. True.
    bool _ChangeSelected(bool skip, bool select);
    // Every record goes, its mark taken off; with redraw the controller hears of it.
    void _UnselectAll(bool redraw) override;
    bool _GetTopicSel(int32_t index, CPlvTopicPos2* pos) override;
    void* _GetFirstTopicCursor(int32_t index, bool forward) override;
    bool _GetNextTopicPiece(int32_t index, void** cursor, PLVTOPICSEL* piece) override;
    bool _GetPrevTopicPiece(int32_t index, void** cursor, PLVTOPICSEL* piece) override
    {
        return _GetNextTopicPiece(index, cursor, piece);
    }
    bool _AdjustTopicSel(int kind, const CPlvNervePos& at) override;
    // The records, each drawn in this controller's view when it was drawn in the
    // source's.
    bool _Copy(const CPlvSelMan& other) override;
    // Count, a flag byte, then each item from the last record to the first as its place
    // and control id; restoring selects them in turn, so the stored base is the base
    // again, and marks them all at the end. An item that is gone or of another id ends
    // the restore.
    void _Serialize(CKwzArchive& archive, bool storing, bool createDiagrams) override;

private:
    void _ClearSomaSel(PLVSOMASEL* record);
    // Takes the record's mark off and removes it; false out of range.
    bool _DropRecord(int32_t index);
};

extern template class CPlvSomaKindSelMan<7>;
extern template class CPlvSomaKindSelMan<9>;
