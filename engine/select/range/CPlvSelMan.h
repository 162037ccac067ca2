// The selection managers of a range: one per selection kind, each keeping its selected
// objects as fixed-size records back to back in a byte array that the range owns. The
// base holds the storage and the operations every kind answers; the kinds refine them.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/model/nerve/CPlvTopicPos2.h"

class CKwzArchive;
class CPlvCtrl;
class CPlvRange;
class CPlvUpdateCtx;
class IPlvMarker;
struct PLVTEXTSEL;

// A piece of a topic or item selection as the walks hand it out: its first and last place.
struct PLVTOPICSEL {
    CPlvTopicPos2 begin;
    CPlvTopicPos2 end;
};

class CPlvSelMan {
public:
    CPlvSelMan(CPlvRange* range, uint32_t recordLength, std::vector<uint8_t>& records);
    virtual ~CPlvSelMan() = default;
    CPlvSelMan(const CPlvSelMan&) = delete;
    CPlvSelMan& operator=(const CPlvSelMan&) = delete;

    // Drops every record, taking its marks off the view with redraw.
    virtual void _UnselectAll(bool redraw) = 0;
    virtual int32_t _GetItemCount() { return static_cast<int32_t>(m_count); }
    // The text selection of record i; false for kinds without text.
    virtual bool _GetTextSel(int32_t, PLVTEXTSEL*) { return false; }
    // The walk over the text ranges of record i (a record may give several): the first
    // range's handle in the direction, null when it gives none; the range at the handle,
    // after which the handle moves on in that direction (null after the last range).
    // False for kinds without text.
    virtual void* _GetFirstTextCursor(int32_t, bool) { return nullptr; }
    virtual bool _GetNextTextPiece(int32_t, void**, PLVTEXTSEL*) { return false; }
    virtual bool _GetPrevTextPiece(int32_t, void**, PLVTEXTSEL*) { return false; }
    // Repairs the records after a text edit (the PLVTEXTADJUST_ kinds); false when the
    // selection cannot be kept, which drops it.
    virtual bool _AdjustTextSel(int, const CPlvListPos&, uint32_t) { return true; }
    // The topic family: the place of record i, its topic, the first and last record's
    // place, and the repair after a topic edit (false drops the selection).
    virtual bool _GetTopicSel(int32_t, CPlvTopicPos2*) { return false; }
    virtual CPlvNeuron* _GetSelNeuron(int32_t) { return nullptr; }
    virtual bool _GetFirstTopicSel(CPlvTopicPos2*) { return false; }
    virtual bool _GetLastTopicSel(CPlvTopicPos2*) { return false; }
    virtual bool _AdjustTopicSel(int, const CPlvNervePos&) { return true; }
    // The walk over the records: the object of record i (its topic or item; null for
    // kinds without one), and the piece of record i at the cursor object, after which the
    // cursor is null.
    virtual void* _GetFirstTopicCursor(int32_t, bool) { return nullptr; }
    virtual bool _GetNextTopicPiece(int32_t, void**, PLVTOPICSEL*) { return false; }
    virtual bool _GetPrevTopicPiece(int32_t, void**, PLVTOPICSEL*) { return false; }
    // Hears of an update of the map (not the selection's and caret's own).
    virtual void _OnUpdate(CPlvUpdateCtx*) {}
    virtual bool _IsEmpty() { return m_count == 0; }
    // Takes over the records of a manager of the same kind; false, nothing changed, when
    // the array cannot hold them.
    virtual bool _Copy(const CPlvSelMan& other);
    // The archive form of the records (the range has written or read the mode before):
    // a kind without one fails through the stream layer's failure path.
    virtual void _Serialize(CKwzArchive& archive, bool storing, bool createDiagrams);

    // ---- Record storage ---------------------------------------------------------------
    // Inserts a copy of source as record index (-1: after the last); false, nothing
    // changed, when the array cannot grow.
    bool _InsertItem(int32_t index, const void* source);
    // Removes count records from index; the caller names records that exist.
    void _RemoveItem(int32_t index, int32_t count);
    // Record i, or null out of range.
    void* _GetItem(int32_t index) const;
    int32_t _GetCount() const { return static_cast<int32_t>(m_count); }
    // Grows with every insertion, removal and copy of records: a manager keeping a look-up
    // of its records knows from it whether the look-up is still right.
    uint32_t _GetEditCount() const { return m_edits; }
    CPlvRange* _GetRange() const { return m_range; }
    IPlvMarker* _GetMarker() const;

private:
    CPlvRange* m_range;
    uint32_t m_recordLength;
    uint32_t m_count = 0;
    uint32_t m_edits = 0;
    std::vector<uint8_t>& m_records;
};

// Records are plain bytes: every record type is copied as such.
template <class T>
inline constexpr bool PlvIsSelRecord = std::is_trivially_copyable_v<T>;

// The manager of a text selection (kind 1), built by the editing controller.
class CPlvTextSelMan : public CPlvSelMan {
public:
    using CPlvSelMan::CPlvSelMan;
    // A new item from the position to itself; false when it cannot be stored.
    virtual bool _StartAt(const CPlvListPos& pos) = 0;
    // Moves the last item's end to the position in the same list; false otherwise.
    virtual bool _ExtendTo(const CPlvListPos& pos) = 0;
    // The position of the last item.
    virtual CPlvListPos _GetSelPos() = 0;
};

// The manager of whole items (boundaries, kind 7; relationships, kind 9), built by the
// editing controller. Records are found by item and made the base by index.
class CPlvSomaSelMan : public CPlvSelMan {
public:
    using CPlvSelMan::CPlvSelMan;
    // The index of the record of the item, or -1.
    virtual int32_t _Find(CPlvCtrl* item) = 0;
    // The item of record i; null out of range.
    virtual CPlvCtrl* _GetSomaSel(int32_t index) = 0;
    virtual bool _Select(CPlvCtrl* item) = 0;
    virtual void _SetBase(int32_t index) = 0;
    virtual void _Unselect(int32_t index) = 0;
};
