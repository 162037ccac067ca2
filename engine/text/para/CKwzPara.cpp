/*
 * Keeps a paragraph's cells, character shape runs, range tags and line segments in step while text
 * is inserted, deleted, overwritten or copied. Edits first widen or move their position to whole
 * control groups, then invalidate or shift the layout, change the cells and note which controls
 * came or went. Three things are kept lazily: the control mask with its stale bits, the last group
 * start found, and the packing of the runs, which is put off for a number of changes. Each run
 * owns one reference in the shape table, so code that adds, drops or replaces runs has to balance
 * the counts. Code that relies on packed runs must flush them first.
 */
#include "engine/text/para/CKwzPara.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>
#include <vector>

#include "engine/text/char/CKwzCharShapeRun.h"
#include "engine/text/char/CKwzCharStyleRangeTag.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"

namespace {

// Cell counts are 32-bit, while the insertion functions take 64-bit lengths so that -1 can mean
// "up to the terminator".
constexpr int64_t kMaxCells = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kSpace = 32;

}  // namespace

// An unlinked paragraph is a ring of one, pointing to itself both ways; _InsertLink tests for
// that.
CKwzPara::CKwzPara() : m_pNext(this), m_pPrev(this) {}

// ---- Cells ---------------------------------------------------------------------------

bool CKwzPara::_SetBufSize(int64_t cells, int64_t runs, int64_t tags)
{
    // Callers fill a resized buffer themselves.
    m_nGroupHint = 0;
    // Taken before the buffer changes, since the steps below compare old and new counts to see
    // what was added or cut. A size of -1 keeps the present count.
    const uint32_t oldCells = _GetCharCount();
    const uint32_t oldRuns = _GetCharShapeCount();
    const uint32_t oldTags = _GetRangeTagCount();
    if (!_ReserveBuf(cells, runs, tags))
        return false;
    if (cells != -1 && !_ALIGNDATABUF::_SetBufSize(cells, -1))
        return false;
    const uint32_t newCells = cells == -1 ? oldCells : static_cast<uint32_t>(cells);
    const uint32_t newRuns = runs == -1 ? oldRuns : static_cast<uint32_t>(runs);
    const uint32_t newTags = tags == -1 ? oldTags : static_cast<uint32_t>(tags);
    // New cells start as spaces. When cells are cut, those past the new end are checked for
    // controls, because the mask may name one that is now gone.
    if (newCells > oldCells)
        std::fill(_GetTextBuf(oldCells), _GetTextBuf(newCells), kSpace);
    else
        _NoteCtrlCells(newCells, oldCells - newCells);
    if (newRuns > oldRuns)
        std::memset(_Runs() + oldRuns, 0, (newRuns - oldRuns) * sizeof(CKwzCharShapeBuf));
    else
        _ReleaseRuns(newRuns);
    if (newTags > oldTags)
        std::memset(_Tags() + oldTags, 0, (newTags - oldTags) * sizeof(CKwzRangeTagBuf));
    // The counts come last: _ReleaseRuns walks up to the old run count, so setting the new one
    // earlier would leave the cut runs' references behind.
    _SetCounts(newCells, newRuns, newTags);
    return true;
}

bool CKwzPara::_InitEmpty(uint32_t charShapeID)
{
    // A run made here would hold no reference yet; without runs the shape id below
    // makes the first one.
    if (!_SetBufSize(1, std::min<uint32_t>(_GetCharShapeCount(), 1), 0)) {
        // The caller hands over one reference on the shape, so it is given back when no run can
        // take it.
        if (IKwzShapeTbl<IKwzCharShape>* table = _GetCharShapeTbl())
            table->_Dec(static_cast<int32_t>(charShapeID));
        return false;
    }
    *_GetTextBuf(0) = KWZ_CH_PARAEND;
    // Nothing is laid out yet: the one line is pending from cell 0 and has no segments.
    m_nInvalidPos = 0;
    m_nLineCount = 1;
    _ALIGNDATABUF::_SetLineSegCount(0);
    _SetCtrlMaskDirty(true);
    m_nFlags &= static_cast<uint8_t>(~kFlagPendingRuns);
    return _SetCharShapeID(0, 1, charShapeID, false, false);
}

