// The word test of the caret's word moves: which cells belong to words and which
// separate them.
#pragma once

#include <cstdint>

class CKwzParaPos;

// The class values the word test uses in place of some codes.
inline constexpr uint32_t PLVWORDCLASS_SEPARATOR = 32;
inline constexpr uint32_t PLVWORDCLASS_WORD = 65;

// Characters above the space other than the ideographic space, and the field marks and
// the controls 17, 18 and 24, belong to words; the space, tab, line break, ideographic
// space and every other control separate them.
bool PlvIsInWord(uint32_t code);
// The class of the cell at the position: a tab separates with tabAsSpace and belongs to
// a word otherwise; an object standing as a character belongs to a word; other codes
// stand for themselves.
uint32_t PlvGetWordCharClass(const CKwzParaPos& pos, uint32_t code, bool tabAsSpace);
