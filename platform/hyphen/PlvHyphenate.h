// Where a word of text may break with a hyphen. The text is mapped to the letters the
// English kit knows (Latin-1 letters folded to their base letter); characters it does not
// know and full stops split the text into runs that are hyphenated on their own.
#pragma once

#include <cstdint>
#include <vector>

class CPlvHyphenKit;

// One mark per character: a weight digit where the word may break after that character
// ('0' where it may not), '.' where the kit had nothing to say. A word is marked once and
// its breaks picked from the marks as often as needed.
std::vector<char> PlvHyphenMarks(const CPlvHyphenKit& kit, const uint32_t* text, int32_t length);
// The position in [from, to] of the mark of highest weight, the later one on equal
// weights; -1 when no mark there allows a break.
int32_t PlvPickHyphen(const std::vector<char>& marks, int32_t from, int32_t to);
// The best break point of the text in [from, to] by the English kit, or -1. The language
// is not read: only English patterns are known.
int32_t PlvHyphenate(uint32_t language, const uint32_t* text, int32_t length, int32_t from, int32_t to);
