/*
 * Walks a selection as uniform runs and hands each run to a virtual callback, which may restyle it
 * while the walk is under way. A _DoScan starts with _StartShapeScan, takes paragraphs from
 * _EnumPara and stops at once when a callback answers false. Changes made through _ChangeShape or
 * _ApplyParaShape raise kApplied and kChanged in m_shapeFlags. _InvalidateIfChanged then consumes
 * kChanged after the paragraph or group, while kApplied stays up until the next start.
 */
#include "engine/select/scan/CPlvShapeRunScans.h"

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/CPlvCharShapeRunEx.h"
#include "engine/text/char/CPlvRangeTagShapeRun.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvParaShapeCtx.h"
#include "foundation/CKwzShapeTbl.h"

bool CPlvShapeRunScan::_StartShapeScan(uint32_t enterMask)
{
    // A scan object can walk more than once: stale flags would report an earlier walk's change,
    // and a stale list would suppress the first invalidation.
    m_shapeFlags = 0;
    m_lastInvalidated = nullptr;
    _SetEnterMask(enterMask, 0xFFFFFFFF);
    return _StartTextScan(0xFFFFFFFF);
}

void CPlvShapeRunScan::_GetStretch(const CKwzPara* para, uint32_t* begin, uint32_t* end) const
{
    // For a range from index 3 of paragraph A to index 5 of paragraph C, A gives [3, its count), B
    // between them [0, its count) and C [0, 5).
    const CPlvListPos& start = _GetStartPos()._GetListPos();
    const CPlvListPos& last = _GetEndPos()._GetListPos();
    *begin = para == start._GetPara() ? start._GetPos() : 0;
    *end = para == last._GetPara() ? last._GetPos() : para->_GetCharCount();
}

void CPlvShapeRunScan::_InvalidateIfChanged(CPlvList* list, CKwzPara* para, uint32_t index)
{
    if ((m_shapeFlags & kChanged) == 0)
        return;
    // Only the latest list is remembered, so changes in lists A, A, B, A invalidate A, then B,
    // then A again.
    if (list != m_lastInvalidated)
        CPlvListPos(list, para, index)._InvalidatePos(nullptr, true);
    m_lastInvalidated = list;
    // kApplied is kept here because _GetShapeChanged answers from it after the walk.
    m_shapeFlags &= static_cast<uint8_t>(~kChanged);
}

bool CPlvCharShapeScan::_DoScan(uint32_t enterMask)
{
    if (!_StartShapeScan(enterMask))
        return false;
    while (CKwzPara* para = _EnumPara()) {
        uint32_t begin = 0;
        uint32_t end = 0;
        _GetStretch(para, &begin, &end);
        CPlvCharShapeRunEx run(para, begin, end, true);
        while (run._Next())
            if (!_OnCharShapeRun(para, run._GetStart(), run._GetEnd(), run._GetShape()))
                return false;
        // Runs once the paragraph's runs are done, so several changed runs cost one invalidation,
        // placed at the start of the stretch.
        _InvalidateIfChanged(_GetRetPos()._GetListPos()._GetList(), para, begin);
    }
    return true;
}

bool CPlvCharShapeScan::_ChangeShape(CKwzPara* para, uint32_t start, uint32_t end, const CPlvCharShape& shape)
{
    m_shapeFlags |= kApplied | kChanged;
    return static_cast<CPlvPara*>(para)->_SetCharShape(start, end, shape);
}

bool CPlvCharShapeScan::_ApplyContext(CKwzPara* para, uint32_t start, uint32_t end, const CPlvCharShapeCtx& context)
{
    // The shape at start stands for the whole range, so the range must be one uniform run. The
    // context works on a copy, a default-constructed one when there is no current shape, and a
    // failed _Assign returns before the flags are raised.
    const CPlvCharShape* current = static_cast<CPlvPara*>(para)->_GetCharShape(start);
    CPlvCharShape copy;
    if (current != nullptr && !copy._Assign(*current))
        return false;
    context._ApplyTo(copy);
    return _ChangeShape(para, start, end, copy);
}