// Answers the first cell of the control group that index falls into, or index itself when it
// starts a group, is a plain character or lies at or past the end. With a group on cells 4 to 11,
// index 7 gives 4 and index 12 gives 12.
uint32_t CKwzPara::_GetGroupStart(uint32_t index) const
{
    // An out-of-date mask is not refreshed here: that would read the whole paragraph on
    // every insertion after a control. The walk below is right either way.
    if (index == 0 || index >= _GetCharCount() || (!_IsCtrlMaskDirty() && (m_nCtrlMask & KWZ_CTRLMASK_EXTENDED) == 0))
        return index;
    // Value cells may hold anything, so groups are found by walking from a known group
    // start: back over whole groups (each ends in its code) or forward over them. The
    // last start found is kept, so that a run of insertions or deletions at one place
    // walks over what it added or removed alone.
    uint32_t pos = m_nGroupHint <= _GetCharCount() ? m_nGroupHint : 0;
    // Leaves pos at or before index, which the forward walk below relies on.
    while (pos > index)
        pos = _GetPrevPos(pos);
    for (;;) {
        // The walk stops at the last group start not beyond index. The test for next == pos ends
        // it should _GetNextPos make no progress.
        const uint32_t next = _GetNextPos(pos);
        if (next > index || next == pos)
            break;
        pos = next;
    }
    m_nGroupHint = pos;
    return pos;
}

bool CKwzPara::_IsGroupBoundary(uint32_t index) const
{
    return _GetGroupStart(index) == index;
}

// A cheap test on raw cells: a cell below 32 other than the paragraph end marks the mask out of
// date, even if it is just a value cell inside a group. A false alarm costs one rescan, while a
// missed control would leave the mask wrong.
void CKwzPara::_NoteCtrlCells(uint32_t index, uint32_t n)
{
    // Cells before the kept group start changed: it may start no group any more.
    if (index < m_nGroupHint)
        m_nGroupHint = 0;
    const uint32_t* cells = _GetTextBuf(index);
    for (uint32_t k = 0; k < n; ++k) {
        if (cells[k] < 32 && cells[k] != KWZ_CH_PARAEND) {
            _SetCtrlMaskDirty(true);
            return;
        }
    }
}

// Collects the codes of whole groups as bits: codes 9 and 11 give 0xA00. Bit 0 is free to mean
// "unknown", because cells of value 0 are skipped.
uint32_t CKwzPara::_GroupCodes(uint32_t index, uint32_t n) const
{
    uint32_t codes = 0;
    uint32_t pos = index;
    for (; pos < index + n; pos = _GetNextPos(pos)) {
        const uint32_t cell = _GetChar(pos);
        if (cell != 0 && cell < 32 && cell != KWZ_CH_PARAEND)
            codes |= 1u << cell;
    }
    // Cells that are no whole groups: nothing is known of them.
    return pos == index + n ? codes : 1u;
}

void CKwzPara::_NoteInsertedCtrls(uint32_t index, uint32_t n)
{
    if (index < m_nGroupHint)
        m_nGroupHint = 0;
    if (_IsCtrlMaskDirty())
        return;
    const uint32_t codes = _GroupCodes(index, n);
    // A code met again is there for sure.
    m_nCtrlMask |= codes;
    m_nStaleCtrls &= ~codes;
}

// Has to run before the cells are removed, since it reads them. A removed code may still occur
// elsewhere in the paragraph, so its bit is marked stale and not cleared; _CtrlExistMask settles
// it when someone asks for that code.
void CKwzPara::_NoteRemovedCtrls(uint32_t index, uint32_t n)
{
    if (index < m_nGroupHint)
        m_nGroupHint = 0;
    if (!_IsCtrlMaskDirty())
        m_nStaleCtrls |= _GroupCodes(index, n);
    // Bit 0 here means the removed cells were no whole groups, so the complete mask is in doubt.
    if ((m_nStaleCtrls & 1u) != 0)
        _SetCtrlMaskDirty(true);
}

// Opens n cells at the start of the group that index falls into and fills them from src, or with
// spaces when src is null. src must not point into this paragraph's own cells, as they are shifted
// before the copy.
bool CKwzPara::_InsertCells(uint32_t index, uint32_t n, const void* src, bool keepLayout)
{
    if (n == 0)
        return true;
    // Never split a control group.
    index = _GetGroupStart(index);
    // Group starts behind the insertion move, so a kept start beyond it would no longer be right.
    m_nGroupHint = std::min(m_nGroupHint, index);
    // Done while the line positions and the cells still agree, before the cells are moved.
    if (!keepLayout)
        _Invalidate(index);
    if (!_OpenCells(index, n))
        return false;
    if (src) {
        std::memcpy(_GetTextBuf(index), src, size_t{n} * 4);
        _NoteInsertedCtrls(index, n);
    } else {
        std::fill(_GetTextBuf(index), _GetTextBuf(index + n), kSpace);
    }
    if (keepLayout) {
        _MoveLineSegPos(index, n, true, _GetCharCount() + 1);
        // The pending position moves with its text: 10 becomes 13 when 3 cells go in at 4. The
        // value 0 stays, as nothing is laid out, and KWZ_LAYOUT_COMPLETE is a mark and not a
        // position.
        if (m_nInvalidPos != 0 && m_nInvalidPos != KWZ_LAYOUT_COMPLETE && m_nInvalidPos >= index)
            m_nInvalidPos += n;
    }
    _SetAutoSpellScanned(false);
    return true;
}

