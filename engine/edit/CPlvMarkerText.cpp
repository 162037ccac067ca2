// Text editing through the controller: typing, inserting runs and controls, overwriting
// and replacing, and deleting cells of one paragraph. Each change goes through the text
// list, tells the map's positions how the text moved and records one undo item.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/format/CPlvTextUpdate.h"
#include "engine/format/PlvPlainText.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/char/CPlvCharStyleSet.h"
#include "engine/text/char/CPlvRangeTagShape.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "foundation/KwzPlatform.h"
#include "params/KwzCtrlChar.h"

namespace {

// Entry points such as _InputText and _ReplaceText check the request, work on a copied position
// and then set the caret in m_range from it. Below them, helpers split the text into printable
// runs, controls and paragraph ends and move the position past what they put in. At the bottom the
// text list opens, fills or removes cells, and _SendAdjusting reports the shift: after cells are
// opened, but before they are removed. Several helpers come in pairs, where the name with one
// underscore fewer invalidates the position first and then calls the other. Positions count cells,
// not characters.
constexpr uint32_t kCtrlUnits = KWZ_CTRL_CHAR_UNITS;
constexpr uint32_t kNotifyMove = 1;
// Control codes kept as controls when written over text.
constexpr uint32_t kReplaceCtrlMask =
    (1u << KWZ_CH_TAB) | (1u << KWZ_CH_LINEBREAK) | (1u << KWZ_CH_NBSPACE) | (1u << KWZ_CH_FWSPACE);
// Codes a caller may insert as a lone control: neither one that carries a control object
// (those come by class id), nor the paragraph end (a split) or the empty code 0.
constexpr uint32_t kLoneCtrlMask = ~KWZ_CTRLMASK_OBJECT & ~((1u << KWZ_CH_PARAEND) | 1u);

// Tests the top byte alone, so 0x25000001 and 0x25FFFFFF both pass. _InsertCtrlAtCaret uses the
// answer to decide whether a field end must follow the new control.
bool IsFieldID(uint32_t id)
{
    return (id >> 24) == 0x25;
}

// The length of a text given with -1 for "up to its terminating zero"; -1 for a length
// that cannot be taken.
int64_t TextLength(const wchar_t* text, int64_t length)
{
    // A null text is accepted only with length 0; with -1 there is nothing to measure. Lengths
    // above UINT32_MAX are refused because callers narrow the result to uint32_t.
    if (length == -1)
        return text != nullptr ? static_cast<int64_t>(std::wcslen(text)) : -1;
    if (length < 0 || length > int64_t{UINT32_MAX} || (length > 0 && text == nullptr))
        return -1;
    return length;
}

}  // namespace

// ---- Adjusting ----------------------------------------------------------------------------------------

void CPlvMarker::_SendAdjusting(int kind, const CPlvListPos& at, uint32_t count)
{
    // With an engine the notice goes through it, and this marker is passed along; without one,
    // this marker adjusts its own positions alone.
    if (m_engine != nullptr)
        m_engine->_DoAdjusting(kind, at, count, this);
    else
        _DoAdjusting(kind, at, count);
}

// ---- Shape candidate ----------------------------------------------------------------------------------

bool CPlvMarker::_GetShapeCandidate(CPlvCharStyleSet* set)
{
    // On false the set is left untouched. _InsertText relies on this: it ignores the result and
    // goes on with its default-constructed set.
    if (set == nullptr || !_HasCharShapeHandler())
        return false;
    *set = m_charShapeHandler->_GetShapeCandidate();
    return true;
}

void CPlvMarker::_SetShapeCandidate(const CPlvCharStyleSet& set)
{
    // An empty set is dropped only while there is no handler. Once one exists the empty set must
    // reach it, or the candidate set earlier would stay in force.
    if (set._IsEmpty() && !_HasCharShapeHandler())
        return;
    CPlvCharShapeHandler* handler = _GetCharShapeHandler();
    if (handler == nullptr)
        return;
    handler->_SetShapeCandidate(set);
    _InvalidateCaret();
}

