// Fields in text as the editing controller keeps them: their update mode, the text
// between two places and of a field's result, the unmatched marks of field begins and
// ends, and the names of named controls.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/PlvFieldEnds.h"
#include "engine/text/field/PlvFieldStyle.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"

namespace {

// The file extension of a template document.
constexpr wchar_t kTemplateExtension[] = L".qdmt";

// Compares the extension without regard to the case of A to Z, so "PLAN.QDMT" is a template path
// too.
bool IsTemplatePath(const wchar_t* path)
{
    // One more character than the extension: a longer extension does not fit and fails.
    wchar_t ext[sizeof(kTemplateExtension) / sizeof(wchar_t) + 1] = {};
    // The buffer holds seven characters with the terminator. ".qdmtx" therefore still fits and
    // fails in the comparison instead, rather than being cut to a false match.
    if (!_IntSplitPath_s(path, nullptr, 0, nullptr, 0, nullptr, 0, ext, sizeof(ext) / sizeof(ext[0])))
        return false;
    for (wchar_t& ch : ext)
        if (ch >= L'A' && ch <= L'Z')
            ch = static_cast<wchar_t>(ch - L'A' + L'a');
    return std::wcscmp(ext, kTemplateExtension) == 0;
}

// The paragraphs from first (null: the head) to last (null: the last one) that hold a
// control of the mask, handed to visit in order. The list's paragraph information, which
// the visits read, is brought up to date before the first visit only: a range without
// such a control (most pasted text) costs no walk of the whole list.
template <class Visit>
bool ForEachParaWithCtrls(CPlvList* list, CKwzPara* first, CKwzPara* last, uint32_t mask, Visit visit)
{
    // The answer says whether a matching paragraph was found, not whether the visits went well. A
    // caller whose visit can fail has to keep its own flag, as _DeleteUnmatchedFields does.
    if (list == nullptr)
        return false;
    CKwzPara* head = list->_GetHeadPara();
    CKwzPara* para = first != nullptr ? first : head;
    if (last == nullptr)
        last = list->_GetLastPara();
    bool found = false;
    while (para != nullptr) {
        // The mask has one bit per control code, so a paragraph of pure text is passed over
        // without looking at its cells.
        if (para->_CtrlExistMask(mask) != 0) {
            if (!found)
                list->_UpdateParaInfo();
            found = true;
            if (!visit(static_cast<CPlvPara*>(para)))
                return found;
        }
        // The paragraphs are walked as a ring whose last one leads back to the head. The second
        // test stops the walk there even if last is never met.
        if (para == last || para->_GetNext() == head)
            break;
        // Read after the visit, so a visit may delete cells of its paragraph but must leave the
        // paragraph itself in the list.
        para = para->_GetNext();
    }
    return found;
}

}  // namespace

uint32_t CPlvMarker::_GetFieldUpdateMode(uint32_t flags)
{
    // A caller that has already set the template bit saves the look at the book's path.
    if ((flags & PLVFIELD_MODE_TEMPLATE) != 0)
        return flags;
    IPlvBook* book = _GetBook();
    const wchar_t* path = book != nullptr ? book->GetPathName() : nullptr;
    if (path != nullptr && IsTemplatePath(path))
        return flags | PLVFIELD_MODE_TEMPLATE;
    return flags & ~PLVFIELD_MODE_TEMPLATE;
}

