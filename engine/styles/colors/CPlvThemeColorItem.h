// One named scheme of the theme colour manager's list: its flags (built-in, custom,
// free), its name, a counted reference to its scheme in the theme colour table and the
// scheme file it was read from or written to.
#pragma once

#include <cstdint>

#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/colors/IPlvThemeColorItem.h"
#include "foundation/CKwzStringW.h"

class CKwzParameterSet;

// The item's parameter set: flags (16384), name (16385) and the scheme as a nested
// set of type 513 (16386).
inline constexpr uint32_t PLV_THEMECOLORITEM_FLAGS = 0x4000;
inline constexpr uint32_t PLV_THEMECOLORITEM_NAME = 0x4001;
inline constexpr uint32_t PLV_THEMECOLORITEM_COLORS = 0x4002;
// Characters of a scheme name, without the terminator.
inline constexpr uint32_t PLV_THEMECOLOR_NAME_MAX = 60;

// What the item's parameter set exchanges.
struct PLVTHEMECOLORITEMPROPS {
    uint32_t flags = PLV_THEMECOLOR_CUSTOM;
    wchar_t name[PLV_THEMECOLOR_NAME_MAX + 1] = {};
    CKwzShapeID<CPlvThemeColor, uint32_t> themeColorID;

    // The handler of item 16386: storing fills the nested set from a copy of the scheme;
    // applying stores the nested set's colours (every other colour black) in the table
    // and takes that id.
    bool _ExchangeColors(bool store, CKwzParameterSet& set, uint32_t id);
};

class CPlvThemeColorItem : public IPlvThemeColorItem {
public:
    // A custom item without name, scheme 0 (the default) and path.
    CPlvThemeColorItem() = default;
    // The name is cut to 60 characters; the flags keep their low four bits.
    CPlvThemeColorItem(const wchar_t* name, uint32_t flags);
    CPlvThemeColorItem(const CPlvThemeColorItem& other) = default;
    CPlvThemeColorItem& operator=(const CPlvThemeColorItem& other) = default;
    ~CPlvThemeColorItem() override = default;

    // Held by value: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    uint32_t GetFlag() override { return _GetFlag(); }
    const wchar_t* GetName() override { return _GetName(); }
    IPlvThemeColor* GetThemeColor() override { return _GetThemeColor(); }
    bool GetProperties(IKwzParameterSet* set) override;

    uint32_t _GetFlag() const { return m_props.flags & 0xF; }
    void _SetFlag(uint32_t flags) { m_props.flags = (m_props.flags & ~0xFu) | (flags & 0xF); }
    bool _IsCustom() const { return (m_props.flags & PLV_THEMECOLOR_CUSTOM) != 0; }
    const wchar_t* _GetName() const { return m_props.name; }
    CPlvThemeColor* _GetThemeColor() const { return m_props.themeColorID._Get(); }
    uint32_t _GetThemeColorID() const { return m_props.themeColorID; }
    const CKwzStringW& _GetXMLPath() const { return m_xmlPath; }
    bool _SetXMLPath(const wchar_t* path) { return m_xmlPath = path; }
    // Back to a custom item without name, scheme or path; the scheme's reference goes.
    void _Reset() { *this = CPlvThemeColorItem(); }

    // Through the item's parameter set; false for an empty wrapper.
    bool _GetProperties(CKwzParameterSet& set);
    bool _SetProperties(CKwzParameterSet& set);

private:
    PLVTHEMECOLORITEMPROPS m_props;
    CKwzStringW m_xmlPath;
};