bool CPlvMarker::_GetCaretRangeTagShape(CPlvRangeTagShape* shape)
{
    const CPlvListPos* caret = _GetPos();
    const auto* para = static_cast<const CPlvPara*>(caret->_GetPara());
    if (shape == nullptr || para == nullptr) {
        // Even on failure a given shape is written, so the caller does not go on reading an older
        // value from it.
        if (shape != nullptr)
            shape->_SetRangeTagShape(static_cast<uint32_t>(-1));
        return false;
    }
    return para->_GetRangeTagShape(caret->_GetPos(), *shape);
}

// ---- Opening and deleting cells -----------------------------------------------------------------------

bool CPlvMarker::__AdjInsertTextBuf(const CPlvListPos& pos, uint32_t cells)
{
    if (!pos._GetList()->_InsertTextBuf(pos._GetPara(), pos._GetPos(), cells))
        return false;
    // Sent only once the list has opened the cells. A notice for a failed insertion would shift
    // positions over text that never moved.
    _SendAdjusting(PLVTEXTADJUST_INSERTED, pos, cells);
    return true;
}

// Differs from __AdjInsertTextBuf only in the list method that opens the cells; the notice
// afterwards is the same.
bool CPlvMarker::___AdjInsertTextBuf(const CPlvListPos& pos, uint32_t cells)
{
    if (!pos._GetList()->__InsertTextBuf(pos._GetPara(), pos._GetPos(), cells))
        return false;
    _SendAdjusting(PLVTEXTADJUST_INSERTED, pos, cells);
    return true;
}

bool CPlvMarker::_AdjInsertTextBuf(const CPlvListPos& pos, uint32_t cells)
{
    pos._InvalidatePos(nullptr, true);
    return __AdjInsertTextBuf(pos, cells);
}

// The notice goes out before the removal, so receivers still find the old cells at pos. Kind 0
// sends DELETED and gives the list no change flag, kind 1 sends DELETED and gives it
// KWZ_TEXTCHANGE_REMOVE, and kind 2 sends DELETED2 without a flag.
void CPlvMarker::__AdjDeleteTextBuf(const CPlvListPos& pos, uint32_t cells, int kind)
{
    _SendAdjusting(kind == 2 ? PLVTEXTADJUST_DELETED2 : PLVTEXTADJUST_DELETED, pos, cells);
    pos._GetList()->_RemoveText(pos, cells, kind == 1 ? KWZ_TEXTCHANGE_REMOVE : 0);
}

void CPlvMarker::_AdjDeleteTextBuf(const CPlvListPos& pos, uint32_t cells, int kind)
{
    pos._InvalidatePos(nullptr, true);
    __AdjDeleteTextBuf(pos, cells, kind);
}

// The range test adds in 64 bits so that a large count cannot wrap. In a paragraph of 6 cells, the
// last being its end, deleting 3 cells at position 2 passes (5 < 6) while deleting 4 is refused (6
// >= 6). Zero cells succeed, but only at a position inside the paragraph.
bool CPlvMarker::__DeleteTextBuf(CPlvListPos* pos, uint32_t cells)
{
    CKwzPara* para = pos->_GetPara();
    // A run that would take the paragraph end, or run past it, is refused untouched.
    if (para == nullptr || uint64_t{pos->_GetPos()} + cells >= para->_GetCharCount())
        return false;
    if (cells == 0)
        return true;
    // A deletion ahead of _GetBufBegin in a paragraph with a break also invalidates the last
    // position of the paragraph before it. The head paragraph is left out because it has no
    // predecessor to step to.
    if (pos->_GetPos() < para->_GetBufBegin() && para->_GetBreak() != 0 && para != pos->_GetList()->_GetHeadPara()) {
        CKwzPara* prev = para->_GetPrev();
        CPlvListPos(pos->_GetList(), prev, prev->_GetCharCount() - 1)._InvalidatePos(nullptr, true);
    }
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr) {
        __AdjDeleteTextBuf(*pos, cells, 0);
        return true;
    }
    // On this path the function makes no delete call of its own: the position and cell count go to
    // the item's _Init. Only the branch without an undo manager calls __AdjDeleteTextBuf directly.
    IPlvUndoItemInsDelText* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newInsDelText);
    if (item == nullptr)
        return false;
    tagPLVTEXTPOS mark;
    const uint32_t first = para->_GetChar(pos->_GetPos());
    // When the run starts on a field mark, its text position is taken now, while the mark is still
    // in the paragraph, and handed to the item. For other runs the item gets null.
    const bool atMark = first == KWZ_CH_FIELDBEGIN || first == KWZ_CH_FIELDEND;
    if (atMark)
        pos->_ToTextPos(mark);
    if (!item->_Init(this, false, *pos, cells, atMark ? &mark : nullptr))
        return PlvDropUndoItem(*undo, item);
    return undo->AddItem(item);
}