// Appends the count cells that end just before pos, not those after it. A nonzero limit caps the
// whole text, not this run: with limit 10 and 7 characters present, a run of 5 adds its first 3,
// and the next call returns false because the text is full.
bool CPlvMarker::_AppendBufText(CKwzStringW& text, const CKwzParaPos& pos, uint32_t count, uint32_t limit)
{
    const long length = text.GetLength();
    if (limit != 0 && length >= static_cast<long>(limit))
        return false;
    if (count == 0)
        return true;
    // A run longer than the position would begin before the paragraph's first cell.
    if (pos._GetPara() == nullptr || count > pos._GetPos())
        return false;
    // Points to the run's first cell: position 12 and count 5 give cells 7 to 11.
    const uint32_t* cells = pos._GetPara()->_GetTextBuf(pos._GetPos() - count);
    // Under a limit the run's first cells are what fits.
    if (limit != 0)
        count = std::min<uint32_t>(count, static_cast<uint32_t>(limit - length));
    // Doubling the room keeps a text collected run by run linear in its length.
    const long need = length + static_cast<long>(count);
    // With 100 characters allocated and 105 needed, 200 are asked for, so the next short runs need
    // no new allocation.
    const long room = need > text.GetAllocLength() ? std::max(need, 2 * text.GetAllocLength()) : need;
    wchar_t* buffer = text.GetBuffer(room);
    if (buffer == nullptr)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        buffer[length + static_cast<long>(i)] = static_cast<wchar_t>(cells[i]);
    // Sets the length to what was really written, which keeps the spare room out of the text.
    text.ReleaseBuffer(need);
    return true;
}

// Collects text cells in runs and hands each run over when a control code or the paragraph's end
// interrupts it. Both places must be in one list, and from must not come after to, as the walk
// only goes forward.
bool CPlvMarker::_GetRangeText(const CPlvListPos& from, const CPlvListPos& to, CKwzStringW& text)
{
    if (from._IsNull() || from._GetList() != to._GetList())
        return false;
    from._GetList()->_UpdateParaInfo();
    CKwzPara* para = from._GetPara();
    uint32_t index = from._GetPos();
    for (;;) {
        const bool lastPara = para == to._GetPara() || para->_IsLast();
        const uint32_t end = para == to._GetPara() ? to._GetPos() : para->_GetCharCount();
        uint32_t run = 0;
        while (index < end) {
            const uint32_t cell = para->_GetChar(index);
            // Codes below 32 open control groups of one or more cells. The walk steps over a whole
            // group at once, since its inner cells are data and would read as stray characters.
            if (cell >= 32) {
                ++run;
                ++index;
                continue;
            }
            // The run is written before the control's own text, at an index that still stands just
            // after the run.
            if (!_AppendBufText(text, CKwzParaPos(para, index), run, 0))
                return false;
            run = 0;
            // Other controls leave no trace: "ab", a tab, an inline control and "c" up to the
            // paragraph's end give "ab", tab, "c" and a line break.
            if ((cell == KWZ_CH_PARAEND && !(text += L"\r\n")) || (cell == KWZ_CH_TAB && !(text += L'\t')))
                return false;
            index += KwzCellGroupSize(cell);
        }
        // A group that straddles the end can carry index past it. The run is then 0, and the
        // smaller value keeps the position within the range.
        if (!_AppendBufText(text, CKwzParaPos(para, std::min(index, end)), run, 0))
            return false;
        if (lastPara)
            return true;
        para = para->_GetNext();
        index = 0;
    }
}

wchar_t* CPlvMarker::_GetFieldText(CPlvFieldCtrl* field)
{
    CPlvListPos begin;
    CPlvListPos end;
    if (!begin._GetFieldRange(field, end))
        return nullptr;
    CKwzStringW text;
    if (!_GetRangeText(begin, end, text))
        return nullptr;
    // The collected string is local, so the caller receives a separate copy; null means the field
    // has no range or its text could not be read.
    return _IntWcsdup(text);
}

void CPlvMarker::_RefreshCtrlLinks()
{
    if (m_root != nullptr)
        m_root->_UpdateLink();
}

// Answers whether the range holds any control of the mask, which _RepairFields uses to stop early.
// The flag of an end mark is set through its control cell, that of a begin mark on the field
// object.
bool CPlvMarker::_ClearUnmatched(CPlvList* list, CKwzPara* first, CKwzPara* last, uint32_t mask)
{
    return ForEachParaWithCtrls(list, first, last, mask, [](CPlvPara* para) {
        // Steps by whole groups, so a data cell inside a control is never taken for a field mark.
        for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
            const uint32_t cell = para->_GetChar(i);
            if (cell == KWZ_CH_FIELDEND) {
                CPlvFieldEnd(*para->_GetCtrlCh(i))._SetUnmatched(false);
            } else if (CPlvFieldCtrl* field = PlvFieldBeginAt(para, i)) {
                field->_SetUnmatched(false);
            }
        }
        return true;
    });
}

