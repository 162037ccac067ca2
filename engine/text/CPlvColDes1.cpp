#include "engine/text/CPlvColDes1.h"

#include "engine/text/CKwzPara.h"

namespace {
// Order of two positions by paragraph number, then cell index: negative, 0 or positive.
// A position without a paragraph (an empty record) comes before every other.
int32_t ComparePositions(const CKwzParaPos& a, const CKwzParaPos& b)
{
    const CKwzPara* pa = a._GetPara();
    const CKwzPara* pb = b._GetPara();
    if (pa == nullptr || pb == nullptr)
        return (pa != nullptr) - (pb != nullptr);
    if (pa != pb && pa->_GetParaNum() != pb->_GetParaNum())
        return pa->_GetParaNum() < pb->_GetParaNum() ? -1 : 1;
    if (a._GetPos() == b._GetPos())
        return 0;
    return a._GetPos() < b._GetPos() ? -1 : 1;
}
}  // namespace

int32_t CPlvColDes1::_ComparePos(const CPlvList*, const CKwzParaPos& pos, int32_t* division, int32_t* column) const
{
    if (ComparePositions(pos, m_col.m_start) < 0)
        return -1;
    if (ComparePositions(pos, m_col.m_end) >= 0)
        return 1;
    if (division != nullptr)
        *division = 0;
    if (column != nullptr)
        *column = 0;
    return 0;
}