bool CPlvMarker::_DeleteTextBuf(CPlvListPos* pos, uint32_t cells)
{
    pos->_InvalidatePos(nullptr, true);
    return __DeleteTextBuf(pos, cells);
}

// ---- Inserting runs -----------------------------------------------------------------------------------

bool CPlvMarker::_InsertText(CPlvListPos* pos, const wchar_t* text, uint32_t count)
{
    if (count == 0)
        return true;
    if (pos->_GetPara() == nullptr || text == nullptr)
        return false;
    CPlvCharStyleSet candidate;
    _GetShapeCandidate(&candidate);
    // The start is copied because pos moves on below, while the fill, the style and the undo item
    // all need the place where the run begins.
    const CPlvListPos before = *pos;
    if (!__AdjInsertTextBuf(before, count))
        return false;
    auto* para = static_cast<CPlvPara*>(before._GetPara());
    para->_FillPlainText(before._GetPos(), text, count);
    if (!candidate._IsEmpty() && !para->_ApplyCharStyleSet(before._GetPos(), count, candidate, true))
        return false;
    // The position ends up behind the run: inserting 4 characters at 3 leaves it at 7, ready for
    // the next piece of the same text.
    pos->_SetPos(before._GetPos() + count);
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr)
        return true;
    IPlvUndoItemInsertText* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newInsertText);
    if (item == nullptr)
        return false;
    if (!item->_Init(this, before, count, text, candidate))
        return PlvDropUndoItem(*undo, item);
    return undo->AddItem(item);
}

// The candidate is saved before the invalidation and set again after it, because _InsertText reads
// it from the handler to style the new run.
bool CPlvMarker::_InsertTextKeepCandidate(CPlvListPos* pos, const wchar_t* text, uint32_t count)
{
    CPlvCharStyleSet candidate;
    const bool had = _GetShapeCandidate(&candidate);
    pos->_InvalidatePos(nullptr, true);
    if (had)
        _SetShapeCandidate(candidate);
    return _InsertText(pos, text, count);
}

// Cuts the text at codes below 32. For "ab\tcd\r" it inserts "ab", a tab control, "cd", and then
// splits the paragraph. Other codes below 32, a line feed among them, are passed over without
// inserting anything. Each step moves pos, so the next piece follows directly.
bool CPlvMarker::_InsertTextEx(CPlvListPos* pos, const wchar_t* text, int64_t length)
{
    const int64_t n = TextLength(text, length);
    if (n < 0)
        return false;
    if (n == 0)
        return true;
    if (pos->_GetPara() == nullptr)
        return false;
    pos->_InvalidatePos(nullptr, true);
    const auto count = static_cast<uint32_t>(n);
    for (uint32_t i = 0; i < count;) {
        if (static_cast<uint32_t>(text[i]) >= 32) {
            uint32_t end = i;
            while (end < count && static_cast<uint32_t>(text[end]) >= 32)
                ++end;
            if (!_InsertText(pos, text + i, end - i))
                return false;
            i = end;
            continue;
        }
        if (text[i] == L'\t' && !__InsertCtrlEx(pos, KWZ_CH_TAB, nullptr, 0))
            return false;
        if (text[i] == L'\r' && !__SplitPara(pos))
            return false;
        ++i;
    }
    return true;
}

// ---- Controls -----------------------------------------------------------------------------------------

