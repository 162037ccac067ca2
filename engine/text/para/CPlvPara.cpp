/*
 * Ties a paragraph's cells to the shared character shape table, to the control objects reached
 * through its cell groups, and to the outline numbering links. Walks go group by group through
 * _GetNextPos, because a control takes several cells, so a start index has to be the first cell of
 * a group. Copying runs from _CopyRange through _CopyText to _CloneCtrls, which gives the copy its
 * own control objects. The destructor gives back shape ids but not controls, so _ReleaseCtrls has
 * to run before a paragraph that still owns controls is deleted.
 */
#include "engine/text/para/CPlvPara.h"

#include <algorithm>
#include <new>

#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/text/char/CKwzCharStyleRangeTag.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/CPlvRangeTagShape.h"
#include "engine/text/ctrl/CPlvTextCtrl.h"
#include "engine/text/measure/PlvCharWidths.h"
#include "foundation/KwzPlatform.h"

namespace {

constexpr uint32_t kSpace = 32;
// Instance ids of copies carry bit 31, so the next numbering pass renumbers them.
constexpr uint32_t kCopiedInstID = 0x80000000u;
// The break flags a partial copy keeps.
constexpr uint8_t kCopiedBreaks = 0x1C;
// Field copy modes of the root context (its low two mode bits).
constexpr uint32_t kFieldCopyKeep = 1;
constexpr uint32_t kFieldCopyAdd = 2;
// Value of a field end group that holds its z-order.
constexpr int kFieldEndZOrder = 2;

// How each control code is laid out: 1 inline, 2 inline when its object is treated as a
// character, 0 not inline.
constexpr uint8_t kInlineCodes[32] = {
    0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 2, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 1, 1,
};

}  // namespace

CPlvPara::CPlvPara() = default;

CPlvPara::~CPlvPara()
{
    // Without a text buffer there are no runs to give back. The loop calls _Dec once per run, so
    // an id used by two runs is given back twice.
    if (_GetTextBuf(0)) {
        for (uint32_t k = 0; k < _GetCharShapeCount(); ++k)
            GetPlvCharShapeTbl()->_Dec(static_cast<int32_t>(_GetCharShapeBuf(k)->_GetID()));
    }
}

// ---- Storage operations ----------------------------------------------------------------

CKwzLineSegBuf* CPlvPara::_NextLineSeg(const CKwzLineSegBuf* seg) const
{
    // The step is taken on the derived type, because adding 1 to a base pointer would advance by
    // the base size and land inside the same segment.
    return const_cast<CPlvLineSegBuf*>(static_cast<const CPlvLineSegBuf*>(seg) + 1);
}

uint32_t CPlvPara::_GetLineSegIndex(const CKwzLineSegBuf* seg) const
{
    const auto* first = static_cast<const CPlvLineSegBuf*>(_ALIGNDATABUF::_GetLineSegBuf(0));
    // Subtracting derived pointers counts whole segments; seg must point into this paragraph's own
    // segment buffer.
    return static_cast<uint32_t>(static_cast<const CPlvLineSegBuf*>(seg) - first);
}

IKwzShapeTbl<IKwzCharShape>* CPlvPara::_GetCharShapeTbl() const
{
    return GetPlvCharShapeTbl();
}

CPlvCharShape* CPlvPara::_GetCharShape(uint32_t index) const
{
    return GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(_GetCharShapeID(index)));
}

bool CPlvPara::_IsInlineCh(const uint32_t* group)
{
    const uint32_t code = group[0];
    if (code >= 32)
        return true;
    // A code marked 2 goes on to the object test only when it is the shape object; any other such
    // code fails the comparison with 1 and is not inline.
    if (kInlineCodes[code] != 2 || code != KWZ_CH_SHAPEOBJ)
        return kInlineCodes[code] == 1;
    // The object is read out of the group, so the pointer must address a whole group here, not
    // just its first cell. A group without a text control answers false.
    auto* ctrl = dynamic_cast<CPlvTextCtrl*>(CPlvCtrl::_OfGroup(*reinterpret_cast<const CPlvCtrlCh*>(group)));
    return ctrl && ctrl->_IsInline();
}

