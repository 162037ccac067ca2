// The typography of the drawing library: font records for the engine, the default face
// names and the script class of characters. Reached through the designer.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

struct PresentFontRecord;

class IPresentTypography : public IUnknown {
public:
    // A counted copy of the record (count 1); null when out of memory.
    virtual PresentFontRecord* CreateFontRecord(const PresentFontRecord* record) = 0;
    // One holder less: true when the copy was freed, false for null or while held.
    virtual bool ReleaseFontRecord(PresentFontRecord* record) = 0;
    // Whether the face of the language exists (every face counts as existing).
    virtual bool FontExist(uint8_t language, const wchar_t* faceName) = 0;
    virtual int32_t ReservedA() = 0;
    // The default face name, written into a buffer of capacity characters (terminated;
    // nothing for a capacity of 0).
    virtual void GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity) = 0;
    // The base, system and substitute names: 0, nothing written.
    virtual int32_t GetBaseFontName(const wchar_t* faceName, wchar_t* buffer, uint16_t* value) = 0;
    virtual int32_t GetSystemFontName(const wchar_t* faceName, wchar_t* buffer) = 0;
    // The script class of the character's low 16 bits.
    virtual int32_t GetCharClass(uint32_t character) = 0;
    virtual int32_t GetSubstFontNameSimple(const wchar_t* faceName, wchar_t* buffer) = 0;
    virtual int32_t GetSubstClassFontNameSimple(uint8_t language, const wchar_t* faceName, wchar_t* buffer,
                                                uint32_t* first, uint32_t* second) = 0;
    virtual int32_t ReservedB(intptr_t value) = 0;
    virtual int32_t ReservedC(intptr_t first, intptr_t second) = 0;

protected:
    ~IPresentTypography() override = default;
};