bool CPlvMarker::__InsertCtrlEx(CPlvListPos* pos, uint32_t id, IKwzParameterSet* set, uint32_t value)
{
    // The id has two ranges: from 32 up it is a class id that PLVCTRLINFO must know, and below 32
    // it is a lone control code that kLoneCtrlMask must allow. A class id takes kCtrlUnits cells,
    // as does a code in the extended mask; other codes take one.
    CPlvList* list = pos->_GetList();
    CKwzPara* para = pos->_GetPara();
    if (list == nullptr || para == nullptr || pos->_GetPos() >= para->_GetCharCount())
        return false;
    uint32_t cells = 1;
    const PLVCTRLINFO* info = nullptr;
    if (id >= 32) {
        info = PLVCTRLINFO::_Lookup(id);
        if (info == nullptr)
            return false;
        cells = kCtrlUnits;
        // A leading control stands before the paragraph's text.
        if (info->_GetCtrlCh() == KWZ_CH_COLDEF && !para->_IsBufBegin(pos->_GetPos()))
            pos->_SetPos(para->_GetBufBegin());
    } else {
        if (!KwzIsCtrlInMask(id, kLoneCtrlMask))
            return false;
        if (KwzIsCtrlInMask(id, KWZ_CTRLMASK_EXTENDED))
            cells = kCtrlUnits;
    }
    if (!list->_InsertCtrl(para, pos->_GetPos(), id, info, set, value))
        return false;
    // Must use pos before it moves on: the notice and the undo item both need the cell where the
    // control starts.
    _SendAdjusting(PLVTEXTADJUST_INSERTED, *pos, cells);
    IPlvUndoManager* undo = _GetUndoManager();
    if (undo == nullptr) {
        pos->_SetPos(pos->_GetPos() + cells);
        return true;
    }
    IPlvUndoItemInsertCtrl* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newInsertCtrl);
    if (item == nullptr)
        return false;
    if (!item->_Init(this, *pos, id, set, value))
        return PlvDropUndoItem(*undo, item);
    pos->_SetPos(pos->_GetPos() + cells);
    return undo->AddItem(item);
}

bool CPlvMarker::_InsertCtrlEx(CPlvListPos* pos, uint32_t id, IKwzParameterSet* set, uint32_t value)
{
    pos->_InvalidatePos(nullptr, true);
    return __InsertCtrlEx(pos, id, set, value);
}

// Gives back in out the start of the new control and leaves the caret behind it, or for a field
// goes on to insert the end mark there.
bool CPlvMarker::_InsertCtrlAtCaret(CPlvListPos* out, uint32_t id, IKwzParameterSet* set)
{
    if (!_PrepareEdit(false, 0))
        return false;
    CPlvListPos2 at;
    at._Set(*_GetPos());
    // Repeats the cell rule of __InsertCtrlEx and has to stay in step with it. The start is worked
    // back from the end, at minus cells, because __InsertCtrlEx may have moved the position to the
    // paragraph's _GetBufBegin before inserting.
    const uint32_t cells = id >= 32 || KwzIsCtrlInMask(id, KWZ_CTRLMASK_EXTENDED) ? kCtrlUnits : 1;
    if (!__InsertCtrlEx(&at, id, set, 0))
        return false;
    out->_Set(at._GetList(), at._GetPara(), at._GetPos() - cells);
    out->_InvalidatePos(nullptr, true);
    m_range._SetListPos(&at, kNotifyMove);
    // A field begin never stands alone: its end follows at once.
    return !IsFieldID(id) || _InsertFieldEnd(*out, at, false, nullptr);
}

// A test call answers only whether the id is acceptable; it does not look at the caret or call
// _PrepareEdit.
bool CPlvMarker::_InsertCtrl(bool test, uint32_t id, IKwzParameterSet* set)
{
    if (id < 32 ? !KwzIsCtrlInMask(id, kLoneCtrlMask) : PLVCTRLINFO::_Lookup(id) == nullptr)
        return false;
    if (test)
        return true;
    CPlvListPos at;
    return _InsertCtrlAtCaret(&at, id, set);
}

CPlvCtrl* CPlvMarker::_InsertNewCtrl(bool test, uint32_t id, IKwzParameterSet* set)
{
    if (id < 32 || PLVCTRLINFO::_Lookup(id) == nullptr)
        return nullptr;
    // A test call has no control to return, so it answers yes with the address 1. Callers may
    // compare this with null but must not dereference it.
    if (test)
        return reinterpret_cast<CPlvCtrl*>(uintptr_t{1});
    CPlvListPos at;
    if (!_InsertCtrlAtCaret(&at, id, set))
        return nullptr;
    return static_cast<CPlvPara*>(at._GetPara())->_GetCtrl(at._GetPos());
}

