// A position in paragraph text: a paragraph and a cell index in it. Positions are plain
// values that borrow the paragraph; their order is PlvParaPosOrder.h's.
#pragma once

#include <cstdint>

class CKwzPara;

// The index of the previous-last place: the very end of the paragraph before the one named.
inline constexpr uint32_t KWZ_PARAPOS_PREVLAST = 0xFFFFFFFE;

class CKwzParaPos {
public:
    CKwzParaPos() = default;
    CKwzParaPos(CKwzPara* para, uint32_t index) : m_pPara(para), m_nPos(index) {}

    void _Set(CKwzPara* para, uint32_t index)
    {
        m_pPara = para;
        m_nPos = index;
    }
    void _SetPos(uint32_t index) { m_nPos = index; }
    // A copy of other; null clears.
    void _Set(const CKwzParaPos* other)
    {
        if (other != nullptr)
            *this = *other;
        else
            _Clear();
    }
    void _Clear() { _Set(nullptr, 0u); }
    bool _IsNull() const { return m_pPara == nullptr; }
    CKwzPara* _GetPara() const { return m_pPara; }
    uint32_t _GetPos() const { return m_nPos; }

    // The paragraph (kept when null is passed) at index 0, at its last position (the cell
    // count), at its paragraph-end cell, at its buffer begin.
    void _SetHeadPos(CKwzPara* para);
    void _SetLastPos(CKwzPara* para);
    void _SetEndPos(CKwzPara* para);
    void _SetBufBegin(CKwzPara* para);
    // One character forward (over a whole 8-cell control) / back; false at the
    // paragraph's last position / at index 0.
    bool _NextPos();
    bool _PrevPos();
    // At the last position (the cell count), at the paragraph-end cell, at or before the
    // buffer begin.
    bool _IsLastPos() const;
    bool _IsEndPos() const;
    bool _IsBufBegin() const;
    uint32_t _GetChar() const;
    // The character shape id in force at the character before the position (a whole
    // control counting as one character); at the paragraph's start, the id at the
    // position.
    uint32_t _GetPrevCharShapeID() const;

    // The previous-last place and its real form: (previous paragraph, its cell count).
    bool _IsPrevLast() const { return m_nPos == KWZ_PARAPOS_PREVLAST; }
    CKwzPara* _GetParaEx() const;
    void _ToRealPos(CKwzParaPos& out) const;
    // Signed distance: the paragraph-number difference, else the index difference, both
    // sides taken in their real form.
    int64_t _CompareEx(const CKwzParaPos& other) const;

    // Whether the character shape changes after the position up to end (paragraph by
    // paragraph, end excluded): the shape at the position against every run from the next
    // character on. A first paragraph of one shape answers false.
    bool _HasCharShapeChange(const CKwzParaPos& end) const;

    // Whether a run of range tags of the type from the position up to end (paragraph by
    // paragraph, end excluded) has a value other than value (-1: untagged).
    bool _HasOtherRangeTag(const CKwzParaPos& end, uint32_t type, uint32_t value) const;

    // The line of the paragraph that holds the position.
    uint32_t _GetLineNo() const;
    // The break flags of the position's paragraph at index 0; 0 elsewhere and for the
    // previous-last place.
    uint8_t _GetBreakFlag() const;
    // The cells of the group at the position.
    uint32_t _GetCharSize() const;
    // Whether the caret may stand at index of the position's paragraph. With
    // stopAtCtrls a control is a stop when it lies at or after the buffer begin.
    bool _IsCaretStopPos(uint32_t index, bool stopAtCtrls) const;
    bool _IsCaretStop(bool stopAtCtrls) const { return _IsCaretStopPos(m_nPos, stopAtCtrls); }
    // The first caret stop from the buffer begin; the paragraph-end cell when none comes
    // before it.
    uint32_t _GetCaretBegin(bool stopAtCtrls) const;
    // The paragraph-end cell (cell count - 1).
    uint32_t _GetCaretEnd() const;

private:
    CKwzPara* m_pPara = nullptr;
    uint32_t m_nPos = 0;
};
