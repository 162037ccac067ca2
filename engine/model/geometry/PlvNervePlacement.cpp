/*
 * Climbs from a control in a branch container to the top-level container, adding the offset of
 * each step. Unlike the climb through text lists, the steps exchange no index: the one written at
 * the end is the control's own, taken before the climb begins.
 */
#include "engine/model/geometry/PlvNervePlacement.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/text/ctrl/CPlvCtrl.h"

CPlvNerve* PlvGetTopNervePlacement(CPlvCtrl* ctrl, const CPlvNervePos& position, IPlvMarkerCore* marker, int* index,
                                   int64_t* dx, int64_t* dy)
{
    CPlvNerve* nerve = position._GetNerve();
    if (ctrl == nullptr || nerve == nullptr)
        return nullptr;
    if (CPlvRootNerve* root = nerve->_GetRootNerve())
        root->_UpdateLink();
    const int placement = ctrl->_GetPlacementIndexAt(position, marker);
    if (placement == -1)
        return nullptr;
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (CPlvCtrl* holder = ctrl; holder != nullptr; holder = nerve->_GetParentCtrl()) {
        int64_t stepX = 0;
        int64_t stepY = 0;
        // The container answered here also picks the next holder in the loop header, so it must be
        // tested for null first.
        nerve = holder->_CalcPlacementAt(nerve, marker, &stepX, &stepY);
        if (nerve == nullptr)
            return nullptr;
        sumX += stepX;
        sumY += stepY;
        if (nerve->_IsTopLevelNerve()) {
            if (index != nullptr)
                *index = placement;
            if (dx != nullptr)
                *dx = sumX;
            if (dy != nullptr)
                *dy = sumY;
            return nerve;
        }
    }
    return nullptr;
}
