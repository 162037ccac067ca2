// The XMind filter ("XMIND"): imports an XMind package into a book.
#pragma once

#include "filters/library/CForeignFilterItem.h"
#include "filters/xmind/XMindImport.h"

class CXMindItem : public CForeignFilterItem<XMindImport> {
public:
    CXMindItem();
};
