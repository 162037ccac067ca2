// Recording, grouping, merging, capping, undoing and redoing the steps of a sheet.
#include "engine/undo/CPlvUndoManager.h"

#include <algorithm>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/list/CPlvList.h"
#include "engine/undo/CPlvUndoItemNull.h"
#include "foundation/KwzPlatform.h"

int32_t PlvUndoStepLimit()
{
    static int32_t limit = 0;
    if (limit == 0)
        limit = 512;
    return limit;
}

CPlvUndoManager::CPlvUndoManager(CPlvSheet* sheet) : m_sheet(sheet)
{
    SetElementCount(0);
    Reset();
}

CPlvUndoManager::~CPlvUndoManager()
{
    TrimSteps(-1);
    ClearNodes();
}

PRESULT CPlvUndoManager::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvUndoManager::IsStepHead(const CUndoElement& element)
{
    IPlvUndoItem* item = element.GetUndoItem();
    if (item == nullptr || !element.IsTopLevelItem())
        return false;
    return item->IsTransformWorkingitem() || item->GetWorkingItem() || item->IsSkipAxonRun() ||
           item->IsSkipSublistSync();
}

int32_t CPlvUndoManager::PrevStepHead(int32_t index)
{
    Subtree* walk = nullptr;
    int32_t start = 0;
    for (int32_t k = std::min(index, _GetItemCount()) - 1; k >= 0; --k)
        if (IsStepHead(ElementAtIterator(k, walk, start)))
            return k;
    return -1;
}

int32_t CPlvUndoManager::NextStepHead(int32_t index)
{
    Subtree* walk = nullptr;
    int32_t start = 0;
    const int32_t count = _GetItemCount();
    for (int32_t k = std::max(index + 1, 0); k < count; ++k)
        if (IsStepHead(ElementAtIterator(k, walk, start)))
            return k;
    return count;
}

int32_t CPlvUndoManager::BeginRecord()
{
    // The outermost group may be dropped at its end, with what its first item cut away.
    if (m_level == 0 && m_pendingBegins == 0) {
        ForgetKeptRedo();
        m_groupAdded = 0;
        m_listAdded = 0;
        IPlvBook* book = m_sheet != nullptr ? m_sheet->GetBook() : nullptr;
        m_sheetMarkAtBegin = m_sheet != nullptr ? m_sheet->_IsModified() : 0;
        m_bookMarkAtBegin = book != nullptr ? book->IsModified(false) : 0;
    }
    return ++m_pendingBegins;
}

void CPlvUndoManager::EndRecord()
{
    // An end without its begin never takes the level below the top.
    if (m_pendingBegins > 0)
        --m_pendingBegins;
    else if (m_level > 0)
        --m_level;
    if (m_level == 0 && m_pendingBegins == 0) {
        // Both sides are looked at (each drops what it can); what could be redone comes
        // back only when the group left nothing on either, and the change marks with it.
        const bool recorded = m_groupAdded > 0 || m_listAdded > 0;
        const bool historyClear = DropUnchangedGroup();
        if (DropUnchangedListGroup() && historyClear) {
            PutBackRedo();
            if (recorded)
                PutBackChangeMarks();
        }
        ForgetKeptRedo();
    }
    const int32_t limit = PlvUndoStepLimit();
    if (m_suspendCount == 0 && limit > 0 && m_stepTotal > limit)
        TrimSteps(1);
}

void CPlvUndoManager::SuspendRecord(bool suspend)
{
    // Taking back a suspension that was never made leaves recording on: the count never
    // goes below 0, so one later suspension always suspends.
    if (suspend)
        ++m_suspendCount;
    else if (m_suspendCount > 0)
        --m_suspendCount;
}

void CPlvUndoManager::KeepMarkInRange()
{
    if (m_mark == -1)
        return;
    m_mark = std::min({m_mark, _GetItemCount(), m_position});
}

void CPlvUndoManager::CutAtPosition()
{
    const int32_t count = _GetItemCount();
    // Unless it is kept, what is cut could no longer be given back by dropping the group.
    if (m_position < count && !KeepRedo())
        m_groupAdded = -1;
    Subtree* walk = nullptr;
    int32_t start = 0;
    for (int32_t k = m_position; k < count; ++k)
        if (ElementAtIterator(k, walk, start).IsTopLevelItem())
            --m_stepTotal;
    SetElementCount(std::min(m_position, count));
    SetStoredCount(GetElementCount());
    KeepMarkInRange();
}

