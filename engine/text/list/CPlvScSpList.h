// The base of the single-column list kinds: exactly one column descriptor, held inside
// the list, counted only while the list's layout is valid.
#pragma once

#include <cstdint>

#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/list/CPlvSubList.h"

class CPlvScSpList : public CPlvSubList {
public:
    uint32_t _GetColDesCount() const override { return _HasInvalidPage() ? 0 : 1; }
    // The one descriptor is never added or removed.
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return &m_colDes; }

private:
    // Filled by the formatter through a constant list.
    mutable CPlvColDes1 m_colDes;
};
