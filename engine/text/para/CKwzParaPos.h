// A position in paragraph text: a paragraph and a cell index in it.
#pragma once

#include <cstdint>

class CKwzPara;

class CKwzParaPos {
public:
    CKwzParaPos() = default;
    CKwzParaPos(CKwzPara* para, uint32_t index) : m_pPara(para), m_nPos(index) {}

    void _Set(CKwzPara* para, uint32_t index)
    {
        m_pPara = para;
        m_nPos = index;
    }
    CKwzPara* _GetPara() const { return m_pPara; }
    uint32_t _GetPos() const { return m_nPos; }

    // The line of the paragraph that holds the position.
    uint32_t _GetLineNo() const;
    // The break flags of the position's paragraph.
    uint8_t _GetBreakFlag() const;
    // The cells of the group at the position.
    uint32_t _GetCharSize() const;
    // Whether the caret may stand at index of the position's paragraph. With
    // stopAtCtrls a control is a stop when it lies at or after the buffer begin.
    bool _IsCaretStopPos(uint32_t index, bool stopAtCtrls) const;

private:
    CKwzPara* m_pPara = nullptr;
    uint32_t m_nPos = 0;
};