bool CPlvUndoManager::StoreAtEnd(CUndoElement& element)
{
    if (!StoreElement(_GetItemCount(), element))
        return false;
    SetElementCount(_GetItemCount() + 1);
    if (element.IsTopLevelItem())
        ++m_stepTotal;
    if (m_groupAdded >= 0)
        ++m_groupAdded;
    return true;
}

bool CPlvUndoManager::KeepRedo()
{
    if (m_groupAdded != 0 || m_listAdded != 0 || m_historyKept || !KeepTail(m_position, m_keptTail))
        return false;
    m_historyKept = true;
    m_keptPosition = m_position;
    m_keptStepTotal = m_stepTotal;
    m_keptUndoableSteps = m_undoableSteps;
    m_keptMark = m_mark;
    return true;
}

void CPlvUndoManager::KeepListRedo()
{
    const int32_t at = m_listUndo._GetPosition();
    const int32_t size = m_listUndo.GetSize();
    if (at < 0 || at >= size)
        return;
    if (m_groupAdded == 0 && m_listAdded == 0 && !m_listKept && m_keptList.SetSize(size - at)) {
        for (int32_t k = at; k < size; ++k)
            m_keptList.ElementAt(k - at) = m_listUndo.ElementAt(k);
        m_listKept = true;
        m_keptListPosition = at;
        return;
    }
    m_listAdded = -1;
}

void CPlvUndoManager::PutBackRedo()
{
    if (m_historyKept && m_position == _GetItemCount() && m_position == m_keptPosition) {
        PutBackTail(m_keptTail);
        m_historyKept = false;
        m_stepTotal = m_keptStepTotal;
        m_undoableSteps = m_keptUndoableSteps;
        m_mark = m_keptMark;
    }
    if (m_listKept && m_listUndo.GetSize() == m_keptListPosition && m_listUndo._GetPosition() == m_keptListPosition) {
        for (int32_t k = 0; k < m_keptList.GetSize(); ++k)
            if (m_listUndo.Add(m_keptList.ElementAt(k)) < 0)
                break;
    }
}

void CPlvUndoManager::PutBackChangeMarks()
{
    if (m_sheet == nullptr || m_sheet->_IsModified() == m_sheetMarkAtBegin)
        return;
    m_sheet->_SetModifiedFlag(m_sheetMarkAtBegin);
    IPlvBook* book = m_sheet->GetBook();
    if (book != nullptr && m_bookMarkAtBegin == 0)
        book->SetModified(0, false);
}

void CPlvUndoManager::ForgetKeptRedo()
{
    m_historyKept = false;
    ForgetTail(m_keptTail);
    m_listKept = false;
    m_keptList.RemoveAll();
}

void CPlvUndoManager::LoseKeptHistory()
{
    if (!m_historyKept)
        return;
    m_groupAdded = -1;
    m_historyKept = false;
    ForgetTail(m_keptTail);
}

bool CPlvUndoManager::DropUnchangedGroup()
{
    const int32_t added = m_groupAdded;
    m_groupAdded = -1;
    if (added == 0)
        return true;
    const int32_t count = _GetItemCount();
    if (added < 0 || added > count || m_position != count || m_suspendCount > 0 || m_state != PLVUNDO_IDLE)
        return false;
    IPlvMarker* marker = FirstViewMarker();
    const int32_t first = count - added;
    Subtree* walk = nullptr;
    int32_t start = 0;
    for (int32_t k = first; k < count; ++k) {
        IPlvUndoItem* item = ElementAtIterator(k, walk, start).GetUndoItem();
        if (item == nullptr || !item->ChangesNothing(marker))
            return false;
    }
    walk = nullptr;
    start = 0;
    for (int32_t k = first; k < count; ++k) {
        const CUndoElement& element = ElementAtIterator(k, walk, start);
        if (element.IsTopLevelItem())
            --m_stepTotal;
        if (IsStepHead(element))
            --m_undoableSteps;
    }
    SetElementCount(first);
    SetStoredCount(GetElementCount());
    m_position = first;
    KeepMarkInRange();
    return true;
}

bool CPlvUndoManager::DropUnchangedListGroup()
{
    const int32_t added = m_listAdded;
    m_listAdded = -1;
    if (added == 0)
        return true;
    const int32_t size = m_listUndo.GetSize();
    if (added < 0 || added > size || m_listUndo._GetPosition() != size || m_suspendCount > 0 || m_state != PLVUNDO_IDLE)
        return false;
    IPlvMarker* marker = FirstViewMarker();
    for (int32_t k = size - added; k < size; ++k) {
        IPlvUndoItem* item = m_listUndo.ElementAt(k).GetUndoItem();
        if (item == nullptr || !item->ChangesNothing(marker))
            return false;
    }
    m_listUndo._SetPosition(size - added);
    m_listUndo._Truncate();
    return true;
}

