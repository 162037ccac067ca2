/*
 * Owns the single table of character shapes and lets shapes known only as IKwzCharShape be stored
 * in it. GetPlvCharShapeTbl hands out the one object, and KwzShapeTblOf gives the same object as
 * its base class.
 */
#include "engine/text/char/CPlvCharShapeTbl.h"

namespace {

// The character shape table's type code in the shape id maps.
constexpr int32_t kCharShapeType = 5;

// Copies property by property through the setters. A property not listed here keeps the value of a
// fresh shape, so one added to the interface needs a line here too.
CPlvCharShape FromInterface(const IKwzCharShape& source)
{
    CPlvCharShape shape;
    for (uint32_t slot = 0; slot < 2; ++slot)
        shape._SetFaceID(slot, source._GetFaceID(slot));
    shape._SetRatio(source._GetRatio());
    shape._SetSpacing(source._GetSpacing());
    shape._SetOffset(source._GetOffset());
    shape._SetHeight(source._GetHeight());
    shape._SetItalic(source._GetItalic());
    shape._SetBold(source._GetBold());
    shape._SetUnderlineShape(source._GetUnderlineShape());
    shape._SetOutlineType(source._GetOutlineType());
    shape._SetShadowType(source._GetShadowType());
    shape._SetEmboss(source._GetEmboss());
    shape._SetEngrave(source._GetEngrave());
    shape._SetSuperscript(source._GetSuperscript());
    shape._SetSubscript(source._GetSubscript());
    shape._SetSmallCaps(source._GetSmallCaps());
    shape._SetStrikeoutType(source._GetStrikeoutType());
    shape._SetTextColor(source._GetTextColor());
    shape._SetUnderlineColor(source._GetUnderlineColor());
    shape._SetShadeColor(source._GetShadeColor());
    shape._SetShadowColor(source._GetShadowColor());
    shape._SetStrikeoutColor(source._GetStrikeoutColor());
    return shape;
}

}  // namespace

CPlvCharShapeTbl::CPlvCharShapeTbl() : CKwzShapeTbl<CPlvCharShape>(kCharShapeType) {}

CPlvCharShapeTbl::~CPlvCharShapeTbl() = default;

int32_t CPlvCharShapeTbl::_New(const IKwzCharShape& shape)
{
    // A shape of the engine's own class is stored directly, without the copy. Both calls below
    // pass a CPlvCharShape and so pick the other overload, which keeps this from calling itself.
    if (const auto* own = dynamic_cast<const CPlvCharShape*>(&shape))
        return _New(*own);
    return _New(FromInterface(shape));
}

CPlvCharShapeTbl* GetPlvCharShapeTbl()
{
    // Made on first use, so static initialisers elsewhere may reach it safely.
    static CPlvCharShapeTbl table;
    return &table;
}

// The argument is never read; its type alone selects this overload.
CKwzShapeTbl<CPlvCharShape>* KwzShapeTblOf(const CPlvCharShape*)
{
    return GetPlvCharShapeTbl();
}
