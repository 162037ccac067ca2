/*
 * Keeps the horizontal extents still free for text in a band, ordered from left to right, and cuts
 * obstacles out of them. _Init must come first: it opens the full width as one extent and stores
 * the bounds that _Clear later uses. _Exclude sorts each extent against the obstacle with
 * _checkSeg and then trims, splits or drops it. Used-up extents may stay in the list with no width
 * until _Pack removes them.
 */
#include "engine/text/measure/CKwzLineSegTbl.h"

#include <algorithm>

#include "engine/text/measure/PlvLengthURC.h"

namespace {
// Extents are few; grow their array eight at a time.
constexpr int32_t kGrowBy = 8;
}  // namespace

CKwzLineSegTbl::CKwzLineSegTbl()
{
    m_segs.SetSize(0, kGrowBy);
}

bool CKwzLineSegTbl::_Init(int32_t top, int32_t bottom, int32_t left, int32_t right)
{
    if (!m_segs.SetSize(1))
        return false;
    m_segs.ElementAt(0) = KWZLINESEG{left, right};
    m_top = top;
    m_bottom = bottom;
    m_left = left;
    m_right = right;
    return true;
}

bool CKwzLineSegTbl::_Clear()
{
    if (!m_segs.SetSize(1))
        return false;
    // One extent of no width stays at the left edge, so the list itself is not empty.
    m_segs.ElementAt(0) = KWZLINESEG{m_left, m_left};
    return true;
}

int32_t CKwzLineSegTbl::_GetMax() const
{
    int32_t widest = 0;
    for (int32_t i = 0; i < m_segs.GetSize(); ++i)
        widest = std::max(widest, m_segs.ElementAt(i)._GetWidth());
    return widest;
}

bool CKwzLineSegTbl::_IsEmpty() const
{
    for (int32_t i = 0; i < m_segs.GetSize(); ++i) {
        if (m_segs.ElementAt(i)._GetWidth() >= kMinWidth)
            return false;
    }
    return true;
}

void CKwzLineSegTbl::_Pack()
{
    int32_t i = 0;
    // The last remaining extent is kept however narrow it is. After a removal the index stays put,
    // because the next extent has moved into that place.
    while (i < m_segs.GetSize() && m_segs.GetSize() > 1) {
        if (m_segs.ElementAt(i)._GetWidth() < kMinWidth)
            m_segs.RemoveAt(i);
        else
            ++i;
    }
}

// For an obstacle from 100 to 200: extent 0-300 gives 5, 0-100 gives 0, 50-150 gives 1, 120-180
// gives 2, 150-300 gives 3 and 200-300 gives 4. Edges that merely touch do not overlap.
int CKwzLineSegTbl::_checkSeg(const KWZLINESEG& seg, int32_t left, int32_t right)
{
    if (seg.m_start < left && right < seg.m_end)
        return 5;
    if (left >= seg.m_end)
        return 0;
    if (seg.m_start < left)
        return 1;
    if (right >= seg.m_end)
        return 2;
    if (seg.m_start < right)
        return 3;
    return 4;
}

bool CKwzLineSegTbl::_Exclude(int mode, int32_t left, int32_t right)
{
    if (mode < 0 || mode > 3)
        return false;
    bool changed = false;
    // Drops the extents from index i on (the walk stops then).
    auto dropFrom = [&](int32_t i) {
        if (i < m_segs.GetSize()) {
            m_segs.RemoveAt(i, m_segs.GetSize() - i);
            changed = true;
        }
    };
    auto setStart = [&](KWZLINESEG& seg, int32_t value) {
        changed = changed || seg.m_start != value;
        seg.m_start = value;
    };
    auto setEnd = [&](KWZLINESEG& seg, int32_t value) {
        changed = changed || seg.m_end != value;
        seg.m_end = value;
    };
    for (int32_t i = 0; i < m_segs.GetSize(); ++i) {
        KWZLINESEG& seg = m_segs.ElementAt(i);
        const int cls = _checkSeg(seg, left, right);
        // Extents run left to right, so the first one reaching past the obstacle ends the walk;
        // those after it are clear of it.
        bool stop = true;
        if (mode == 1) {
            if (cls == 0) {
                stop = false;
            } else if (cls == 1 || cls == 5) {
                setEnd(seg, left);
                dropFrom(i + 1);
            } else {
                dropFrom(i);
            }
        } else if (cls == 0 || cls == 1 || cls == 2) {
            // Mode 2 keeps no text left of the obstacle; the others cut the extent's right
            // part or all of it.
            if (mode == 2 || cls == 2)
                setEnd(seg, seg.m_start);
            else if (cls == 1)
                setEnd(seg, left);
            stop = false;
        } else if (cls == 3) {
            setStart(seg, right);
        } else if (cls == 5) {
            const int32_t end = seg.m_end;
            const int32_t leftRoom = left - seg.m_start;
            // Mode 0 keeps both sides: 0-300 around 100-200 becomes 0-100 and 200-300. The extent
            // is fetched again after the insertion, which may move the array and leave seg
            // dangling.
            if (mode == 0) {
                if (!m_segs.InsertAt(i + 1, KWZLINESEG{right, end}))
                    return false;
                m_segs.ElementAt(i).m_end = left;
                changed = true;
            } else if (mode == 2 || leftRoom < end - right || leftRoom == 300) {
                // Mode 3 keeps the wider side: around 100-200, extent 0-500 becomes 200-500 and
                // 0-250 becomes 0-100. Equal sides keep the left, except that a left room of
                // exactly 300 goes right.
                setStart(seg, right);
            } else {
                setEnd(seg, left);
            }
        }
        if (stop)
            break;
    }
    // Mode 1 can drop every extent, so one of no width is put back.
    if (m_segs.GetSize() == 0)
        return _Clear() && changed;
    return changed;
}

void CKwzLineSegTbl::_FitToGrid(int32_t pitch)
{
    for (int32_t i = 0; i < m_segs.GetSize(); ++i) {
        KWZLINESEG& seg = m_segs.ElementAt(i);
        seg.m_start = PlvFitToNextGrid(seg.m_start, pitch);
        seg.m_end = PlvFitToGrid(seg.m_end, pitch);
    }
}
