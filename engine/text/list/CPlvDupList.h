// A text list whose text is shown in several surroundings: the origin list holds the
// text and each surrounding's shadow list a copy of it. Either kind takes its page from
// the reference node that describes its surrounding.
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvMcSpList.h"
#include "foundation/CKwzRect.h"

class CPlvDLOrgList;
class CPlvDLRefNode;

class CPlvDupList : public CPlvMcSpList {
public:
    // The node's content size, exchanged on a turned page whose parent control stands
    // in its text as control character 16, and its margins when margins is given. False
    // and zeros while the list has no node.
    bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins) override;
    // The paper rectangle of the page at (x, y), lowered at the bottom where the laid-out
    // text is higher than the page.
    bool _GetPageRect(int32_t page, int64_t x, int64_t y, CKwzRect* rect, int flag) override;

    // The node of the surrounding the list shows the text in, whatever the page.
    virtual CPlvDLRefNode* _GetRefNode(int32_t page) = 0;
    virtual CPlvDLOrgList* _GetOrgList() = 0;
};
