/*
 * Describes each exchanged character property as one row of a constant table, so that callers can
 * loop over properties instead of naming getters and setters. A row pairs an id and a stored type
 * code with two function pointers. Each value travels as a 64-bit integer: get widens the shape's
 * field into it, and set narrows it again before calling the shape's setter. Captureless lambdas
 * supply the pointers, so the rows hold no state of their own. The row macros differ in type code,
 * read kind and casts, and are undefined again after the table.
 */
#include "engine/text/char/PlvCharShapeProps.h"

#include <algorithm>

#include "engine/text/char/CKwzCharShape.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "params/sets/CKwzParam.h"

namespace {

using Kind = PlvCharPropKind;

// For small unsigned values. The setter receives the low 32 bits of the exchanged value.
#define PLV_UPROP(id, getter, setter)                                                                              \
    tagPLVCHARPROP                                                                                                 \
    {                                                                                                              \
        id, KWZ_PARAM_UINT8, Kind::Unsigned, false, [](const CKwzCharShape& s) -> uint64_t { return s.getter(); }, \
            [](CKwzCharShape& s, uint64_t v) { s.setter(static_cast<uint32_t>(v)); }                               \
    }
// Differs from PLV_UPROP only in the kind: the item is stored as an unsigned byte but read back as
// signed.
#define PLV_FLAG(id, getter, setter)                                                                             \
    tagPLVCHARPROP                                                                                               \
    {                                                                                                            \
        id, KWZ_PARAM_UINT8, Kind::Signed, false, [](const CKwzCharShape& s) -> uint64_t { return s.getter(); }, \
            [](CKwzCharShape& s, uint64_t v) { s.setter(static_cast<uint32_t>(v)); }                             \
    }
// For values that may be negative. The getter's result goes through uint32_t first so that
// widening does not fill the upper half with sign bits: -5 travels as 0xFFFFFFFB, and the setter's
// casts turn that back into -5.
#define PLV_SPROP(id, type, getter, setter)                                                                \
    tagPLVCHARPROP                                                                                         \
    {                                                                                                      \
        id, type, Kind::Signed, false,                                                                     \
            [](const CKwzCharShape& s) -> uint64_t { return static_cast<uint32_t>(s.getter()); },          \
            [](CKwzCharShape& s, uint64_t v) { s.setter(static_cast<int32_t>(static_cast<uint32_t>(v))); } \
    }
// Colours use all 64 bits, so neither direction casts. The counted argument only fills
// countedColor; the lambdas do not look at it, so acting on it is up to whoever changes the
// colour.
#define PLV_COLOR(id, counted, getter, setter)                                                                     \
    tagPLVCHARPROP                                                                                                 \
    {                                                                                                              \
        id, KWZ_PARAM_UINT64, Kind::Color, counted, [](const CKwzCharShape& s) -> uint64_t { return s.getter(); }, \
            [](CKwzCharShape& s, uint64_t v) { s.setter(v); }                                                      \
    }

// The order of the rows is the exchange order, so a new row's place matters. Height is written out
// by hand because its setter must clamp: an item of -1 becomes 0xFFFFFFFF after the cast and is
// stored as PLVCHAR_MAX_HEIGHT.
const tagPLVCHARPROP kProps[] = {
    PLV_UPROP(PLV_CSP_RATIO, _GetRatio, _SetRatio),
    PLV_SPROP(PLV_CSP_SPACING, KWZ_PARAM_INT8, _GetSpacing, _SetSpacing),
    PLV_SPROP(PLV_CSP_OFFSET, KWZ_PARAM_INT8, _GetOffset, _SetOffset),
    // Heights go through 32-bit layout arithmetic: a set may not bring one above the
    // ceiling the stored forms keep (a negative item counts as a huge height).
    tagPLVCHARPROP{
        PLV_CSP_HEIGHT, KWZ_PARAM_INT32, Kind::Signed, false,
        [](const CKwzCharShape& s) -> uint64_t { return s._GetHeight(); },
        [](CKwzCharShape& s, uint64_t v) { s._SetHeight(std::min(static_cast<uint32_t>(v), PLVCHAR_MAX_HEIGHT)); }},
    PLV_FLAG(PLV_CSP_BOLD, _GetBold, _SetBold),
    PLV_FLAG(PLV_CSP_ITALIC, _GetItalic, _SetItalic),
    PLV_FLAG(PLV_CSP_EMBOSS, _GetEmboss, _SetEmboss),
    PLV_FLAG(PLV_CSP_ENGRAVE, _GetEngrave, _SetEngrave),
    PLV_FLAG(PLV_CSP_SUPERSCRIPT, _GetSuperscript, _SetSuperscript),
    PLV_FLAG(PLV_CSP_SUBSCRIPT, _GetSubscript, _SetSubscript),
    PLV_COLOR(PLV_CSP_TEXTCOLOR, true, _GetTextColor, _SetTextColor),
    PLV_COLOR(PLV_CSP_SHADECOLOR, true, _GetShadeColor, _SetShadeColor),
    PLV_UPROP(PLV_CSP_UNDERLINE, _GetUnderlineShape, _SetUnderlineShape),
    PLV_COLOR(PLV_CSP_UNDERLINECOLOR, false, _GetUnderlineColor, _SetUnderlineColor),
    PLV_UPROP(PLV_CSP_SHADOW, _GetShadowType, _SetShadowType),
    PLV_COLOR(PLV_CSP_SHADOWCOLOR, true, _GetShadowColor, _SetShadowColor),
    PLV_UPROP(PLV_CSP_OUTLINE, _GetOutlineType, _SetOutlineType),
    PLV_UPROP(PLV_CSP_STRIKEOUT, _GetStrikeoutType, _SetStrikeoutType),
    PLV_COLOR(PLV_CSP_STRIKEOUTCOLOR, true, _GetStrikeoutColor, _SetStrikeoutColor),
};

#undef PLV_UPROP
#undef PLV_FLAG
#undef PLV_SPROP
#undef PLV_COLOR

}  // namespace

// The span refers to the static table itself, so it stays valid while the program runs and takes
// its length from the array.
std::span<const tagPLVCHARPROP> PlvCharShapeProps()
{
    return kProps;
}
