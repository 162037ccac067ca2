// The settings of a shape object in parameter sets, and the conversions between its
// size settings and lengths.
#include <cstddef>
#include <utility>

#include "engine/format/IPlvValidateCtx.h"
#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {
// Where a row keeps its value: a field of the flag word, or a whole member.
enum class RowKind { Bits, Int32, Int16, Int8 };

// One table drives both _ReadRows and _WriteRows, so a setting added as a row is read and written
// alike. For a Bits row, pos and width locate the value in the flag word. For the other kinds pos
// is a Member number, and neither width nor max is looked at.
struct ShapeRow {
    uint32_t id;
    RowKind kind;
    int pos;      // first bit of a field; for members, which one (see Member)
    int width;    // bits of a field
    int32_t max;  // the largest value a read accepts; -1 for any
};

// kLeft to kBottom must stay consecutive and in the order of m_margins, because the row access
// turns them into an array index by subtracting kLeft: kTop gives 2.
enum Member { kVertOffset, kHorzOffset, kWidth, kHeight, kLeft, kRight, kTop, kBottom, kLayoutW, kLayoutH, kHold };

// The rows in the order they are written.
constexpr ShapeRow kRows[] = {
    {0x4000, RowKind::Bits, 0, 1, -1},
    {0x4001, RowKind::Bits, 2, 1, -1},
    {0x4002, RowKind::Bits, 3, 2, 2},
    {0x4003, RowKind::Bits, 5, 3, 4},
    {0x4004, RowKind::Int32, kVertOffset, 0, -1},
    {0x4005, RowKind::Bits, 8, 2, 3},
    {0x4006, RowKind::Bits, 10, 3, 4},
    {0x4007, RowKind::Int32, kHorzOffset, 0, -1},
    {0x4008, RowKind::Bits, 13, 1, -1},
    {0x4009, RowKind::Bits, 14, 1, -1},
    {0x400A, RowKind::Bits, 15, 3, 4},
    {0x400B, RowKind::Int32, kWidth, 0, -1},
    {0x400C, RowKind::Bits, 18, 2, 2},
    {0x400D, RowKind::Int32, kHeight, 0, -1},
    {0x400E, RowKind::Bits, 20, 1, -1},
    {0x400F, RowKind::Bits, 21, 3, 3},
    {0x4010, RowKind::Bits, 24, 2, 3},
    {0x4015, RowKind::Bits, 26, 2, -1},
    {0x4011, RowKind::Int16, kLeft, 0, -1},
    {0x4012, RowKind::Int16, kRight, 0, -1},
    {0x4013, RowKind::Int16, kTop, 0, -1},
    {0x4014, RowKind::Int16, kBottom, 0, -1},
    {0x4032, RowKind::Int32, kLayoutW, 0, -1},
    {0x4033, RowKind::Int32, kLayoutH, 0, -1},
    {0x4034, RowKind::Bits, 30, 1, -1},
    {0x4035, RowKind::Int8, kHold, 0, -1},
};

// The numbers of a row's kind as written.
uint16_t TypeCode(RowKind kind)
{
    // Int8 leaves the switch without a code of its own and is written as KWZ_PARAM_LONG.
    switch (kind) {
        case RowKind::Bits: return KWZ_PARAM_UINT8;
        case RowKind::Int32: return KWZ_PARAM_INT32;
        case RowKind::Int16: return KWZ_PARAM_INT16;
        case RowKind::Int8: break;
    }
    return KWZ_PARAM_LONG;
}
}  // namespace