bool CPlvMarker::_IsUniqueCtrlName(CPlvCtrl* ctrl)
{
    const wchar_t* name = ctrl != nullptr ? ctrl->GetName() : nullptr;
    // A control without a name is not unique either, so callers get false for it just as for a
    // name that is taken.
    if (name == nullptr || name[0] == L'\0')
        return false;
    for (CPlvCtrl* other = _GetFirstCtrl(); other != nullptr; other = other->_GetChainNext()) {
        if (other == ctrl || (other->_GetPropertyFlag() & PLVCTRL_PROP_NAMED) == 0)
            continue;
        const wchar_t* otherName = other->GetName();
        if (otherName != nullptr && std::wcscmp(otherName, name) == 0)
            return false;
    }
    return true;
}

// ---- Updating ------------------------------------------------------------------------------------

namespace {

// The field marks: begin (3) and end (4).
constexpr uint32_t kFieldMarkMask = (1u << KWZ_CH_FIELDBEGIN) | (1u << KWZ_CH_FIELDEND);
// What a paste repairs: the field marks and the controls of code 22.
constexpr uint32_t kPasteRepairMask = kFieldMarkMask | (1u << 22);
// The update modes the controller passes: a field just inserted; the fields around an
// edit or on request; a field whose properties were set; a check after partner marks
// were flagged.
constexpr uint32_t kModeInserted = PLVFIELD_MODE_INSERTED << 28;
// The mode number fills the top four bits, which leaves the lower 28 for flags.
constexpr uint32_t kModeUpdate = PLVFIELD_MODE_UPDATE << 28;
constexpr uint32_t kModeCheck = PLVFIELD_MODE_REFORMAT << 28;
// The character property a result given the previous character's look keeps its own.
constexpr uint32_t kOwnResultProperty = 0x403F;
// The update kind of a visual change.

bool IsFieldCtrl(const CPlvCtrl* ctrl)
{
    // Field ids share the top byte: 0x25000001 shifted by 24 gives 0x25, whatever the lower three
    // bytes say.
    return (ctrl->_GetCtrlID() >> 24) == 0x25;
}

// The result text without control characters: a lone control cell would break the
// paragraph's cell groups, and a result is plain text.
std::wstring PlainResult(const CKwzStringW& text)
{
    std::wstring plain;
    plain.reserve(static_cast<size_t>(text.GetLength()));
    for (long i = 0; i < text.GetLength(); ++i)
        if (static_cast<uint32_t>(text[static_cast<int>(i)]) >= 32)
            plain.push_back(text[static_cast<int>(i)]);
    return plain;
}

}  // namespace

// The evaluation answers with bits: one for new text, others for a style. The text is replaced
// first and the style applied afterwards, so that the style also covers the new characters.
bool CPlvMarker::_UpdateFieldResult(CPlvFieldCtrl* field, uint32_t mode, uint32_t argument)
{
    if (field == nullptr || m_root == nullptr)
        return false;
    CKwzStringW out;
    const uint32_t result = field->_Evaluate(m_root->_GetRootNerveCtx(), mode, argument, out);
    // Nothing to change is a success, and so is a field without a range below. False is kept for a
    // missing field or map and for edits that failed, because the callers stop their walks on it.
    if (result == 0)
        return true;
    CPlvListPos begin;
    CPlvListPos end;
    if (!begin._GetFieldRange(field, end))
        return true;
    if ((result & PLVFIELD_RESULT_TEXT) != 0) {
        const std::wstring text = PlainResult(out);
        // Compared after control characters are stripped, since that is the form that would be
        // inserted. Equal text is left in place and spares a deletion and an insertion.
        if (begin._IsFieldTextChanged(end, text)) {
            CPlvListPos at = begin;
            if (begin != end && !_DeleteText(&at, end._GetPara(), end._GetPos()))
                return false;
            // The deletion works through a pointer to at and may move it. Since only cells after
            // begin were removed, begin is still the right place to insert.
            at = begin;
            if (!text.empty() && !_InsertTextKeepCandidate(&at, text.data(), static_cast<uint32_t>(text.size())))
                return false;
        }
        // Cleared even if the text was the same, because the result now agrees with the
        // evaluation.
        field->_SetDirty(false);
    }
    const uint32_t style = result & PLVFIELD_RESULT_STYLE_MASK;
    if (style == 0)
        return true;
    return _ApplyFieldStyle(field, style);
}

