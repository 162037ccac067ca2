/*
 * Hands the descriptor of the ".mm" format to the shared filter item base, which works with
 * FreemindImport.
 */
#include "filters/freemind/CFreeMindItem.h"

namespace {

const PLVFILTERDESC kDesc{
    L"FREEMIND",
    PLV_FOREIGN_FILTER_FLAGS,
    0x10000116,
    0x1000010D,
    0x1000010D,
    "PV_DOCGROUP_IDS_FREEMIND_DESCRIPTION",
    "PV_DOCGROUP_IDS_FREEMIND_FILTER",
    "PV_DOCGROUP_IDS_FREEMIND_EXTENSION",
};

}  // namespace

CFreeMindItem::CFreeMindItem() : CForeignFilterItem(kDesc) {}