bool CPlvUndoManager::AddItem(IPlvUndoItem* item)
{
    if (item == nullptr)
        return false;
    bool ok = true;
    if (m_suspendCount > 0) {
        item->Release();
    } else {
        // A step begun in the history stays there, also when the command goes on to edit
        // a text: only steps that begin while a text is edited go to its stack.
        _GUID text{};
        const bool editing = SettleTextSession(&text, true);
        ok = editing && (m_level == 0 || m_listUndo._GetPosition() > 0) ? RecordInTextSession(item, text)
                                                                        : RecordInHistory(item);
    }
    if (ok && m_pendingBegins != 0 && !m_keepPendingBegins) {
        m_level += m_pendingBegins;
        m_pendingBegins = 0;
    }
    return ok;
}

bool CPlvUndoManager::RecordInHistory(IPlvUndoItem* item)
{
    // A new step drops what the text-list stack could redo, as it drops the history's.
    KeepListRedo();
    m_listUndo._Truncate();
    const int32_t count = _GetItemCount();
    int32_t previous = -1;
    if (m_position > 0 && count > 0 && m_position <= count) {
        previous = m_position - 1;
        // A continued change of inline shape objects merges with the nearest element
        // of its level.
        if (item->GetTypeCode() == PLVUNDO_SHAPEOBJECTPOSSIZECON)
            while (previous >= 0 && ElementAt(previous).GetLevel() != m_level)
                --previous;
    }
    const bool merged = m_position == count && previous >= 0 && MergesInto(ElementAt(previous), item);
    if (!m_transformMode)
        item->SetTransformWorkingitem(false);
    CUndoElement element(item, m_level);
    if (m_position < count) {
        // Recording after an undo replaces the undone element and drops what could
        // be redone.
        CutAtPosition();
        if (element.IsTopLevelItem())
            ++m_stepTotal;
        SetElementCount(m_position + 1);
        SetElementAt(m_position, element);
        SetStoredCount(GetElementCount());
        ++m_position;
        if (IsStepHead(element))
            ++m_undoableSteps;
        if (m_groupAdded >= 0)
            ++m_groupAdded;
        return true;
    }
    // A merged item goes with the element's destructor.
    if (merged)
        return true;
    bool ok = true;
    if (!StoreAtEnd(element)) {
        TrimSteps(-1);
        ok = StoreAtEnd(element);
    }
    if (ok) {
        ++m_position;
        if (IsStepHead(element))
            ++m_undoableSteps;
    }
    return ok;
}

bool CPlvUndoManager::MergesInto(const CUndoElement& before, IPlvUndoItem* item)
{
    // The item done at the saved place stays as it was saved: a later change is a step of its own.
    IPlvUndoItem* older = before.GetUndoItem();
    return m_nonMerging <= 0 && older != nullptr && older != static_cast<IPlvUndoItem*>(m_savedLast) &&
           before.GetLevel() == m_level &&
           (older->IsTransformWorkingitem() == m_transformMode || older->IsSkipAxonRun() == item->IsSkipAxonRun()) &&
           older->Merge(m_sheet, item);
}

bool CPlvUndoManager::RecordInTextSession(IPlvUndoItem* item, const _GUID& text)
{
    // The group edits a text: its step is the stack's, and what the group left in the
    // history goes with it.
    if (m_groupAdded > 0)
        m_groupAdded = -1;
    // The stack's steps follow the history's done ones: what the history could redo goes,
    // or a redo would repeat an older step than the one last undone. Kept, it comes back
    // when the group is dropped.
    if (m_position < _GetItemCount()) {
        CutAtPosition();
        if (!m_historyKept)
            m_listAdded = -1;
    }
    KeepListRedo();
    const int32_t at = m_listUndo._GetPosition();
    if (at == 0)
        m_listUndo._SetListUUID(text);
    const bool merged = at > 0 && at == m_listUndo.GetSize() && MergesInto(m_listUndo.ElementAt(at - 1), item);
    if (!m_transformMode)
        item->SetTransformWorkingitem(false);
    if (merged) {
        // The item went into an element older than the group.
        m_listAdded = -1;
        item->Release();
        return true;
    }
    if (!m_listUndo._Record(item, m_level))
        return false;
    if (m_listAdded >= 0)
        ++m_listAdded;
    return true;
}