bool CPlvMarker::_UpdateField(CPlvCtrl* ctrl, uint32_t mode, uint32_t argument)
{
    if (ctrl == nullptr || !IsFieldCtrl(ctrl))
        return false;
    // An id in the field range on an object that is not a field becomes null in the cast, and
    // _UpdateFieldResult refuses it.
    return _UpdateFieldResult(dynamic_cast<CPlvFieldCtrl*>(ctrl), _GetFieldUpdateMode(mode), argument);
}

bool CPlvMarker::_UpdateFields(uint32_t kind, uint32_t mode, uint32_t argument)
{
    _RefreshCtrlLinks();
    mode = _GetFieldUpdateMode(mode);
    for (CPlvCtrl* ctrl = _GetFirstCtrl(); ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
        // The chain holds controls of every sort. A field begin counts if all kinds are wanted or
        // its id is exactly the one asked for.
        if (ctrl->_GetCtrlCh() != KWZ_CH_FIELDBEGIN || (kind != PLVFIELD_ALL_KINDS && ctrl->_GetCtrlID() != kind))
            continue;
        // The first failure ends the walk, and fields updated before it keep their new results.
        if (!_UpdateFieldResult(dynamic_cast<CPlvFieldCtrl*>(ctrl), mode, argument))
            return false;
        // A result change may remove fields nested in this one: the chain is read anew
        // before the walk goes on from this field.
        _RefreshCtrlLinks();
    }
    return true;
}

// Works from the end marks: a field is updated if its end lies in the range, even if it begins
// earlier. Nested fields come innermost first, because the inner end is met before the outer one,
// so an outer field sees finished inner results.
bool CPlvMarker::_UpdateFieldsInRange(const CPlvListPos& from, CKwzPara* endPara, uint32_t endIndex, bool check)
{
    CPlvList* list = from._GetList();
    if (list == nullptr || from._GetPara() == nullptr || endPara == nullptr)
        return false;
    list->_UpdateParaInfo();
    const uint32_t mode = _GetFieldUpdateMode(check ? kModeCheck : kModeUpdate);
    bool updated = false;
    CKwzPara* para = from._GetPara();
    uint32_t index = from._GetPos();
    for (;;) {
        if (para->_CtrlExistMask(kFieldMarkMask) != 0) {
            // The bound cuts off only the last paragraph; earlier ones are walked to their full
            // length.
            for (uint32_t end = para == endPara ? endIndex : para->_GetCharCount(); index < end;) {
                if (para->_GetChar(index) != KWZ_CH_FIELDEND) {
                    index += KwzCellGroupSize(para->_GetChar(index));
                    continue;
                }
                const CPlvFieldEnd mark(*static_cast<CPlvPara*>(para)->_GetCtrlCh(index));
                CPlvListPos begin(list, para, index);
                // The search starts at the end mark and moves begin to the mark with the same id
                // and z-order, so a nested field's begin is not mistaken for this one's.
                CPlvFieldCtrl* field = begin._FindFieldBegin(mark._GetFieldID(), mark._GetZOrder())
                                           ? PlvFieldBeginAt(begin._GetPara(), begin._GetPos())
                                           : nullptr;
                // An end mark without a partner is stepped over and does not fail the update.
                if (field == nullptr) {
                    index += KWZ_CTRL_CHAR_UNITS;
                    continue;
                }
                // The update changes only what lies between the marks: what follows the
                // end in its paragraph stays, so the walk and its bound are found again
                // from the end's new place.
                const bool boundHere = para == endPara;
                // Counted from the paragraph's end, because that side does not change. If the
                // bound is 30 in a paragraph of 40 cells, the tail is 10; if the result grows by 6
                // cells, the new bound is 46 - 10 = 36.
                const uint32_t tail = para->_GetCharCount() - end;
                if (!_UpdateFieldResult(field, mode, check ? 0 : 1))
                    return false;
                updated = true;
                CPlvListPos after;
                CPlvListPos fieldEnd;
                if (!after._GetFieldRange(field, fieldEnd))
                    return false;
                para = fieldEnd._GetPara();
                // Goes on just behind the end mark, so the same field is not met again.
                index = fieldEnd._GetPos() + KWZ_CTRL_CHAR_UNITS;
                if (boundHere) {
                    endPara = para;
                    endIndex = para->_GetCharCount() - tail;
                }
                // Worked out again even if the range ends elsewhere, as the end mark may now stand
                // in another paragraph, or in the same one at a new length.
                end = para == endPara ? endIndex : para->_GetCharCount();
            }
        }
        // Updates may have joined paragraphs, so the information is renewed before asking which
        // one is last and which comes next.
        list->_UpdateParaInfo();
        if (para == endPara || para->_IsLast())
            break;
        para = para->_GetNext();
        index = 0;
    }
    // One redraw serves all the fields of the range.
    if (updated) {
        CPlvUpdateCtx update(list, PLV_UPDATE_VISUAL, 0);
        _OnUpdate(&update);
    }
    return true;
}

