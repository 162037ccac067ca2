// The typography of the drawing library: font records for the engine, the default face
// names and the script class of characters. Reached through the designer.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

struct PresentFontRecord;

// Characters of the name buffers the typography writes into, with the terminator.
inline constexpr uint32_t PRESENT_FONT_NAME_CAPACITY = 64;

class IPresentTypography : public IUnknown {
public:
    // A counted copy of the record (count 1); null when out of memory.
    virtual PresentFontRecord* CreateFontRecord(const PresentFontRecord* record) = 0;
    // One holder less: true when the copy was freed, false for null or while held.
    virtual bool ReleaseFontRecord(PresentFontRecord* record) = 0;
    // Whether a font family of that name is installed.
    virtual bool FontExist(uint8_t language, const wchar_t* faceName) = 0;
    virtual int32_t ReservedA() = 0;
    // The default face name, written into a buffer of capacity characters (terminated;
    // nothing for a capacity of 0).
    virtual void GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity) = 0;
    // The names below are written into buffers of PRESENT_FONT_NAME_CAPACITY characters;
    // each answers 0, with nothing written, when there is no such name.
    // The family of a face named by its full name ("Family Bold"), with its weight.
    virtual int32_t GetBaseFontName(const wchar_t* faceName, wchar_t* buffer, uint16_t* value) = 0;
    // The installed family a generic name ("sans-serif", "monospace", ...) stands for.
    virtual int32_t GetSystemFontName(const wchar_t* faceName, wchar_t* buffer) = 0;
    // The script class of the character's low 16 bits.
    virtual int32_t GetCharClass(uint32_t character) = 0;
    // The installed family the platform configures in place of a family it lacks.
    virtual int32_t GetSubstFontNameSimple(const wchar_t* faceName, wchar_t* buffer) = 0;
    // The next installed family the platform ranks for the name in the language (first
    // starts at -1, second at 0; both move on).
    virtual int32_t GetSubstClassFontNameSimple(uint8_t language, const wchar_t* faceName, wchar_t* buffer,
                                                uint32_t* first, uint32_t* second) = 0;
    virtual int32_t ReservedB(intptr_t value) = 0;
    virtual int32_t ReservedC(intptr_t first, intptr_t second) = 0;

protected:
    ~IPresentTypography() override = default;
};
