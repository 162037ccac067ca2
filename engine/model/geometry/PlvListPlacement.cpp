/*
 * Climbs from a control in text to the top-level list above it, and separately scans one paragraph
 * for the lowest page its shape objects show on. In the climb a control answers the list it stands
 * in, and that list names the control to ask next. The index answered by one step is the input of
 * the following one, while the offsets add up.
 */
#include "engine/model/geometry/PlvListPlacement.h"

#include <algorithm>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/text/para/CPlvPara.h"
#include "foundation/KwzCharClass.h"

CPlvList* PlvGetTopListPlacement(CPlvCtrl* ctrl, const CPlvListPos& position, IPlvMarkerCore* marker, int* index,
                                 int64_t* dx, int64_t* dy)
{
    CPlvList* list = position._GetList();
    if (ctrl == nullptr || list == nullptr)
        return nullptr;
    // The links are refreshed before the first placement query, so that no step of the climb works
    // from stale ones.
    if (CPlvRootNerve* root = list->_GetRootNerve())
        root->_UpdateLink();
    int level = ctrl->_GetPlacementIndex(position, marker);
    if (level == -1)
        return nullptr;
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (CPlvCtrl* holder = ctrl; holder != nullptr; holder = list->_GetParentCtrl()) {
        int64_t stepX = 0;
        int64_t stepY = 0;
        // A holder that leaves next alone passes the current index on unchanged.
        int next = level;
        list = holder->_CalcPlacement(list, level, marker, &next, &stepX, &stepY);
        if (list == nullptr)
            return nullptr;
        sumX += stepX;
        sumY += stepY;
        level = next;
        if (list->_IsTopLevelList()) {
            if (index != nullptr)
                *index = level;
            if (dx != nullptr)
                *dx = sumX;
            if (dy != nullptr)
                *dy = sumY;
            return list;
        }
    }
    return nullptr;
}

int PlvGetLowestShownPage(CPlvCtrl*, const CPlvListPos& position, int start)
{
    int lowest = start == -1 ? 0 : start;
    auto* para = static_cast<CPlvPara*>(position._GetPara());
    if (para == nullptr)
        return lowest;
    // Stepping by the group size keeps the inner cells of a multi-cell character from being read
    // as characters of their own.
    for (uint32_t i = 0; i < para->_GetCharCount(); i += KwzCellGroupSize(para->_GetChar(i))) {
        if (para->_GetChar(i) != KWZ_CH_SHAPEOBJ)
            continue;
        if (auto* object = dynamic_cast<CPlvShapeObject*>(para->_GetCtrl(i)))
            lowest = std::min(lowest, object->_GetShownPage());
    }
    return lowest;
}
