// The base of the single-column list kinds: exactly one column descriptor, held inside
// the list, counted only while the list's layout is valid.
#pragma once

#include <cstdint>

#include "engine/text/CPlvColDes1.h"
#include "engine/text/CPlvSubList.h"

class CPlvScSpList : public CPlvSubList {
public:
    // Until sections exist the kinds have no column definition of their own; callers
    // take the shared default.
    CPlvColDef* _GetColDef(CKwzPara*) override { return nullptr; }
    uint32_t _GetColDesCount() const override { return _HasInvalidPage() ? 0 : 1; }
    // The one descriptor is never added or removed.
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return &m_colDes; }

protected:
    // The height the text of the single column takes; 0 while the layout is invalid.
    int32_t _GetColumnExtent() const
    {
        if (_GetColDesCount() == 0)
            return 0;
        const int32_t extent = m_colDes._GetColLayout(0, 0).m_nExtent;
        return extent > 0 ? extent : 0;
    }

private:
    // Filled by the formatter through a constant list.
    mutable CPlvColDes1 m_colDes;
};