// Completes a field whose begin mark is already in the text: it places the end mark, gives both
// marks a common z-order and evaluates the field for the first time. The begin position must stand
// on the begin mark itself.
bool CPlvMarker::_InsertFieldEnd(const CPlvListPos& begin, const CPlvListPos& after, bool withSelection,
                                 const PLVTEXTSEL* selection)
{
    CPlvFieldCtrl* field = begin._GetPara() != nullptr ? PlvFieldBeginAt(begin._GetPara(), begin._GetPos()) : nullptr;
    if (field == nullptr || m_root == nullptr || (withSelection && selection == nullptr))
        return false;
    if (withSelection)
        field->_SetDirty(true);
    // The ends are ordered and stepped by paragraph numbers.
    begin._GetList()->_UpdateParaInfo();
    CPlvListPos end = after;
    // A selection may have been drawn backward; the mark belongs after its later end.
    if (withSelection)
        end = selection->start < selection->end ? selection->end : selection->start;
    // A selection that ends where a paragraph starts ends before the paragraph end of the
    // one before it.
    if (end._GetPos() == 0 && end._GetPara() != begin._GetPara())
        end._PrevPara();
    // Cancelled only after the selection has been read, since the pointer may lead into the
    // range's own records.
    m_range._CancelSelection();
    CPlvRootNerveCtx* ctx = m_root->_GetRootNerveCtx();
    // Begin and end are matched by this number together with the id, so fields of the same kind
    // can nest without being confused.
    const auto zOrder = static_cast<uint32_t>(ctx->m_nextFieldZOrder);
    const uint32_t id = field->_GetCtrlID();
    // Undo items for the z-order are written only for a nonzero number. The begin's is recorded
    // here; the end's has to wait until its mark exists.
    IPlvUndoManager* undo = zOrder != 0 ? _GetUndoManager() : nullptr;
    if (undo != nullptr && !PlvRecordUndoItem(*undo, PlvCtrlUndoMaker::Get().newZorder, this, begin, id, zOrder))
        return false;
    // Joins the top byte of the field's properties with the lower three bytes of its id:
    // 0x8A000012 and 0x25112233 give 0x8A112233.
    const uint32_t value = (field->_GetPropertyFlag() & 0xFF000000u) | (id & 0xFFFFFFu);
    // A second position for the insertion to move, while end keeps pointing at the new mark for
    // the undo item and the z-order.
    CPlvListPos at = end;
    if (!__InsertCtrlEx(&at, KWZ_CH_FIELDEND, nullptr, value))
        return false;
    if (undo != nullptr && !PlvRecordUndoItem(*undo, PlvCtrlUndoMaker::Get().newZorder, this, end, id, zOrder))
        return false;
    // Both marks need the number before the update at the end of the method, which has to find the
    // field's range.
    field->_SetZOrder(zOrder);
    CPlvFieldEnd(*static_cast<CPlvPara*>(end._GetPara())->_GetCtrlCh(end._GetPos()))._SetZOrder(zOrder);
    // Moves on only once both marks carry the number, so an insertion that failed earlier does not
    // use one up.
    ++ctx->m_nextFieldZOrder;
    return _UpdateFieldResult(field, _GetFieldUpdateMode(kModeInserted), 0);
}

