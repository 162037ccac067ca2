// Lays a paragraph out by hand, as the formatter would: one segment per line, starting
// at the given cells, at x 1000 and 600 wide, the lines 2000 apart from top down, each
// 1000 high with its base line at 850; a character is 100 wide, the paragraph mark 0.
// A list of one page whose single column shows what the test sets.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/text/support/PlvListDoubles.h"

// False when the paragraph cannot hold the segments.
inline bool LayOutLines(CPlvPara* para, int32_t top, std::initializer_list<uint32_t> starts)
{
    const uint32_t count = para->_GetCharCount();
    if (!para->_ALIGNDATABUF::_SetBufSize(count, static_cast<int64_t>(starts.size())))
        return false;
    std::vector<uint32_t> begins(starts);
    begins.push_back(count);
    for (uint32_t line = 0; line + 1 < begins.size(); ++line) {
        CPlvLineSegBuf* seg = para->_GetLineSegBuf(line);
        seg->_SetTextPos(begins[line]);
        seg->_SetHorzPos(1000);
        seg->_SetHorzSize(600);
        seg->_SetVertPos(static_cast<int32_t>(top + 2000 * line));
        seg->_SetTextHeight(1000);
        seg->_SetBaseLine(850);
        seg->_SetLineBegin(true);
        seg->_SetLineEnd(true);
        int32_t x = 0;
        for (uint32_t i = begins[line]; i < begins[line + 1]; ++i) {
            x += para->_GetChar(i) == 13 ? 0 : 100;
            para->_FillDxDtBuf(1, i, 1, x);
        }
    }
    para->_SetLineCount(static_cast<uint32_t>(starts.size()));
    para->_SetInvalidPos(KWZ_LAYOUT_COMPLETE);
    return true;
}

// A paginator for lists laid out by hand: their pages are there already.
inline bool PaginateNothing(CPlvList*, int32_t, CKwzPara*, void*, int32_t, int32_t)
{
    return true;
}

class PagedList : public TestList {
public:
    using TestList::TestList;
    uint32_t _GetColDesCount() const override { return 1; }
    CPlvColDes* _GetColDes(uint32_t n) const override { return n == 0 ? &des : nullptr; }
    PLVCOLLO& Column() { return des._GetColLayoutAt(0, 0); }
    mutable CPlvColDes1 des;
};
