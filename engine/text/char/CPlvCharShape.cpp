/*
 * Gives the engine's character shape its defaults, its face lookups and its line height. A stored
 * face id is resolved through the engine font list, and equality, replacement and the name lookups
 * build on the resolved face item, not on the bare id. Export to a parameter set goes through a
 * temporary context, and replacement works property by property from the shared property table.
 */
#include "engine/text/char/CPlvCharShape.h"

#include "drawing/CPlvRawColor.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/PlvCharShapeProps.h"
#include "engine/text/measure/PlvFontServices.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
// Design proportions of a face without metrics, in units of 1024 to the em.
constexpr int32_t kDesignEm = 1024;
// Ascent and descent together fill the em: 870 + 154 = 1024.
constexpr int32_t kDesignAscent = 870;
constexpr int32_t kDesignDescent = 154;
}  // namespace

// The base constructor zeroes the block, and 0 is none of these default colours, so each one is
// set here.
CPlvCharShape::CPlvCharShape()
{
    m_props.textColor = PLV_CS_BLACK;
    m_props.strikeoutColor = PLV_CS_BLACK;
    m_props.underlineColor = PLV_CS_AUTO;
    m_props.shadowColor = PLV_CS_SHADOW_GREY;
    m_props.shadeColor = PLV_CS_NONE;
}

CPlvCharShape::CPlvCharShape(const CPlvCharShape& other) : CKwzCharShape(other), CKwzShapeRefCnt(other) {}

CPlvCharShape& CPlvCharShape::operator=(const CPlvCharShape& other)
{
    CKwzCharShape::operator=(other);
    CKwzShapeRefCnt::operator=(other);
    return *this;
}

// Assigning a fresh shape first clears whatever a reused object held, attributes and face ids
// included. The argument is not used.
bool CPlvCharShape::_Init(int)
{
    *this = CPlvCharShape();
    m_props.height = 1000;
    m_props.ratio = 100;
    return true;
}

bool CPlvCharShape::_Assign(const CPlvCharShape& other)
{
    *this = other;
    return true;
}

bool CPlvCharShape::_IsSameFace(const CPlvCharShape& other, uint32_t slot) const
{
    const CKwzFaceItem* mine = _GetFaceItem(slot);
    const CKwzFaceItem* theirs = other._GetFaceItem(slot);
    // Without a face for either (a class without faces), the ids themselves tell.
    if (mine == nullptr && theirs == nullptr)
        return _GetFaceID(slot) == other._GetFaceID(slot);
    // Two different ids count as the same face when their items carry the same face id. A face
    // resolved on one side only is a mismatch.
    return mine && theirs && mine->m_nFaceID == theirs->m_nFaceID;
}

bool CPlvCharShape::_IsEqual(const CPlvCharShape& other) const
{
    // The faces need their own tests because operator== skips the face ids.
    return _IsSameFace(other, 0) && _IsSameFace(other, 1) && *this == other;
}

void CPlvCharShape::_OnRelease()
{
    // The colour values stay in the free entry; colour-table records keep the
    // references the readers gave them (CPlvRawColor::_DecColorRef drops none), so
    // there is nothing to give back here.
}

bool CPlvCharShape::_FillParameterSet(IKwzParameterSet* set) const
{
    if (!set)
        return false;
    CKwzParameterSet wrapper(set, true);
    // The context marks its properties as specified, so the set receives the complete shape and
    // not a selection.
    return CPlvCharShapeCtx(*this)._GetParameterSet(wrapper);
}

const CKwzFaceItem* CPlvCharShape::_GetFaceItem(uint32_t slot) const
{
    IKwzFontList* fontList = PlvGetEngineFontList();
    return fontList ? fontList->_GetFaceItem(slot, _GetFaceID(slot)) : nullptr;
}

const wchar_t* CPlvCharShape::_GetFaceName(uint32_t slot) const
{
    const CKwzFaceItem* face = _GetFaceItem(slot);
    // An unresolved face gives an empty string, never null. A resolved name comes straight from
    // the face item, without a copy made here.
    return face ? face->m_face.szName : L"";
}