// ---- Typing -------------------------------------------------------------------------------------------

bool CPlvMarker::__InputTextBuf(bool record, CPlvListPos* pos, uint32_t remove, const wchar_t* text, uint32_t insert)
{
    // Without record no undo item is made here, but the delete-and-insert fallback below asks for
    // the undo manager itself. That is why _InputTextBuf suspends recording around such a call.
    IPlvUndoManager* undo = record ? _GetUndoManager() : nullptr;
    if (remove == 0 && insert == 0)
        return true;
    CPlvList* list = pos->_GetList();
    CKwzPara* para = pos->_GetPara();
    if (list == nullptr || para == nullptr || (insert > 0 && text == nullptr))
        return false;
    if (remove != 0) {
        // The paragraph end is never typed away: paragraphs are joined instead.
        if (uint64_t{pos->_GetPos()} + remove >= para->_GetCharCount())
            return false;
        // A run that is not plain text cannot be swapped in one step. It is deleted first and the
        // new text inserted at the same position, each step recording its own item.
        if (!_IsPlainTextRun(*pos, remove, record)) {
            if (!_DeleteTextBuf(pos, remove))
                return false;
            return insert == 0 || _InsertTextKeepCandidate(pos, text, insert);
        }
    }
    IPlvUndoItemInputText* item = nullptr;
    // The item is initialised while the cells to be removed are still in the paragraph. Until
    // AddItem takes it, this function holds it, so each failing exit below must release it.
    if (undo != nullptr) {
        item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newInputText);
        if (item == nullptr)
            return false;
        CPlvCharStyleSet candidate;
        _GetShapeCandidate(&candidate);
        if (!item->_Init(this, *pos, remove, text, insert, candidate)) {
            item->Release();
            return false;
        }
    }
    std::unique_ptr<uint32_t[]> cells(insert > 0 ? new (std::nothrow) uint32_t[insert] : nullptr);
    if (insert > 0 && cells == nullptr) {
        if (item != nullptr)
            item->Release();
        return false;
    }
    // With insert 0 this copies nothing, so a null text and a null buffer are fine for a pure
    // deletion.
    std::transform(text, text + insert, cells.get(), KwzPlainTextCell);
    bool changed = false;
    // A quiet marker, or one that is not a view marker, changes the list and just invalidates it.
    // A view marker brackets the change with CPlvTextUpdate: _Prepare has to run on the old text,
    // and _Update is told whether the change took place.
    if ((m_flags & PLV_MARKER_FLAG_QUIET_TEXT) != 0 || _GetMarkerType() != PLV_MARKER_VIEW) {
        changed = list->_ReplaceText(*pos, remove, cells.get(), insert, this);
        if (changed)
            list->_InvalidateColDes(0, nullptr, true);
    } else {
        CPlvTextUpdate update(*pos, remove, insert);
        if (!update._Prepare(dynamic_cast<IPlvMapView*>(m_view))) {
            if (item != nullptr)
                item->Release();
            return false;
        }
        changed = list->_ReplaceText(*pos, remove, cells.get(), insert, this);
        update._Update(changed);
    }
    if (!changed) {
        if (item != nullptr)
            item->Release();
        return false;
    }
    pos->_SetPos(pos->_GetPos() + insert);
    return item == nullptr || undo->AddItem(item);
}

bool CPlvMarker::_InputTextBuf(bool record, CPlvListPos* pos, uint32_t remove, const wchar_t* text, uint32_t insert)
{
    if (record)
        return __InputTextBuf(true, pos, remove, text, insert);
    // While recording is suspended the controller has no undo manager: nothing inside,
    // the two-step fallback included, records.
    IPlvUndoManager* undo = m_sheet != nullptr ? m_sheet->GetUndoManager() : nullptr;
    // The manager comes from the sheet and is kept in a local, because the same one must be
    // resumed below. There is no return between the two calls, so a failed edit resumes recording
    // too.
    if (undo != nullptr)
        undo->SuspendRecord(true);
    const bool done = __InputTextBuf(false, pos, remove, text, insert);
    if (undo != nullptr)
        undo->SuspendRecord(false);
    return done;
}