bool CPlvPara::_IsCaretStopCtrl(uint32_t index) const
{
    // Characters and codes outside the object mask are stops without a further look; an object
    // control is one only when it is laid out inline.
    if (!KwzIsCtrlInMask(_GetChar(index), KWZ_CTRLMASK_OBJECT))
        return true;
    CPlvTextCtrl* ctrl = _GetTextCtrl(index);
    return ctrl && ctrl->_IsInline();
}

void CPlvPara::_ReleaseCtrls(CPlvRootNerveCtx* ctx, uint32_t start, uint32_t count)
{
    // The shortcut needs a clean mask. While the mask is dirty, the cells have to be walked to
    // find out whether controls exist.
    if (!_IsCtrlMaskDirty() && _CtrlExistMask(KWZ_CTRLMASK_OBJECT) == 0)
        return;
    const uint32_t end = std::min(_GetCharCount(), start + count);
    for (uint32_t pos = start; pos < end; pos = _GetNextPos(pos)) {
        if (!KwzIsCtrlInMask(_GetChar(pos), KWZ_CTRLMASK_OBJECT))
            continue;
        // The pointer is fetched before the group is cleared, since _GetCtrl reads it from that
        // group.
        CPlvCtrl* ctrl = _GetCtrl(pos);
        // The group keeps no pointer to a destroyed control.
        _GetCtrlCh(pos)->_SetPtr(nullptr);
        if (!ctrl)
            continue;
        // The control is released while the object still exists, and only then deleted.
        ctrl->_ReleaseCtrl(ctx);
        delete ctrl;
    }
}

// ---- Shapes ------------------------------------------------------------------------------

void CPlvPara::_SetParaShapeID(uint32_t id)
{
    m_paraShapeID = id;
    _Invalidate(0);
}

bool CPlvPara::_SetParaShape(const CPlvParaShape& shape)
{
    if (!m_paraShapeID._New(shape))
        return false;
    _Invalidate(0);
    return true;
}

bool CPlvPara::_SetCharShape(uint32_t start, uint32_t end, const CPlvCharShape& shape)
{
    const int32_t id = GetPlvCharShapeTbl()->_New(shape);
    // An id of -1 means the table could not store the shape; the runs are then left as they were.
    if (id == -1)
        return false;
    return _SetCharShapeID(start, end, static_cast<uint32_t>(id), false, true);
}

bool CPlvPara::_Reset()
{
    // The cells are reset first, so a failure leaves the paragraph shape id unchanged.
    if (!_InitEmpty(0))
        return false;
    m_paraShapeID = 0;
    return true;
}

// ---- Controls ----------------------------------------------------------------------------

CPlvCtrl* CPlvPara::_GetCtrl(uint32_t index) const
{
    // The whole group must fit in the paragraph. With 8-cell groups and 12 cells, an object code
    // at index 5 would need 13 cells and gives null.
    if (!KwzIsCtrlInMask(_GetChar(index), KWZ_CTRLMASK_OBJECT) || index + KWZ_CTRL_CHAR_UNITS > _GetCharCount())
        return nullptr;
    return CPlvCtrl::_OfGroup(*_GetCtrlCh(index));
}

CPlvTextCtrl* CPlvPara::_GetTextCtrl(uint32_t index) const
{
    return dynamic_cast<CPlvTextCtrl*>(_GetCtrl(index));
}

int64_t CPlvPara::_FindCtrlPos(const CPlvCtrl* ctrl) const
{
    // Null is refused here because it would otherwise match the first group that carries no
    // object.
    if (!ctrl || _CtrlExistMask(KWZ_CTRLMASK_OBJECT) == 0)
        return -1;
    for (uint32_t pos = 0; pos < _GetCharCount(); pos = _GetNextPos(pos)) {
        if (KwzIsCtrlInMask(_GetChar(pos), KWZ_CTRLMASK_OBJECT) && _GetCtrl(pos) == ctrl)
            return pos;
    }
    return -1;
}

