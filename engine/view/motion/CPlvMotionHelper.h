// The registry of the pointer motions: the current motion, which receives the events
// now, and the default one to return to when a motion ends. The drawing library's gesture
// keeps its own pair, which the registry keeps in step.
#pragma once

#include "foundation/CKwzRect.h"

class CPlvMotion;
class CPlvTopicPos2;
class CPlvView;

class CPlvMotionHelper {
public:
    // The process's registry.
    static CPlvMotionHelper& _Get();

    // Makes the motion current, and default too when asked.
    void SetGestureMotion(CPlvMotion* motion, bool asDefault);
    // The current motion, or the default one when none is current.
    CPlvMotion* GetGestureMotion() const { return m_current != nullptr ? m_current : m_default; }
    CPlvMotion* _GetDefaultMotion() const { return m_default; }
    // Makes the default motion current again.
    void Restore();
    // Cancels the current motion's work and restores the default one.
    void _CancelMode();
    // Forgets both motions.
    void _Clear();
    // The topic under the view's pixel point as the drop-target scan finds it: its caret
    // position goes to position; false when no topic is hit.
    static bool _HitTestDropTopic(CPlvView* view, const tagPOINT& point, CPlvTopicPos2* position);

private:
    CPlvMotion* m_current = nullptr;
    CPlvMotion* m_default = nullptr;
};

// The current motion when it is bound to the view, else the default motion.
CPlvMotion* PlvGetMotionOfView(CPlvView* view);
