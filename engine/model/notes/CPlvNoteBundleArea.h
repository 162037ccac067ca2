// The notes that one column layout of a note bundle page shows, one after another: the
// pagination adds them with the text column at which the first one begins on this page
// and the height they take so far.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/coldef/CPlvColDes.h"

class CPlvDrawScanCtx;
class CPlvSomaNote;

// The gap above the first note of the bundle: its text starts that much higher.
inline constexpr int32_t PLVNOTEBUNDLE_LEAD = 800;

class CPlvNoteBundleArea {
public:
    // No notes, length 0; the first column stays as it was.
    void _Reset();
    bool _IsEmpty() const { return m_notes.empty(); }
    // Appends a note that does not belong to the area; the first one added sets the
    // column of its text at which the area begins.
    void _Add(CPlvSomaNote* note, uint16_t firstColumn);
    int32_t _GetLen() const { return m_nLen; }
    void _SetLen(int32_t len) { m_nLen = len; }
    uint16_t _GetFirstColumn() const { return m_nFirstColumn; }
    uint16_t _GetCount() const { return m_nCount; }
    CPlvSomaNote* _GetNote(uint32_t i) const { return i < m_notes.size() ? m_notes[i] : nullptr; }
    // The top of the note in the area: the notes before it each take the gap and the
    // height of their text in this area (the first from the area's first column, the
    // others from their column 0), the first starting PLVNOTEBUNDLE_LEAD higher when
    // the bundle begins here. A note the area does not show gets the end of the last.
    int64_t _GetVertPos(const CPlvSomaNote* note, int32_t gap) const;
    // Walks the notes' text for a scan, one below the other from (x, y): the first from
    // the area's first column of its text, the others from their column 0. False when a
    // visit aborted the walk.
    bool _Scan(CPlvDrawScanCtx& scan, int64_t x, int64_t y) const;

private:
    std::vector<CPlvSomaNote*> m_notes;
    int32_t m_nLen = 0;
    uint16_t m_nFirstColumn = 0;
    uint16_t m_nCount = 0;
};

// One column layout of a bundle page: the text range and extent, and the notes shown.
struct PLVCOLLO3 : PLVCOLLO {
    CPlvNoteBundleArea m_area;
};
