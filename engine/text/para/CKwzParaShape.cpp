/*
 * Compares paragraph shapes byte by byte and places an item within its line height by text
 * alignment.
 */
#include "engine/text/para/CKwzParaShape.h"

#include <cstring>

PRESULT CKwzParaShape::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CKwzParaShape::operator==(const CKwzParaShape& other) const
{
    return std::memcmp(__PROPERTY_BEGIN(), other.__PROPERTY_BEGIN(), __PROPERTY_SIZE()) == 0;
}

int32_t CKwzParaShape::_GetAlignOffset(bool flag, int32_t free, int32_t fallback) const
{
    // With free 100, top gives 0, center 50 and bottom 100; baseline takes the default branch.
    switch (_GetTextAlignment()) {
        case KWZ_TEXTALIGN_TOP: return 0;
        case KWZ_TEXTALIGN_CENTER: return free / 2;
        case KWZ_TEXTALIGN_BOTTOM: return free;
        default: return flag ? free / 2 : fallback;
    }
}
