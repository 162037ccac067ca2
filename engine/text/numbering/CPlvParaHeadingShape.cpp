/*
 * Holds how a heading looks and works out the character shape, height and text distance used for
 * it. The heading's own character shape is kept as an id into the character shape table; where it
 * is missing or has no height, the shape at the paragraph's end fills in. CPlvParaHeadingShape2
 * adds the format string to the base fields, while its number format shares the base's flags word.
 * Both exchange their values through parameter sets, whose item ids are computed from a base and a
 * stride.
 */
#include "engine/text/numbering/CPlvParaHeadingShape.h"

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The character shape in force at the paragraph's last cell, its paragraph end.
const IKwzCharShape* ParagraphEndShape(const CKwzPara& paragraph)
{
    // An empty paragraph is asked for position 0, since count - 1 would wrap around to a huge
    // unsigned index.
    const uint32_t count = paragraph._GetCharCount();
    return paragraph._GetCharShape(count > 0 ? count - 1 : 0);
}

// The property record behind a paragraph's shape, from which a scratch copy is made;
// null for a shape that has none (it is then used as it stands).
const CKwzCharShape* AsRecord(const IKwzCharShape* shape)
{
    return dynamic_cast<const CKwzCharShape*>(shape);
}

}  // namespace

CPlvParaHeadingShape::CPlvParaHeadingShape() = default;

CPlvParaHeadingShape& CPlvParaHeadingShape::operator=(const CPlvParaHeadingShape& other)
{
    _Assign(other);
    return *this;
}

bool CPlvParaHeadingShape::_SetCharShape(const CPlvCharShape* shape)
{
    if (!shape)
        return false;
    return m_charShapeID._New(*shape);
}

CPlvCharShape* CPlvParaHeadingShape::_GetCharShape() const
{
    if (m_charShapeID._IsInvalid())
        return nullptr;
    return m_charShapeID._Get();
}

int32_t CPlvParaHeadingShape::_GetHeight(const CKwzPara& paragraph) const
{
    // A height of 0 in the heading's own shape means that it follows the paragraph.
    if (const CPlvCharShape* own = _GetCharShape(); own && own->_GetHeight() != 0)
        return static_cast<int32_t>(own->_GetHeight());
    const IKwzCharShape* end = ParagraphEndShape(paragraph);
    return end ? static_cast<int32_t>(end->_GetHeight()) : 0;
}

int32_t CPlvParaHeadingShape::_CalcTextOffset(const IKwzCharShape& shape) const
{
    if (_GetTextOffsetType())
        return _GetTextOffset();
    // With the default offset of 50 percent and a height of 1000 the distance is 500.
    return _IntMulDiv(static_cast<int32_t>(shape._GetHeight()), _GetTextOffset(), 100);
}

// The result may point into scratch, so the caller must keep scratch alive as long as it uses the
// shape, and must not reuse it for another heading meanwhile.
const IKwzCharShape* CPlvParaHeadingShape::_GetHeadingCharShape(const CKwzPara& paragraph, CPlvCharShape& scratch,
                                                                uint32_t headingType) const
{
    const IKwzCharShape* end = ParagraphEndShape(paragraph);
    if (const CPlvCharShape* own = _GetCharShape()) {
        // The own shape is used as it stands when it has a height, or when there is no paragraph
        // end to take one from.
        if (own->_GetHeight() != 0 || !end)
            return own;
        // The qualified assignment copies just the property record, so the height can be changed
        // without touching the shared table entry.
        scratch.CKwzCharShape::operator=(*own);
        scratch._SetHeight(end->_GetHeight());
        return &scratch;
    }
    // Numbers follow the paragraph's end in everything, bold included; bullets take over all but
    // the bold.
    if (headingType != PLV_HEADING_BULLET || !end || !end->_GetBold())
        return end;
    const CKwzCharShape* record = AsRecord(end);
    if (!record)
        return end;
    scratch.CKwzCharShape::operator=(*record);
    scratch._SetBold(0);
    return &scratch;
}