bool CKwzPara::_InsertBlank(uint32_t index, uint32_t n, bool keepLayout)
{
    return _InsertCells(index, n, nullptr, keepLayout);
}

bool CKwzPara::_InsertText(uint32_t index, int64_t n, const uint32_t* text, bool keepLayout)
{
    // A length of -1 counts the cells up to the first zero cell. Cells are stored as given, so
    // controls must come as whole groups.
    if (n == -1 && text) {
        n = 0;
        while (text[n] != 0)
            ++n;
    }
    if (n < 0 || n > kMaxCells || (n > 0 && !text)) {
        _IntSetLastError(2);
        return false;
    }
    return _InsertCells(index, static_cast<uint32_t>(n), text, keepLayout);
}

bool CKwzPara::_InsertText(uint32_t index, int64_t n, const wchar_t* text, bool keepLayout)
{
    if (n == -1 && text)
        n = static_cast<int64_t>(std::wcslen(text));
    if (n < 0 || n > kMaxCells || (n > 0 && !text)) {
        _IntSetLastError(2);
        return false;
    }
    // The blanks go where _InsertCells puts them: before a group that index falls into.
    const uint32_t at = _GetGroupStart(index);
    // Opens blanks first and then overwrites them with converted characters, so the text needs no
    // temporary cell array.
    return _InsertCells(at, static_cast<uint32_t>(n), nullptr, keepLayout) &&
           _FillPlainText(at, text, static_cast<uint32_t>(n));
}

bool CKwzPara::_DeleteBuf(uint32_t index, uint32_t n, bool keepLayout)
{
    const uint32_t count = _GetCharCount();
    // The sum is made in 64 bits so that a large index and n cannot wrap around and pass the test.
    if (uint64_t{index} + n > count)
        return false;
    if (n == 0)
        return true;
    // Widen the range to whole control groups at both ends.
    const uint32_t start = _GetGroupStart(index);
    uint32_t end = index + n;
    // An end inside a group moves behind that group. With a group on cells 4 to 11, deleting 3
    // cells at 6 gives start 4 and end 9, which becomes 12, so 8 cells go.
    const uint32_t last = _GetGroupStart(end);
    if (last != end)
        end = std::min(count, last + _GetCharSize(last));
    const uint32_t removed = end - start;
    if (!keepLayout)
        _Invalidate(start);
    m_nGroupHint = std::min(m_nGroupHint, start);
    // Reads the cells about to go, so it has to stand before _RemoveCells.
    _NoteRemovedCtrls(start, removed);
    if (_RemoveCells(start, removed))
        _SetCharShapeBufDirty();
    if (keepLayout) {
        _MoveLineSegPos(start, removed, false, count + 1);
        // A pending position behind the removed cells moves back by their number, and one among
        // them falls to start. Removing 8 cells at 4 turns 20 into 12 and 9 into 4.
        if (m_nInvalidPos != KWZ_LAYOUT_COMPLETE && m_nInvalidPos > start)
            m_nInvalidPos = m_nInvalidPos - start < removed ? start : m_nInvalidPos - removed;
    }
    _SetAutoSpellScanned(false);
    return true;
}

bool CKwzPara::_FillTextBuf(uint32_t index, const uint32_t* text, uint32_t n)
{
    if (uint64_t{index} + n > _GetCharCount() || (n > 0 && !text))
        return false;
    // Checked before and after the copy: the overwritten cells may hold a control that vanishes,
    // and the new ones may bring one in.
    _NoteCtrlCells(index, n);
    std::memcpy(_GetTextBuf(index), text, size_t{n} * 4);
    _NoteCtrlCells(index, n);
    return true;
}

