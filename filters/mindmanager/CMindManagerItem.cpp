/*
 * Binds the fixed MindManager description to the foreign-filter template with MindManagerImport as
 * its importer; the constructor adds nothing more.
 */
#include "filters/mindmanager/CMindManagerItem.h"

namespace {

const PLVFILTERDESC kDesc{
    L"MINDMANAGER",
    PLV_FOREIGN_FILTER_FLAGS,
    0x10000115,
    0x1000010C,
    0x1000010C,
    "PV_DOCGROUP_IDS_MINDMANAGER_DESCRIPTION",
    "PV_DOCGROUP_IDS_MINDMANAGER_FILTER",
    "PV_DOCGROUP_IDS_MINDMANAGER_EXTENSION",
};

}  // namespace

CMindManagerItem::CMindManagerItem() : CForeignFilterItem<MindManagerImport>(kDesc) {}