CPlvCtrl* CPlvPara::_FindLeadingCtrl(uint32_t id, uint32_t& index) const
{
    // The walk ends at the first group that is not a column definition, so controls after other
    // text are not found. index is written only on a hit.
    for (uint32_t pos = 0; _GetChar(pos) == KWZ_CH_COLDEF; pos = _GetNextPos(pos)) {
        CPlvCtrl* ctrl = _GetCtrl(pos);
        if (ctrl && ctrl->_GetCtrlID() == id) {
            index = pos;
            return ctrl;
        }
    }
    return nullptr;
}

// ---- Outline numbering -------------------------------------------------------------------

void CPlvPara::_SetLevInfo(const PLVLEVLINK& link, uint32_t number)
{
    _SetLevInfo0(link, number);
    _Invalidate(0);
}

void CPlvPara::_SetLevInfo0(const PLVLEVLINK& link, uint32_t number)
{
    m_levLink = link;
    m_nLevNumber = static_cast<uint16_t>(number == 0 ? 1 : number);
}

const CPlvPara* CPlvPara::_GetLevPrev() const
{
    // The link names a numbered item of any kind; an item that is not a paragraph gives null, just
    // as an empty link does.
    return dynamic_cast<const CPlvPara*>(m_levLink.m_pItem);
}

// Fills the levels from the deepest up while climbing the links. Take a paragraph at level 2 with
// number 3, linked to one at level 1 with number 4, linked to one at level 0 with number 2. Levels
// 8 to 3 lie below it and get 1, then the climb gives 3, 4 and 2, so the result is 2, 4, 3, 1, 1,
// 1, 1, 1, 1.
void CPlvPara::_GetLevNumbers(uint16_t numbers[PLVPARA_LEVELS]) const
{
    const auto levelOf = [](const CPlvPara* para) {
        const CPlvParaShape* shape = para->_GetParaShape();
        return shape ? shape->_GetLevel() : 0u;
    };
    const CPlvPara* para = this;
    uint32_t level = levelOf(para);
    uint16_t start = 1;
    for (int32_t i = PLVPARA_LEVELS - 1; i >= 0; --i) {
        const uint32_t at = static_cast<uint32_t>(i);
        // Each pass either decides level i or moves one step up the links, and a step
        // up leaves a paragraph whose level is at most i, so the loop ends.
        for (;;) {
            // Once the chain has ended, the remaining levels get 1, except level 0, which gets the
            // start number remembered from the chain's end.
            if (!para) {
                numbers[i] = at == 0 ? start : 1;
                break;
            }
            if (at > level) {
                numbers[i] = 1;
                break;
            }
            if (at == level) {
                numbers[i] = para->m_nLevNumber;
                break;
            }
            if (para->_HasLevPrev()) {
                para = para->_GetLevPrev();
                if (para) {
                    level = levelOf(para);
                    // A linked paragraph deeper than the wanted level cannot supply its number, so
                    // the chain is treated as ended.
                    if (level > at)
                        para = nullptr;
                }
            } else {
                // A level 1 paragraph with number 5, no predecessor and start number 7 yields 7
                // for level 0 and 5 for level 1.
                start = static_cast<uint16_t>(para->m_levLink.m_nStart);
                para = nullptr;
            }
        }
    }
}

// ---- Copying -----------------------------------------------------------------------------

