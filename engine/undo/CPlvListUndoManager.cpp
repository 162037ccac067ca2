// Steps, counts, iteration and runs of the text-list undo stack.
#include "engine/undo/CPlvListUndoManager.h"

#include "engine/undo/IPlvUndoManager.h"

// Divides a flat array of undo elements into steps and moves a position through them. A step
// starts at a top-level element and runs up to the next one; elements below the position can be
// undone, those from it on redone. The two searches find the step boundaries for the counts, the
// token walks and undo and redo, and a search that runs out leaves its index at the end it
// reached, which then serves as the target.
bool CPlvListUndoManager::_FindPrevTopLevel(int32_t& index)
{
    if (index == -1)
        return false;
    for (int32_t k = index - 1; k >= 0; --k) {
        if (ElementAt(k).IsTopLevelItem()) {
            index = k;
            return true;
        }
    }
    index = 0;
    return false;
}

bool CPlvListUndoManager::_FindNextTopLevel(int32_t& index)
{
    if (index == -1)
        return false;
    for (int32_t k = index + 1; k < GetSize(); ++k) {
        if (ElementAt(k).IsTopLevelItem()) {
            index = k;
            return true;
        }
    }
    index = GetSize();
    return false;
}

int32_t CPlvListUndoManager::_GetUndoCount()
{
    int32_t count = 0;
    for (int32_t at = m_position; _FindPrevTopLevel(at);)
        ++count;
    return count;
}

int32_t CPlvListUndoManager::_GetRedoCount()
{
    if (m_position < 0 || m_position >= GetSize())
        return 0;
    // The search starts behind the given index, so a step starting right at the position has to be
    // counted here.
    int32_t count = ElementAt(m_position).IsTopLevelItem() ? 1 : 0;
    for (int32_t at = m_position; _FindNextTopLevel(at);)
        ++count;
    return count;
}

uint64_t CPlvListUndoManager::_GetFirstUndoPos()
{
    int32_t at = m_position;
    // A token is an index plus 1, which frees 0 to end the walk. With top-level elements at 0 and
    // 3 and position 5, the tokens run 4, 1, 0.
    return _FindPrevTopLevel(at) ? static_cast<uint64_t>(at) + 1 : 0;
}

IPlvUndoItem* CPlvListUndoManager::_GetPrevUndoItem(uint64_t& token)
{
    if (token == 0 || token > static_cast<uint64_t>(GetSize())) {
        token = 0;
        return nullptr;
    }
    int32_t at = static_cast<int32_t>(token - 1);
    IPlvUndoItem* item = ElementAt(at).GetUndoItem();
    token = _FindPrevTopLevel(at) ? static_cast<uint64_t>(at) + 1 : 0;
    return item;
}

uint64_t CPlvListUndoManager::_GetFirstRedoPos()
{
    return m_position >= 0 && m_position < GetSize() ? static_cast<uint64_t>(m_position) + 1 : 0;
}

IPlvUndoItem* CPlvListUndoManager::_GetNextRedoItem(uint64_t& token)
{
    if (token == 0 || token > static_cast<uint64_t>(GetSize())) {
        token = 0;
        return nullptr;
    }
    int32_t at = static_cast<int32_t>(token - 1);
    IPlvUndoItem* item = ElementAt(at).GetUndoItem();
    token = _FindNextTopLevel(at) ? static_cast<uint64_t>(at) + 1 : 0;
    return item;
}

bool CPlvListUndoManager::_Undo(IPlvMarker* marker, int32_t n)
{
    // An n beyond the recorded steps ends with target 0 and undoes everything. With top-level
    // elements at 0 and 3 and position 5, n = 1 gives target 3: element 4 is undone, then 3.
    int32_t target = m_position;
    while (n > 0 && _FindPrevTopLevel(target))
        --n;
    m_state = PLVUNDO_UNDOING;
    bool result = true;
    while (m_position > target) {
        CKwzComPtr<IPlvUndoItem> item(ElementAt(m_position - 1).GetUndoItem(), true);
        --m_position;
        if (item && !item->Undo(marker)) {
            ++m_position;
            _Clear();
            result = false;
            break;
        }
    }
    m_state = PLVUNDO_IDLE;
    return result;
}

bool CPlvListUndoManager::_Redo(IPlvMarker* marker, int32_t n)
{
    int32_t target = m_position;
    while (n > 0 && _FindNextTopLevel(target))
        --n;
    m_state = PLVUNDO_REDOING;
    bool result = false;
    while (m_position < target) {
        CKwzComPtr<IPlvUndoItem> item(ElementAt(m_position).GetUndoItem(), true);
        // A null item ends the redo with false, while _Undo steps over one. After a failure the
        // stack is kept and the position stays at the failed element.
        result = item && item->Redo(marker, 0);
        if (!result)
            break;
        ++m_position;
    }
    m_state = PLVUNDO_IDLE;
    return result;
}

void CPlvListUndoManager::_Truncate()
{
    // Removing (rather than resizing down) keeps GCC from following SetSize's growing path,
    // on which it warns of a memset of a negative size that cannot happen here.
    if (m_position >= 0 && m_position < GetSize())
        RemoveAt(m_position, GetSize() - m_position);
}

bool CPlvListUndoManager::_Record(IPlvUndoItem* item, int32_t level)
{
    // Makes Add append exactly at the position: with 5 elements and position 3, elements 3 and 4
    // go and the new one lands at 3.
    _Truncate();
    CUndoElement element(item, level);
    if (Add(element) < 0)
        return false;
    m_position = GetSize();
    return true;
}

void CPlvListUndoManager::_Clear()
{
    RemoveAll();
    m_position = 0;
    m_listUUID = _GUID{};
}
