// A paragraph of rich text: its cells, character-shape runs and range tags (the
// storage of _PARADATABUF), its line layout (_ALIGNDATABUF), its place in the ring of
// paragraphs of a list, and the per-paragraph state the text list, the formatter and
// pagination keep: style, break flags, number, control mask and instance id.
//
// The layout's own _SetBufSize and _ReserveBuf (factor and segment counts) are reached
// as _ALIGNDATABUF::_SetBufSize and _ALIGNDATABUF::_ReserveBuf; the unqualified names
// here size the cells, runs and tags.
//
// Every insertion and deletion keeps runs, tags and layout consistent with the cells.
// Character-shape runs may be left un-normalised for up to seven changes; readers that
// need normalised runs flush them first.
#pragma once

#include <cstdint>

#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/para/_PARADATABUF.h"

class CKwzStringW;
class CPlvRootNerveCtx;
class IKwzParaShape;

// Break flag bits.
inline constexpr uint8_t KWZ_PARABREAK_COLUMNSECTION = 0x2;  // begins a column section

// The invalid position of a paragraph whose layout is complete.
inline constexpr uint32_t KWZ_LAYOUT_COMPLETE = 0xFFFFFFFF;

// Flags of _CopyText.
inline constexpr uint32_t KWZ_COPYTEXT_CELLSINPLACE = 0x1;  // the cells are already there
inline constexpr uint32_t KWZ_COPYTEXT_NORUNS = 0x2;
inline constexpr uint32_t KWZ_COPYTEXT_NOTAGS = 0x4;
inline constexpr uint32_t KWZ_COPYTEXT_MOVE = 0x8;         // clear the source's tags afterwards
inline constexpr uint32_t KWZ_COPYTEXT_KEEPLAYOUT = 0x10;  // set runs without invalidating
inline constexpr uint32_t KWZ_COPYTEXT_KEEPSOURCETAGS = 0x40;

// Decides whether a cell group is laid out inline; handed to text formatting.
using KWZINLINEPREDICATE = bool (*)(const uint32_t* group);

// The cell that a character of plain text fills: the character itself from 32 up and a
// line break (one cell of its own), a space for any other control code. Plain text
// places no control: such a code would stand in the cells as a control group that
// nothing made, its value cells (an object pointer among them) taken from the characters
// after it, or end the paragraph before its end.
constexpr uint32_t KwzPlainTextCell(wchar_t ch)
{
    const auto cell = static_cast<uint32_t>(ch);
    return cell >= 32 || cell == 10 ? cell : uint32_t{32};
}

class CKwzPara : public _PARADATABUF {
public:
    // No buffers, layout invalid from 0, one line, a ring of one.
    CKwzPara();
    ~CKwzPara() override = default;

    // ---- Operations of the concrete paragraph -------------------------------------------
    // The table whose ids the runs hold.
    virtual IKwzShapeTbl<IKwzCharShape>* _GetCharShapeTbl() const = 0;
    virtual IKwzParaShape* _GetParaShape() const = 0;
    // The character shape in force at a cell index.
    virtual IKwzCharShape* _GetCharShape(uint32_t index) const = 0;
    // Sets a shape id over [start, end). With addRef false the paragraph takes over the
    // caller's reference (also when it fails or the range is empty). Invalidates the
    // layout from start when asked and the range is not empty.
    virtual bool _SetCharShapeID(uint32_t start, uint32_t end, uint32_t id, bool addRef, bool invalidate);
    // Copies cells, runs and tags of [q, q + n) of source over [p, p + n); flags are
    // KWZ_COPYTEXT_*. The cells must already have room here, and both ranges must hold
    // whole control groups.
    virtual bool _CopyText(CPlvRootNerveCtx* ctx, uint32_t p, CKwzPara* source, uint32_t q, uint32_t n, uint32_t flags);
    // Lets go of the control objects of the groups in [start, start + count).
    virtual void _ReleaseCtrls(CPlvRootNerveCtx* ctx, uint32_t start, uint32_t count) = 0;
    // False for codes that carry a control object, true for the others.
    virtual bool _IsCaretStopCtrl(uint32_t index) const;
    // Characters are caret stops; controls as _IsCaretStopCtrl says.
    virtual bool _IsCaretStop(uint32_t index) const;
    // The first cell of a line; the invalid position for an incomplete last line.
    virtual uint32_t _GetLineStart(uint32_t line) const;
    // The start of the line from which layout must be redone after an edit at index;
    // line receives that line.
    virtual uint32_t _GetRelayoutStart(uint32_t index, uint32_t& line) const;
    // Marks the layout out of date from an edit at index; answers the invalid position.
    virtual uint32_t _Invalidate(uint32_t index);
    virtual KWZINLINEPREDICATE _GetInlinePredicate() const = 0;
    // Appends the text form of the control at index.
    virtual bool _AppendCtrlText(uint32_t index, CKwzStringW& text) const = 0;

