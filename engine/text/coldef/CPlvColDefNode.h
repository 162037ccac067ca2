// One section of a text list: the column definition that governs it, the paragraph
// that starts it and, for a grid definition, the cells its paragraphs fill: rows ×
// columns items, row-major, each naming the first paragraph of its cell.
#pragma once

#include <cstdint>

#include "foundation/CKwzArray.h"

class CKwzPara;
class CPlvColDef;

class CPlvColDefNode {
public:
    struct COLITEM {
        CKwzPara* m_pPara;
        uint8_t m_nFlags;  // COLITEM_EMPTY: the section ended before this cell
    };
    static constexpr uint8_t COLITEM_EMPTY = 0x1;

    CPlvColDefNode() = default;
    CPlvColDefNode(const CPlvColDefNode&) = delete;
    CPlvColDefNode& operator=(const CPlvColDefNode&) = delete;

    CPlvColDef* _GetColDef() const { return m_pColDef; }
    CKwzPara* _GetFirstPara() const { return m_pPara; }
    uint32_t _GetColCount() const { return m_nCounts >> kColShift; }
    uint32_t _GetRowCount() const { return m_nCounts & kRowMask; }

    // The node of a section starting at para, with the definition's column count and
    // no rows. For a grid definition the rows are filled from para up to the next
    // section start or the list's end (head); false when the cells cannot be stored.
    bool _Init(CPlvColDef* def, CKwzPara* para, const CKwzPara* head);

    // The first paragraph of a cell and whether the cell is empty; null and true for a
    // cell the node does not have.
    CKwzPara* _GetPara(uint32_t row, uint32_t col) const;
    bool _IsEmpty(uint32_t row, uint32_t col) const;
    // The row whose cells hold the paragraph (by paragraph number), -1 when none; with
    // col also the column: the last non-empty cell that starts at or before it.
    int32_t _Find(const CKwzPara* para, int32_t* col) const;
    // The same for a paragraph number.
    int32_t _FindNum(uint32_t number, int32_t* col) const;

private:
    static constexpr unsigned kColShift = 24;
    static constexpr uint32_t kRowMask = 0xFFFFFF;

    // Grows the items to rows × columns; false when they cannot grow.
    bool _SetRowCount(uint32_t rows);
    bool _FillRows(const CKwzPara* head);
    const COLITEM* _GetItem(uint32_t row, uint32_t col) const;

    CPlvColDef* m_pColDef = nullptr;
    CKwzPara* m_pPara = nullptr;
    uint32_t m_nCounts = 0;  // top 8 bits columns, low 24 bits rows
    CKwzArray<COLITEM, COLITEM&> m_items;
};
