/*
 * Keeps the notes of one column layout in the order they were added and stacks their text
 * downwards. Only the first note may begin at a later text column, continuing from an earlier
 * page; the others are measured and scanned from column 0.
 */
#include "engine/model/notes/CPlvNoteBundleArea.h"

#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/list/CPlvList.h"

void CPlvNoteBundleArea::_Reset()
{
    m_notes.clear();
    m_nLen = 0;
    m_nCount = 0;
}

void CPlvNoteBundleArea::_Add(CPlvSomaNote* note, uint16_t firstColumn)
{
    // Tested before the push, since afterwards the list is no longer empty.
    if (m_notes.empty())
        m_nFirstColumn = firstColumn;
    m_notes.push_back(note);
    ++m_nCount;
}

int64_t CPlvNoteBundleArea::_GetVertPos(const CPlvSomaNote* note, int32_t gap) const
{
    // With first column 0, gap 100 and a first note 500 high, the second note's top is -800 + 100
    // + 500 = -200.
    int64_t position = m_nFirstColumn == 0 ? -PLVNOTEBUNDLE_LEAD : 0;
    for (size_t i = 0; i < m_notes.size(); ++i) {
        if (m_notes[i] == note)
            break;
        const uint32_t column = i == 0 ? m_nFirstColumn : 0;
        position += gap + int64_t{m_notes[i]->_GetNoteList()._GetContentExtent(column)};
    }
    return position;
}

bool CPlvNoteBundleArea::_Scan(CPlvDrawScanCtx& scan, int64_t x, int64_t y) const
{
    for (size_t i = 0; i < m_notes.size(); ++i) {
        const uint32_t column = i == 0 ? m_nFirstColumn : 0;
        CPlvList& list = m_notes[i]->_GetNoteList();
        if (!list._ScanDraw(scan, x, y, static_cast<int32_t>(column)))
            return false;
        y += list._GetContentExtent(column);
    }
    return true;
}
