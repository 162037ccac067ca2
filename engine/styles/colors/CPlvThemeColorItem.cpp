/*
 * Exchanges a named scheme with a parameter set by means of one field table that serves both
 * directions. Flags and name are copied straight to and from the properties, while the colours go
 * through _ExchangeColors, which translates between a nested set and an id in the shared scheme
 * table.
 */
#include "engine/styles/colors/CPlvThemeColorItem.h"

#include <cstddef>
#include <type_traits>

#include "foundation/KwzStrUtil.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {

static_assert(std::is_standard_layout_v<PLVTHEMECOLORITEMPROPS>, "the exchange table addresses members by offset");

using PROPS = PLVTHEMECOLORITEMPROPS;

// The name's size counts the terminator, 61 characters for a name of 60. The row with KWZ_PF_END
// closes the table and must stay last.
const KWZPARAMFIELD kItemTable[] = {
    {PLV_THEMECOLORITEM_FLAGS, KWZ_PF_NONE, offsetof(PROPS, flags), KWZ_PF_NONE, KWZ_PF_UINT32, 0, 4, nullptr, nullptr},
    {PLV_THEMECOLORITEM_NAME, PLV_THEMECOLOR_NAME_MAX + 1, offsetof(PROPS, name), KWZ_PF_NONE, KWZ_PF_WBUFFER,
     KWZ_PF_NOBIT, 0, nullptr, nullptr},
    {PLV_THEMECOLORITEM_COLORS, KWZ_PF_NONE, KWZ_PF_NO_OFFSET, KWZ_PF_NONE, KWZ_PF_HANDLER, KWZ_PF_NOBIT, 0,
     KwzParamHandler<PROPS, &PROPS::_ExchangeColors>, nullptr},
    {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
};

}  // namespace

bool PLVTHEMECOLORITEMPROPS::_ExchangeColors(bool store, CKwzParameterSet& set, uint32_t id)
{
    CKwzParameterSet nested;
    if (store) {
        // A nested set that is already there is emptied and used again, so no old items stay
        // beside the new colours.
        if (set.GetItemSet(id, nested))
            nested.RemoveAll(PLVSET_THEME_COLOR);
        else if (!set.CreateItemSet(id, PLVSET_THEME_COLOR, nested))
            return false;
        CPlvThemeColor* scheme = themeColorID._Get();
        return scheme != nullptr && CPlvThemeColor(*scheme)._GetParameterSet(nested);
    }
    if (!set.GetItemSet(id, nested))
        return false;
    // Applying starts from a scheme with every colour 0, not from the current one: a nested set
    // with only item 16389 gives accent 1 and eleven zeros.
    CPlvThemeColor scheme;
    scheme._SetParameterSet(nested);
    return themeColorID._New(scheme);
}

CPlvThemeColorItem::CPlvThemeColorItem(const wchar_t* name, uint32_t flags)
{
    _SetFlag(flags);
    CommonMain::Util::StringUtil::Ustrlcpy(m_props.name, name != nullptr ? name : L"", PLV_THEMECOLOR_NAME_MAX + 1);
}

PRESULT CPlvThemeColorItem::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// Fills the set with the scheme's colours, unlike _GetProperties, which writes the item's own
// fields. The two must not be mixed up, as item 16385 is dark 1 here and the name there.
bool CPlvThemeColorItem::GetProperties(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    CPlvThemeColor* scheme = _GetThemeColor();
    return scheme != nullptr && scheme->_GetParameterSet(wrapper);
}

bool CPlvThemeColorItem::_GetProperties(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, kItemTable, true);
}

// Works on m_props directly. The manager applies a set to a temporary item first, so that a
// refused set cannot leave a listed one half changed.
bool CPlvThemeColorItem::_SetProperties(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, kItemTable, false);
}
