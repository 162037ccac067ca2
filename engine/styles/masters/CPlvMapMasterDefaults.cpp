// The styles a new sheet's map master gives text-marker and resource items, note text
// and the lock label, built as the parameter sets a user would apply.
#include "engine/styles/masters/CPlvMapMaster.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/measure/PlvFontServices.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Drawing shape sets: the fill and the line, each a nested set.
constexpr uint32_t kShapeFill = 0x7001;
// Item ids count only within their own set, so the same numbers recur: 0x7000 is the line in a
// shape set, the type in a fill set and the fill in a line set.
constexpr uint32_t kShapeLine = 0x7000;
constexpr uint32_t kFillType = 0x7000;
constexpr uint32_t kFillColor = 0x7001;
constexpr uint32_t kLineFill = 0x7000;
constexpr uint32_t kLineWidth = 0x7001;
constexpr uint32_t kLineStyle = 0x7003;
constexpr uint8_t kFillSolid = 1;

// Opaque packed RGB colours.
constexpr uint64_t kTextMarkerFill = 0xFF0000FFFFFFB9;
constexpr uint64_t kResourceFill = 0xFF0000FFFEE7AF;
constexpr uint64_t kMarkerLine = 0xFF0000FF808080;
constexpr uint64_t kBlack = 0xFF0000FF000000;
constexpr uint64_t kWhite = 0xFF0000FFFFFFFF;
constexpr int32_t kMarkerLineWidth = 25;

// The per-slot relative size of the character set, which shapes keep at 100.
constexpr uint32_t kCharRelSize = 0x400E;
// Character heights in 1/100 point.
constexpr int32_t kItemHeight = 800;
constexpr int32_t kNoteHeight = 1000;

// Adds a nested fill set to parent under item and makes it solid. A false result can leave the
// nested set half filled inside parent, so the caller has to drop the whole set.
bool SolidFill(CKwzParameterSet& parent, uint32_t item, uint64_t color)
{
    CKwzParameterSet fill;
    return parent.CreateItemSet(item, PLVSET_FILL, fill) && fill.SetUInt(kFillType, KWZ_PARAM_UINT8, kFillSolid) &&
           fill.SetUInt64(kFillColor, KWZ_PARAM_UINT64, color);
}

// All or nothing: the first step that fails ends the chain and an empty set comes back, on which
// ApplyItemStyle applies nothing at all.
CKwzParameterSet MarkerShapeSet(uint64_t fillColor)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    CKwzParameterSet line;
    // The nested line set has to exist before its own items and its fill can be set; the
    // left-to-right chain keeps that order.
    if (set.IsEmpty() || !SolidFill(set, kShapeFill, fillColor) || !set.CreateItemSet(kShapeLine, PLVSET_LINE, line) ||
        !line.SetUInt(kLineStyle, KWZ_PARAM_UINT8, 0) || !line.SetInt(kLineWidth, KWZ_PARAM_INT32, kMarkerLineWidth) ||
        !SolidFill(line, kLineFill, kMarkerLine))
        return CKwzParameterSet();
    return set;
}

// Empty only when the set itself cannot be created; the results of the single setters are not
// looked at.
CKwzParameterSet CharShapeSet(int32_t height, uint64_t color)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    if (set.IsEmpty())
        return set;
    // Items kept per slot take consecutive ids, base plus slot: slot 1 writes its ratio to
    // PLV_CSP_RATIO + 1. Each slot asks for its own default face.
    for (uint32_t slot = 0; slot < 2; ++slot) {
        CKwzStringW face;
        uint32_t flags = 1;
        FpsGetDefaultFontName(slot, face, flags);
        set.SetString(PLV_CSP_FACENAME + slot, face);
        set.SetUInt(PLV_CSP_FACETYPE + slot, KWZ_PARAM_UINT8, flags);
        set.SetUInt(kCharRelSize + slot, KWZ_PARAM_UINT8, 100);
        set.SetUInt(PLV_CSP_RATIO + slot, KWZ_PARAM_UINT8, 100);
        set.SetInt(PLV_CSP_SPACING + slot, KWZ_PARAM_INT8, 0);
        set.SetInt(PLV_CSP_OFFSET + slot, KWZ_PARAM_INT8, 0);
    }
    set.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, height);
    set.SetUInt64(PLV_CSP_TEXTCOLOR, KWZ_PARAM_UINT64, color);
    // Counts on the ids from PLV_CSP_BOLD to PLV_CSP_SHADOW being consecutive and taking 8-bit
    // values; an id inserted between them would be zeroed too.
    for (uint32_t item = PLV_CSP_BOLD; item <= PLV_CSP_SHADOW; ++item)
        set.SetUInt(item, KWZ_PARAM_UINT8, 0);
    set.SetUInt64(PLV_CSP_SHADOWCOLOR, KWZ_PARAM_UINT64, kBlack);
    set.SetUInt(PLV_CSP_UNDERLINE, KWZ_PARAM_UINT8, 0);
    set.SetUInt64(PLV_CSP_UNDERLINECOLOR, KWZ_PARAM_UINT64, kBlack);
    set.SetUInt(PLV_CSP_STRIKEOUT, KWZ_PARAM_UINT8, 0);
    return set;
}

