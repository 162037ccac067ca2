#include "engine/format/PlvPosValidate.h"

#include "engine/format/PlvFormatting.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/geometry/PlvListPlacement.h"
#include "engine/model/geometry/PlvNervePlacement.h"
#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/measure/PlvLengthURC.h"
#include "engine/text/para/CKwzPara.h"

namespace {

void Put(int32_t* out, int32_t value)
{
    if (out != nullptr)
        *out = value;
}

// The offsets of a climb, each held in the 32-bit range.
void PutOffset(int32_t* x, int32_t* y, int64_t dx, int64_t dy)
{
    Put(x, PlvClampLength32(dx));
    Put(y, PlvClampLength32(dy));
}

// Lays the top-level list out as far as the paragraph. A one-page run ends the text on
// its page, which is right for a list of one page; a paginated list is laid out in
// multi-page runs, a page at a time, until a page reaches the paragraph, so that the
// pages after it are still laid out when asked for.
bool PaginateToPara(CPlvList* list, CKwzPara* para)
{
    if (list->_IsListAble(PLVLISTABLE_PAGINATED) == 0 || para == nullptr)
        return PlvDoPaginateTo(list, PLVTARGET_NONE, para, nullptr, 0, 0);
    CPlvRootNerve* root = list->_GetRootNerve();
    if (root == nullptr)
        return false;
    root->_UpdateLink();
    while (list->_UpdateRequired()) {
        const uint32_t count = list->_GetColDesCount();
        if (count > 0 && list->_GetColDes(count - 1)->_GetReachedParaNum(*list) > para->_GetParaNum())
            break;
        if (PlvDoListFormatting(list, PLVREQ_MULTI_PAGE, count, nullptr, nullptr) == PLVPAGE_FAILED)
            return false;
        // A run that adds no page has laid out all there is.
        if (list->_GetColDesCount() <= count)
            break;
    }
    return true;
}

}  // namespace

CPlvList* PlvDoListPosValidate(const CPlvListPos& position, IPlvMarkerCore* marker, int32_t* page, int32_t* x,
                               int32_t* y)
{
    CPlvList* list = position._GetList();
    if (list == nullptr)
        return nullptr;
    CPlvCtrl* owner = list->_GetParentCtrl();
    if (!list->_IsTopLevelList()) {
        int index = 0;
        int64_t dx = 0;
        int64_t dy = 0;
        CPlvList* top = PlvGetTopListPlacement(owner, position, marker, &index, &dx, &dy);
        if (top == nullptr)
            return nullptr;
        Put(page, index);
        PutOffset(x, y, dx, dy);
        return top;
    }
    if (!PaginateToPara(list, position._GetPara()))
        return nullptr;
    int32_t division = 0;
    int32_t column = 0;
    const int32_t found = list->_SearchColDes(position, &division, &column);
    int64_t dx = 0;
    int64_t dy = 0;
    if (owner != nullptr && owner->_IsSomaComponent()) {
        // An item's text lies where the item lies on its map.
        CPlvNeuron* topic = owner->_GetOwnerNeuron();
        const auto* item = dynamic_cast<const CPlvSomaComponent*>(owner);
        const CPlvNervePos itemPos(list->_GetNerveAble(PLVNERVE_ABLE_LISTS, 0), topic,
                                   topic != nullptr ? topic->_FindSomaComponentPos(item) : -1);
        if (PlvGetTopNervePlacement(owner, itemPos, marker, nullptr, &dx, &dy) == nullptr)
            return nullptr;
    }
    Put(page, found == -1 ? 0 : found);
    PutOffset(x, y, dx, dy);
    return list;
}

CPlvNerve* PlvDoNervePosValidate(const CPlvNervePos& position, IPlvMarkerCore* marker, int32_t* x, int32_t* y)
{
    CPlvNerve* nerve = position._GetNerve();
    if (nerve == nullptr)
        return nullptr;
    if (!nerve->_IsTopLevelNerve()) {
        int64_t dx = 0;
        int64_t dy = 0;
        CPlvNerve* top = PlvGetTopNervePlacement(nerve->_GetParentCtrl(), position, marker, nullptr, &dx, &dy);
        if (top == nullptr)
            return nullptr;
        PutOffset(x, y, dx, dy);
        return top;
    }
    if (!PlvMappingTo(nerve->_GetRootNerve(), position._GetNeuron(), nullptr, false))
        return nullptr;
    if (x != nullptr || y != nullptr) {
        const CKwzPoint offset = position._GetNeuron() != nullptr ? position._GetNeuron()->_GetOffset(0) : CKwzPoint();
        PutOffset(x, y, offset.x, offset.y);
    }
    return nerve;
}

bool PlvDoMapPosValidate(CPlvMapPos& pos, IPlvMarkerCore* marker)
{
    CPlvNervePos nerve;
    CPlvListPos text;
    pos._GetVirtualPos(nerve, text);
    CPlvNerve* map = nerve._GetNerve();
    if (map == nullptr || !PlvMappingTo(map->_GetRootNerve(), nullptr, nullptr, false))
        return false;
    CPlvCaretPos& record = pos._GetCaretRecord();
    int32_t x = 0;
    int32_t y = 0;
    if (text._IsNull()) {
        // The position has no text place: a record of an earlier one borrows a list that
        // may be gone (an item deleted while the caret stood in it, or taken away by a
        // redo), and describes no caret here.
        record._Clear();
        PlvDoNervePosValidate(nerve, marker, &x, &y);
    } else {
        PlvDoNervePosValidate(nerve, marker, nullptr, nullptr);
        record.m_topList = PlvDoListPosValidate(text, marker, &record.m_topPage, &x, &y);
    }
    if (record.m_topList == nullptr)
        return false;
    if (!text._IsNull())
        record._Calc(x, y, pos._GetCaretPos(), CPlvCaretPos::_GetViewFlags(marker));
    return true;
}
