// The column descriptor of a single-column list: one division of one column, whose
// record holds the range of text the column shows and the height that text takes.
#pragma once

#include <cstdint>

#include "engine/text/CKwzParaPos.h"
#include "engine/text/CPlvColDes.h"

// One laid-out column: its text runs from start up to, not including, end.
struct PLVCOLLO {
    CKwzParaPos m_start;
    CKwzParaPos m_end;
    int32_t m_nExtent = 0;
};

class CPlvColDes1 : public CPlvColDes {
public:
    // A single column keeps nothing per later descriptor: its record is rewritten by
    // the next layout.
    void _DropLayoutFrom(uint32_t) override {}
    int32_t _ComparePos(const CPlvList* list, const CKwzParaPos& pos, int32_t* division,
                        int32_t* column) const override;

    uint32_t _GetDivCount() const { return 1; }
    uint32_t _GetColCount(uint32_t) const { return 1; }
    // The one column record, whatever is asked.
    PLVCOLLO& _GetColLayout(uint32_t, uint32_t) { return m_col; }
    const PLVCOLLO& _GetColLayout(uint32_t, uint32_t) const { return m_col; }

private:
    PLVCOLLO m_col;
};