// The members of the rows, by the row's member number.
struct CPlvShapeObjectRowAccess {
    static int32_t Get(const CPlvShapeObject& o, int member)
    {
        switch (member) {
            case kVertOffset: return o.m_vertOffset;
            case kHorzOffset: return o.m_horzOffset;
            case kWidth: return o.m_width;
            case kHeight: return o.m_height;
            case kLayoutW: return o.m_layoutWidth;
            case kLayoutH: return o.m_layoutHeight;
            case kHold: return o.m_hold;
            // Just the four margins may reach the default case, so a new member needs a case of
            // its own here and in Set; otherwise it would index past the margins.
            default: return o.m_margins[member - kLeft];
        }
    }
    static void Set(CPlvShapeObject& o, int member, int32_t value)
    {
        switch (member) {
            case kVertOffset: o.m_vertOffset = value; break;
            case kHorzOffset: o.m_horzOffset = value; break;
            case kWidth: o.m_width = value; break;
            case kHeight: o.m_height = value; break;
            case kLayoutW: o.m_layoutWidth = value; break;
            case kLayoutH: o.m_layoutHeight = value; break;
            // Any nonzero value is kept as 1, so a 5 read from a set is written back as 1.
            case kHold: o.m_hold = static_cast<int8_t>(value != 0); break;
            default: o.m_margins[member - kLeft] = static_cast<int16_t>(value); break;
        }
    }
};

// Takes over the items present in the set, in table order. An absent item leaves its setting
// alone, so a set may carry just the changes. A Bits value above its row's max ends the read with
// false, and the rows before it stay applied.
bool CPlvShapeObject::_ReadRows(const CKwzParameterSet& set)
{
    for (const ShapeRow& row : kRows) {
        if (!set.ItemExist(row.id))
            continue;
        if (row.kind != RowKind::Bits) {
            CPlvShapeObjectRowAccess::Set(*this, row.pos, set.GetInt(row.id));
            continue;
        }
        const uint32_t value = set.GetUInt(row.id);
        // A field can be wider than its accepted range: two bits hold 0 to 3, but row 0x4002
        // accepts 0 to 2, so a 3 is refused before it reaches the flag word.
        if (row.max >= 0 && value > static_cast<uint32_t>(row.max))
            return false;
        _SetField(row.pos, row.width, value);
    }
    return true;
}

// Writes each row whether or not it differs from a default, and stops with false at the first item
// the set refuses; the items before it are then already in the set.
bool CPlvShapeObject::_WriteRows(CKwzParameterSet& set) const
{
    for (const ShapeRow& row : kRows) {
        const int32_t value = row.kind == RowKind::Bits ? static_cast<int32_t>(_Field(row.pos, row.width))
                                                        : CPlvShapeObjectRowAccess::Get(*this, row.pos);
        if (!set.SetInt(row.id, TypeCode(row.kind), value))
            return false;
    }
    return true;
}

// Applies the base class's part, then the caption's, then the rows, and last settles what depends
// on them. The old state is saved first because the ratio and anchor steps compare against it. A
// failure of the base class or the caption returns at once, while a refused row lets the remaining
// steps run over what was applied and gives false at the end.
bool CPlvShapeObject::_SetProperty(CKwzParameterSet& set)
{
    const uint32_t oldWidthRel = _GetWidthRelTo();
    const uint32_t oldHeightRel = _GetHeightRelTo();
    const int32_t oldWidth = m_width;
    const int32_t oldHeight = m_height;
    const bool wasLocal = _IsLocal();
    if (!CPlvTextCtrl::_SetProperty(set))
        return false;
    CKwzParameterSet captionSet;
    if (m_caption != nullptr && set.GetItemSet(PLVSET_CAPTION, captionSet) && !m_caption->_SetProperty(captionSet))
        return false;
    const bool answer = _ReadRows(set);

    // The ratio is height over width in parts of PLVSO_RELATIVE_UNIT: 200 wide and 100 high gives
    // half a unit. It is taken from the old sizes, since the rows may just have replaced the
    // members with relative values. A zero side gives 0, which _ConvertSize treats as no ratio
    // yet.
    if (oldWidthRel == PLVSO_WIDTH_ABSOLUTE && oldHeightRel == PLVSO_HEIGHT_ABSOLUTE) {
        m_aspectRatio = oldWidth != 0 && oldHeight != 0
                            ? static_cast<uint32_t>(_IntMulDiv(oldHeight, PLVSO_RELATIVE_UNIT, oldWidth))
                            : 0;
    } else {
        // If a size was relative before, the ratio is dropped once an axis turns absolute or its
        // value changes, so that a stale proportion is not forced on the new size. _ConvertSize
        // then works out another when the aspect ratio is to be kept.
        if ((_GetWidthRelTo() == PLVSO_WIDTH_ABSOLUTE && oldWidthRel != PLVSO_WIDTH_ABSOLUTE) || m_width != oldWidth)
            m_aspectRatio = 0;
        if ((_GetHeightRelTo() == PLVSO_HEIGHT_ABSOLUTE && oldHeightRel != PLVSO_HEIGHT_ABSOLUTE) ||
            m_height != oldHeight)
            m_aspectRatio = 0;
    }
    // _OnLocalChanged uses the anchor list without testing it, so the null test here must stay in
    // front of the call.
    if (_GetAnchorList() != nullptr && _IsLocal() != wasLocal)
        _OnLocalChanged();
    // The layout size starts again from the size settings after each call, also over values that
    // rows 0x4032 and 0x4033 have just read.
    m_layoutWidth = m_width;
    m_layoutHeight = m_height;
    return answer;
}

