// The layout of one page of a text list.
#pragma once

#include <cstdint>

// The page layout record: content width and height, four margins, paper width and
// height.
struct PLVPGLO {
    int32_t m_nContentWidth = 0;
    int32_t m_nContentHeight = 0;
    int32_t m_margins[4] = {};
    int32_t m_nPaperWidth = 0;
    int32_t m_nPaperHeight = 0;
};