bool CKwzPara::_FillPlainText(uint32_t index, const wchar_t* text, uint32_t n)
{
    if (uint64_t{index} + n > _GetCharCount() || (n > 0 && !text))
        return false;
    // What is written holds no control; what it replaces may have.
    _NoteCtrlCells(index, n);
    std::transform(text, text + n, _GetTextBuf(index), KwzPlainTextCell);
    return true;
}

bool CKwzPara::_FillTextBuf(uint32_t index, int64_t n, uint32_t value)
{
    const uint32_t count = _GetCharCount();
    // Here -1 means up to but not including the last cell, which keeps the paragraph end. With 10
    // cells and index 3, n becomes 6 and cell 9 stays.
    if (n == -1)
        n = index < count ? int64_t{count} - 1 - index : 0;
    if (n < 0 || uint64_t{index} + static_cast<uint64_t>(n) > count)
        return false;
    _NoteCtrlCells(index, static_cast<uint32_t>(n));
    std::fill(_GetTextBuf(index), _GetTextBuf(index) + n, value);
    _NoteCtrlCells(index, static_cast<uint32_t>(n));
    return true;
}

// Steps over whole groups, so value cells never show up as characters. The text is appended to
// what the string holds, and a failure leaves the part added so far.
bool CKwzPara::_GetText(CKwzStringW& text, int mode) const
{
    const uint32_t count = _GetCharCount();
    for (uint32_t pos = 0; pos < count; pos = _GetNextPos(pos)) {
        const uint32_t cell = _GetChar(pos);
        if (cell >= 32) {
            if (!(text += static_cast<wchar_t>(cell)))
                return false;
            continue;
        }
        if (!_AppendCtrlText(pos, text))
            return false;
        // Mode 0 also keeps these three codes themselves as characters, after the text of the
        // control.
        if (mode == 0 && (cell == KWZ_CH_LINEBREAK || cell == KWZ_CH_PARAEND || cell == KWZ_CH_RESERVED29) &&
            !(text += static_cast<wchar_t>(cell)))
            return false;
    }
    return true;
}

bool CKwzPara::_IsCaretStopCtrl(uint32_t index) const
{
    return !KwzIsCtrlInMask(_GetChar(index), KWZ_CTRLMASK_OBJECT);
}

bool CKwzPara::_IsCaretStop(uint32_t index) const
{
    return _GetChar(index) >= 32 || _IsCaretStopCtrl(index);
}

// ---- Character shapes ----------------------------------------------------------------

void CKwzPara::_ReleaseRuns(uint32_t from)
{
    // Gives back the references of the runs from the given one on but leaves the entries in place;
    // the caller must then lower the count or overwrite them.
    IKwzShapeTbl<IKwzCharShape>* table = _GetCharShapeTbl();
    if (!table)
        return;
    for (uint32_t k = from; k < _GetCharShapeCount(); ++k)
        table->_Dec(static_cast<int32_t>(_Runs()[k].m_nID));
}

