// The engine's font questions as the drawing library's typography answers them: each
// operation hands its arguments unchanged to the typography of the process's drawing
// facade and gives back its answer. Without a facade or typography every operation
// answers nothing (false or 0) and writes nothing. Lives inside the engine's miscellany.
#pragma once

#include <cstdint>

class CPlvPresentTypographyCtx {
public:
    bool FontExist(uint8_t language, const wchar_t* faceName) const;
    // The default face name of the language into buffer (capacity characters, the
    // terminator included).
    void GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity) const;
    // The names below go into buffers of PRESENT_FONT_NAME_CAPACITY characters; 0 when
    // the typography has no such name.
    int32_t GetBaseFontName(const wchar_t* faceName, wchar_t* buffer, uint16_t* value) const;
    int32_t GetSystemFontName(const wchar_t* faceName, wchar_t* buffer) const;
    // The script class of the character.
    int32_t GetCharClass(uint32_t character) const;
    int32_t GetSubstFontNameSimple(const wchar_t* faceName, wchar_t* buffer) const;
    int32_t GetSubstClassFontNameSimple(uint8_t language, const wchar_t* faceName, wchar_t* buffer, uint32_t* first,
                                        uint32_t* second) const;
    int32_t ReservedB(intptr_t value) const;
    int32_t ReservedC(intptr_t first, intptr_t second) const;
};