// Flags the partners of the field marks in a range that is about to be deleted; the caller deletes
// the range and then calls _DeleteUnmatchedFields if done was set. For several ranges the same
// done is passed each time, so their flags collect.
void CPlvMarker::_MarkUnmatchedFields(bool* done, const CPlvListPos& from, CKwzPara* endPara, uint32_t endIndex)
{
    if (m_sheet == nullptr || done == nullptr || from._GetPara() == nullptr || endPara == nullptr)
        return;
    // While an undo or redo runs, done is left as it is, so this range causes no extra marks to be
    // deleted in the middle of the replay.
    IPlvUndoManager* undo = m_sheet->GetUndoManager();
    if (undo != nullptr && undo->GetState() != PLVUNDO_IDLE)
        return;
    CPlvList* list = from._GetList();
    list->_UpdateParaInfo();
    // The marks of the range, paragraph by paragraph; visit answers false to stop.
    const auto walk = [&](auto visit) {
        CKwzPara* para = from._GetPara();
        uint32_t index = from._GetPos();
        for (;;) {
            const uint32_t end = para == endPara ? endIndex : para->_GetCharCount();
            for (; para->_CtrlExistMask(kFieldMarkMask) != 0 && index < end;
                 index += KwzCellGroupSize(para->_GetChar(index))) {
                const uint32_t cell = para->_GetChar(index);
                if ((cell == KWZ_CH_FIELDBEGIN || cell == KWZ_CH_FIELDEND) &&
                    !visit(static_cast<CPlvPara*>(para), index, cell))
                    return;
            }
            if (para == endPara || para->_IsLast())
                return;
            para = para->_GetNext();
            index = 0;
        }
    };
    uint32_t begins = 0;
    int64_t depth = 0;
    walk([&](CPlvPara*, uint32_t, uint32_t cell) {
        if (cell == KWZ_CH_FIELDBEGIN) {
            ++begins;
            ++depth;
            return true;
        }
        // An end with no begin before it in the range takes the depth to -1. That is enough to
        // know the range holds a mark, so the count stops.
        return --depth >= 0;
    });
    // True only for a range without field marks: a whole field gives one begin and depth 0, a lone
    // end no begin and depth -1, and both go on.
    if (begins == 0 && depth == 0)
        return;
    // Old flags go once per command. Clearing again for a later range would lose the partners
    // flagged for an earlier one.
    if (!*done)
        _ClearUnmatched(list, nullptr, nullptr, kFieldMarkMask);
    // The flag is put on the partner, not on the mark in the range. If both marks lie in the
    // range, both are flagged and simply go with it; if only one does, the other is left flagged
    // in the text for the sweep.
    walk([&](CPlvPara* para, uint32_t index, uint32_t cell) {
        CPlvListPos partner(list, para, index);
        if (cell == KWZ_CH_FIELDBEGIN) {
            CPlvFieldCtrl* field = PlvFieldBeginAt(para, index);
            if (field != nullptr && partner._FindFieldEnd(field->_GetCtrlID(), field->_GetZOrder()))
                CPlvFieldEnd(*static_cast<CPlvPara*>(partner._GetPara())->_GetCtrlCh(partner._GetPos()))
                    ._SetUnmatched(true);
            return true;
        }
        const CPlvFieldEnd mark(*para->_GetCtrlCh(index));
        if (partner._FindFieldBegin(mark._GetFieldID(), mark._GetZOrder()))
            if (CPlvFieldCtrl* field = PlvFieldBeginAt(partner._GetPara(), partner._GetPos()))
                field->_SetUnmatched(true);
        return true;
    });
    *done = true;
    // Checks the fields whose end lies in the range while their marks are still in place, since
    // the deletion comes after this call.
    _UpdateFieldsInRange(from, endPara, endIndex, true);
}