// Gives the cells from start up to end the shape. With addRef false the caller's own reference
// passes to the run, and it is released when the range is empty or a run cannot be inserted, so
// the caller never has to give it back.
bool CKwzPara::_SetCharShapeID(uint32_t start, uint32_t end, uint32_t id, bool addRef, bool invalidate)
{
    IKwzShapeTbl<IKwzCharShape>* table = _GetCharShapeTbl();
    const auto inc = [table](uint32_t shape) {
        if (table)
            table->_Inc(static_cast<int32_t>(shape));
    };
    const auto dec = [table](uint32_t shape) {
        if (table)
            table->_Dec(static_cast<int32_t>(shape));
    };
    // The new id is counted before an old one is released, so replacing a run's id by
    // the same id never frees the shape.
    const auto replace = [&](CKwzCharShapeBuf& run) {
        if (addRef)
            inc(id);
        dec(run.m_nID);
        run.m_nID = id;
    };
    if (start >= end) {
        if (!addRef)
            dec(id);
        return true;
    }
    const uint32_t count = _GetCharCount();
    uint32_t runCount = _GetCharShapeCount();
    if (start == 0 && end >= count) {
        if (runCount == 0) {
            if (!_InsertRuns(0, 1)) {
                if (!addRef)
                    dec(id);
                return false;
            }
            if (addRef)
                inc(id);
            _Runs()[0] = {0, id};
        } else {
            // The surplus runs are released while the count still includes them, and just the
            // first is kept and given the new id.
            _ReleaseRuns(1);
            _SetCounts(count, 1, _GetRangeTagCount());
            replace(_Runs()[0]);
            _Runs()[0].m_nStart = 0;
        }
        m_nFlags &= static_cast<uint8_t>(~kFlagPendingRuns);
        if (invalidate)
            _Invalidate(0);
        return true;
    }

    CKwzCharShapeBuf* runs = _Runs();
    // Finds the first run that starts at or after start; the run before it, if there is one, holds
    // the shape in force there.
    const uint32_t k = static_cast<uint32_t>(
        std::lower_bound(runs, runs + runCount, start,
                         [](const CKwzCharShapeBuf& run, uint32_t pos) { return run.m_nStart < pos; }) -
        runs);
    // The range is exactly one run, so its id can be swapped without inserting anything.
    if (k < runCount && runs[k].m_nStart == start && (k + 1 < runCount ? runs[k + 1].m_nStart == end : end >= count)) {
        replace(runs[k]);
        // A run that now repeats a neighbour's id leaves the runs un-normalised.
        if ((k > 0 && runs[k - 1].m_nID == id) || (k + 1 < runCount && runs[k + 1].m_nID == id))
            _SetCharShapeBufDirty();
        if (invalidate)
            _Invalidate(start);
        return true;
    }

    // No resuming run is needed when the range reaches the end or a later run starts inside it or
    // at its end. With A from 0 and B from 10, setting C on 3 to 6 gives A 0, C 3, A 6, B 10.
    // Setting it on 3 to 12 gives A 0, C 3, B 12.
    const bool covered = end >= count || (k < runCount && end >= runs[k].m_nStart);
    const uint32_t resumeID = k > 0 ? runs[k - 1].m_nID : 0;
    const uint32_t added = covered ? 1 : 2;
    if (!_InsertRuns(k, added)) {
        if (!addRef)
            dec(id);
        return false;
    }
    // Read again because inserting runs may have moved the buffer and has changed the count.
    runs = _Runs();
    runCount = _GetCharShapeCount();
    if (addRef)
        inc(id);
    runs[k] = {start, id};
    if (!covered) {
        // The shape in force before start resumes at end.
        inc(resumeID);
        runs[k + 1] = {end, resumeID};
    }
    // Runs that started inside the range now start at its end; normalising drops them.
    for (uint32_t j = k + added; j < runCount; ++j) {
        // Moved runs keep their order, so of those gathered at end the last is the one that was in
        // force there, and packing keeps that one.
        if (runs[j].m_nStart >= start && runs[j].m_nStart < end)
            runs[j].m_nStart = end;
    }
    _SetCharShapeBufDirty();
    if (invalidate)
        _Invalidate(start);
    return true;
}

// The flag bits serve as a small counter of unpacked changes. When it wraps to 0 the runs are
// packed at once, which bounds how many superfluous runs pile up.
void CKwzPara::_SetCharShapeBufDirty()
{
    const uint8_t pending = static_cast<uint8_t>(((m_nFlags & kFlagPendingRuns) + 1) & kFlagPendingRuns);
    m_nFlags = static_cast<uint8_t>((m_nFlags & ~kFlagPendingRuns) | pending);
    if (pending == 0)
        _PackCharShapeBuf();
}

void CKwzPara::_FlushCharShapeBuf()
{
    if (m_nFlags & kFlagPendingRuns)
        _PackCharShapeBuf();
}

// Brings the runs to normal form in place, with distinct starts and differing neighbours, and
// gives back the reference of each run it drops. A 0, C 3, A 9, C 9 first loses A 9, then C 9 as a
// repeat of C 3, leaving A 0, C 3.
void CKwzPara::_PackCharShapeBuf()
{
    IKwzShapeTbl<IKwzCharShape>* table = _GetCharShapeTbl();
    const auto dec = [table](uint32_t shape) {
        if (table)
            table->_Dec(static_cast<int32_t>(shape));
    };
    CKwzCharShapeBuf* runs = _Runs();
    const uint32_t runCount = _GetCharShapeCount();
    // Of runs sharing a start the last is in force.
    uint32_t kept = 0;
    for (uint32_t k = 0; k < runCount; ++k) {
        if (kept > 0 && runs[kept - 1].m_nStart == runs[k].m_nStart) {
            dec(runs[kept - 1].m_nID);
            runs[kept - 1] = runs[k];
        } else {
            runs[kept++] = runs[k];
        }
    }
    // A run with its neighbour's id continues that neighbour.
    const uint32_t distinctStarts = kept;
    // A second pass is needed because dropping a run of equal start can bring two equal ids
    // together.
    kept = 0;
    for (uint32_t k = 0; k < distinctStarts; ++k) {
        if (kept > 0 && runs[kept - 1].m_nID == runs[k].m_nID)
            dec(runs[k].m_nID);
        else
            runs[kept++] = runs[k];
    }
    // Runs at or past the paragraph's end cover no text. The first run is kept regardless, so a
    // paragraph that had runs does not lose its last one.
    while (kept > 1 && runs[kept - 1].m_nStart >= _GetCharCount())
        dec(runs[--kept].m_nID);
    _SetCounts(_GetCharCount(), kept, _GetRangeTagCount());
    m_nFlags &= static_cast<uint8_t>(~kFlagPendingRuns);
}

