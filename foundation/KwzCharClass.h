// Script classes of characters, new GUIDs and the process-wide source of small ids.
#pragma once

#include <cstdint>

#include "foundation/KwzTypes.h"

// Script classes: 0 Hangul, 1 Latin, 2 Han, 3 kana and CJK symbols, 4 right-to-left and
// presentation forms, 5 other scripts and punctuation, 6 private use.
inline constexpr int KWZ_CHARCLASS_LATIN = 1;

// The class of the character's low 16 bits; flag does not change the answer.
int _IntGetCharClass(wchar_t character, int flag = 0);

// A new GUID; the null GUID when the generator fails.
_GUID PlvCreateGUID();
bool PlvIsEqualGUID(const _GUID& a, const _GUID& b);
// The next id of new topics, items, controls and undo steps: 1 to 0x3FFFFFFF, never 0,
// seeded from the clock at first use and counting up from there.
uint32_t PlvGenerateID();
// Forgets the counter, so the next id is seeded from the clock again as in a new process.
void PlvResetGeneratedID();
// The current file time / 1000000 in 32 bits (tenths of a second since 1601).
uint32_t PlvGetTimeSeconds();
