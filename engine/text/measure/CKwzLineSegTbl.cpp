#include "engine/text/measure/CKwzLineSegTbl.h"

#include <algorithm>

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
    while (i < m_segs.GetSize() && m_segs.GetSize() > 1) {
        if (m_segs.ElementAt(i)._GetWidth() < kMinWidth)
            m_segs.RemoveAt(i);
        else
            ++i;
    }
}

bool CKwzLineSegTbl::_CutSegments(int32_t begin, int32_t end, int flow)
{
    if (flow == 3)
        flow = begin - m_left >= m_right - end ? 1 : 2;
    const bool keepLeft = flow != 2;
    const bool keepRight = flow != 1;
    CKwzArray<KWZLINESEG, const KWZLINESEG&> cut;
    bool changed = false;
    for (int32_t i = 0; i < m_segs.GetSize(); ++i) {
        const KWZLINESEG seg = m_segs.ElementAt(i);
        KWZLINESEG left{seg.m_start, std::min(seg.m_end, begin)};
        KWZLINESEG right{std::max(seg.m_start, end), seg.m_end};
        if (!keepLeft)
            left.m_end = left.m_start;
        if (!keepRight)
            right.m_start = right.m_end;
        const bool whole = (left.m_start == seg.m_start && left.m_end == seg.m_end) ||
                           (right.m_start == seg.m_start && right.m_end == seg.m_end);
        changed = changed || !whole;
        if (left._GetWidth() > 0 && cut.Add(left) < 0)
            return false;
        if (right._GetWidth() > 0 && cut.Add(right) < 0)
            return false;
    }
    if (!changed)
        return false;
    if (cut.GetSize() == 0)
        return _Clear();
    if (!m_segs.SetSize(cut.GetSize()))
        return false;
    for (int32_t i = 0; i < cut.GetSize(); ++i)
        m_segs.ElementAt(i) = cut.ElementAt(i);
    return true;
}