bool CPlvMarker::_InputText(bool test, const wchar_t* text, int64_t length)
{
    const int64_t n = TextLength(text, length);
    if (n < 0)
        return false;
    if (n == 0)
        return true;
    if (!_PrepareEdit(test, 0))
        return false;
    if (test)
        return true;
    CPlvListPos2 pos;
    pos._Set(*_GetPos());
    if (pos._GetPara() == nullptr)
        return false;
    const auto count = static_cast<uint32_t>(n);
    // Plain text with no selection mode active goes in as one replacement of zero cells. Other
    // text is taken piece by piece by _InsertTextEx, which can handle tabs and paragraph ends.
    if (m_range._GetSelectionMode() == 0 && PlvIsPlainText(text, count)) {
        if (!_InputTextBuf(true, &pos, 0, text, count))
            return false;
        m_range._CancelSelection(true);
        m_range._SetListPos(&pos, kNotifyMove);
        return true;
    }
    const bool done = _InsertTextEx(&pos, text, n);
    // The caret is set even when the insertion failed, since the pieces before the failing one are
    // already in the text and pos stands behind them.
    m_range._SetListPos(&pos, kNotifyMove);
    return done;
}

// ---- Overwriting and replacing ------------------------------------------------------------------------

uint32_t CPlvMarker::_CountCtrlChars(const wchar_t* text, uint32_t length)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < length; ++i) {
        const auto ch = static_cast<uint32_t>(text[i]);
        if (ch == KWZ_CH_PARAEND || KwzIsCtrlInMask(ch, kReplaceCtrlMask))
            ++count;
    }
    return count;
}

bool CPlvMarker::_ResizeReplaceBuf(CPlvListPos* pos, uint32_t cells, const wchar_t* text, uint32_t length)
{
    // Makes room for the printable characters only; controls and paragraph ends bring their own
    // cells later. Overwriting 3 cells with "ab\tcde" gives 6 - 1 = 5 printable characters, so 2
    // cells are opened at pos + 3. Overwriting 5 cells with "ab" deletes 3 cells at pos + 2.
    const uint32_t printable = length - _CountCtrlChars(text, length);
    if (printable > cells) {
        const CPlvListPos at(pos->_GetList(), pos->_GetPara(), pos->_GetPos() + cells);
        at._InvalidatePos(nullptr, true);
        return __AdjInsertTextBuf(at, printable - cells);
    }
    if (printable < cells) {
        CPlvListPos at(pos->_GetList(), pos->_GetPara(), pos->_GetPos() + printable);
        return __DeleteTextBuf(&at, cells - printable);
    }
    return true;
}

bool CPlvMarker::_OverwriteText(bool record, CPlvListPos* pos, uint32_t cells, const wchar_t* text, uint32_t length)
{
    if (length == 0)
        return true;
    CKwzPara* para = pos->_GetPara();
    if (para == nullptr || text == nullptr || uint64_t{pos->_GetPos()} + cells >= para->_GetCharCount())
        return false;
    IPlvUndoManager* undo = record ? _GetUndoManager() : nullptr;
    if (undo != nullptr) {
        // The group keeps the item with what the overwrite records inside.
        undo->BeginRecord();
        IPlvUndoItemReplaceText* item = PlvNewTextUndoItem(*undo, &PLVTEXTUNDOMAKER::newReplaceText);
        bool recorded = item != nullptr;
        if (recorded && !item->_Init(this, *pos, cells, text, length))
            recorded = PlvDropUndoItem(*undo, item);
        else if (recorded)
            recorded = undo->AddItem(item);
        undo->EndRecord();
        if (!recorded)
            return false;
    }
    // A working copy takes the moves, so the caller's position changes only when the whole text
    // has been written.
    CPlvListPos at = *pos;
    if (!_ResizeReplaceBuf(&at, cells, text, length))
        return false;
    for (uint32_t i = 0; i < length;) {
        const auto ch = static_cast<uint32_t>(text[i]);
        if (ch >= 32) {
            uint32_t end = i;
            while (end < length && static_cast<uint32_t>(text[end]) >= 32)
                ++end;
            // Writes into cells that _ResizeReplaceBuf has already made ready. No text shifts
            // here, so no adjust notice is sent.
            at._GetPara()->_FillPlainText(at._GetPos(), text + i, end - i);
            at._SetPos(at._GetPos() + (end - i));
            i = end;
            continue;
        }
        // Controls and paragraph ends are put in only when recording; otherwise they are skipped
        // and the printable runs close up.
        if (record && KwzIsCtrlInMask(ch, kReplaceCtrlMask) && !__InsertCtrlEx(&at, ch, nullptr, 0))
            return false;
        if (record && ch == KWZ_CH_PARAEND && !__SplitPara(&at))
            return false;
        ++i;
    }
    *pos = at;
    // When the list belongs to a text box, the box's placement depends on the text, so it is
    // invalidated along with the map of the topic that owns it.
    CPlvCtrl* owner = at._GetList()->_GetParentCtrl();
    if (owner != nullptr && owner->_GetCtrlID() == PLVCTRLID_TEXTBOX) {
        owner->_InvalidatePlacement(nullptr, 0, at._GetList());
        if (CPlvNeuron* topic = owner->_GetOwnerNeuron())
            topic->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
    }
    return true;
}