bool CKwzPara::_IsCharShape(uint32_t start, uint32_t end, uint32_t id)
{
    // The tests below hold for packed runs alone: unpacked, one shape could be spread over several
    // runs.
    _FlushCharShapeBuf();
    const uint32_t count = _GetCharCount();
    if (start == 0 && end >= count)
        return _GetCharShapeCount() == 1 && _Runs()[0].m_nID == id;
    if (start >= end)
        return true;
    if (_GetCharShapeID(start) != id)
        return false;
    // Neighbouring runs differ, so any run starting inside the range changes the id.
    for (uint32_t k = 0; k < _GetCharShapeCount(); ++k) {
        const uint32_t runStart = _Runs()[k].m_nStart;
        if (runStart > start && runStart < end)
            return false;
    }
    return true;
}

// A style index or shape id of -1 leaves that part as it is. The tag is changed first, so a later
// failure to set the shape does not undo it.
bool CKwzPara::_SetCharStyle(uint32_t index, uint32_t n, int32_t styleIndex, int64_t charShapeID, bool invalidate)
{
    if (styleIndex != -1) {
        if (!_SetRangeTag(index, index + n, CKwzCharStyleRangeTag::_MakeTag(static_cast<uint32_t>(styleIndex))))
            return false;
        // Style 0 is expressed by having no tag, so the tag just set is looked up again and
        // removed.
        if (styleIndex == 0) {
            if (CKwzRangeTagBuf* tag = _GetRangeTag(index, CKwzCharStyleRangeTag::kType)) {
                uint32_t noWalk = 0;
                _RemoveRangeTagBuf(tag, noWalk);
            }
        }
    }
    if (charShapeID != -1)
        return _SetCharShapeID(index, index + n, static_cast<uint32_t>(charShapeID), true, invalidate);
    return true;
}