bool CPlvUndoManager::EditsText(_GUID* text)
{
    IPlvMarker* marker = FirstViewMarker();
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    if (range == nullptr || range->_GetEditMode() != PLV_EDITMODE_TEXT)
        return false;
    CPlvListPos2* caret = range->_GetPos();
    CPlvList* list = caret != nullptr ? caret->_GetList() : nullptr;
    if (list == nullptr)
        return false;
    *text = list->_GetListUUID();
    return true;
}

bool CPlvUndoManager::SettleTextSession(_GUID* text, bool recording)
{
    // Without a view no one edits a text: the stack is left as it is.
    if (FirstViewMarker() == nullptr)
        return false;
    const bool editing = EditsText(text);
    // An undo in the stack may have taken the caret out of the text; its steps stay
    // there to be redone until something new is recorded, which drops them.
    const bool undone = m_listUndo._GetPosition() < m_listUndo.GetSize();
    if (!m_listUndo._IsEmpty() && m_suspendCount == 0 && m_state == PLVUNDO_IDLE &&
        (!editing || *text != m_listUndo._GetListUUID()) && (recording || !undone))
        FlushListUndo();
    return editing;
}

bool CPlvUndoManager::UndoSteps(IPlvMarker* marker, int32_t n)
{
    _GUID text{};
    SettleTextSession(&text, false);
    if (!m_listUndo._IsEmpty() && m_listUndo._GetPosition() > 0) {
        SuspendRecord(true);
        const bool result = m_listUndo._Undo(marker, n);
        SuspendRecord(false);
        SettleModified();
        return result;
    }
    return UndoHistorySteps(marker, n);
}

bool CPlvUndoManager::UndoHistorySteps(IPlvMarker* marker, int32_t n)
{
    int32_t target = m_position;
    for (int32_t head; n > 0 && (head = PrevStepHead(target)) >= 0; --n)
        target = head;
    if (target > 0) {
        IPlvUndoItem* before = ElementAt(target - 1).GetUndoItem();
        if (before != nullptr && (before->IsAxonRunItem() || before->IsSublistSyncItem()))
            --target;
    }
    SuspendRecord(true);
    m_state = PLVUNDO_UNDOING;
    // Every item of the run runs (each checks its own places); the run fails when any
    // of them failed, not only the last.
    bool result = true;
    Subtree* walk = nullptr;
    int32_t start = 0;
    while (target < m_position) {
        --m_position;
        const CUndoElement element = ElementAtIterator(m_position, walk, start);
        if (IsStepHead(element))
            --m_undoableSteps;
        if (element.GetUndoItem() != nullptr && !element.GetUndoItem()->Undo(marker))
            result = false;
    }
    EndRun();
    return result;
}

void CPlvUndoManager::EndRun()
{
    m_state = PLVUNDO_IDLE;
    m_runHead.reset();
    m_topicIndex._Drop();
    m_topicIDIndex._Drop();
    SuspendRecord(false);
    SettleModified();
}

void CPlvUndoManager::SetSavedPlace(bool here)
{
    m_hasSavedPlace = here;
    m_savedLast = nullptr;
    if (IPlvUndoItem* last = here ? LastDoneItem() : nullptr)
        m_savedLast.Attach(last, true);
}

IPlvUndoItem* CPlvUndoManager::LastDoneItem()
{
    for (int32_t at = m_listUndo._GetPosition() - 1; at >= 0; --at)
        if (IPlvUndoItem* item = m_listUndo.ElementAt(at).GetUndoItem())
            return item;
    for (int32_t at = m_position - 1; at >= 0; --at)
        if (IPlvUndoItem* item = ElementAt(at).GetUndoItem())
            return item;
    return nullptr;
}

void CPlvUndoManager::SettleModified()
{
    if (!m_hasSavedPlace || m_sheet == nullptr)
        return;
    if (LastDoneItem() != static_cast<IPlvUndoItem*>(m_savedLast)) {
        m_sheet->_SetModifiedFlag(1);
        return;
    }
    m_sheet->_SetModifiedFlag(0);
    if (IPlvBook* book = m_sheet->GetBook())
        book->SheetReturnedToSaved();
}

bool CPlvUndoManager::RedoSteps(IPlvMarker* marker, int32_t n)
{
    _GUID text{};
    SettleTextSession(&text, false);
    if (m_position == _GetItemCount()) {
        if (m_listUndo._IsEmpty())
            return true;
        SuspendRecord(true);
        const bool result = m_listUndo._Redo(marker, n);
        SuspendRecord(false);
        SettleModified();
        return result;
    }
    return RedoHistorySteps(marker, n);
}