    // ---- Cells ------------------------------------------------------------------------
    // Sets the counts (-1 keeps one): new cells are spaces, new runs and tags zero,
    // dropped runs give their ids back. False (nothing changed) when memory runs out.
    bool _SetBufSize(int64_t cells, int64_t runs, int64_t tags);
    // One paragraph end with the shape id (whose reference the paragraph takes over),
    // no tags, layout invalid from 0.
    bool _InitEmpty(uint32_t charShapeID);
    // Inserts n spaces at index. An index inside a control group inserts before the
    // group. keepLayout moves the layout along instead of invalidating it.
    bool _InsertBlank(uint32_t index, uint32_t n, bool keepLayout);
    // Inserts n cells (n = -1: up to the terminating zero) at index: the cells as they
    // are, or the characters of a plain text as KwzPlainTextCell writes them.
    bool _InsertText(uint32_t index, int64_t n, const uint32_t* text, bool keepLayout);
    bool _InsertText(uint32_t index, int64_t n, const wchar_t* text, bool keepLayout);
    // Removes n cells at index, widened to whole control groups. False (nothing
    // changed) when the range runs past the paragraph.
    bool _DeleteBuf(uint32_t index, uint32_t n, bool keepLayout);
    // Overwrites n cells from text; false when the range runs past the paragraph.
    bool _FillTextBuf(uint32_t index, const uint32_t* text, uint32_t n);
    // Overwrites n cells with the characters of a plain text (KwzPlainTextCell); false
    // when the range runs past the paragraph.
    bool _FillPlainText(uint32_t index, const wchar_t* text, uint32_t n);
    // Overwrites n cells with value; n = -1 up to, not including, the last cell.
    bool _FillTextBuf(uint32_t index, int64_t n, uint32_t value);
    // Appends the plain text; mode 0 also appends the codes 10, 13 and 29.
    bool _GetText(CKwzStringW& text, int mode) const;

    // ---- Character shapes -------------------------------------------------------------
    // Whether every cell group in [start, end) has the id; over the whole paragraph only
    // when it has a single run. Normalises the runs first.
    bool _IsCharShape(uint32_t start, uint32_t end, uint32_t id);
    // Counts one more change not yet normalised; the eighth normalises.
    void _SetCharShapeBufDirty();
    // Normalises the runs when a change is pending.
    void _FlushCharShapeBuf();
    // Style index -1 and shape id -1 leave that part alone; style 0 means no style.
    bool _SetCharStyle(uint32_t index, uint32_t n, int32_t styleIndex, int64_t charShapeID, bool invalidate);

    // ---- Controls ---------------------------------------------------------------------
    // The bits of mask whose control codes occur in the text.
    uint32_t _CtrlExistMask(uint32_t mask) const;
    bool _CtrlExist(uint32_t code) const { return code < 32 && _CtrlExistMask(1u << code) != 0; }
    void _UpdateCtrlMask() const;
    void _SetCtrlMaskDirty(bool dirty = true) const;
    bool _IsCtrlMaskDirty() const { return (m_nCtrlMask & 1u) != 0; }

    // ---- Paragraph state --------------------------------------------------------------
    uint8_t _GetParaStyle() const { return m_nParaStyle; }
    void _SetParaStyle(uint8_t style) { m_nParaStyle = style; }
    uint8_t _GetBreak() const { return m_nBreak; }
    void _SetBreak(uint8_t flags) { m_nBreak = flags; }
    bool _HasBreak(uint8_t flags) const { return (m_nBreak & flags) != 0; }
    uint32_t _GetParaNum() const { return m_nParaNum; }
    void _SetParaNum(uint32_t number) { m_nParaNum = number; }
    uint32_t _GetInstID() const { return m_nInstID; }
    void _SetInstID(uint32_t id) { m_nInstID = id; }
    bool _GetAutoSpellScanned() const { return (m_nFlags & kFlagAutoSpell) != 0; }
    void _SetAutoSpellScanned(bool on) { _SetFlag(kFlagAutoSpell, on); }
    bool _GetInField() const { return (m_nFlags & kFlagInField) != 0; }
    void _SetInField(bool on) { _SetFlag(kFlagInField, on); }