namespace {

// Whether the control at the cell goes with the unmatched marks: a flagged field mark,
// or another control of the mask of a named kind that has no name.
bool IsUnmatchedCell(CPlvPara* para, uint32_t index, uint32_t mask)
{
    const uint32_t cell = para->_GetChar(index);
    // Cells from 32 up are text and have no bit in the 32-bit mask, so they are ruled out before
    // the mask is asked.
    if (cell >= 32 || !KwzIsCtrlInMask(cell, mask))
        return false;
    if (cell == KWZ_CH_FIELDEND)
        return CPlvFieldEnd(*para->_GetCtrlCh(index))._GetUnmatched();
    if (cell == KWZ_CH_FIELDBEGIN) {
        CPlvFieldCtrl* field = PlvFieldBeginAt(para, index);
        return field != nullptr && field->_GetUnmatched();
    }
    // Reached only with a mask wider than the field marks, which is the paste repair. It picks up
    // controls whose clashing name _RepairFields has just cleared.
    CPlvCtrl* ctrl = KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT) ? para->_GetCtrl(index) : nullptr;
    if (ctrl == nullptr || (ctrl->_GetPropertyFlag() & PLVCTRL_PROP_NAMED) == 0)
        return false;
    const wchar_t* name = ctrl->GetName();
    return name == nullptr || name[0] == L'\0';
}

}  // namespace

bool CPlvMarker::_DeleteUnmatchedFields(CPlvList* list, CKwzPara* first, CKwzPara* last, uint32_t mask)
{
    _RefreshCtrlLinks();
    bool ok = true;
    // The walk's own answer is dropped, since finding no control at all is a success here; ok
    // alone carries a failed deletion.
    ForEachParaWithCtrls(list, first, last, mask, [&](CPlvPara* para) {
        for (uint32_t i = 0; i < para->_GetCharCount();) {
            if (!IsUnmatchedCell(para, i, mask)) {
                i += KwzCellGroupSize(para->_GetChar(i));
                continue;
            }
            CPlvListPos at(list, para, i);
            // A deletion command asks for the field marks alone, and a failure there ends the
            // walk. The wider mask of the paste repair takes the other route. In both, i stays
            // where it is, because the next cell slides into the gap: with a mark at 8 removed,
            // what stood at 16 is now at 8.
            if (mask == kFieldMarkMask) {
                if (!_DeleteTextBuf(&at, KWZ_CTRL_CHAR_UNITS)) {
                    ok = false;
                    return false;
                }
            } else {
                _AdjDeleteTextBuf(at, KWZ_CTRL_CHAR_UNITS, 0);
            }
        }
        return true;
    });
    return ok;
}

// Runs in three passes: clear the flags, flag what cannot stay, delete what is flagged. Nothing is
// deleted during the second pass, so partners can still be looked up and the walk's indexes hold.
bool CPlvMarker::_RepairFields(CPlvList* list, CKwzPara* first, CKwzPara* last)
{
    // Flags that came in with the pasted text must not count. The answer also shows whether there
    // is anything to repair: text without such controls is finished here.
    if (!_ClearUnmatched(list, first, last, kPasteRepairMask))
        return true;
    ForEachParaWithCtrls(list, first, last, kPasteRepairMask, [&](CPlvPara* para) {
        for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
            const uint32_t cell = para->_GetChar(i);
            CPlvListPos at(list, para, i);
            if ((cell == KWZ_CH_FIELDBEGIN || cell == KWZ_CH_FIELDEND) && at._IsUnmatchedFieldMark()) {
                if (cell == KWZ_CH_FIELDEND)
                    CPlvFieldEnd(*para->_GetCtrlCh(i))._SetUnmatched(true);
                else if (CPlvFieldCtrl* field = PlvFieldBeginAt(para, i))
                    field->_SetUnmatched(true);
                continue;
            }
            if (cell >= 32 || !KwzIsCtrlInMask(cell, KWZ_CTRLMASK_OBJECT))
                continue;
            CPlvCtrl* ctrl = para->_GetCtrl(i);
            // Controls of a named kind are the ones checked. One that has no name fails the
            // uniqueness test too and is treated like a clash.
            if (ctrl == nullptr || (ctrl->_GetPropertyFlag() & PLVCTRL_PROP_NAMED) == 0 || _IsUniqueCtrlName(ctrl))
                continue;
            if (CPlvFieldCtrl* field = PlvFieldBeginAt(para, i)) {
                // A pasted field whose name the map has already goes with its end.
                CPlvListPos end = at;
                // The end has to be flagged from here. When the walk reaches it, its begin still
                // stands in the text, so it would pass as matched and be left alone after the
                // deletion.
                if (end._FindFieldEnd(field->_GetCtrlID(), field->_GetZOrder()))
                    CPlvFieldEnd(*static_cast<CPlvPara*>(end._GetPara())->_GetCtrlCh(end._GetPos()))
                        ._SetUnmatched(true);
                field->_SetUnmatched(true);
            } else {
                // Clearing the name is what marks the control: the last pass deletes controls of a
                // named kind that have none.
                ctrl->SetName(nullptr);
            }
        }
        return true;
    });
    return _DeleteUnmatchedFields(list, first, last, kPasteRepairMask);
}

