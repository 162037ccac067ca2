// The layout of one page: its content size, the distances from the paper's edges to the
// content, and the total size they make.
#pragma once

#include <cstdint>

// Content width and height; margins left, right, top, bottom; total width (content
// width + left + right) and total height (content height + top + bottom).
struct PLVPGLO {
    int32_t m_nContentWidth = 0;
    int32_t m_nContentHeight = 0;
    int32_t m_margins[4] = {};
    int32_t m_nPaperWidth = 0;
    int32_t m_nPaperHeight = 0;
};
