/*
 * Lets the entry's motion prepare itself for the object first, and makes it the current gesture
 * motion only after it accepts.
 */
#include "engine/view/motion/PlvHandOverMotions.h"

#include "engine/view/motion/CPlvMotionHelper.h"

bool PlvHandOverMotion(const PLVHANDOVERMOTION& entry, CPlvView* view, const tagPOINT& point, CPlvCtrl* object)
{
    if (entry.begin == nullptr || entry.motion == nullptr || !entry.begin(view, point, object))
        return false;
    CPlvMotionHelper::_Get().SetGestureMotion(entry.motion(), false);
    return true;
}
