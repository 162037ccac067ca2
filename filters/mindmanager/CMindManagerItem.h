// The MindManager filter ("MINDMANAGER"): discovery and direct import of ".mmap"
// packages, each call through an importer of its own.
#pragma once

#include "filters/library/CForeignFilterItem.h"
#include "filters/mindmanager/MindManagerImport.h"

class CMindManagerItem : public CForeignFilterItem<MindManagerImport> {
public:
    CMindManagerItem();
};
