/*
 * Describes the XMind filter in a constant table and hands it to the shared filter item, which
 * works with XMindImport.
 */
#include "filters/xmind/CXMindItem.h"

namespace {

const PLVFILTERDESC kDesc{
    L"XMIND",
    PLV_FOREIGN_FILTER_FLAGS,
    0x10000117,
    0x1000010E,
    0x1000010E,
    "PV_DOCGROUP_IDS_XMIND_DESCRIPTION",
    "PV_DOCGROUP_IDS_XMIND_FILTER",
    "PV_DOCGROUP_IDS_XMIND_EXTENSION",
};

}  // namespace

CXMindItem::CXMindItem() : CForeignFilterItem<XMindImport>(kDesc) {}
