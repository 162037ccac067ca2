// A view as its editing controller reaches it: the controller of a view passes on every
// change notification and lets the view repair the positions it holds after an edit
// elsewhere on the map. A view that does not implement it hears nothing of the
// controller.
#pragma once

#include <cstdint>

class CPlvListPos;
class CPlvNervePos;
class CPlvSomaComponent;
class CPlvUpdateCtx;

class IPlvMarkerView {
public:
    // A change notification; answers the view's update result.
    virtual int32_t _OnUpdate(CPlvUpdateCtx* update) = 0;
    // After a text edit (PLVTEXTADJUST_ kinds, count cells at the place), and after topics
    // or items were inserted or deleted (PLVADJUST_ kinds; the item concerned or null).
    virtual void _DoAdjusting(int kind, const CPlvListPos& at, uint32_t count) = 0;
    virtual void _DoAdjustingTopic(int kind, const CPlvNervePos& at, CPlvSomaComponent* item) = 0;
    // Asks (or stops asking) for a refresh of what the user interface shows of the map.
    virtual void _SetMapUpdateUI(bool on) = 0;

protected:
    virtual ~IPlvMarkerView() = default;
};
