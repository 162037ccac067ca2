// The free horizontal extents of one line band, as the formatter gathers them before
// it breaks a line: the band's edges and the list of segments that text may fill.
#pragma once

#include <cstdint>

#include "foundation/CKwzArray.h"

// One free extent [start, end) of a band.
struct KWZLINESEG {
    int32_t m_start;
    int32_t m_end;

    int32_t _GetWidth() const { return m_end - m_start; }
};

class CKwzLineSegTbl {
public:
    // Extents narrower than this (0.2 inch) hold no useful text.
    static constexpr int32_t kMinWidth = 1440;

    CKwzLineSegTbl();

    // False when memory runs out (the table is unchanged then).
    bool _SetCount(int32_t n) { return m_segs.SetSize(n); }
    int32_t _GetCount() const { return m_segs.GetSize(); }
    KWZLINESEG& _Get(int32_t i) { return m_segs.ElementAt(i); }
    const KWZLINESEG& _Get(int32_t i) const { return m_segs.ElementAt(i); }

    // One extent [left, right) over the band; false when memory runs out.
    bool _Init(int32_t top, int32_t bottom, int32_t left, int32_t right);
    // One extent of width 0 at the band's left edge.
    bool _Clear();

    int32_t _GetTop() const { return m_top; }
    int32_t _GetBottom() const { return m_bottom; }
    int32_t _GetLeft() const { return m_left; }
    int32_t _GetRight() const { return m_right; }
    int32_t _GetVertSize() const { return m_bottom - m_top; }
    // The greatest width of the extents; 0 when there are none.
    int32_t _GetMax() const;
    // True when no extent is at least kMinWidth wide.
    bool _IsEmpty() const;
    // Drops narrow extents, first to last, as long as more than one extent remains.
    void _Pack();

    // How a span [left, right] lies against an extent: 0 right of it, 1 over its right
    // part, 2 over all of it, 3 over its left part, 4 left of it, 5 strictly inside.
    static int _checkSeg(const KWZLINESEG& seg, int32_t left, int32_t right);
    // Cuts an obstacle's span [left, right] out of the extents, walking them from the
    // left, the way its text flow mode says (0 text on both sides, 1 on the left only, 2
    // on the right only, 3 on the larger side of the extent it falls in; other modes cut
    // nothing). An extent that loses all its room keeps its place with width 0, for
    // packing to drop. Answers whether an extent changed; false also when memory runs out
    // (the table is unchanged then). The table never ends without an extent: when every
    // extent is dropped, one of width 0 stays at the band's left edge.
    bool _Exclude(int mode, int32_t left, int32_t right);
    // Snaps every extent inward onto the character grid of the pitch (0: unchanged).
    void _FitToGrid(int32_t pitch);

private:
    CKwzArray<KWZLINESEG, const KWZLINESEG&> m_segs;
    int32_t m_top = 0;
    int32_t m_bottom = 0;
    int32_t m_left = 0;
    int32_t m_right = 0;
};
