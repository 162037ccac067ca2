// Resolving a saved text record and moving a text position onto a caret stop.
#include "engine/text/list/CPlvListPos.h"

#include <algorithm>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/para/CKwzPara.h"

// Refuses without touching the position unless the flags ask for an exact place and the record
// names a list.
bool CPlvListPos::_FromTextPos(CPlvRootNerve* root, const tagPLVTEXTPOS& record, uint32_t flags)
{
    if (root == nullptr || (flags & PLVTEXTPOS_EXACT) == 0 || record.m_listID == -1)
        return false;
    root->_UpdateLink();
    CPlvList* list = root->_GetListWithID(static_cast<uint32_t>(record.m_listID));
    CKwzPara* para = list != nullptr ? list->_GetParaWithNum(record.m_paraNum) : nullptr;
    if (para == nullptr)
        return false;
    const uint32_t count = para->_GetCharCount();
    // The end flag lets the index stand behind the last cell. With 5 cells, a saved index of 9
    // becomes 5 with the flag and 4 without it; an empty paragraph gives 0.
    const uint32_t limit = (flags & PLVTEXTPOS_END) != 0 ? count : (count > 0 ? count - 1 : 0);
    _Set(list, para, std::min(record.m_index, limit));
    return true;
}

// Returns true when it wrote the position, false when the index was already a stop.
bool CPlvListPos::_AdjustCaretPos(bool stop)
{
    CKwzPara* para = _GetPara();
    if (m_pList == nullptr || para == nullptr)
        return false;
    const uint32_t count = para->_GetCharCount();
    const uint32_t end = count > 0 ? count - 1 : 0;
    uint32_t index = _GetPos();
    if (index > end) {
        _Set(m_pList, para, end);
        return true;
    }
    if (_IsCaretStopPos(index, stop))
        return false;
    // The search only runs forward, and the last cell is accepted even if it is no stop, so the
    // loop ends.
    while (index < end) {
        index = std::min(para->_GetNextPos(index), end);
        if (_IsCaretStopPos(index, stop))
            break;
    }
    _Set(m_pList, para, index);
    return true;
}