bool CPlvUndoManager::RedoHistorySteps(IPlvMarker* marker, int32_t n)
{
    const int32_t count = _GetItemCount();
    int32_t target = m_position;
    for (; n > 0 && target < count; --n)
        target = NextStepHead(target);
    if (target > 0 && target < count) {
        IPlvUndoItem* before = ElementAt(target - 1).GetUndoItem();
        if (before != nullptr && (before->IsAxonRunItem() || before->IsSublistSyncItem()))
            target = NextStepHead(target);
    }
    SuspendRecord(true);
    m_state = PLVUNDO_REDOING;
    bool ran = false;
    bool failed = false;
    Subtree* walk = nullptr;
    int32_t start = 0;
    while (m_position < target) {
        const CUndoElement element = ElementAtIterator(m_position, walk, start);
        if (element.GetUndoItem() != nullptr) {
            ran = true;
            if (!element.GetUndoItem()->Redo(marker, 0))
                failed = true;
        }
        if (IsStepHead(element))
            ++m_undoableSteps;
        ++m_position;
    }
    EndRun();
    return ran && !failed;
}

void CPlvUndoManager::RemoveFront(int32_t count)
{
    count = std::clamp(count, 0, _GetItemCount());
    if (count == 0)
        return;
    Subtree* walk = nullptr;
    int32_t start = 0;
    for (int32_t k = 0; k < count; ++k) {
        const CUndoElement& element = ElementAtIterator(k, walk, start);
        if (element.IsTopLevelItem())
            --m_stepTotal;
        if (k < m_position && IsStepHead(element))
            --m_undoableSteps;
    }
    LoseKeptHistory();
    // The start is no longer the state a sheet saved with nothing done was in.
    if (static_cast<IPlvUndoItem*>(m_savedLast) == nullptr)
        m_hasSavedPlace = false;
    RemoveElements(count);
    SetElementCount(_GetItemCount() - count);
    SetStoredCount(std::max(GetStoredCount() - count, 0));
    m_position = std::max(m_position - count, 0);
    if (m_mark != -1)
        m_mark -= count;
    KeepMarkInRange();
}

void CPlvUndoManager::TrimSteps(int32_t n)
{
    if (n == -1) {
        LoseKeptHistory();
        SetSavedPlace(false);
        m_listUndo._Clear();
        m_listAdded = -1;
        ResetAll();
        m_position = 0;
        m_stepTotal = 0;
        m_undoableSteps = 0;
        return;
    }
    const int32_t count = _GetItemCount();
    int32_t cut = 0;
    for (; n > 0 && cut < count; --n)
        cut = NextStepHead(cut);
    if (m_mark != -1 && cut > m_mark)
        cut = m_mark;
    RemoveFront(cut);
}

void CPlvUndoManager::TrimBeforeUndoID(uint64_t undoID)
{
    const int32_t count = _GetItemCount();
    int32_t cut = 0;
    for (;;) {
        cut = NextStepHead(cut);
        if (cut >= count)
            return;
        IPlvUndoItem* item = ElementAt(cut).GetUndoItem();
        if (item != nullptr && item->GetUndoID() == undoID)
            break;
    }
    if (m_mark != -1 && cut > m_mark)
        cut = m_mark;
    RemoveFront(cut);
}

int32_t CPlvUndoManager::FindStepByID(uint64_t undoID, int32_t* ordinal)
{
    const int32_t count = _GetItemCount();
    int32_t number = 0;
    for (int32_t at = 0; at < count; at = NextStepHead(at), ++number) {
        IPlvUndoItem* item = ElementAt(at).GetUndoItem();
        if (item != nullptr && item->GetUndoID() == undoID) {
            if (ordinal != nullptr)
                *ordinal = number;
            return at;
        }
    }
    return -1;
}

IPlvMarker* CPlvUndoManager::FirstViewMarker()
{
    return m_sheet != nullptr ? static_cast<IPlvSheet*>(m_sheet)->GetActiveMarker() : nullptr;
}