// Passes on that the object became local or stopped being so. A local object invalidates through
// its own anchor. Otherwise the parent control of the anchor list is told, provided the list has
// the PLVLISTABLE_ANCHORHOST ability and has a parent control at all.
void CPlvShapeObject::_OnLocalChanged()
{
    if (_IsLocal()) {
        _InvalidateAnchor(nullptr, true);
        return;
    }
    CPlvList* list = _GetAnchorList();
    if ((list->_GetListAbleMask() & PLVLISTABLE_ANCHORHOST) == 0)
        return;
    if (CPlvCtrl* parent = list->_GetParentCtrl())
        parent->_InvalidatePlacement(nullptr, 0, nullptr);
}

bool CPlvShapeObject::_GetProperty(CKwzParameterSet& set)
{
    // A missing store mode counts as 0. In mode 0 a caption set is created when the set has none;
    // in other modes the caption is written just where the caller already supplied a set for it.
    const uint32_t mode = set.ItemExist(KWZ_PF_STORE_MODE_ID) ? set.GetUInt(KWZ_PF_STORE_MODE_ID) : 0;
    if (!CPlvTextCtrl::_GetProperty(set))
        return false;
    if (m_caption != nullptr) {
        CKwzParameterSet captionSet;
        const bool present = set.GetItemSet(PLVSET_CAPTION, captionSet);
        if (!present && mode == 0 && !set.CreateItemSet(PLVSET_CAPTION, PLVSET_CAPTION, captionSet))
            return false;
        if ((present || mode == 0) && !m_caption->_GetProperty(&captionSet))
            return false;
    }
    return _WriteRows(set);
}

