// The base of the list kinds that show their text on one page in sections of their own:
// one column descriptor held inside the list, counted only while the list's layout is
// valid, and the table of column-definition nodes that the list's section starts build.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/text/CPlvArray2.h"
#include "engine/text/CPlvColDefNode.h"
#include "engine/text/CPlvColDes1.h"
#include "engine/text/CPlvSubList.h"
#include "engine/text/PlvSectionLinks.h"

class CPlvMcSpList : public CPlvSubList {
public:
    // The definition of the paragraph's section, else the shared default.
    CPlvColDef* _GetColDef(CKwzPara* para) override { return PlvGetListColDef(*this, para); }
    CPlvArray2<CPlvColDefNode>* _GetColDefNodes() override { return &m_colDefNodes; }
    uint32_t _GetColDesCount() const override { return _HasInvalidPage() ? 0 : 1; }
    // The one descriptor is never added or removed.
    void _SetColDesCount(uint32_t) override {}
    CPlvColDes* _GetColDes(uint32_t) const override { return &m_colDes; }

    // The height the text of descriptor n takes; 0 while the layout is invalid or for a
    // descriptor the list does not have.
    int32_t _GetContentExtent(uint32_t n) const
    {
        if (n >= _GetColDesCount())
            return 0;
        return std::max(m_colDes._GetColLayout(0, 0).m_nExtent, 0);
    }

private:
    // Filled by the formatter through a constant list.
    mutable CPlvColDes1 m_colDes;
    CPlvArray2<CPlvColDefNode> m_colDefNodes;
};