bool CPlvUndoManager::GoToUndoID(uint64_t undoID, bool undo)
{
    IPlvMarker* marker = FirstViewMarker();
    RecountSteps();
    int32_t step = 0;
    if (undoID != PLVUNDOID_NONE && _GetItemCount() > 0 && FindStepByID(undoID, &step) < 0)
        step = -1;
    const int32_t done = GetUndoCount();
    if (undo)
        return step - done < 0 ? UndoHistorySteps(marker, done - step) : false;
    return step - done + 1 > 0 ? RedoHistorySteps(marker, step - done + 1) : false;
}

bool CPlvUndoManager::InsertItemAfterStep(uint64_t undoID, IPlvUndoItem* item, int32_t level)
{
    if (item == nullptr)
        return false;
    int32_t at = 0;
    if (undoID != PLVUNDOID_NONE)
        at = NextStepHead(FindStepByID(undoID, nullptr));
    CUndoElement element(item, level);
    item->AddRef();
    // An element inside the history: the group's are no longer known to be the last ones.
    LoseKeptHistory();
    m_groupAdded = -1;
    if (!InsertElementAt(at, element, 1))
        return false;
    SetElementCount(_GetItemCount() + 1);
    SetStoredCount(GetStoredCount() + 1);
    // Only an element among the done ones moves the position and the mark on.
    if (at <= m_position)
        ++m_position;
    if (m_mark != -1 && at <= m_mark)
        ++m_mark;
    RecountSteps();
    return true;
}

bool CPlvUndoManager::AppendItem(IPlvUndoItem* item, int32_t level)
{
    if (item == nullptr)
        return false;
    // The newest step is the text-list stack's while it holds any.
    if (!m_listUndo._IsEmpty()) {
        if (m_listUndo._GetPosition() != m_listUndo.GetSize())
            return false;
        item->AddRef();
        return m_listUndo._Record(item, level);
    }
    CUndoElement element(item, level);
    item->AddRef();
    const bool atEnd = m_position == _GetItemCount();
    if (!StoreAtEnd(element))
        return false;
    if (atEnd) {
        ++m_position;
        if (IsStepHead(element))
            ++m_undoableSteps;
    }
    if (m_mark != -1 && atEnd)
        ++m_mark;
    return true;
}

bool CPlvUndoManager::InsertBranchItem(IPlvUndoItem* item, int32_t level)
{
    if (item == nullptr)
        return false;
    if (m_position >= _GetItemCount())
        return AppendItem(item, level);
    CUndoElement element(item, level);
    item->AddRef();
    // The tree changes shape: the group's elements are no longer simply the last ones.
    LoseKeptHistory();
    m_groupAdded = -1;
    if (!InsertBranch(m_position, element))
        return false;
    ++m_position;
    SetElementCount(m_position);
    SetStoredCount(m_position);
    KeepMarkInRange();
    RecountSteps();
    return true;
}

bool CPlvUndoManager::SelectBranch(uint64_t undoID)
{
    // An id no element has would leave no active path: nothing changes then.
    bool known = false;
    for (auto it = pre_order_begin(); !known && it != pre_order_end(); ++it) {
        CPlvHistoryNode* node = *it.node()->get();
        for (int32_t k = 0; node != nullptr && !node->IsRootNode() && k < node->GetCount() && !known; ++k)
            known =
                node->ElementAt(k).GetUndoItem() != nullptr && node->ElementAt(k).GetUndoItem()->GetUndoID() == undoID;
    }
    if (known) {
        LoseKeptHistory();
        CPlvUndoHistory::SelectBranch(undoID);
        m_groupAdded = -1;
        m_position = std::min(m_position, _GetItemCount());
        KeepMarkInRange();
        RecountSteps();
    }
    return true;
}

CKwzComPtr<IPlvUndoItem> CPlvUndoManager::GetBranchItem(const tagPLVBRANCHQUERY& query)
{
    return CKwzComPtr<IPlvUndoItem>(CPlvUndoHistory::GetBranchItem(query).GetUndoItem(), true);
}

int32_t CPlvUndoManager::GetBranchIndex(IPlvUndoItem* item, bool children)
{
    return CPlvUndoHistory::GetBranchIndex(item, children);
}

int32_t CPlvUndoManager::RecountSteps()
{
    m_undoableSteps = 0;
    m_stepTotal = 0;
    Subtree* walk = nullptr;
    int32_t start = 0;
    const int32_t count = _GetItemCount();
    for (int32_t k = 0; k < count; ++k) {
        const CUndoElement& element = ElementAtIterator(k, walk, start);
        if (element.IsTopLevelItem())
            ++m_stepTotal;
        if (k < m_position && IsStepHead(element))
            ++m_undoableSteps;
    }
    return m_stepTotal;
}