// Converts between size settings and lengths, using the page and column that ctx describes. With
// toRelative the lengths in *size are scaled to parts of PLVSO_RELATIVE_UNIT. Otherwise the
// incoming *size is ignored and filled from m_width and m_height, then fitted to the aspect ratio
// if that is to be kept. Either direction may change m_aspectRatio, so this is not a pure query.
void CPlvShapeObject::_ConvertSize(IPlvValidateCtx* ctx, CKwzSize* size, bool toRelative)
{
    const bool vertical = ctx->_GetIsVertText();
    int32_t bodyW = ctx->_GetPageWidth();
    int32_t bodyH = ctx->_GetPageHeight();
    int32_t marginsH = ctx->_GetPageMargin(0) + ctx->_GetPageMargin(1);
    int32_t marginsV = ctx->_GetPageMargin(2) + ctx->_GetPageMargin(3);
    // In vertical text the page's two directions change places here, so the code below can choose
    // bases without asking for the direction again. The column width is used as the context gives
    // it.
    if (vertical) {
        std::swap(bodyW, bodyH);
        std::swap(marginsH, marginsV);
    }
    bool hasWidthBase = true;
    int32_t widthBase = 0;
    switch (_GetWidthRelTo()) {
        // The paper is the body plus its two margins: a body of 400 with margins of 50 and 50
        // gives a base of 500.
        case PLVSO_REL_PAPER: widthBase = marginsH + bodyW; break;
        case PLVSO_REL_PAGE: widthBase = bodyW; break;
        case PLVSO_HREL_COLUMN: widthBase = ctx->_GetColumnWidth(); break;
        case PLVSO_HREL_PARA: {
            widthBase = ctx->_GetColumnWidth();
            CPlvPara* para = _GetPlacedPara();
            CPlvList* list = _GetPlacedList();
            // The paragraph's margins narrow the column: 300 with margins 20 and 30 leaves 250.
            // Without a placed paragraph, or without a shape on it, the whole column is the base.
            if (para != nullptr && para->_GetParaShape() != nullptr)
                widthBase -= para->_GetParaShape()->_GetValueURCLeftMargin(list) +
                             para->_GetParaShape()->_GetValueURCRightMargin(list);
            break;
        }
        default: hasWidthBase = false; break;
    }
    bool hasHeightBase = true;
    int32_t heightBase = 0;
    if (_GetHeightRelTo() == PLVSO_REL_PAPER)
        heightBase = marginsV + bodyH;
    else if (_GetHeightRelTo() == PLVSO_REL_PAGE)
        heightBase = bodyH;
    else
        hasHeightBase = false;
    // A base of 0 cannot scale a size; such a component keeps its value.
    hasWidthBase = hasWidthBase && widthBase != 0;
    hasHeightBase = hasHeightBase && heightBase != 0;

    // Two absolute sizes fix the ratio by themselves, so it is taken afresh from the settings on
    // each call, in both directions.
    if (_GetWidthRelTo() == PLVSO_WIDTH_ABSOLUTE && _GetHeightRelTo() == PLVSO_HEIGHT_ABSOLUTE)
        m_aspectRatio = m_width != 0 && m_height != 0
                            ? static_cast<uint32_t>(_IntMulDiv(m_height, PLVSO_RELATIVE_UNIT, m_width))
                            : 0;
    if (toRelative) {
        // A length of 100 on a base of 400 becomes a quarter of PLVSO_RELATIVE_UNIT.
        if (hasWidthBase)
            size->cx = _IntMulDiv(static_cast<int32_t>(size->cx), PLVSO_RELATIVE_UNIT, widthBase);
        if (hasHeightBase)
            size->cy = _IntMulDiv(static_cast<int32_t>(size->cy), PLVSO_RELATIVE_UNIT, heightBase);
        return;
    }
    // The inverse of the branch above: a quarter unit on a base of 400 gives 100. Without a usable
    // base the setting itself is handed out as the length.
    size->cx = hasWidthBase ? _IntMulDiv(widthBase, m_width, PLVSO_RELATIVE_UNIT) : m_width;
    size->cy = hasHeightBase ? _IntMulDiv(heightBase, m_height, PLVSO_RELATIVE_UNIT) : m_height;
    if (!_GetMaintainAspectRatio())
        return;
    const auto width = static_cast<int32_t>(size->cx);
    const auto height = static_cast<int32_t>(size->cy);
    // With no ratio known, the lengths just found define it and are returned unchanged; later
    // calls are held to it.
    if (m_aspectRatio == 0) {
        // A zero width gives no ratio.
        m_aspectRatio = width != 0 ? static_cast<uint32_t>(_IntMulDiv(height, PLVSO_RELATIVE_UNIT, width)) : 0;
        return;
    }
    const auto ratio = static_cast<int32_t>(m_aspectRatio);
    // At most one axis is corrected. Two sizes without a base stay as they are; a height with a
    // base leads when the width has none; in the remaining cases the width leads.
    if (!hasWidthBase) {
        if (!hasHeightBase)
            return;
        // q is the inverse ratio in the same unit. For a ratio of half a unit q is two units, so a
        // height of 100 gives a width of 200. The ratio cannot be 0 here, as that case has
        // returned above.
        const int32_t q = _IntMulDiv(PLVSO_RELATIVE_UNIT, PLVSO_RELATIVE_UNIT, ratio);
        size->cx = _IntMulDiv(height, q, PLVSO_RELATIVE_UNIT);
        return;
    }
    // This replaces the height found above even if the height has a base of its own: a width of
    // 200 at half a unit gives 100.
    size->cy = _IntMulDiv(width, ratio, PLVSO_RELATIVE_UNIT);
}