uint8_t CPlvCharShape::_GetFaceType(uint32_t slot) const
{
    const CKwzFaceItem* face = _GetFaceItem(slot);
    return face ? face->m_face.nFlags : 0;
}

bool CPlvCharShape::_SetFaceByName(uint32_t slot, const wchar_t* name, uint8_t type)
{
    IKwzFontList* fontList = PlvGetEngineFontList();
    if (!fontList || slot > 1)
        return false;
    // A null name and an unlisted name both end as -1 and take the default font path, so true does
    // not prove that the requested face was found.
    int32_t faceId = name ? fontList->GetFaceID(slot, name, type) : -1;
    if (faceId == -1) {
        CKwzStringW defaultName;
        uint32_t defaultFlags = 1;
        if (FpsGetDefaultFontName(slot, defaultName, defaultFlags))
            faceId = fontList->GetFaceID(slot, defaultName, defaultFlags);
    }
    if (faceId == -1)
        return false;
    _SetFaceID(slot, static_cast<uint32_t>(faceId));
    return true;
}

bool CPlvCharShape::_HasCJKSupport(IKwzFontList* fontList, uint32_t slot) const
{
    return fontList && PlvHasCJKSupport(*fontList, slot, _GetFaceID(slot));
}

int32_t CPlvCharShape::_CalcSpacing(wchar_t ch, int32_t, int32_t width) const
{
    return CKwzCharShape::_CalcSpacing(ch, width);
}

int32_t CPlvCharShape::_GetLineHeight(int32_t direction, uint32_t slot, int32_t* ascent, int32_t* spaceAbove,
                                      int32_t* spaceBelow, bool useMetrics, bool cjk) const
{
    const int32_t height = _CalcHeight();
    // This 85% ascent, 850 for a height of 1000, stands for the early returns below; the design
    // proportions replace it only at the end.
    if (ascent)
        *ascent = _IntMulDiv(height, 85, 100);
    if (spaceAbove && spaceBelow) {
        *spaceAbove = 0;
        *spaceBelow = 0;
        // The inherited _CalcOffset returns 0, so both spaces stay 0 unless a derived class
        // overrides it.
        const int32_t offset = _CalcOffset();
        if (offset < 0)
            *spaceAbove = -offset;
        else
            *spaceBelow = offset;
    }
    if (direction == 2 || (!useMetrics && !cjk))
        return height;
    IKwzFontList* fontList = PlvGetEngineFontList();
    // Known metrics mean the plain height is used; the design proportions serve only a face
    // without them. A null font list also counts as without metrics.
    if (_GetTextMetrics(fontList, slot))
        return height;
    int32_t designAscent = kDesignAscent;
    int32_t designDescent = kDesignDescent;
    if (cjk && _HasCJKSupport(fontList, slot)) {
        // CJK support adds about 15% of the em to the ascent and again to the descent, so the line
        // grows to roughly 1.3 times the height.
        const int32_t extra = _IntMulDiv(kDesignEm, 15, 100);
        designAscent += extra;
        designDescent += extra;
    }
    const int32_t scaledAscent = _IntMulDiv(height, designAscent, kDesignEm);
    const int32_t scaledDescent = _IntMulDiv(height, designDescent, kDesignEm);
    if (ascent)
        *ascent = scaledAscent;
    return scaledAscent + scaledDescent;
}

void CPlvCharShape::_ReplaceMatching(const CPlvCharShape& old, const CPlvCharShape& replacement)
{
    // Each property is judged alone: with height 1000 here and in old, and 1200 in replacement,
    // the height becomes 1200, while a differing bold bit stays as it is.
    for (uint32_t slot = 0; slot < 2; ++slot) {
        if (_IsSameFace(old, slot))
            _SetFaceID(slot, replacement._GetFaceID(slot));
    }
    for (const tagPLVCHARPROP& prop : PlvCharShapeProps()) {
        if (prop.get(*this) == prop.get(old))
            prop.set(*this, prop.get(replacement));
    }
}