    // ---- The ring of a list -------------------------------------------------------------
    CKwzPara* _GetNext() const { return m_pNext; }
    CKwzPara* _GetPrev() const { return m_pPrev; }
    void _SetNext(CKwzPara* next) { m_pNext = next; }
    void _SetPrev(CKwzPara* prev) { m_pPrev = prev; }
    // The head paragraph of a list has number 0.
    bool _IsHead() const { return m_nParaNum == 0; }
    bool _IsLast() const { return m_pNext->_IsHead(); }
    // Links this paragraph into the ring of after, right behind it (leaving its own
    // ring first).
    void _InsertLink(CKwzPara* after);
    // Leaves the ring (then a ring of one); answers the former previous paragraph.
    CKwzPara* _DeleteLink();

    // ---- Lines ------------------------------------------------------------------------
    uint32_t _GetLineCount() const { return m_nLineCount; }
    void _SetLineCount(uint32_t count) { m_nLineCount = static_cast<uint16_t>(count); }
    uint32_t _GetInvalidPos() const { return m_nInvalidPos; }
    void _SetInvalidPos(uint32_t pos) { m_nInvalidPos = pos; }
    bool _IsInvalidPos(uint32_t index) const { return index >= m_nInvalidPos; }
    bool _IsLayoutComplete() const { return m_nInvalidPos == KWZ_LAYOUT_COMPLETE; }
    CKwzLineSegBuf* _GetLineSeg(uint32_t line) const { return _GetLineSegBufOfLine(line); }
    bool _IsLastLine(uint32_t line) const { return line + 1 >= m_nLineCount; }
    bool _NextLine(uint32_t& line) const;
    // The line that holds a cell index.
    uint32_t _GetLineNo(uint32_t index) const;
    uint32_t _GetLineEnd(uint32_t line) const;
    // Where the text of a record ends.
    uint32_t _GetLineSegEnd(const CKwzLineSegBuf* seg) const;
    // The last line of an incomplete layout still has to be aligned.
    bool _IsAlignRequired(uint32_t line) const { return !_IsLayoutComplete() && _IsLastLine(line); }

private:
    static constexpr uint8_t kFlagPendingRuns = 0x7;
    static constexpr uint8_t kFlagAutoSpell = 0x8;
    static constexpr uint8_t kFlagInField = 0x10;

    void _SetFlag(uint8_t bit, bool on) { m_nFlags = on ? (m_nFlags | bit) : (m_nFlags & ~bit); }
    // Normalises the runs: one run per start, no equal neighbours, none past the text.
    void _PackCharShapeBuf();
    // Gives back the references of runs [from, run count).
    void _ReleaseRuns(uint32_t from);
    // The start of the group that holds index (index itself at a group boundary).
    uint32_t _GetGroupStart(uint32_t index) const;
    bool _IsGroupBoundary(uint32_t index) const;
    // Inserts n cells at index from src (null: spaces).
    bool _InsertCells(uint32_t index, uint32_t n, const void* src, bool keepLayout);
    // Marks the control mask out of date when [index, index + n) holds a control code;
    // forgets the kept group start when the cells lie before it.
    void _NoteCtrlCells(uint32_t index, uint32_t n);
    // The codes of the whole groups in [index, index + n); bit 0 when they are no whole
    // groups.
    uint32_t _GroupCodes(uint32_t index, uint32_t n) const;
    // After whole groups were inserted at index (or before they are removed from it):
    // the mask takes their codes (or marks them stale) without reading the paragraph,
    // and the kept group start is forgotten when it lies past index.
    void _NoteInsertedCtrls(uint32_t index, uint32_t n);
    void _NoteRemovedCtrls(uint32_t index, uint32_t n);

    uint8_t m_nParaStyle = 0;
    uint8_t m_nBreak = 0;
    uint16_t m_nLineCount = 1;
    uint32_t m_nParaNum = 0;
    // Bit n: code n occurs; bit 0: the mask is out of date. Refreshed by readers.
    mutable uint32_t m_nCtrlMask = 0;
    // Codes whose bit may be set though none is left: some were deleted. Read before
    // they are trusted, so that deleting one of many controls reads nothing.
    mutable uint32_t m_nStaleCtrls = 0;
    // A cell index known to start a group (0 always does), the last one found: kept
    // while no cell before it changes, and moved to the start of what is inserted or
    // deleted there (which begins a group before and after).
    mutable uint32_t m_nGroupHint = 0;
    uint32_t m_nInstID = 0;
    CKwzPara* m_pNext;
    CKwzPara* m_pPrev;
    uint32_t m_nInvalidPos = 0;
    uint8_t m_nFlags = 0;
};