bool CPlvParaHeadingShape::_IsEquivalent(const CPlvParaHeadingShape& other) const
{
    // Comparing the flags also compares the number format. Ids are enough for the character
    // shapes, because equal shapes share one table entry.
    return m_nFlags == other.m_nFlags && _GetCharShapeID() == other._GetCharShapeID() &&
           m_nWidthAdjust == other.m_nWidthAdjust && m_nTextOffset == other.m_nTextOffset;
}

bool CPlvParaHeadingShape::_Assign(const CPlvParaHeadingShape& other)
{
    m_nFlags = other.m_nFlags;
    m_charShapeID = other.m_charShapeID;
    m_nWidthAdjust = other.m_nWidthAdjust;
    m_nTextOffset = other.m_nTextOffset;
    return true;
}

bool CPlvParaHeadingShape::_GetParameterSet(CKwzParameterSet& set, uint32_t base, uint32_t stride) const
{
    if (set.IsEmpty())
        return false;
    // For level index 2 of a numbering the base is 16386 and the stride 9, so its text offset (k =
    // 3) is item 16413. The stride equals the number of levels, which keeps the ids of different
    // levels apart.
    auto id = [&](uint32_t k) { return base + k * stride; };
    const CPlvCharShape* own = _GetCharShape();
    // The flag is written even without a shape, so that the reading side can tell a removed shape
    // from one that is not mentioned.
    if (!set.SetUInt(id(PLV_HSP_HAS_CHARSHAPE), KWZ_PARAM_UINT8, own ? 1 : 0))
        return false;
    if (own) {
        CKwzParameterSet nested;
        if (!set.CreateItemSet(id(PLV_HSP_CHARSHAPE), PLVSET_CHAR_SHAPE, nested))
            return false;
        if (!CPlvCharShapeCtx(*own)._GetParameterSet(nested))
            return false;
    }
    return set.SetInt(id(PLV_HSP_WIDTH_ADJUST), KWZ_PARAM_LONG, _GetWidthAdjust()) &&
           set.SetInt(id(PLV_HSP_TEXT_OFFSET), KWZ_PARAM_LONG, _GetTextOffset()) &&
           set.SetUInt(id(PLV_HSP_ALIGNMENT), KWZ_PARAM_UINT8, _GetAlignment()) &&
           set.SetUInt(id(PLV_HSP_USE_INST_WIDTH), KWZ_PARAM_UINT8, _GetUseInstWidth()) &&
           set.SetUInt(id(PLV_HSP_AUTO_INDENT), KWZ_PARAM_UINT8, _GetAutoIndent()) &&
           set.SetUInt(id(PLV_HSP_TEXT_OFFSET_TYPE), KWZ_PARAM_UINT8, _GetTextOffsetType());
}

bool CPlvParaHeadingShape::_SetParameterSet(const CKwzParameterSet& set, uint32_t base, uint32_t stride)
{
    if (set.IsEmpty())
        return false;
    auto id = [&](uint32_t k) { return base + k * stride; };
    if (set.ItemExist(id(PLV_HSP_HAS_CHARSHAPE))) {
        CKwzParameterSet nested;
        // A flag of 0 removes the shape. A flag that is set without a nested set leaves the
        // current shape alone.
        if (set.GetUInt(id(PLV_HSP_HAS_CHARSHAPE)) == 0) {
            _SetCharShapeID(CPlvCharShapeID::kInvalid);
        } else if (set.GetItemSet(id(PLV_HSP_CHARSHAPE), nested)) {
            // The nested items are laid over the current shape, or over table entry 0 when the
            // heading has none, so items they lack keep a defined value.
            const CPlvCharShape* start = _GetCharShape();
            if (!start)
                start = GetPlvCharShapeTbl()->_Get(0);
            if (!start)
                return false;
            CPlvCharShapeCtx ctx(*start);
            // The changed copy goes back through the table and yields an id; the entry it started
            // from may be in use elsewhere and is not altered.
            if (!ctx._SetParameterSet(nested) || !_SetCharShape(&ctx))
                return false;
        }
    }
    if (set.ItemExist(id(PLV_HSP_WIDTH_ADJUST)))
        _SetWidthAdjust(set.GetInt(id(PLV_HSP_WIDTH_ADJUST)));
    // Type and offset are taken only together, because the same number means a length under one
    // type and a percentage under the other.
    if (set.ItemExist(id(PLV_HSP_TEXT_OFFSET_TYPE)) && set.ItemExist(id(PLV_HSP_TEXT_OFFSET))) {
        _SetTextOffsetType(set.GetUInt(id(PLV_HSP_TEXT_OFFSET_TYPE)));
        _SetTextOffset(set.GetInt(id(PLV_HSP_TEXT_OFFSET)));
    }
    if (set.ItemExist(id(PLV_HSP_ALIGNMENT)))
        _SetAlignment(set.GetUInt(id(PLV_HSP_ALIGNMENT)));
    if (set.ItemExist(id(PLV_HSP_USE_INST_WIDTH)))
        _SetUseInstWidth(set.GetUInt(id(PLV_HSP_USE_INST_WIDTH)));
    if (set.ItemExist(id(PLV_HSP_AUTO_INDENT)))
        _SetAutoIndent(set.GetUInt(id(PLV_HSP_AUTO_INDENT)));
    return true;
}