// Removes the tabs and similar controls in the range, joins paragraphs if link is set, and returns
// how many of the count units the caller must not overwrite.
uint32_t CPlvMarker::_PrepareReplaceRange(const CPlvListPos& pos, uint32_t count, bool link)
{
    CPlvListPos walk = pos;
    uint32_t removed = 0;
    uint32_t i = 0;
    for (; i < count; ++i) {
        CKwzPara* para = walk._GetPara();
        const uint32_t index = walk._GetPos();
        if (index >= para->_GetCharCount())
            break;
        const uint32_t ch = para->_GetChar(index);
        // This test has to precede the extended one below, or an extended control from this mask
        // would end the walk instead of being removed. After the deletion the following character
        // stands at walk, so the position is not advanced.
        if (KwzIsCtrlInMask(ch, kReplaceCtrlMask)) {
            if (!_DeleteText(&walk, para, para->_GetNextPos(index)))
                break;
            ++removed;
            continue;
        }
        // Any other eight-cell control (a shape object, inline or floating, a field mark,
        // any control with an object or values) ends the walk: the text is never written
        // over a control's cells, which would lose the control and leave its object
        // unowned.
        if (KwzIsCtrlInMask(ch, KWZ_CTRLMASK_EXTENDED))
            break;
        if (ch == KWZ_CH_PARAEND) {
            if (!link || !_LinkPara(&walk))
                break;
            walk._AdjustCaretPos(_GetMoveOnCtrl(0));
            // The join is an edit of its own, so the caret is brought to the joined place at once
            // rather than left at its earlier position.
            CPlvListPos2 caret;
            caret._Set(walk);
            m_range._SetListPos(&caret, kNotifyMove);
            ++removed;
            continue;
        }
        if (!walk._NextPos())
            break;
    }
    // After an early stop the units never reached count as removed too, which leaves the caller
    // with just the characters walked over. Take count 6 over a, b, a tab, c and then a shape: the
    // walk stops at i = 4 with 1 removed and returns 1 + 2 = 3, so 6 - 3 = 3 units remain for a, b
    // and c.
    return i < count ? removed + (count - i) : removed;
}

