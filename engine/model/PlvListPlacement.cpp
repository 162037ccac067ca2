/*
 * Climbs from a control that holds a text position to the top-level list around it, adding up the
 * offsets met on the way. Each holder turns a list and index into the enclosing list and index.
 * The outputs are written only on success.
 */
#include "engine/model/PlvListPlacement.h"

#include "engine/model/CPlvRootNerve.h"
#include "engine/select/CPlvListPos.h"
#include "engine/text/CPlvCtrl.h"
#include "engine/text/CPlvList.h"

CPlvList* PlvGetTopListPlacement(CPlvCtrl* ctrl, const CPlvListPos& position, IPlvMarker* marker, int* index,
                                 int64_t* dx, int64_t* dy)
{
    CPlvList* list = position._GetList();
    if (ctrl == nullptr || list == nullptr)
        return nullptr;
    // Links are brought up to date before the placements are asked for.
    if (CPlvRootNerve* root = list->_GetRootNerve())
        root->_UpdateLink();
    int level = ctrl->_GetPlacementIndex(position, marker);
    if (level == -1)
        return nullptr;
    int64_t sumX = 0;
    int64_t sumY = 0;
    // The body replaces list, so the step goes to the parent control of the list just reached.
    for (CPlvCtrl* holder = ctrl; holder != nullptr; holder = list->_GetParentCtrl()) {
        int64_t stepX = 0;
        int64_t stepY = 0;
        // Preset, so a holder that does not write it keeps the current index.
        int next = level;
        list = holder->_CalcPlacement(list, level, marker, &next, &stepX, &stepY);
        if (list == nullptr)
            return nullptr;
        // Steps of (10, 5) and (20, 7) give (30, 12).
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
