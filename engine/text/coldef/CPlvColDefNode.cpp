/*
 * Splits a section of a paragraph ring into grid cells and answers which cell holds a given
 * paragraph. _Init must run first: it stores the column count and, for a grid definition, has the
 * cells filled row by row from the paragraphs' breaks. The lookups read those cells but take
 * paragraph numbers from the paragraphs at call time, so they rely on numbers rising along the
 * section.
 */
#include "engine/text/coldef/CPlvColDefNode.h"

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"

bool CPlvColDefNode::_Init(CPlvColDef* def, CKwzPara* para, const CKwzPara* head)
{
    m_pColDef = def;
    m_pPara = para;
    // Three columns give 0x03000000, so the row bits start at 0 and a node without a grid answers
    // -1 from the searches. _FillRows reads the column count from here.
    m_nCounts = (def != nullptr ? def->_GetCount() : 1) << kColShift;
    if (def == nullptr || para == nullptr || !def->_IsType(PLVCOLDEF_TYPE_GRID))
        return true;
    return _FillRows(head);
}

bool CPlvColDefNode::_SetRowCount(uint32_t rows)
{
    if (rows > kRowMask)
        return false;
    const uint64_t items = uint64_t{rows} * _GetColCount();
    // The array only grows; items beyond rows × columns may remain and are hidden by the bounds
    // test in _GetItem.
    if (items > static_cast<uint64_t>(m_items.GetSize()) && !m_items.SetSize(static_cast<int32_t>(items)))
        return false;
    m_nCounts = (m_nCounts & ~kRowMask) | rows;
    return true;
}

// Cells are filled column by column, row after row: a cell runs from its paragraph up to
// the next paragraph with a column break; the section ends at the next section start or
// at the end of the list, and the cells left in the last row are marked empty.
bool CPlvColDefNode::_FillRows(const CKwzPara* head)
{
    const uint32_t cols = _GetColCount();
    CKwzPara* current = m_pPara;
    bool ended = false;
    for (uint32_t row = 0; !ended; ++row) {
        if (!_SetRowCount(row + 1))
            return false;
        for (uint32_t col = 0; col < cols; ++col) {
            // Taken after _SetRowCount, since growing the array may move its items.
            COLITEM& item = m_items[static_cast<int32_t>(row * cols + col)];
            item.m_pPara = current;
            // With two columns and paragraphs A, B, C, where B and C carry column breaks, row 0 is
            // A, B and row 1 is C, empty. The empty cell still names the paragraph that ended the
            // section.
            item.m_nFlags = ended ? COLITEM_EMPTY : 0;
            while (!ended) {
                current = current->_GetNext();
                if (current == head || current->_HasBreak(PLVPARABREAK_SECTION))
                    ended = true;
                else if (current->_HasBreak(PLVPARABREAK_COLUMN))
                    break;
            }
        }
    }
    return true;
}

const CPlvColDefNode::COLITEM* CPlvColDefNode::_GetItem(uint32_t row, uint32_t col) const
{
    if (row >= _GetRowCount() || col >= _GetColCount())
        return nullptr;
    return &m_items[static_cast<int32_t>(row * _GetColCount() + col)];
}

CKwzPara* CPlvColDefNode::_GetPara(uint32_t row, uint32_t col) const
{
    const COLITEM* item = _GetItem(row, col);
    return item != nullptr ? item->m_pPara : nullptr;
}

bool CPlvColDefNode::_IsEmpty(uint32_t row, uint32_t col) const
{
    const COLITEM* item = _GetItem(row, col);
    return item == nullptr || (item->m_nFlags & COLITEM_EMPTY) != 0;
}

int32_t CPlvColDefNode::_Find(const CKwzPara* para, int32_t* col) const
{
    return para != nullptr ? _FindNum(para->_GetParaNum(), col) : -1;
}

int32_t CPlvColDefNode::_FindNum(uint32_t number, int32_t* col) const
{
    const uint32_t rows = _GetRowCount();
    if (rows == 0)
        return -1;
    // The last row whose column-0 paragraph is numbered at most number.
    int64_t low = 0;
    // Signed, so that high can drop to -1. With column-0 numbers 1, 4, 9 and number 6, mid 1 is
    // accepted, mid 2 rejected, and row 1 is found.
    int64_t high = static_cast<int64_t>(rows) - 1;
    int64_t found = -1;
    while (low <= high) {
        const int64_t mid = low + (high - low) / 2;
        if (_GetPara(static_cast<uint32_t>(mid), 0)->_GetParaNum() <= number) {
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    if (found < 0)
        return -1;
    const auto row = static_cast<uint32_t>(found);
    if (col != nullptr) {
        uint32_t c = 0;
        while (c + 1 < _GetColCount() && !_IsEmpty(row, c + 1) && _GetPara(row, c + 1)->_GetParaNum() <= number)
            ++c;
        *col = static_cast<int32_t>(c);
    }
    return static_cast<int32_t>(row);
}
