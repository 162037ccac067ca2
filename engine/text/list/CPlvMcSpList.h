// The base of the list kinds that show their text on one page in sections of their own:
// one column descriptor held inside the list, counted only while the list's layout is
// valid, and the table of column-definition nodes that the list's section starts build.
#pragma once

#include <cstdint>

#include "engine/text/coldef/CPlvColDefNode.h"
#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/list/CPlvArray2.h"
#include "engine/text/list/CPlvSubList.h"

class CPlvMcSpList : public CPlvSubList {
public:
    CPlvArray2<CPlvColDefNode>* _GetColDefNodes() override { return &m_colDefNodes; }
    uint32_t _GetColDesCount() const override { return _HasInvalidPage() ? 0 : 1; }
    // The one descriptor is never added or removed.
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return &m_colDes; }

private:
    // Filled by the formatter through a constant list.
    mutable CPlvColDes1 m_colDes;
    CPlvArray2<CPlvColDefNode> m_colDefNodes;
};