CPlvPara* CPlvPara::_CopyRange(CPlvRootNerveCtx* ctx, uint32_t start, uint32_t end)
{
    const uint32_t count = _GetCharCount();
    if (start > end || end > count)
        return nullptr;
    const bool whole = start == 0 && end == count;
    // A range that reaches the count already includes the paragraph end. In a paragraph of 10
    // cells, [2, 6) copies 4 cells and needs an added end in cell 4, while [2, 10) needs none.
    const bool closed = end < count;
    const uint32_t copied = end - start;
    auto* para = new (std::nothrow) CPlvPara;
    if (!para) {
        _IntSetLastError(2);
        return nullptr;
    }
    bool ok = para->_SetBufSize(copied + (closed ? 1 : 0), whole ? _GetCharShapeCount() : 1,
                                whole ? _GetRangeTagCount() : 0) &&
              para->_ALIGNDATABUF::_ReserveBuf(-1, 1);
    if (ok && closed) {
        *para->_GetTextBuf(copied) = KWZ_CH_PARAEND;
        // The added paragraph end takes the character shape of the last copied group, or the shape
        // at start when the range is empty.
        const uint32_t last = end > start ? _GetPrevPos(end) : start;
        ok = para->_SetCharShapeID(copied, copied + 1, _GetCharShapeID(last), true, true);
    }
    if (ok)
        ok = para->_CopyText(ctx, 0, this, start, copied, 0);
    if (!ok) {
        // Deleting the paragraph would not destroy the controls in its cells, so they are released
        // first.
        para->_ReleaseCtrls(ctx, 0, para->_GetCharCount());
        delete para;
        return nullptr;
    }
    para->m_paraShapeID = m_paraShapeID;
    para->_SetParaStyle(_GetParaStyle());
    para->_SetInstID(_GetInstID() | kCopiedInstID);
    if (whole) {
        para->_SetBreak(_GetBreak());
    } else {
        // The column section flag is set afresh when the copied cells begin with a column
        // definition; the other break flags come from the source through the mask.
        const uint8_t section = para->_GetChar(0) == KWZ_CH_COLDEF ? KWZ_PARABREAK_COLUMNSECTION : 0;
        para->_SetBreak(static_cast<uint8_t>((_GetBreak() & kCopiedBreaks) | section));
    }
    return para;
}

bool CPlvPara::_CopyAttr(CPlvPara* target, bool cellsInPlace)
{
    // The qualified call bypasses the _CopyText override, so no control is cloned or taken over
    // here. When it fails, the target's shape, style and breaks stay untouched.
    if (!cellsInPlace && !target->CKwzPara::_CopyText(nullptr, 0, this, 0, _GetCharCount(), KWZ_COPYTEXT_CELLSINPLACE))
        return false;
    target->m_paraShapeID = m_paraShapeID;
    target->_SetParaStyle(_GetParaStyle());
    target->_SetBreak(_GetBreak());
    return true;
}

bool CPlvPara::_CopyText(CPlvRootNerveCtx* ctx, uint32_t p, CKwzPara* source, uint32_t q, uint32_t n, uint32_t flags)
{
    if (!CKwzPara::_CopyText(ctx, p, source, q, n, flags))
        return false;
    // A dirty mask cannot rule controls out, so it counts as having them; at worst the cells are
    // walked for nothing.
    const bool sourceHasCtrls = source->_IsCtrlMaskDirty() || source->_CtrlExistMask(~1u) != 0;
    bool ok = true;
    if (flags & KWZ_COPYTEXT_MOVE) {
        // The controls now belong to this paragraph; the source keeps its paragraph end.
        const uint32_t blank = uint64_t{q} + n >= source->_GetCharCount() && n > 0 ? n - 1 : n;
        // Blanking removes the moved groups from the source, so releasing the source's controls
        // later does not destroy objects that now live here.
        source->_FillTextBuf(q, static_cast<int64_t>(blank), kSpace);
    } else if (sourceHasCtrls) {
        ok = _CloneCtrls(ctx, p, source, q, n);
    }
    // The copied groups may bring codes this paragraph's mask does not know yet. This is done even
    // after a failed clone, since the cells have changed anyway.
    if (sourceHasCtrls)
        _SetCtrlMaskDirty(true);
    return ok;
}