bool CPlvMarker::_ReplaceTextEx(CPlvListPos* pos, const wchar_t* text, int64_t length, int64_t count, bool link)
{
    const int64_t n = TextLength(text, length);
    if (n < 0)
        return false;
    if (n == 0)
        return true;
    if (pos->_GetPara() == nullptr)
        return false;
    // A count of -1 means the selected text, whichever way it was selected. The count holds only
    // if the walk from the lesser end really reached the other one.
    if (count == -1) {
        CPlvSelMan* manager = m_range._GetSelMan(PLV_SELKIND_TEXT);
        PLVTEXTSEL selection;
        if (manager == nullptr || !manager->_GetTextSel(0, &selection))
            return false;
        const CPlvListPos& begin = selection.start <= selection.end ? selection.start : selection.end;
        const CPlvListPos& end = selection.start <= selection.end ? selection.end : selection.start;
        bool reached = false;
        count = PlvCountListChars(begin, end, &reached);
        if (!reached)
            return false;
    } else if (count < 0 || count > int64_t{UINT32_MAX}) {
        return false;
    }
    auto units = static_cast<uint32_t>(count);
    units -= _PrepareReplaceRange(*pos, units, link);
    // The units left are whole characters from the position: their cells are overwritten.
    CKwzPara* para = pos->_GetPara();
    // Turns characters into cells, which must wait until the walk above has removed its controls.
    // _GetNextPos steps over a whole character, and the loop stops at the paragraph end so that it
    // is never overwritten.
    uint32_t end = pos->_GetPos();
    for (uint32_t k = 0; k < units && !para->_IsEndPos(end); ++k)
        end = para->_GetNextPos(end);
    const bool done = _OverwriteText(true, pos, end - pos->_GetPos(), text, static_cast<uint32_t>(n));
    pos->_InvalidatePos(nullptr, true);
    return done;
}

bool CPlvMarker::_ReplaceSelText(CPlvListPos* pos, const wchar_t* text, int64_t length, int64_t count)
{
    const int64_t n = TextLength(text, length);
    if (n < 0)
        return false;
    if (n == 0)
        return true;
    CKwzPara* para = pos->_GetPara();
    if (para == nullptr)
        return false;
    if (count == -1) {
        CPlvSelMan* manager = m_range._GetSelMan(PLV_SELKIND_TEXT);
        PLVTEXTSEL selection;
        // Stricter than _ReplaceTextEx: there must be exactly one selection, and it must lie in
        // one paragraph. The cell indexes are then walked in pos's paragraph, so pos has to stand
        // in the selected one; _ReplaceText sees to this by starting at the selection's lesser
        // end.
        if (manager == nullptr || manager->_GetCount() != 1 || !manager->_GetTextSel(0, &selection) ||
            selection.start._GetPara() != selection.end._GetPara())
            return false;
        const uint32_t from = std::min(selection.start._GetPos(), selection.end._GetPos());
        const uint32_t to = std::max(selection.start._GetPos(), selection.end._GetPos());
        count = 0;
        // Counts characters, not cells: from 2 to 11 with an eight-cell control at 3, the walk
        // goes 2, 3, 11 and gives 2.
        for (uint32_t at = from; at < to; at = para->_GetNextPos(at))
            ++count;
    } else if (count < 0 || count > int64_t{UINT32_MAX}) {
        return false;
    }
    auto units = static_cast<uint32_t>(count);
    units -= _PrepareReplaceRange(*pos, units, false);
    para = pos->_GetPara();
    uint32_t end = pos->_GetPos();
    for (uint32_t k = 0; k < units && !para->_IsEndPos(end); ++k)
        end = para->_GetNextPos(end);
    pos->_InvalidatePos(nullptr, true);
    return _OverwriteText(true, pos, end - pos->_GetPos(), text, static_cast<uint32_t>(n));
}

bool CPlvMarker::_ReplaceText(bool test, const wchar_t* text, int64_t length, signed char count)
{
    const int64_t n = TextLength(text, length);
    if (n < 0)
        return false;
    if (n == 0 || test)
        return true;
    CPlvListPos2 start;
    start._Set(*m_range._GetPos());
    PLVTEXTSEL selection;
    if (CPlvSelMan* manager = m_range._GetSelMan(PLV_SELKIND_TEXT);
        manager != nullptr && manager->_GetTextSel(0, &selection))
        start._Set(selection.start <= selection.end ? selection.start : selection.end);
    // Count 0 takes the strict one-paragraph route over the selection. Any other value goes to
    // _ReplaceTextEx, where -1 also means the selection, a positive value is a number of
    // characters and lower values are refused. Neither route joins paragraphs, as link is false in
    // both.
    const bool done = count != 0 ? _ReplaceTextEx(&start, text, n, count, false) : _ReplaceSelText(&start, text, n, -1);
    m_range._SetListPos(&start, kNotifyMove);
    return done;
}
