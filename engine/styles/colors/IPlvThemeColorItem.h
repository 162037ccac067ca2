// One named theme colour scheme of the engine's list, as other subsystems reach it.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPlvThemeColor;

// Flags of a listed scheme (the low four bits are kept).
inline constexpr uint32_t PLV_THEMECOLOR_BUILTIN = 1;
inline constexpr uint32_t PLV_THEMECOLOR_CUSTOM = 2;
inline constexpr uint32_t PLV_THEMECOLOR_FREE = 4;

class IPlvThemeColorItem : public IUnknown {
public:
    virtual uint32_t GetFlag() = 0;
    virtual const wchar_t* GetName() = 0;
    // The scheme of the table that the item names.
    virtual IPlvThemeColor* GetThemeColor() = 0;
    // Fills the set with the twelve colours of the scheme (items 16385 to 16396).
    virtual bool GetProperties(IKwzParameterSet* set) = 0;
};
