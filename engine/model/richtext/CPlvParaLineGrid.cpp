/*
 * Works out the heights and outer spacings of one paragraph line from its line segment and the
 * paragraph's shape.
 */
#include "engine/model/richtext/CPlvParaLineGrid.h"

#include <algorithm>

#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"

bool CPlvParaLineGrid::_Calc(const CPlvList* list, const CPlvPara* para, uint32_t line)
{
    *this = CPlvParaLineGrid();
    const CPlvLineSegBuf* seg = para ? para->_GetLineSeg(line) : nullptr;
    const CPlvParaShape* shape = para ? para->_GetParaShape() : nullptr;
    if (!seg || !shape)
        return false;

    const int32_t textHeight = seg->_GetTextHeight(true);
    m_height = textHeight;
    m_heightSp = textHeight + seg->_GetSpacing();
    m_prevSp = line == 0 ? shape->_GetValueURCPrevSpacing(list) : 0;
    m_nextSp = para->_IsLastLine(line) ? shape->_GetValueURCNextSpacing(list) : 0;

    // Only the part of the space before that exceeds the previous paragraph's space after is kept:
    // 500 after 300 leaves 200, and 300 after 500 is held at 0. The 64-bit subtraction cannot
    // overflow.
    if (m_prevSp != 0 && list && para != list->_GetHeadPara()) {
        const auto* prev = static_cast<const CPlvPara*>(para->_GetPrev());
        const CPlvParaShape* prevShape = prev ? prev->_GetParaShape() : nullptr;
        const int32_t prevNext = prevShape ? prevShape->_GetValueURCNextSpacing(list) : 0;
        if (prevNext >= 1)
            m_prevSp = static_cast<int32_t>(std::max<int64_t>(int64_t{m_prevSp} - prevNext, 0));
    }
    return true;
}