bool CPlvUndoManager::JoinSteps(int32_t n)
{
    if (n <= 0 || m_nonMerging > 0)
        return true;
    int32_t end = m_position;
    for (int32_t head = m_position; n > 0; --n) {
        head = PrevStepHead(head);
        if (head <= 0)
            break;
        Subtree* walk = nullptr;
        int32_t start = 0;
        for (int32_t k = head; k < end; ++k) {
            CUndoElement& element = ElementAtIterator(k, walk, start);
            if (element.IsTopLevelItem()) {
                --m_stepTotal;
                if (IsStepHead(element))
                    --m_undoableSteps;
            }
            element.SetLevel(element.GetLevel() + 1);
        }
        end = head;
    }
    return true;
}

IPlvUndoItem* CPlvUndoManager::GetStepHeadItem()
{
    if (_GetItemCount() <= 0 || m_position <= 0)
        return nullptr;
    if (m_state != PLVUNDO_IDLE) {
        if (ElementAt(m_position).IsTopLevelItem())
            return nullptr;
    } else if (m_level == 0) {
        return nullptr;
    }
    const int32_t head = m_state != PLVUNDO_IDLE ? RunStepHead() : PrevStepHead(m_position);
    return head >= 0 ? ElementAt(head).GetUndoItem() : nullptr;
}

// Each item of a run asks for its step's head while the position moves on by one, and the
// history does not change during a run: the head found for the last position serves the
// next one, and a walk back from each item would make a run quadratic in its items.
int32_t CPlvUndoManager::RunStepHead()
{
    if (m_runHead && m_runHead->head < m_position && m_position <= m_runHead->from)
        return m_runHead->head;
    int32_t head = -1;
    if (m_runHead && m_position > m_runHead->from) {
        head = m_runHead->head;
        Subtree* walk = nullptr;
        int32_t start = 0;
        for (int32_t k = m_position - 1; k >= m_runHead->from; --k)
            if (IsStepHead(ElementAtIterator(k, walk, start))) {
                head = k;
                break;
            }
    } else {
        head = PrevStepHead(m_position);
    }
    m_runHead = RunHead{m_position, head};
    return head;
}

bool CPlvUndoManager::IsUndoEmpty()
{
    if (IsEmpty())
        return m_listUndo._IsEmpty() || m_listUndo._GetPosition() == 0;
    return m_position == 0;
}

bool CPlvUndoManager::IsRedoEmpty()
{
    if (!m_listUndo._IsEmpty())
        return m_listUndo._GetPosition() == m_listUndo._GetItemCount();
    return IsEmpty() || m_position == _GetItemCount();
}

int32_t CPlvUndoManager::GetRedoCount()
{
    const int32_t count = _GetItemCount();
    int32_t steps = m_position < count && ElementAt(m_position).IsTopLevelItem() ? 1 : 0;
    for (int32_t at = NextStepHead(m_position); at < count; at = NextStepHead(at))
        ++steps;
    return steps + m_listUndo._GetRedoCount();
}

uint64_t CPlvUndoManager::GetFirstUndoPos()
{
    const int32_t head = PrevStepHead(m_position);
    return head >= 0 ? static_cast<uint64_t>(head) + 1 : 0;
}

IPlvUndoItem* CPlvUndoManager::GetPrevUndoItem(uint64_t& token)
{
    if (token == 0 || token > static_cast<uint64_t>(_GetItemCount())) {
        token = 0;
        return nullptr;
    }
    const int32_t at = static_cast<int32_t>(token - 1);
    IPlvUndoItem* item = ElementAt(at).GetUndoItem();
    const int32_t head = PrevStepHead(at);
    token = head >= 0 ? static_cast<uint64_t>(head) + 1 : 0;
    return item;
}

uint64_t CPlvUndoManager::GetFirstRedoPos()
{
    return m_position < _GetItemCount() ? static_cast<uint64_t>(m_position) + 1 : 0;
}

IPlvUndoItem* CPlvUndoManager::GetNextRedoItem(uint64_t& token)
{
    const int32_t count = _GetItemCount();
    if (token == 0 || token > static_cast<uint64_t>(count)) {
        token = 0;
        return nullptr;
    }
    const int32_t at = static_cast<int32_t>(token - 1);
    IPlvUndoItem* item = ElementAt(at).GetUndoItem();
    const int32_t head = NextStepHead(at);
    token = head < count ? static_cast<uint64_t>(head) + 1 : 0;
    return item;
}