bool CPlvPara::_CloneCtrls(CPlvRootNerveCtx* ctx, uint32_t p, const CKwzPara* source, uint32_t q, uint32_t n)
{
    const uint32_t mode = ctx ? ctx->m_cloneMode & 3 : 0;
    const uint32_t next = ctx ? static_cast<uint32_t>(ctx->m_nextFieldZOrder) : 0;
    uint32_t localNext = next;
    // After a failed clone the loop keeps running with cloning off, because the remaining groups
    // must still have their pointers replaced by null; otherwise two paragraphs would hold the
    // same objects.
    bool cloning = true;
    for (uint32_t pos = p; pos < p + n; pos = _GetNextPos(pos)) {
        const uint32_t code = _GetChar(pos);
        // A group cut off by the end of the range carries no whole value to copy.
        if (pos + _GetCharSize(pos) > p + n)
            break;
        CPlvCtrlCh* group = _GetCtrlCh(pos);
        if (KwzIsCtrlInMask(code, KWZ_CTRLMASK_OBJECT)) {
            // The source group lies at the same offset from q as this group does from p.
            const auto* from = reinterpret_cast<const CPlvCtrlCh*>(source->_GetTextBuf(q + (pos - p)));
            CPlvCtrl* original = CPlvCtrl::_OfGroup(*from);
            CPlvCtrl* clone = cloning && original ? original->_Clone(ctx) : nullptr;
            // A source group without an object also gives null, but that does not count as a
            // failure.
            if (cloning && original && !clone)
                cloning = false;
            group->_SetPtr(clone);
            continue;
        }
        // Only field ends are renumbered, and they keep their z-order without a context or in keep
        // mode.
        if (code != KWZ_CH_FIELDEND || !ctx || mode == kFieldCopyKeep)
            continue;
        const uint32_t zOrder = group->_GetDWord(kFieldEndZOrder);
        if (mode == kFieldCopyAdd) {
            // The shift is the counter read on entry, the same for the whole range: z-order 3 with
            // a counter of 10 becomes 13.
            group->_SetDWord(kFieldEndZOrder, zOrder + next);
            continue;
        }
        // The pair that the cloned begin of this field left behind gives the new number.
        CKwzArray<uint32_t, uint32_t>& pairs = ctx->m_fieldZOrderPairs;
        bool paired = false;
        // Pairs lie flat as old number, new number. With 3, 12, 5, 13 a field end of z-order 5
        // matches at k 2 and becomes 13.
        for (int32_t k = 0; k + 1 < pairs.GetSize(); k += 2) {
            if (pairs.ElementAt(k) == zOrder) {
                group->_SetDWord(kFieldEndZOrder, pairs.ElementAt(k + 1));
                // A used pair is removed, so a later field end with the same old number cannot
                // pick it up again.
                pairs.RemoveAt(k, 2);
                paired = true;
                break;
            }
        }
        // Field ends without a pair are numbered in sequence from the entry counter, for example
        // 10 and then 11.
        if (!paired)
            group->_SetDWord(kFieldEndZOrder, localNext++);
    }
    return cloning;
}

// ---- Character styles --------------------------------------------------------------------

void CPlvPara::_GetCharStyleSet(uint32_t index, CPlvCharStyleSet& set) const
{
    const CKwzRangeTagBuf* tag = _GetRangeTag(index, CKwzCharStyleRangeTag::kType);
    // Untagged text reports style 0, the same value _IsCharStyleSet assumes for it.
    set._SetStyleIndex(tag ? static_cast<int32_t>(tag->_GetData()) : 0);
    set._SetCharShapeID(_GetCharShapeID(index));
}