bool CPlvParaShapeScan::_ReportGroup(CKwzPara* first, CKwzPara* last)
{
    if (!_OnParaShapeGroup(first, last, static_cast<CPlvPara*>(first)->_GetParaShapeID()))
        return false;
    // Uses m_groupList, not the scan's position: when a group is reported the scan may already
    // stand in the next paragraph, in another list.
    _InvalidateIfChanged(m_groupList, first, 0);
    return true;
}

bool CPlvParaShapeScan::_DoScan(uint32_t enterMask)
{
    // Cleared before the start, so that after a failed start _ApplyParaShape refuses to work on an
    // earlier walk's list.
    m_groupList = nullptr;
    if (!_StartShapeScan(enterMask))
        return false;
    CKwzPara* first = nullptr;
    CKwzPara* last = nullptr;
    while (CKwzPara* para = _EnumPara()) {
        CPlvList* list = _GetRetPos()._GetListPos()._GetList();
        // A group stays inside one paragraph chain: it ends where the scan enters the text
        // of a control or comes back out of it.
        const bool joins =
            first != nullptr && list == m_groupList && last->_GetNext() == para &&
            static_cast<CPlvPara*>(para)->_GetParaShapeID() == static_cast<CPlvPara*>(first)->_GetParaShapeID();
        // A group is reported only when the paragraph after it arrives. With shape ids 5, 5, 7 the
        // third paragraph triggers the report of the first two. The ids are compared before the
        // callback can change them.
        if (!joins) {
            if (first != nullptr && !_ReportGroup(first, last))
                return false;
            first = para;
            m_groupList = list;
        }
        last = para;
    }
    // The final group has no follower to trigger its report, so it is reported here; a walk
    // without paragraphs succeeds.
    return first == nullptr || _ReportGroup(first, last);
}

bool CPlvParaShapeScan::_ApplyParaShape(CKwzPara* first, CKwzPara* last, const CPlvParaShape& shape)
{
    // One id is made for the whole group, so its paragraphs still share an id afterwards. It is
    // made before the flags are raised, so a failure leaves no trace of a change.
    CKwzShapeID<CPlvParaShape, uint32_t> id(CKwzShapeID<CPlvParaShape, uint32_t>::kInvalid);
    if (m_groupList == nullptr || !id._New(shape))
        return false;
    m_shapeFlags |= kApplied | kChanged;
    for (CKwzPara* para = first;; para = para->_GetNext()) {
        m_groupList->_SetParaShapeID(para, id);
        if (para == last || para->_IsLast())
            break;
    }
    return true;
}

bool CPlvParaShapeScan::_ApplyContext(CKwzPara* first, CKwzPara* last, const CPlvParaShapeCtx& context)
{
    const CPlvParaShape* current = static_cast<CPlvPara*>(first)->_GetParaShape();
    CPlvParaShape copy;
    if (current != nullptr && !copy._Assign(*current))
        return false;
    context._ApplyTo(copy);
    return _ApplyParaShape(first, last, copy);
}

bool CPlvRangeTagShapeScan::_DoScan(uint32_t enterMask, uint32_t type)
{
    if (!_StartShapeScan(enterMask))
        return false;
    while (CKwzPara* para = _EnumPara()) {
        uint32_t begin = 0;
        uint32_t end = 0;
        _GetStretch(para, &begin, &end);
        CPlvRangeTagShapeRun run(para, begin, end, type, true);
        while (run._GetRange())
            if (!_OnRangeTagRun(para, run._GetStart(), run._GetEnd(), run._GetShape()))
                return false;
        _InvalidateIfChanged(_GetRetPos()._GetListPos()._GetList(), para, begin);
    }
    return true;
}

bool CPlvRangeTagShapeScan::_ChangeShape(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape)
{
    m_shapeFlags |= kApplied | kChanged;
    // The range-tag setter takes a length where the character-shape setter takes an end: [4, 9) is
    // passed as 4 and 5.
    return static_cast<CPlvPara*>(para)->_SetRangeTagShape(start, end - start, shape);
}
