/*
 * Keeps the pair of motion pointers in one process-wide instance and passes changes of the pair on
 * to the drawing library's gesture when there is one, so callers switch motions here and not on
 * the gesture.
 */
#include "engine/view/motion/CPlvMotionHelper.h"

#include "engine/model/PlvPresentFacade.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/CPlvMotion.h"
#include "engine/view/motion/PlvDropHitTest.h"

CPlvMotionHelper& CPlvMotionHelper::_Get()
{
    // Both motions null before any motion is made.
    static constinit CPlvMotionHelper helper;
    return helper;
}

void CPlvMotionHelper::SetGestureMotion(CPlvMotion* motion, bool asDefault)
{
    m_current = motion;
    if (asDefault)
        m_default = motion;
    IPresentGesture* gesture = PlvGetPresentGesture();
    if (gesture != nullptr && motion != nullptr)
        gesture->SetCurrentMotion(motion->GetPresentMotion(), asDefault);
}

void CPlvMotionHelper::Restore()
{
    m_current = m_default;
    if (IPresentGesture* gesture = PlvGetPresentGesture())
        gesture->RestoreDefaultMotion();
}

void CPlvMotionHelper::_CancelMode()
{
    // OnCancel may already have called Restore, as the relationship motion's does; the call below
    // then just makes the default current once more.
    if (CPlvMotion* motion = GetGestureMotion())
        motion->OnCancel();
    Restore();
}

void CPlvMotionHelper::_Clear()
{
    m_current = nullptr;
    m_default = nullptr;
}

bool CPlvMotionHelper::_HitTestDropTopic(CPlvView* view, const tagPOINT& point, CPlvTopicPos2* position)
{
    PLVMOUSEINFO record;
    return PlvFillMouseInfo(view, point, record) && PlvHitTestDropTopic(record, position);
}

CPlvMotion* PlvGetMotionOfView(CPlvView* view)
{
    const CPlvMotionHelper& helper = CPlvMotionHelper::_Get();
    CPlvMotion* motion = helper.GetGestureMotion();
    // The fallback's own view is not compared, so the result can be a motion bound elsewhere, or
    // null before a default is set.
    return motion != nullptr && motion->_GetView() == view ? motion : helper._GetDefaultMotion();
}