bool CPlvPara::_IsCharStyleSet(uint32_t start, uint32_t n, const CPlvCharStyleSet& set)
{
    if (set._HasStyle()) {
        // Positions past the last cell are not tested, so an overlong range is judged by the cells
        // it has.
        for (uint32_t pos = start; pos < start + n && pos < _GetCharCount(); pos = _GetNextPos(pos)) {
            const CKwzRangeTagBuf* tag = _GetRangeTag(pos, CKwzCharStyleRangeTag::kType);
            const uint32_t style = tag ? tag->_GetData() : 0;
            if (style != static_cast<uint32_t>(set._GetStyleIndex()))
                return false;
        }
    }
    // A part the set does not carry matches anything, so a set with neither style nor shape
    // answers true.
    return !set._HasCharShape() || _IsCharShape(start, start + n, set._GetCharShapeID());
}

bool CPlvPara::_ApplyCharStyleSet(uint32_t start, uint32_t n, const CPlvCharStyleSet& set, bool invalidate)
{
    // The 64-bit type keeps -1, for a set without a shape, apart from every 32-bit shape id.
    const int64_t shape = set._HasCharShape() ? int64_t{set._GetCharShapeID()} : -1;
    return _SetCharStyle(start, n, set._GetStyleIndex(), shape, invalidate);
}

// ---- Range-tag shapes --------------------------------------------------------------------

bool CPlvPara::_GetRangeTagShape(uint32_t index, CPlvRangeTagShape& shape) const
{
    const CKwzRangeTagBuf* tag = _GetRangeTag(index, shape._GetRangeTagType());
    // This is the bit pattern of -1, so a shape read from untagged text and then passed to
    // _SetRangeTagShape clears the tags there.
    shape._SetRangeTagShape(tag ? tag->_GetData() : 0xFFFFFFFFu);
    return tag != nullptr;
}

bool CPlvPara::_SetRangeTagShape(uint32_t start, uint32_t n, const CPlvRangeTagShape& shape)
{
    const auto value = static_cast<int32_t>(shape._GetRangeTagShape());
    if (value == -1)
        return _ClearRangeTag(start, start + n, shape._GetRangeTagType());
    // Other negative values count as success although no tag is touched.
    if (value < 0)
        return true;
    // The tag word keeps the low 24 bits of the value: type 2 with value 5 becomes 0x02000005.
    return _SetRangeTag(start, start + n,
                        CKwzRangeTagBuf::_MakeTag(shape._GetRangeTagType(), static_cast<uint32_t>(value)));
}

// ---- Measurements ------------------------------------------------------------------------

int32_t CPlvPara::_GetCtrlWidth(uint32_t index) const
{
    const uint32_t code = _GetChar(index);
    if (KwzIsCtrlInMask(code, KWZ_CTRLMASK_OBJECT)) {
        // A group without an object, or whose object is not a text control, has width 0.
        CPlvTextCtrl* ctrl = _GetTextCtrl(index);
        return ctrl ? ctrl->_GetInlineWidth(this, _GetCharShape(index)) : 0;
    }
    if (code == KWZ_CH_TAB)
        return static_cast<int32_t>(_GetCtrlCh(index)->_GetDWord(0));
    if (code != KWZ_CH_NBSPACE && code != KWZ_CH_FWSPACE)
        return 0;
    const CPlvCharShape* shape = _GetCharShape(index);
    if (!shape)
        return 0;
    const int32_t height = shape->_CalcHeight();
    // A height of 1000 gives 500 for the no-break space and 250 for the fixed-width space; a ratio
    // of 80 turns these into 400 and 200.
    int32_t width = code == KWZ_CH_NBSPACE ? height / 2 : height / 4;
    const auto ratio = static_cast<int32_t>(shape->_GetRatio());
    if (ratio != 100)
        width = _IntMulDiv(width, ratio, 100);
    return width;
}

int32_t CPlvPara::_GetHyphenWidth(IPresentContext* context, int32_t vertical, uint32_t index) const
{
    // An index past the end is clamped to the cell count, so the hyphen then takes the shape of
    // the last group.
    const CPlvCharShape* shape = _GetCharShape(_GetPrevPos(std::min(index, _GetCharCount())));
    return shape ? PlvGetTextWidth(context, vertical, L"-", 1, *shape, false) : 0;
}
