/*
 * Supplies the class description and factory of the bookmark control; the constructor gives the
 * field base the bookmark sign and sets the item id, and all other behaviour, stored forms
 * included, is inherited.
 */
#include "engine/model/soma/CPlvSomaBookmark.h"

#include <new>

#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {
constexpr uint32_t kBookmarkItemID = 7;
constexpr _GUID kBookmarkSign{0x09, 0, 0, {}};

CPlvCtrl* MakeBookmark(const PLVCTRLINFO*)
{
    auto* item = new (std::nothrow) CPlvSomaBookmark;
    return item != nullptr ? static_cast<CPlvSomaComponent*>(item) : nullptr;
}
}  // namespace

const PLVCTRLINFO* CPlvSomaBookmark::_ClassInfo()
{
    static const PLVCTRLINFO info = PlvMakeCtrlInfo(PLVCTRLID_BOOKMARK, MakeBookmark);
    return &info;
}

CPlvSomaBookmark::CPlvSomaBookmark() : CPlvSomaField(kBookmarkSign)
{
    _SetItemID(kBookmarkItemID);
}

CPlvSomaBookmark::~CPlvSomaBookmark() = default;
