// Small routines on terminated wide strings: bounded copies, case folding,
// comparisons and the Windows-style string calls.
#pragma once

#include <cstddef>

namespace CommonMain::Util::StringUtil {

// Compares with only the ASCII letters a to z folded to upper case; answers the
// difference of the first differing folded characters, 0 when equal.
int Ustricmp(const wchar_t* a, const wchar_t* b);
// Copies at most size - 1 characters and terminates (when size is at least 1).
// True when the whole source fitted with room to spare: a source of exactly
// size - 1 characters is copied whole but answers false; size 0 writes nothing.
bool Ustrlcpy(wchar_t* dst, const wchar_t* src, size_t size);
// Ustrlcpy with the size second.
bool Wcscpyz(wchar_t* dst, size_t size, const wchar_t* src);

}  // namespace CommonMain::Util::StringUtil

// The platform's wide lower-casing and white-space class, read in the C.UTF-8 locale
// so that they cover all of Unicode whatever locale the process has set.
wchar_t KwzWideToLower(wchar_t c);
bool KwzIsWideSpace(wchar_t c);

// Overwrites size characters with zeros in a way the compiler cannot leave out, so
// that a secret such as a password does not outlive its use in memory.
void KwzWipeText(wchar_t* text, size_t size);

// Compares after the platform's wide lower-casing of each character. The count
// argument of the three-argument form is not used.
int _IntWcsicmp(const wchar_t* a, const wchar_t* b);
int _IntWcsicmp(const wchar_t* a, const wchar_t* b, size_t count);
// In place, ASCII letters only; answer the string.
wchar_t* _IntWcsupr(wchar_t* text);
wchar_t* _IntWcslwr(wchar_t* text);
wchar_t* _IntWcsrev(wchar_t* text);

// Bounded copies into a buffer of size characters. They answer 0 when done;
// KWZ_EINVAL (22) for a null buffer or source or a size of 0; KWZ_ERANGE (34) when
// the text does not fit: _IntWcscpy_s and _IntWcsncpy_s then leave an empty string,
// _IntWcscat_s leaves the destination as it was.
int _IntWcscpy_s(wchar_t* dst, size_t size, const wchar_t* src);
// Copies at most count characters of src and terminates behind them; positions up to
// count (within size) behind the copied text are zeroed.
int _IntWcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count);
int _IntWcscat_s(wchar_t* dst, size_t size, const wchar_t* src);

// The platform's wide tokenizer with one process-wide position: a null text
// continues the previous text. Not for use from two places at once.
wchar_t* _IntWcstok(wchar_t* text, const wchar_t* delimiters);

// 0 when the blocks are equal with ASCII letters folded to upper case; otherwise the
// difference of the first differing folded bytes.
int _IntMemicmp(const void* a, const void* b, size_t count);
size_t _IntStrlen(const char* text);
char* _IntStrcpy(char* dst, const char* src);
