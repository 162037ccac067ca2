/*
 * Maintains a circular ring of paragraphs through its head pointer and edits the cells inside
 * them. Next links lead from the last paragraph back to the head, so walks stop on meeting the
 * head again. Removing a paragraph goes in a fixed order: its controls are let go, it is unlinked,
 * and only then is it destroyed if asked.
 */
#include "engine/text/list/CKwzParaList.h"

#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CKwzParaPos.h"
#include "foundation/CKwzStringW.h"

CKwzPara* CKwzParaList::_GetLastPara() const
{
    return m_pHead ? m_pHead->_GetPrev() : nullptr;
}

CKwzPara* CKwzParaList::_FindPara(const std::function<bool(const CKwzPara*)>& test) const
{
    for (CKwzPara* para = m_pHead; para != nullptr;) {
        if (test(para))
            return para;
        para = para->_GetNext();
        if (para == m_pHead)
            break;
    }
    return nullptr;
}

// The null case does not join para to an existing ring; it just replaces the head, which is why
// the list must be empty then.
CKwzPara* CKwzParaList::_InsertLink(CKwzPara* after, CKwzPara* para)
{
    if (after) {
        para->_InsertLink(after);
        return nullptr;
    }
    m_pHead = para;
    return para;
}

CKwzPara* CKwzParaList::_DeleteLink(CKwzPara* para)
{
    // The head moves on before the unlinking, while para's next link still leads into the ring. A
    // paragraph that is its own next was the only one, so the list becomes empty.
    if (para == m_pHead)
        m_pHead = para->_GetNext() != para ? para->_GetNext() : nullptr;
    return para->_DeleteLink();
}

bool CKwzParaList::_IsEmpty() const
{
    return !m_pHead || (m_pHead->_GetNext() == m_pHead && m_pHead->_IsEmpty());
}

CKwzPara* CKwzParaList::_DeletePara(CPlvRootNerveCtx* ctx, CKwzPara* para, bool destroy)
{
    _ReleaseCtrls(ctx, para, 0, para->_GetCharCount(), destroy);
    CKwzPara* prev = _DeleteLink(para);
    if (!destroy)
        return prev;
    delete para;
    return nullptr;
}

void CKwzParaList::_InsertPara(CPlvRootNerveCtx*, CKwzPara* after, CKwzPara* para)
{
    _InsertLink(after, para);
}

void CKwzParaList::_DeleteAllParas(CPlvRootNerveCtx* ctx)
{
    CKwzPara* head = m_pHead;
    if (!head)
        return;
    // The next link is read before the paragraph is destroyed. Keeping the head until last gives
    // the loop a fixed place to stop.
    for (CKwzPara* para = head->_GetNext(); para != head;) {
        CKwzPara* next = para->_GetNext();
        _DeletePara(ctx, para, true);
        para = next;
    }
    _DeletePara(ctx, head, true);
}

void CKwzParaList::_Invalidate(uint32_t flags, uint32_t, CPlvRootNerveCtx*)
{
    m_nUpdateFlags |= static_cast<uint16_t>(flags & (KWZ_LISTUPDATE_PARAINFO | KWZ_LISTUPDATE_SECTIONS));
}

bool CKwzParaList::_ReplaceText(const CKwzParaPos& pos, uint32_t oldCount, const uint32_t* cells, uint32_t newCount,
                                IPlvMarkerCore*)
{
    CKwzPara* para = pos._GetPara();
    const uint32_t index = pos._GetPos();
    // A range running past the paragraph is refused before anything changes.
    if (uint64_t{index} + oldCount > para->_GetCharCount())
        return false;
    para->_SetAutoSpellScanned(false);
    // The size changes behind the kept cells. At index 3, going from 2 cells to 5 inserts 3 blanks
    // at 5 and then fills 3 to 7; going from 5 to 2 deletes 3 cells at 5.
    if (newCount > oldCount) {
        if (!para->_InsertBlank(index + oldCount, newCount - oldCount, true))
            return false;
    } else if (newCount < oldCount) {
        para->_DeleteBuf(index + newCount, oldCount - newCount, true);
    }
    if (newCount != 0)
        para->_FillTextBuf(index, cells, newCount);
    return true;
}

bool CKwzParaList::_DeleteText(const CKwzParaPos& pos, uint32_t count)
{
    return pos._GetPara()->_DeleteBuf(pos._GetPos(), count, false);
}

bool CKwzParaList::_GetText(CKwzStringW& text, int mode) const
{
    text.Empty();
    CKwzPara* para = m_pHead;
    if (!para)
        return true;
    do {
        if (!para->_GetText(text, mode))
            return false;
        para = para->_GetNext();
    } while (para != m_pHead);
    return true;
}

void CKwzParaList::_ReleaseCtrls(CPlvRootNerveCtx* ctx, CKwzPara* para, uint32_t start, uint32_t count, bool destroy)
{
    // Bit 0 of the mask is its staleness mark, never a code. Edits no longer refresh an
    // out-of-date mask, so it is read here, where the paragraph is walked anyway.
    if (para->_CtrlExistMask(~1u) == 0)
        return;
    // The list kind is told first, while the controls still exist. Without destroy they stay with
    // the paragraph.
    _OnTextChanged(ctx, para, start, count, KWZ_TEXTCHANGE_REMOVE);
    if (destroy)
        para->_ReleaseCtrls(ctx, start, count);
}
