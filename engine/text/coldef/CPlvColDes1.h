// The column descriptor of a single-column list: one division of one column under the
// shared default column definition, whose record holds the range of text the column
// shows and the height that text takes.
#pragma once

#include <cstdint>

#include "engine/text/coldef/CPlvColDef.h"
#include "engine/text/coldef/CPlvColDes.h"

class CPlvColDes1 : public CPlvColDes {
public:
    uint32_t _GetDivCount() const override { return 1; }
    uint32_t _GetColCount(uint32_t) const override { return 1; }
    // The one column record, whatever is asked.
    const PLVCOLLO& _GetColLayout(uint32_t, uint32_t) const override { return m_col; }
    PLVCOLLO& _GetColLayout(uint32_t, uint32_t) { return m_col; }
    PLVCOLLO& _GetColLayoutAt(uint32_t, uint32_t) override { return m_col; }
    void _ResetLayout() override { m_col = PLVCOLLO{}; }
    CPlvColDef* _GetDivColDef(uint32_t) const override { return PlvGetDefaultColDef(); }
    int16_t _GetDivValue(uint32_t) const override { return 0; }

private:
    PLVCOLLO m_col;
};