// Copies n cells from q in the source over n existing cells at p, with their runs and tags as the
// flags allow; the paragraph does not grow. With KWZ_COPYTEXT_CELLSINPLACE the cells are taken to
// be there already.
bool CKwzPara::_CopyText(CPlvRootNerveCtx*, uint32_t p, CKwzPara* source, uint32_t q, uint32_t n, uint32_t flags)
{
    const uint32_t count = _GetCharCount();
    const uint32_t sourceCount = source->_GetCharCount();
    if (uint64_t{p} + n > count || uint64_t{q} + n > sourceCount)
        return false;
    if (!(flags & KWZ_COPYTEXT_CELLSINPLACE)) {
        // Copying part of a control group, or over part of one, would leave a broken
        // group behind.
        if (!source->_IsGroupBoundary(q) || !source->_IsGroupBoundary(q + n) || !_IsGroupBoundary(p) ||
            !_IsGroupBoundary(p + n))
            return false;
        _NoteCtrlCells(p, n);
        // The source may be this paragraph with overlapping ranges, which memmove handles.
        std::memmove(_GetTextBuf(p), source->_GetTextBuf(q), size_t{n} * 4);
        _NoteCtrlCells(p, n);
    }
    IKwzShapeTbl<IKwzCharShape>* table = _GetCharShapeTbl();
    // When both paragraphs are covered completely, runs and tags can be copied as blocks without
    // splitting or merging.
    const bool whole = p == 0 && q == 0 && count == sourceCount && n == count;
    if (whole) {
        if (source == this)
            return true;
        const int64_t runs = (flags & KWZ_COPYTEXT_NORUNS) ? -1 : int64_t{source->_GetCharShapeCount()};
        const int64_t tags = (flags & KWZ_COPYTEXT_NOTAGS) ? -1 : int64_t{source->_GetRangeTagCount()};
        // Space is reserved before references are touched, so a failure here leaves the counts in
        // balance.
        if (!_ReserveBuf(-1, runs, tags))
            return false;
        if (runs != -1) {
            // The source's shapes are counted before the old runs are released, so a shape used by
            // both paragraphs never drops to no references in between.
            if (table) {
                for (uint32_t k = 0; k < source->_GetCharShapeCount(); ++k)
                    table->_Inc(static_cast<int32_t>(source->_Runs()[k].m_nID));
            }
            _ReleaseRuns(0);
            std::memcpy(_Runs(), source->_Runs(), size_t(runs) * sizeof(CKwzCharShapeBuf));
            // The copied runs are exactly as normalised as the source's.
            m_nFlags = static_cast<uint8_t>((m_nFlags & ~kFlagPendingRuns) | (source->m_nFlags & kFlagPendingRuns));
        }
        if (tags != -1)
            std::memcpy(_Tags(), source->_Tags(), size_t(tags) * sizeof(CKwzRangeTagBuf));
        _SetCounts(count, runs == -1 ? _GetCharShapeCount() : static_cast<uint32_t>(runs),
                   tags == -1 ? _GetRangeTagCount() : static_cast<uint32_t>(tags));
        return true;
    }

    if (!(flags & KWZ_COPYTEXT_NORUNS)) {
        // Gathered first: the source may be this paragraph.
        std::vector<CKwzCharShapeBuf> pieces;
        // Walks the runs clipped to the copied range, so the first piece begins at q even when its
        // run starts earlier.
        CKwzCharShapeRun run(source, q, q + n, true);
        while (run.Next())
            pieces.push_back({run._GetStart(), run._GetShapeID()});
        const uint32_t begin = _GetBufBegin();
        const bool invalidate = !(flags & KWZ_COPYTEXT_KEEPLAYOUT);
        for (size_t k = 0; k < pieces.size(); ++k) {
            // Shifts a piece from source to target positions: with q = 5 and p = 20, a piece
            // starting at 8 starts at 23. It ends where the next piece begins, or at the end of
            // the range.
            uint32_t from = p + (pieces[k].m_nStart - q);
            const uint32_t to = p + ((k + 1 < pieces.size() ? pieces[k + 1].m_nStart : q + n) - q);
            // A piece at the first text position is stretched back to cell 0, so that no separate
            // run remains for the cells before it.
            if (from == begin)
                from = 0;
            if (!_SetCharShapeID(from, to, pieces[k].m_nID, true, invalidate))
                return false;
        }
    }
    // The source's tags are taken before the target range is cleared, which may hold
    // the same cells.
    const bool copyTags = !(flags & KWZ_COPYTEXT_NOTAGS) && source->_GetRangeTagCount() > 0;
    const std::vector<CKwzRangeTagBuf> sourceTags =
        copyTags ? source->_GetCollidedRangeTags(q, n) : std::vector<CKwzRangeTagBuf>();
    // The target range loses its tags even when none are copied into it.
    if (!_ClearRangeTag(p, p + n, 0))
        return false;
    if (copyTags) {
        if (!_PasteRangeTags(p, sourceTags, q, n))
            return false;
        if ((flags & KWZ_COPYTEXT_MOVE) && !(flags & KWZ_COPYTEXT_KEEPSOURCETAGS) &&
            !source->_ClearRangeTag(q, q + n, 0))
            return false;
    }
    return true;
}

// ---- Controls ------------------------------------------------------------------------

void CKwzPara::_UpdateCtrlMask() const
{
    // Walks group by group so that value cells are not taken for codes. The result has bit 0
    // clear, which also marks the mask as up to date.
    uint32_t mask = 0;
    const uint32_t count = _GetCharCount();
    for (uint32_t pos = 0; pos < count; pos = _GetNextPos(pos)) {
        const uint32_t cell = _GetChar(pos);
        if (cell != 0 && cell < 32 && cell != KWZ_CH_PARAEND)
            mask |= 1u << cell;
    }
    m_nCtrlMask = mask;
    m_nStaleCtrls = 0;
}

void CKwzPara::_SetCtrlMaskDirty(bool dirty) const
{
    // Bit 0 can carry the mark because no control is recorded under code 0.
    m_nCtrlMask = dirty ? (m_nCtrlMask | 1u) : (m_nCtrlMask & ~1u);
}

// Rescans the paragraph just when the answer depends on it. If codes 9 and 11 are in the mask and
// 9 is stale, asking for 11 answers at once, while asking for 9 walks the cells.
uint32_t CKwzPara::_CtrlExistMask(uint32_t mask) const
{
    if (_IsCtrlMaskDirty() || (mask & m_nCtrlMask & m_nStaleCtrls) != 0)
        _UpdateCtrlMask();
    return mask & m_nCtrlMask;
}

