/*
 * Answers questions about one text position, read through a bound pointer or from a copy of its
 * own. The _Set overloads choose the source and record it in m_mode; the queries fetch the
 * position again on each call, so a bound one is followed as it changes.
 */
#include "engine/select/CPlvTextPosInfo.h"

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/select/PlvPositionMoves.h"
#include "engine/text/list/CPlvList.h"

// The bound position is not owned: it must outlive the binding, since later queries dereference
// it.
void CPlvTextPosInfo::_Set(const CPlvListPos* pos, bool byReference)
{
    if (byReference) {
        m_ref = pos;
        m_ref2 = nullptr;
        m_mode = 0;
        return;
    }
    m_own._Set(pos != nullptr ? *pos : CPlvListPos());
    m_mode = 2;
}

void CPlvTextPosInfo::_Set(const CPlvListPos2* pos, bool byReference)
{
    if (byReference) {
        m_ref2 = pos;
        m_ref = nullptr;
        m_mode = 1;
        return;
    }
    m_own = pos != nullptr ? *pos : CPlvListPos2();
    m_mode = 2;
}

bool CPlvTextPosInfo::_Set(CPlvRootNerve* root, const tagPLVTEXTPOS& record)
{
    CPlvListPos2 resolved;
    // Resolving into a local first keeps the earlier binding or copy intact when the record no
    // longer resolves.
    if (root == nullptr || !PlvListPos2FromTextPos(resolved, root, record, PLVTEXTPOS_EXACT | PLVTEXTPOS_END))
        return false;
    m_own = resolved;
    m_mode = 2;
    return true;
}

const CPlvListPos& CPlvTextPosInfo::_GetPos() const
{
    // Gives the returned reference something to refer to when the bound pointer is null.
    static const CPlvListPos none;
    if (m_mode == 0)
        return m_ref != nullptr ? *m_ref : none;
    if (m_mode == 1)
        return m_ref2 != nullptr ? *m_ref2 : none;
    return m_own;
}

void CPlvTextPosInfo::_GetPos2(CPlvListPos2* out) const
{
    // Only these two sources carry a char-end mark; a plain list position, or a null binding, goes
    // through _GetPos.
    if (m_mode == 1 && m_ref2 != nullptr)
        *out = *m_ref2;
    else if (m_mode == 2)
        *out = m_own;
    else
        out->_Set(_GetPos());
}

void CPlvTextPosInfo::_GetTextPos(tagPLVTEXTPOS* record) const
{
    *record = tagPLVTEXTPOS();
    CPlvListPos2 pos;
    _GetPos2(&pos);
    if (pos._IsNull())
        return;
    // Brings the map's ids up to date before they are written into the record.
    if (CPlvRootNerve* root = pos._GetList()->_GetRootNerve())
        root->_UpdateLink();
    pos._ToTextPos(*record);
}

bool CPlvTextPosInfo::_IsTextPos(int kind) const
{
    const CPlvListPos& pos = _GetPos();
    if (pos._IsNull())
        return false;
    switch (kind) {
        case 0:
        case 1: return pos._GetList()->_IsTopLevelList();
        case 2: return pos._IsHead();
        case 3: return pos._IsLast();
        case 4: return pos._IsCaretBegin(true);
        case 5: return pos._IsCaretEnd();
        case 6: return pos._IsHeadParaCaretBegin(true);
        case 7: return pos._IsLastParaCaretEnd();
        default: return false;
    }
}

CPlvCtrl* CPlvTextPosInfo::_GetParentCtrl() const
{
    const CPlvListPos& pos = _GetPos();
    return pos._IsNull() ? nullptr : pos._GetList()->_GetParentCtrl();
}