// Null text is accepted only with length 0, which empties the field. A length of -1 is passed on
// to the insertion and needs a text.
bool CPlvMarker::_SetFieldText(CPlvFieldCtrl* field, const wchar_t* text, int64_t length)
{
    if (length < -1 || (length > 0 && text == nullptr) || (length == -1 && text == nullptr))
        return false;
    CPlvListPos begin;
    CPlvListPos end;
    if (!begin._GetFieldRange(field, end) || !_ReplaceRangeText(begin, end, text, length))
        return false;
    // Set after the replacement has succeeded, because the text between the marks now comes from
    // the caller and not from the field's evaluation.
    field->_SetDirty(true);
    return true;
}

bool CPlvMarker::_ReplaceRangeText(const CPlvListPos& from, const CPlvListPos& to, const wchar_t* text, int64_t length)
{
    CPlvListPos at = from;
    // Equal places mean a pure insertion. After a deletion at is set back to from, which still
    // holds because only cells behind it were removed.
    if (from < to && !_DeleteText(&at, to._GetPara(), to._GetPos()))
        return false;
    at = from;
    return _InsertTextEx(&at, text, length);
}

bool CPlvMarker::_ApplyFieldStyle(CPlvFieldCtrl* field, uint32_t style)
{
    CPlvCharShapeHandler* handler = _GetCharShapeHandler();
    if (handler == nullptr)
        return false;
    CPlvListPos begin;
    CPlvListPos end;
    // Without a range there is nothing to format, and that counts as done. A missing handler, by
    // contrast, is a failure.
    if (!begin._GetFieldRange(field, end))
        return true;
    if (style == PLVFIELD_RESULT_PREVFORMAT) {
        // The result looks like the character before it, apart from the property the
        // result keeps its own (left mixed).
        CPlvListPos previous = begin;
        previous._Prev();
        // A result that already looks like the previous character is left alone, which spares a
        // formatting step.
        if (!previous._IsCharShapeChanged(end))
            return true;
        const CPlvCharShape* shape = static_cast<CPlvPara*>(previous._GetPara())->_GetCharShape(previous._GetPos());
        if (shape == nullptr)
            return false;
        CPlvCharShapeCtx context(*shape);
        context._SetState(kOwnResultProperty, PLV_CS_MIXED);
        return handler->_SetCharShape(begin, end, context);
    }
    // Skips the formatting if the whole result already has the style, so repeated updates of an
    // unchanged field do not edit the text again.
    if (!begin._IsFieldStyleMissing(end, style, field->_GetLinkAttr()))
        return true;
    CPlvCharShapeCtx context;
    // Starts with the properties unset, so that only those the field style fills in reach the text
    // and the rest of its look stays.
    context._SetTags(PLV_CS_UNSET);
    PlvSetFieldStyle(style, context, field->_GetLinkAttr());
    return handler->_SetCharShape(begin, end, context);
}
