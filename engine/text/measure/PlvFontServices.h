// The engine's font services: thin calls of the drawing library's typography (which
// fonts exist, the default, system, base and substitute names, a character's language
// class) and the face questions the font list asks of the drawing library (metrics and
// CJK support). Each answers false when the typography has no answer; without a drawing
// facade every question goes unanswered.
#pragma once

#include <cstdint>

class CKwzStringW;
struct CKwzFaceItem;
class IKwzFontList;
struct PresentFontEntry;

// The class's default face name; the flags are always 1.
bool FpsGetDefaultFontName(uint32_t lang, CKwzStringW& name, uint32_t& flags);
// The face kind bits in which the font exists; 0 when it does not.
uint32_t FpsFontExist(uint32_t lang, const wchar_t* name);
bool FpsGetSystemFontName(uint32_t lang, const wchar_t* name, uint32_t flags, CKwzStringW& systemName);
bool FpsGetSubstFontNameSimple(uint32_t lang, const wchar_t* name, CKwzStringW& substitute);
// The next substitute candidate: first starts at -1 (all bits set) and second at 0.
bool FpsGetSubstClassFontNameSimple(uint32_t lang, const wchar_t* name, CKwzStringW& candidate, uint32_t& first,
                                    uint32_t& second);
bool FpsGetBaseFontName(uint32_t lang, const wchar_t* name, uint32_t flags, CKwzStringW& baseName, uint16_t& value);
// The language class of a character (0 or 1).
uint32_t FpsGetCharLang(uint32_t character);

// Copies at most the entry's 32 characters of name, terminated when shorter.
void PlvSetPresentFaceName(PresentFontEntry& entry, const wchar_t* name);

// Measures the face into its metrics record (height, ascent, descent of a face 1024
// high); without a measuring context or a font, the design proportions 1024/870/154.
void PlvMeasureFace(uint32_t lang, CKwzFaceItem& item);
// Asks the drawing library whether the face shows CJK text and keeps the answer in the
// item; false, with nothing kept, when nothing could be asked.
bool PlvQueryFaceCJK(uint32_t lang, CKwzFaceItem& item);
// Whether the real face of the id shows Chinese, Japanese and Korean text; asked of the
// drawing library once per face (again later when it could not answer).
bool PlvHasCJKSupport(IKwzFontList& list, uint32_t lang, uint32_t faceId);
