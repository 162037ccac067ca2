// The text selection a range keeps: first the raw selections the user made (the anchor as
// begin, the moving end as end), then, while the first one is not collapsed, its copy
// with begin before end, which is the visible selection the walks hand out. Records
// follow text edits by their places; a selection that collapses under an edit goes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/select/range/CPlvSelMan.h"
#include "engine/text/list/CPlvListPos.h"

static_assert(PlvIsSelRecord<PLVTEXTSEL>);

class CPlvTextKindSelMan : public CPlvTextSelMan {
public:
    CPlvTextKindSelMan(CPlvRange* range, std::vector<uint8_t>& records)
        : CPlvTextSelMan(range, sizeof(PLVTEXTSEL), records)
    {
    }

    // A new raw selection from the position to itself; false when it cannot be stored.
    bool _StartAt(const CPlvListPos& pos) override;
    // The last raw selection's end moves to the position; false without one or for a
    // position in another list.
    bool _ExtendTo(const CPlvListPos& pos) override;
    // The last raw selection's end; a null position without one.
    CPlvListPos _GetSelPos() override;
    void _UnselectAll(bool redraw) override;
    // The visible selections: the records after the raw ones.
    int32_t _GetItemCount() override { return _GetCount() - m_working; }
    bool _GetTextSel(int32_t index, PLVTEXTSEL* out) override;
    // Each visible selection is one piece; its cursor is its record.
    void* _GetFirstTextCursor(int32_t index, bool forward) override;
    bool _GetNextTextPiece(int32_t index, void** cursor, PLVTEXTSEL* piece) override;
    bool _GetPrevTextPiece(int32_t index, void** cursor, PLVTEXTSEL* piece) override
    {
        return _GetNextTextPiece(index, cursor, piece);
    }
    // Every record follows the edit; false (the selection then cancelled) when its list
    // was cleared or the last raw selection collapsed.
    bool _AdjustTextSel(int kind, const CPlvListPos& at, uint32_t count) override;
    // The first raw selection is collapsed.
    bool _IsEmpty() override;
    bool _Copy(const CPlvSelMan& other) override;
    // The raw selections: their count, then each one's begin and end text positions.
    // Restoring replaces the records; a place that is gone ends it through the stream
    // layer's failure path.
    void _Serialize(CKwzArchive& archive, bool storing, bool createDiagrams) override;

private:
    PLVTEXTSEL* _GetRecord(int32_t index) const { return static_cast<PLVTEXTSEL*>(_GetItem(index)); }
    // The visible copy of the first raw selection made again, and the controller told:
    // of the text from the moving end's old place to its new one, or of the whole view.
    bool _UpdateSel(const CPlvListPos* from);

    int32_t m_working = 0;
};