CPlvParaHeadingShape2& CPlvParaHeadingShape2::operator=(const CPlvParaHeadingShape2& other)
{
    _Assign(other);
    return *this;
}

bool CPlvParaHeadingShape2::_SetStrFormat(const wchar_t* text)
{
    if (CKwzStringW::SafeStrlen(text) > PLV_HS_FORMAT_MAX)
        return false;
    // The text is copied aside first, so a failed copy keeps the old format, and text that points
    // into m_strFormat itself stays valid while it is read.
    CKwzStringW copy;
    if (!(copy = text))
        return false;
    return m_strFormat = copy;
}

bool CPlvParaHeadingShape2::_IsEquivalent(const CPlvParaHeadingShape2& other) const
{
    return m_strFormat.Compare(other.m_strFormat) == 0 && CPlvParaHeadingShape::_IsEquivalent(other);
}

bool CPlvParaHeadingShape2::_Assign(const CPlvParaHeadingShape2& other)
{
    // The string goes first because it is the only part that can fail; after a failure the base
    // fields are still the old ones.
    if (!(m_strFormat = other.m_strFormat))
        return false;
    return CPlvParaHeadingShape::_Assign(other);
}

void CPlvParaHeadingShape2::_OnRelease()
{
    m_strFormat.Empty();
    CPlvParaHeadingShape::_OnRelease();
}

bool CPlvParaHeadingShape2::_GetParameterSet(CKwzParameterSet& set, uint32_t level) const
{
    if (set.IsEmpty())
        return false;
    // The format and number format ids advance by 1 per level, without the stride: level index 2
    // uses items 16466 and 16476.
    return set.SetString(PLV_LHP_FORMAT + level, m_strFormat) &&
           set.SetUInt(PLV_LHP_NUMFORMAT + level, KWZ_PARAM_UINT16, _GetNumFormat()) &&
           CPlvParaHeadingShape::_GetParameterSet(set, PLV_LHP_BASE + level, PLV_LHP_STRIDE);
}

bool CPlvParaHeadingShape2::_SetParameterSet(const CKwzParameterSet& set, uint32_t level)
{
    if (set.IsEmpty())
        return false;
    // A format string that is too long is left out without failing the exchange.
    if (const wchar_t* format = set.GetString(PLV_LHP_FORMAT + level))
        _SetStrFormat(format);
    if (set.ItemExist(PLV_LHP_NUMFORMAT + level))
        _SetNumFormat(set.GetUInt(PLV_LHP_NUMFORMAT + level));
    // Only the character shape can still make this fail, and the format string and number format
    // have been applied by then.
    return CPlvParaHeadingShape::_SetParameterSet(set, PLV_LHP_BASE + level, PLV_LHP_STRIDE);
}
