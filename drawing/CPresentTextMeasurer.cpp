/*
 * Computes the running end position of each character by splitting the text into runs of one
 * language slot and adding up the advances the catalog gives for that slot's face. Advances come
 * in 1/100 point, which equals 1/7200 inch, the engine's unit, so no conversion is needed.
 */
#include "drawing/CPresentTextMeasurer.h"

#include <limits>
#include <string>
#include <vector>

#include "drawing/CPresentFont.h"
#include "drawing/PRESENTTEXTATTR.h"
#include "platform/text/CFontCatalog.h"

uint32_t CPresentTextMeasurer::_GetSlotOf(wchar_t ch)
{
    const uint32_t c = static_cast<uint32_t>(ch);
    // For example 'A' (0x41) matches no range and gives slot 0, while 0xAC00 gives slot 1.
    const bool eastAsian = (c >= 0x1100 && c <= 0x11FF)        // Hangul Jamo
                           || (c >= 0x2E80 && c <= 0xA4CF)     // CJK symbols, kana, ideographs, Yi
                           || (c >= 0xAC00 && c <= 0xD7AF)     // Hangul syllables
                           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
                           || (c >= 0xFE30 && c <= 0xFE4F)     // compatibility forms
                           || (c >= 0xFF00 && c <= 0xFFEF)     // half- and full-width forms
                           || (c >= 0x20000 && c <= 0x2FFFF);  // supplementary ideographs
    return eastAsian ? 1 : 0;
}

bool CPresentTextMeasurer::_MeasureText(const PRESENTTEXTATTR& attr, const wchar_t* chars, int32_t count,
                                        int32_t* positions)
{
    // Null arrays are accepted only with a count of 0, which succeeds and writes nothing.
    if (!attr.font || count < 0 || (count > 0 && (!chars || !positions)))
        return false;
    CFontCatalog& catalog = attr.font->_GetCatalog();
    // Summed in 64 bits so that the range check below sees the true value before it is narrowed.
    int64_t position = 0;
    std::u32string run;
    for (int32_t first = 0; first < count;) {
        // One run of characters of the same slot at a time.
        const uint32_t slot = _GetSlotOf(chars[first]);
        int32_t end = first + 1;
        while (end < count && _GetSlotOf(chars[end]) == slot)
            ++end;
        run.assign(chars + first, chars + end);
        const std::vector<int32_t> advances = catalog.AdvancesInCentipoints(attr.font->_GetFace(slot), run);
        for (int32_t i = first; i < end; ++i) {
            // The sum runs on across runs: advances of 500, 600 and 1000 give positions 500, 1100
            // and 2100.
            position += advances[static_cast<size_t>(i - first)];
            // Positions written before the overflow stay in the caller's array, so they are not to
            // be used after false.
            if (position > std::numeric_limits<int32_t>::max() || position < std::numeric_limits<int32_t>::min())
                return false;
            positions[i] = static_cast<int32_t>(position);
        }
        first = end;
    }
    return true;
}
