// The tests the editing controller makes to type on its fast path: whether a run of
// text holds nothing but characters (no controls), optionally all of one character
// shape, and whether the range's selection is such a run.
#pragma once

#include <cstdint>

class CPlvListPos;
class CPlvRange;

// The most characters a typed text may hold for the fast path.
inline constexpr uint32_t PLV_PLAINTEXT_MAX = 128;

// Whether the count cells from the position hold no control and, with sameShape, all
// have the character shape of the first; false for a run past the paragraph's end.
bool _IsPlainTextRun(const CPlvListPos& pos, uint32_t count, bool sameShape);
// Whether the text is at most PLV_PLAINTEXT_MAX characters, none a control.
bool PlvIsPlainText(const wchar_t* text, uint32_t count);
// Whether the range selects text with exactly one selection inside one paragraph, not
// a whole list still to be widened to whole paragraphs, of plain characters only; pos
// and length receive its first place and its cell count.
bool PlvGetPlainTextSel(CPlvRange* range, CPlvListPos* pos, uint32_t* length);