// ---- Ring ----------------------------------------------------------------------------

void CKwzPara::_InsertLink(CKwzPara* after)
{
    if (after == this)
        return;
    // Leaves its present ring first, as overwriting the links would leave the old neighbours
    // pointing here.
    if (m_pNext != this)
        _DeleteLink();
    m_pPrev = after;
    // The successor is read and relinked before after->m_pNext is overwritten, since it is reached
    // through that pointer.
    m_pNext = after->m_pNext;
    after->m_pNext->m_pPrev = this;
    after->m_pNext = this;
}

// Answers the former predecessor, which is this paragraph itself when it was alone. It ends as a
// ring of one, so a second call does no harm.
CKwzPara* CKwzPara::_DeleteLink()
{
    CKwzPara* prev = m_pPrev;
    m_pPrev->m_pNext = m_pNext;
    m_pNext->m_pPrev = m_pPrev;
    m_pNext = m_pPrev = this;
    return prev;
}

// ---- Lines ---------------------------------------------------------------------------

bool CKwzPara::_NextLine(uint32_t& line) const
{
    // On the last line the answer is false and line stays as it was.
    if (_IsLastLine(line))
        return false;
    ++line;
    return true;
}

uint32_t CKwzPara::_GetLineNo(uint32_t index) const
{
    if (m_nLineCount < 2)
        return 0;
    // Text from the pending position on has no segments yet and counts as the last line.
    if (index >= m_nInvalidPos)
        return m_nLineCount - 1u;
    return _GetLineNoOfPos(index);
}

uint32_t CKwzPara::_GetLineStart(uint32_t line) const
{
    // While layout is pending, the last line stands for the text not laid out yet and has no
    // segment to ask.
    if (!_IsLayoutComplete() && _IsLastLine(line))
        return m_nInvalidPos;
    if (const CKwzLineSegBuf* seg = _GetLineSegBufOfLine(line))
        return seg->_GetTextPos();
    return _IsLayoutComplete() ? _GetCharCount() : m_nInvalidPos;
}

uint32_t CKwzPara::_GetLineEnd(uint32_t line) const
{
    // A line ends where the next one starts, so lines leave no gaps between them.
    return _IsLastLine(line) ? _GetCharCount() : _GetLineStart(line + 1);
}

uint32_t CKwzPara::_GetLineSegEnd(const CKwzLineSegBuf* seg) const
{
    const uint32_t index = _GetLineSegIndex(seg);
    if (index + 1 < _GetLineSegCount())
        return _GetLineSegBuf(index + 1)->_GetTextPos();
    return _IsLayoutComplete() ? _GetCharCount() : m_nInvalidPos;
}

// Answers the cell from which lines must be made again after a change at index, and puts that
// line's number into line.
uint32_t CKwzPara::_GetRelayoutStart(uint32_t index, uint32_t& line) const
{
    if (index >= m_nInvalidPos) {
        line = m_nLineCount > 0 ? m_nLineCount - 1u : 0u;
        return m_nInvalidPos;
    }
    // The line before the edit may now take text from the edited line, and the one
    // before that too when the edit is at a line's first cell.
    const uint32_t holding = _GetLineNo(index);
    const uint32_t back = index == _GetLineStart(holding) ? 2 : 1;
    line = holding > back ? holding - back : 0;
    const CKwzLineSegBuf* seg = _GetLineSegBufOfLine(line);
    return seg ? seg->_GetTextPos() : 0;
}

// Lowers the pending position as needed and cuts the segments from there on; text that is already
// pending stays so. Callers run it before they move cells, because it looks index up in the
// existing segments.
uint32_t CKwzPara::_Invalidate(uint32_t index)
{
    if (index >= m_nInvalidPos)
        return m_nInvalidPos;
    uint32_t line = 0;
    _GetRelayoutStart(index, line);
    const uint32_t seg = _GetLineSegIdxWithLine(line);
    if (seg < _GetLineSegCount()) {
        m_nInvalidPos = _GetLineSegBuf(seg)->_GetTextPos();
        m_nLineCount = static_cast<uint16_t>(line + 1);
    } else {
        m_nInvalidPos = 0;
        m_nLineCount = 1;
    }
    _ALIGNDATABUF::_SetLineSegCount(std::min(seg, _GetLineSegCount()));
    return m_nInvalidPos;
}
