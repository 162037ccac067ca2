/*
 * Keeps a section's column settings in packed flags plus an array of alternating width and gap
 * fractions, and turns them into column positions for a given total width. The array counts only
 * while the same size flag is 0; otherwise widths are worked out from the total and one shared
 * gap. Geometry is computed in 64 bits and clamped to 32 bits on the way out. The control must go
 * through _InitCtrl before use, since a new object has no columns. One default instance, made on
 * demand, is shared by all callers of PlvGetDefaultColDef.
 */
#include "engine/text/coldef/CPlvColDef.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
// Last-error code of a failed allocation.
constexpr uint32_t kErrorNoMemory = 2;
// Half of the fraction unit, for rounding.
constexpr int64_t kFractionHalf = PLVCOLDEF_FRACTION_ONE / 2;

// Answers null when memory runs out; the new object still needs _InitCtrl.
CPlvCtrl* MakeColDef(const PLVCTRLINFO*)
{
    return new (std::nothrow) CPlvColDef;
}

int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A fraction of the total width, rounded to the nearest unit.
int64_t FractionOf(int32_t total, uint16_t fraction)
{
    // The product needs 64 bits. Adding half a unit rounds up from the middle: a total of 1001
    // with fraction 0x4000 is 500.5 and gives 501.
    return (int64_t{total} * fraction + kFractionHalf) / PLVCOLDEF_FRACTION_ONE;
}

// Returns the slot by reference so that PlvGetDefaultColDef can both fill and clear it.
CPlvColDef*& SharedDefault()
{
    static CPlvColDef* shared = nullptr;
    return shared;
}
}  // namespace

const PLVCTRLINFO CPlvColDef::s_ctrlInfo = PlvMakeCtrlInfo(PLVCTRLID_COLDEF, MakeColDef, _GetExchangeTable());

bool PlvRegisterColDef()
{
    PLVCTRLINFO::_Register(&CPlvColDef::s_ctrlInfo);
    return PLVCTRLINFO::_Lookup(PLVCTRLID_COLDEF) == &CPlvColDef::s_ctrlInfo;
}

// ---- Fields ----------------------------------------------------------------------------------

bool CPlvColDef::_SetCount(uint32_t count)
{
    // The upper limit is also the most the 8-bit count field can hold; 256 would be masked to 0.
    if (count == 0 || count > PLVCOLDEF_MAX_COUNT)
        return false;
    // Three columns need five values: width, gap, width, gap, width. The resize comes before the
    // count is stored so that a failure leaves the old count. Code that clears the same size flag
    // has to do so before calling this, or the array is not sized.
    if (_GetSameSize() == 0 && !m_widths.SetSize(static_cast<int32_t>(2 * count - 1)))
        return false;
    _SetnCols(count);
    return true;
}

void CPlvColDef::_SetOptions(uint8_t option1, uint8_t option2, uint32_t word)
{
    m_props.m_nOption1 = option1;
    m_props.m_nOption2 = option2;
    m_props.m_nOptionWord = word;
}

uint16_t CPlvColDef::_GetWidthsValue(uint64_t index) const
{
    // The last column has no gap value: with three columns its gap would be index 5 of an array of
    // five, and reads as 0.
    if (index >= static_cast<uint64_t>(m_widths.GetSize()))
        return 0;
    return m_widths[static_cast<int32_t>(index)];
}

bool CPlvColDef::_SetWidthsValue(uint64_t index, uint16_t value)
{
    if (index >= static_cast<uint64_t>(m_widths.GetSize()))
        return false;
    m_widths[static_cast<int32_t>(index)] = value;
    return true;
}

uint32_t CPlvColDef::_GetWidthsCount() const
{
    const uint32_t count = _GetCount();
    return _GetSameSize() == 0 && count > 0 ? 2 * count - 1 : 0;
}

bool CPlvColDef::_IsType(uint32_t type) const
{
    if (type == PLVCOLDEF_TYPE_FLOW)
        return _GetType() == PLVCOLDEF_TYPE_FLOW || _GetCount() == 1;
    return _GetType() == type && _GetCount() > 1;
}

bool CPlvColDef::_IsMirror(bool flag) const
{
    if (_GetCount() < 2)
        return false;
    switch (_GetLayout()) {
        case PLVCOLDEF_LAYOUT_RIGHT: return true;
        case PLVCOLDEF_LAYOUT_MIRROR: return flag;
        default: return false;
    }
}

// ---- Geometry --------------------------------------------------------------------------------

int32_t CPlvColDef::_GetColumnWidth(uint32_t column, int32_t total, int32_t* gapAfter) const
{
    const uint32_t count = _GetCount();
    const bool last = column + 1 >= count;
    int64_t width = 0;
    int64_t gap = 0;
    if (count == 0) {
        // A definition without columns has no width to share.
    } else if (_GetSameSize() != 0) {
        // With three columns, a total of 1000 and a gap of 30, each width is (1000 - 60) / 3 =
        // 313; the remaining unit goes to no column.
        const int64_t between = count == 1 ? 0 : _GetSameGap();
        // Signed: a total narrower than the gaps leaves no width instead of wrapping.
        width = (int64_t{total} - between * (count - 1)) / count;
        gap = last ? 0 : _GetSameGap();
    } else {
        width = FractionOf(total, _GetWidth(column));
        gap = last ? 0 : FractionOf(total, _GetGap(column));
    }
    if (gapAfter != nullptr)
        *gapAfter = ClampToInt32(gap);
    return ClampToInt32(std::max<int64_t>(width, 0));
}

