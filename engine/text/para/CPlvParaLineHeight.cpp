/*
 * Measures one laid-out line: the largest height, ascent and upper and lower extents among its
 * characters' shapes, and the extra spacing its paragraph shape asks for. The returned height
 * leaves that extra out, so a caller wanting the full line pitch adds the two.
 */
#include <algorithm>

#include "engine/text/list/CPlvList.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CPlvPara.h"

int32_t CPlvPara::_GetCharHeightAt(int32_t vertical, uint32_t index) const
{
    // Codes below 32 are controls and add no height of their own.
    if (_GetChar(index) < 32)
        return 0;
    const CPlvCharShape* shape = _GetCharShape(index);
    return shape != nullptr ? shape->_GetLineHeight(vertical, 0, nullptr, nullptr, nullptr, false, false) : 0;
}

int32_t CPlvPara::_CalcLineHeight(const CPlvList* list, uint32_t line, int32_t* baseline, int32_t* spacing,
                                  int32_t* upper, int32_t* lower) const
{
    const int32_t vertical = list != nullptr ? list->_GetIsVertText() : 0;
    const uint32_t begin = _GetLineStart(line);
    const uint32_t end = std::min(_GetLineEnd(line), _GetCharCount());
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t above = 0;
    int32_t below = 0;
    // A line of controls only (an empty paragraph's end mark included) takes the height
    // of the shape it starts in.
    auto measure = [&](uint32_t index) {
        const CPlvCharShape* shape = _GetCharShape(index);
        if (shape == nullptr)
            return;
        int32_t a = 0;
        int32_t up = 0;
        int32_t down = 0;
        height = std::max(height, shape->_GetLineHeight(vertical, 0, &a, &up, &down, false, false));
        ascent = std::max(ascent, a);
        above = std::max(above, up);
        below = std::max(below, down);
    };
    for (uint32_t i = begin; i < end; i += _GetCharSize(i))
        if (_GetChar(i) >= 32)
            measure(i);
    // The index is held to the last character, or to 0 in a paragraph without any; if no shape is
    // found there, every result stays 0.
    if (height == 0)
        measure(std::min(begin, _GetCharCount() > 0 ? _GetCharCount() - 1 : 0));
    int64_t extra = 0;
    if (const CPlvParaShape* shape = _GetParaShape()) {
        switch (shape->_GetLineSpacingType()) {
            // At 160 percent a height of 1000 gives an extra of 600, at 80 percent -200. The
            // product is formed in 64 bits so it cannot overflow.
            case KWZ_LINESPACING_PERCENT:
                // A shape that names no percentage (the all-zero block) spaces lines singly.
                if (shape->_GetLineSpacing() > 0)
                    extra = int64_t{height} * (int64_t{shape->_GetLineSpacing()} - 100) / 100;
                break;
            // Height plus extra equals the fixed value, so the extra turns negative when the text
            // is taller.
            case KWZ_LINESPACING_FIXED: extra = int64_t{shape->_GetValueURCLineSpacing(list)} - height; break;
            default: extra = shape->_GetValueURCLineSpacing(list); break;
        }
    }
    if (baseline != nullptr)
        *baseline = ascent;
    if (spacing != nullptr)
        *spacing = PlvClampLength32(extra);
    if (upper != nullptr)
        *upper = above;
    if (lower != nullptr)
        *lower = below;
    return height;
}
