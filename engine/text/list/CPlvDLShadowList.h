// The copy of an origin list's text that is shown in one surrounding. It is made,
// pooled and destroyed by its origin list; while it shows the text it knows the node of
// its surrounding.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvDupList.h"

class CPlvDLShadowList : public CPlvDupList {
public:
    // Top level, and the bit that marks a shadow.
    static constexpr uint32_t kListAbleMask = 0x42;

    uint32_t _GetListAbleMask() const override { return kListAbleMask; }
    // Null while the shadow waits in its origin's pool.
    CPlvDLRefNode* _GetRefNode(int32_t) override { return m_pRefNode; }
    CPlvDLOrgList* _GetOrgList() override { return m_pOrgList; }

    void _SetLinkInfo(CPlvDLRefNode* node, CPlvDLOrgList* org)
    {
        m_pRefNode = node;
        m_pOrgList = org;
    }

private:
    CPlvDLRefNode* m_pRefNode = nullptr;
    CPlvDLOrgList* m_pOrgList = nullptr;
};