int32_t CPlvColDef::_GetColumnOffset(bool fromRight, uint32_t column, int32_t total, int32_t* end, int32_t* next) const
{
    const uint32_t count = _GetCount();
    int64_t start = 0;
    int64_t width = 0;
    int64_t farGap = 0;
    if (_GetSameSize() != 0) {
        // Every column has the same width here, so column 0 stands for all of them.
        width = _GetColumnWidth(0, total, nullptr);
        const int64_t gap = _GetSameGap();
        const int64_t step = width + gap;
        if (!fromRight) {
            start = int64_t{column} * step;
            farGap = column + 1 < count ? gap : 0;
        } else {
            // Column 0 ends exactly at the total. With width 313, gap 30 and total 1000, it starts
            // at 1000 - 343 + 30 = 687. Column 1 starts at 344 and ends at 657, and its next value
            // is 687, where column 0 begins.
            start = int64_t{total} - (int64_t{column} + 1) * step + gap;
            farGap = column > 0 ? gap : 0;
        }
    } else {
        int64_t before = 0;
        int32_t gapAfter = 0;
        // Adds up the already rounded widths and gaps, so that each column starts where the
        // previous one and its gap end.
        for (uint32_t j = 0; j < column; ++j) {
            before += _GetColumnWidth(j, total, &gapAfter);
            before += gapAfter;
        }
        width = _GetColumnWidth(column, total, &gapAfter);
        if (!fromRight) {
            start = before;
            farGap = gapAfter;
        } else {
            // before holds the widths and gaps of the columns left of this one; the
            // gap after the previous column lies on this column's far side.
            int32_t previousGap = 0;
            if (column > 0)
                _GetColumnWidth(column - 1, total, &previousGap);
            start = int64_t{total} - before - width;
            farGap = previousGap;
        }
    }
    const int64_t stop = start + width;
    if (end != nullptr)
        *end = ClampToInt32(stop);
    if (next != nullptr)
        *next = ClampToInt32(stop + farGap);
    return ClampToInt32(start);
}

// ---- Life cycle ------------------------------------------------------------------------------

bool CPlvColDef::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    if (!CPlvPropCtrl::_InitCtrl(ctx, set))
        return false;
    // On a new object the same size flag is still 0, so this call sizes the array and can fail.
    if (!_SetCount(1))
        return false;
    _ResetProperty();
    if (set != nullptr) {
        CKwzParameterSet wrapper(set, true);
        _SetProperty(wrapper);
    }
    return true;
}

void CPlvColDef::_ResetProperty()
{
    _SetType(PLVCOLDEF_TYPE_FLOW);
    // Has to come before _SetCount: with the flag set, the array is left alone and the call cannot
    // fail, which is why its result is not checked.
    _SetSameSize(1);
    _SetCount(1);
    _SetLayout(PLVCOLDEF_LAYOUT_LEFT);
    _SetSameGap(0);
    _SetOptions(0, 0, 0);
    CPlvPropCtrl::_ResetProperty();
}

void CPlvColDef::_SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags)
{
    if (ctx != nullptr && list != nullptr)
        list->_InvalidateColDes(0, list, true);
    if (para != nullptr) {
        // Only the section bit is switched; the paragraph's other break bits are kept.
        const uint8_t breaks = para->_GetBreak();
        if ((flags & PLVANCHOR_ATTACH) != 0)
            para->_SetBreak(breaks | PLVPARABREAK_SECTION);
        else
            para->_SetBreak(breaks & static_cast<uint8_t>(~PLVPARABREAK_SECTION));
    }
    CPlvPropCtrl::_SetAnchor(ctx, list, para, index, flags);
}

void CPlvColDef::_InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set)
{
    if (list != nullptr)
        list->_Invalidate(KWZ_LISTUPDATE_SECTIONS, 0, ctx);
    CPlvPropCtrl::_InvalidateLink(ctx, list, set);
}

CPlvCtrl* CPlvColDef::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* copy = CPlvPropCtrl::_Clone(ctx);
    if (copy == nullptr)
        return nullptr;
    auto* clone = static_cast<CPlvColDef*>(copy);
    clone->m_props = m_props;
    // The array matters only when columns have their own widths. If copying it fails, the
    // half-made clone is released and deleted, so the caller gets a full copy or null.
    if (_GetSameSize() == 0 && !clone->m_widths.Copy(m_widths)) {
        clone->_ReleaseCtrl(ctx);
        delete clone;
        return nullptr;
    }
    return clone;
}

CPlvColDef* PlvGetDefaultColDef(bool release)
{
    CPlvColDef*& shared = SharedDefault();
    if (release) {
        if (shared != nullptr) {
            shared->_ReleaseCtrl(nullptr);
            delete shared;
            // Clearing the slot keeps a second release from deleting twice, and lets a later call
            // make a new default.
            shared = nullptr;
        }
        return nullptr;
    }
    if (shared != nullptr)
        return shared;
    auto* made = new (std::nothrow) CPlvColDef;
    if (made == nullptr) {
        _IntSetLastError(kErrorNoMemory);
        return nullptr;
    }
    if (!made->_InitCtrl(nullptr, nullptr)) {
        delete made;
        return nullptr;
    }
    // Stored only after initialisation succeeds, so a failed attempt is tried again on the next
    // call. The slot keeps ownership; callers must not delete the result.
    shared = made;
    return shared;
}