bool CPlvUndoManager::GetStepDisplayName(IPlvUndoItem* head, wchar_t* buffer, int32_t capacity)
{
    if (head == nullptr || buffer == nullptr || capacity < 1)
        return false;
    // The step is found by its head item itself (ids repeat within a second), and named
    // after the element that follows the head only while that element is of the step.
    IPlvUndoItem* named = head;
    const int32_t count = _GetItemCount();
    Subtree* walk = nullptr;
    int32_t start = 0;
    for (int32_t k = 0; k < count; ++k) {
        if (ElementAtIterator(k, walk, start).GetUndoItem() != head)
            continue;
        if (k + 1 < count) {
            const CUndoElement& next = ElementAtIterator(k + 1, walk, start);
            if (next.GetUndoItem() != nullptr && !IsStepHead(next))
                named = next.GetUndoItem();
        }
        break;
    }
    const bool answer = named->GetDisplayName(buffer, capacity);
    buffer[capacity - 1] = L'\0';
    return answer;
}

bool CPlvUndoManager::AddNullItem()
{
    IPlvUndoItem* item = PlvNewUndoItem<CPlvUndoItemNull>();
    if (item == nullptr) {
        TrimSteps(-1);
        _IntSetLastError(2);
        return false;
    }
    return AddItem(item);
}

bool CPlvUndoManager::AddMarkerItem(CPlvUndoItem* item, uint64_t undoID)
{
    if (item == nullptr) {
        TrimSteps(-1);
        _IntSetLastError(2);
        return false;
    }
    item->SetTransformWorkingitem(false);
    item->SetSkipAxonRun(true);
    item->SetUndoID(undoID);
    return AddItem(item);
}

bool CPlvUndoManager::AddAxonRunNullItem(uint64_t undoID)
{
    return AddMarkerItem(PlvMakeUndoItem<CPlvUndoItemAxonRunNull>(), undoID);
}

bool CPlvUndoManager::AddSublistSyncNullItem(uint64_t undoID)
{
    return AddMarkerItem(PlvMakeUndoItem<CPlvUndoItemSublistSyncNull>(), undoID);
}

bool CPlvUndoManager::AddClipboardSyncNullItem(uint64_t undoID)
{
    return AddMarkerItem(PlvMakeUndoItem<CPlvUndoItemClipboardSyncNull>(), undoID);
}

bool CPlvUndoManager::FlushListUndo()
{
    // The stack's elements go into the history: the group's are no longer known.
    m_listAdded = -1;
    if (m_listUndo._IsEmpty())
        return true;
    m_listUndo._Truncate();
    bool ok = true;
    if (m_listUndo._IsEmpty()) {
        CutAtPosition();
    } else if (IPlvUndoItem* sync = PlvNewUndoItem<CPlvUndoItemSublistSyncNull>()) {
        // The stack's steps all began at the top level: the marker heads their step, also
        // when the text editing ends inside a command's group (whose later items join
        // it); a pending begin of the group stays for its first item.
        const int32_t level = m_level;
        m_level = 0;
        if (m_suspendCount > 0)
            sync->Release();
        else
            RecordInHistory(sync);
        m_level = level;
        // The run becomes one step under its first element.
        int32_t highest = 0;
        bool pastTop = false;
        for (int32_t k = 0; k < m_listUndo.GetSize() && ok; ++k) {
            CUndoElement element = m_listUndo.ElementAt(k);
            if (element.GetUndoItem() != nullptr)
                element.GetUndoItem()->SetTransformWorkingitem(false);
            if (k > 0) {
                pastTop = pastTop || element.IsTopLevelItem();
                if (!pastTop)
                    highest = std::max(highest, element.GetLevel());
                element.SetLevel(pastTop ? highest + 2 : highest + 1);
            }
            CutAtPosition();
            while (!StoreAtEnd(element)) {
                if (IsEmpty()) {
                    ok = false;
                    break;
                }
                TrimSteps(1);
            }
            if (ok) {
                ++m_position;
                if (IsStepHead(element))
                    ++m_undoableSteps;
            }
        }
    } else {
        ok = false;
    }
    m_listUndo._Clear();
    return ok;
}

void CPlvUndoManager::UndoListAll(IPlvMarker* marker)
{
    // Only the steps of the text being edited are given up; those of a text left before
    // go into the history.
    _GUID text{};
    SettleTextSession(&text, true);
    SuspendRecord(true);
    m_listUndo._Undo(marker, m_listUndo._GetUndoCount());
    m_listUndo._Clear();
    m_listAdded = -1;
    SuspendRecord(false);
}
