/*
 * Keeps a text selection as two groups in one record array. The first m_working records are raw:
 * start is where selecting began and end is where it has moved to, possibly before start. Behind
 * them stands at most one visible record, made from record 0 with its ends in order. Starting,
 * extending and restoring change the raw records and then call _UpdateSel, which rebuilds the
 * visible one and notifies the range. The getters and cursors hand out visible records only, while
 * the archive holds raw ones.
 */
#include "engine/select/range/CPlvTextKindSelMan.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/PlvSelTextPos.h"
#include "engine/text/list/CPlvList.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Begin and end in document order: within one list, by paragraph order and index.
PLVTEXTSEL Ordered(const PLVTEXTSEL& raw)
{
    return raw.end < raw.start ? PLVTEXTSEL{raw.end, raw.start} : raw;
}

}  // namespace

bool CPlvTextKindSelMan::_StartAt(const CPlvListPos& pos)
{
    const PLVTEXTSEL record{pos, pos};
    // The raw selections stay in front: the visible copy is made again behind them.
    if (_GetCount() > m_working)
        _RemoveItem(m_working, _GetCount() - m_working);
    if (!_InsertItem(m_working, &record))
        return false;
    // Counted before _UpdateSel, which takes m_working as the border between raw and visible
    // records.
    ++m_working;
    return _UpdateSel(nullptr);
}

bool CPlvTextKindSelMan::_ExtendTo(const CPlvListPos& pos)
{
    PLVTEXTSEL* last = m_working > 0 ? _GetRecord(m_working - 1) : nullptr;
    if (last == nullptr || last->start._GetList() != pos._GetList())
        return false;
    if (last->end == pos)
        return true;
    // The old end is saved before it is overwritten, as it bounds the repaint: with start 5 and
    // the end going from 12 to 8, only 8 to 12 is repainted.
    const CPlvListPos from = last->end;
    last->end = pos;
    return _UpdateSel(&from);
}

CPlvListPos CPlvTextKindSelMan::_GetSelPos()
{
    const PLVTEXTSEL* last = m_working > 0 ? _GetRecord(m_working - 1) : nullptr;
    return last != nullptr ? last->end : CPlvListPos();
}

void CPlvTextKindSelMan::_UnselectAll(bool redraw)
{
    // The view hears while the records still say which text loses its marks.
    if (redraw) {
        CPlvTextSelCtx update(this, nullptr);
        _GetRange()->_NotifySelection(update);
    }
    _RemoveItem(0, _GetCount());
    m_working = 0;
}

bool CPlvTextKindSelMan::_GetTextSel(int32_t index, PLVTEXTSEL* out)
{
    // Visible record 0 lies at m_working. A negative index is refused because adding m_working
    // could make it reach a raw record.
    const PLVTEXTSEL* record = index >= 0 ? _GetRecord(index + m_working) : nullptr;
    if (record == nullptr)
        return false;
    *out = *record;
    return true;
}

void* CPlvTextKindSelMan::_GetFirstTextCursor(int32_t index, bool)
{
    return index >= 0 ? _GetRecord(index + m_working) : nullptr;
}

bool CPlvTextKindSelMan::_GetNextTextPiece(int32_t index, void** cursor, PLVTEXTSEL* piece)
{
    // The cursor is a record address and is read only if it still matches the record's current
    // one.
    if (*cursor == nullptr || *cursor != _GetFirstTextCursor(index, true))
        return false;
    *piece = *static_cast<PLVTEXTSEL*>(*cursor);
    *cursor = nullptr;
    return true;
}

bool CPlvTextKindSelMan::_AdjustTextSel(int kind, const CPlvListPos& at, uint32_t count)
{
    for (int32_t i = 0; i < _GetCount();) {
        PLVTEXTSEL* record = _GetRecord(i);
        const bool startMoved = record->start._DoAdjusting(kind, at, count);
        // Both ends are adjusted in separate statements, so that a moved start never keeps the end
        // from being adjusted.
        const bool endMoved = record->end._DoAdjusting(kind, at, count);
        if (!startMoved && !endMoved) {
            ++i;
            continue;
        }
        if (kind == PLVTEXTADJUST_LIST_REMOVED)
            return false;
        if (!(record->start == record->end)) {
            ++i;
            continue;
        }
        // An edit has left this record empty. The next record slides into index i, so i is not
        // raised.
        _RemoveItem(i, 1);
        // Only the loss of a raw record lowers the border; with no raw record left the selection
        // cannot be kept.
        if (i < m_working && --m_working == 0)
            return false;
    }
    return true;
}

bool CPlvTextKindSelMan::_IsEmpty()
{
    const PLVTEXTSEL* first = _GetRecord(0);
    // Record 0 is raw, so a selection just started, with both ends at one position, counts as
    // empty.
    return first == nullptr || first->start == first->end;
}

bool CPlvTextKindSelMan::_Copy(const CPlvSelMan& other)
{
    const auto* text = dynamic_cast<const CPlvTextKindSelMan*>(&other);
    if (text == nullptr || !CPlvSelMan::_Copy(other))
        return false;
    // Without the border the copied bytes could not be told apart as raw and visible.
    m_working = text->m_working;
    return true;
}

void CPlvTextKindSelMan::_Serialize(CKwzArchive& archive, bool storing, bool)
{
    if (storing) {
        archive << m_working;
        for (int32_t i = 0; i < m_working; ++i) {
            const PLVTEXTSEL* record = _GetRecord(i);
            PlvWriteSelTextPos(archive, record->start);
            PlvWriteSelTextPos(archive, record->end);
        }
        return;
    }
    IPlvMarker* marker = _GetMarker();
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    int32_t count = 0;
    archive >> count;
    // The whole view is redrawn once the records are read.
    _UnselectAll(false);
    // Records are read one by one: a count the archive does not hold ends at the first
    // record missing, never allocating for it.
    for (int32_t i = 0; i < count; ++i) {
        PLVTEXTSEL record;
        if (!PlvReadSelTextPos(archive, root, record.start) || !PlvReadSelTextPos(archive, root, record.end) ||
            record.start._GetList() != record.end._GetList() || !_InsertItem(m_working, &record)) {
            KwzRaiseError(0x80004005u);
            return;
        }
        ++m_working;
    }
    // A count of zero or less skips the loop and fails here, as a restored selection needs at
    // least one record.
    if (m_working == 0 || !_UpdateSel(nullptr))
        KwzRaiseError(0x80004005u);
}

bool CPlvTextKindSelMan::_UpdateSel(const CPlvListPos* from)
{
    const PLVTEXTSEL* first = _GetRecord(0);
    if (first == nullptr)
        return false;
    if (CPlvList* list = first->start._GetList())
        list->_UpdateParaInfo();
    // Cutting off the tail leaves the pointer to record 0 valid.
    if (_GetCount() > m_working)
        _RemoveItem(m_working, _GetCount() - m_working);
    if (!(first->start == first->end)) {
        // Held by value because the insertion may move the array. A raw record from 9 to 4 becomes
        // a visible one from 4 to 9; an empty one gets no visible record.
        const PLVTEXTSEL visible = Ordered(*first);
        if (!_InsertItem(m_working, &visible))
            return false;
    }
    if (from == nullptr) {
        _GetRange()->_NotifySelection();
        return true;
    }
    CPlvTextSelCtx update(this, from);
    _GetRange()->_NotifySelection(update);
    return true;
}