CKwzParameterSet ParaShapeSet()
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PARA_SHAPE), false);
    if (set.IsEmpty())
        return set;
    // The same kind of id run, here of 32-bit values: the margins and spacings in it start at
    // zero.
    for (uint32_t item = PLV_PSP_LEFTMARGIN; item <= PLV_PSP_NEXTSPACING; ++item)
        set.SetInt(item, KWZ_PARAM_INT32, 0);
    set.SetUInt(PLV_PSP_LINESPACINGTYPE, KWZ_PARAM_UINT8, 0);
    set.SetInt(PLV_PSP_LINESPACING, KWZ_PARAM_INT32, 100);
    set.SetUInt(PLV_PSP_ALIGNTYPE, KWZ_PARAM_UINT8, 0);
    set.SetUInt(PLV_PSP_BREAKLATINWORD, KWZ_PARAM_UINT8, 0);
    set.SetUInt(PLV_PSP_BREAKNONLATINWORD, KWZ_PARAM_UINT8, 1);
    for (uint32_t item : {PLV_PSP_TEXTALIGNMENT, PLV_PSP_HEADINGTYPE, PLV_PSP_LEVEL, PLV_PSP_AUTOSPACEEASIANENG - 1,
                          PLV_PSP_AUTOSPACEEASIANENG, PLV_PSP_AUTOSPACEEASIANNUM})
        set.SetUInt(item, KWZ_PARAM_UINT8, 0);
    return set;
}

// Marker shape, character shape, paragraph shape, in this order while each is taken.
void ApplyItemStyle(CPlvTextMarkerMaster& master, uint64_t fillColor)
{
    CKwzParameterSet shape = MarkerShapeSet(fillColor);
    CKwzParameterSet chars = CharShapeSet(kItemHeight, kBlack);
    CKwzParameterSet paras = ParaShapeSet();
    // A refused set stops the rest, so a marker that takes no shape set also keeps the character
    // and paragraph shapes it had after _Init.
    if (!shape.IsEmpty() && master._SetTextmarkerShapeSet(shape) && !chars.IsEmpty() &&
        master._SetCharShapeSet(chars) && !paras.IsEmpty())
        master._SetParaShapeSet(paras);
}

}  // namespace

// Each master is initialised before its style is applied. Only a failed _Init returns false, and
// the masters after it are then not initialised; a style that is not taken still counts as
// success.
bool CPlvMapMaster::_InitItemStyles()
{
    if (!m_textMarker._Init())
        return false;
    ApplyItemStyle(m_textMarker, kTextMarkerFill);
    if (!m_resource._Init())
        return false;
    ApplyItemStyle(m_resource, kResourceFill);
    if (!m_noteText._Init())
        return false;
    // Notes get a character shape only, 1000 or 10 point; their paragraph shape stays the one
    // _Init gave.
    if (CKwzParameterSet chars = CharShapeSet(kNoteHeight, kBlack); !chars.IsEmpty())
        m_noteText._SetCharShapeSet(chars);
    if (!m_lockText._Init())
        return false;
    // The lock label takes the item height, 800 or 8 point, but in white.
    CKwzParameterSet chars = CharShapeSet(kItemHeight, kWhite);
    CKwzParameterSet paras = ParaShapeSet();
    if (!chars.IsEmpty() && m_lockText._SetCharShapeSet(chars) && !paras.IsEmpty())
        m_lockText._SetParaShapeSet(paras);
    return true;
}