// Turns two lengths into size settings for the object's present relation kinds, taking the bases
// from the caret's page layout and column. An axis whose kind has no base here passes through
// unchanged. The result goes to the caller, and into the set if there is one; m_width and m_height
// are not assigned.
CKwzSize CPlvShapeObject::_SizeToParams(CKwzParameterSet* set, int32_t width, int32_t height, const CPlvCaretPos& caret)
{
    CKwzSize paper(caret.m_pageLayout.m_nPaperWidth, caret.m_pageLayout.m_nPaperHeight);
    CKwzSize body(caret.m_pageLayout.m_nContentWidth, caret.m_pageLayout.m_nContentHeight);
    CPlvList* placed = _GetPlacedList();
    // Inside a nested list, paper and page both mean the content area of that list's page 0, so
    // the two relation kinds give equal results there.
    if (placed != nullptr && !placed->_IsTopLevelList()) {
        PLVPGLO layout;
        placed->_GetPageLayout(0, &layout);
        paper = body = CKwzSize(layout.m_nContentWidth, layout.m_nContentHeight);
    }
    const int32_t columnWidth = caret.m_posCtx.m_colWidth;
    // A zero base returns the length unscaled, which avoids a division by zero and matches
    // _ConvertSize. Otherwise 150 on a base of 600 gives a quarter unit.
    auto relative = [](int32_t length, int64_t base) {
        return base != 0 ? _IntMulDiv(length, PLVSO_RELATIVE_UNIT, static_cast<int32_t>(base)) : length;
    };
    CKwzSize result(width, height);
    switch (_GetWidthRelTo()) {
        case PLVSO_REL_PAPER: result.cx = relative(width, paper.cx); break;
        case PLVSO_REL_PAGE: result.cx = relative(width, body.cx); break;
        case PLVSO_HREL_COLUMN: result.cx = relative(width, columnWidth); break;
        case PLVSO_HREL_PARA: {
            int32_t base = columnWidth;
            CPlvPara* para = _GetPlacedPara();
            // This must narrow the column just as _ConvertSize does, or a size stored from here
            // would come back as another length.
            if (para != nullptr && para->_GetParaShape() != nullptr)
                base -= para->_GetParaShape()->_GetValueURCLeftMargin(_GetPlacedList()) +
                        para->_GetParaShape()->_GetValueURCRightMargin(_GetPlacedList());
            result.cx = relative(width, base);
            break;
        }
        default: break;
    }
    if (_GetHeightRelTo() == PLVSO_REL_PAPER)
        result.cy = relative(height, paper.cy);
    else if (_GetHeightRelTo() == PLVSO_REL_PAGE)
        result.cy = relative(height, body.cy);
    if (set != nullptr) {
        set->SetInt(PLVSO_ITEM_WIDTH, KWZ_PARAM_INT32, static_cast<int32_t>(result.cx));
        set->SetInt(PLVSO_ITEM_HEIGHT, KWZ_PARAM_INT32, static_cast<int32_t>(result.cy));
    }
    return result;
}
