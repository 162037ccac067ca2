// The pointer motion of the engine as the drawing library calls it: the raw event first,
// then for each routed event one operation before and one after the gesture handler. The
// engine's motions implement it; the operations the library never calls are the engine's
// own. The declared order of the operations is part of the contract.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

namespace Present::Util {

// An abstract interface reached through the virtual table, so the declaration order fixes the slot
// of each operation. Six general operations come first, then 33 before-operations, then 33
// after-operations in the same sequence. Inserting, removing or moving one shifts those behind it,
// and a caller built against the former order would land in the wrong operation, so both sides
// have to be rebuilt together.
class Motion {
public:
    // The raw event; whether the motion consumed it.
    virtual bool PreviewEvent(uint32_t code, const tagPOINT* points, int32_t count) = 0;
    virtual int32_t OnSetCursor(const tagPOINT& point) = 0;
    virtual int32_t ReservedQuery() = 0;
    // After an auto-scroll tick.
    virtual int32_t OnRehover() = 0;
    // Takes no point and returns nothing, so an implementation has to tell from its own state what
    // there is to cancel.
    virtual void OnCancel() = 0;
    // The view is about to scroll by the step, in device pixels.
    virtual void OnScroll(int64_t dx, int64_t dy) = 0;

    // The before group starts here. These return nothing, so a motion cannot report an event as
    // consumed at this stage; that answer belongs to PreviewEvent.
    virtual void OnBeforeMouseMove(const tagPOINT& point) = 0;
    // Nine operations without arguments hold the places between mouse move and click; dropping one
    // would move the click and everything declared after it.
    virtual void OnBeforeReserved1() = 0;
    virtual void OnBeforeReserved2() = 0;
    virtual void OnBeforeReserved3() = 0;
    virtual void OnBeforeReserved4() = 0;
    virtual void OnBeforeReserved5() = 0;
    virtual void OnBeforeReserved6() = 0;
    virtual void OnBeforeReserved7() = 0;
    virtual void OnBeforeReserved8() = 0;
    virtual void OnBeforeReserved9() = 0;
    virtual void OnBeforeClick(const tagPOINT& point) = 0;
    virtual void OnBeforeDoubleClick(const tagPOINT& point) = 0;
    virtual void OnBeforePressDown(const tagPOINT& point) = 0;
    virtual void OnBeforePressMove(const tagPOINT& point) = 0;
    virtual void OnBeforePressUp(const tagPOINT& point) = 0;
    virtual void OnBeforeRightClick(const tagPOINT& point) = 0;
    virtual void OnBeforeRightDoubleClick(const tagPOINT& point) = 0;
    virtual void OnBeforeRightPressDown(const tagPOINT& point) = 0;
    virtual void OnBeforeRightPressMove(const tagPOINT& point) = 0;
    virtual void OnBeforeRightPressUp(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100B0(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100B1(const tagPOINT& point) = 0;
    // The one operation of this group that gets an array instead of a single point; count is its
    // only measure of the length.
    virtual void OnBeforeEvent100B2(const tagPOINT* points, int32_t count) = 0;
    virtual void OnBeforeEvent100C0(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100C1(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100C2(const tagPOINT& point) = 0;
    // The D operations stand in the order 2, 1, 0, 3, and the after group repeats it; sorting them
    // by number would swap slots.
    virtual void OnBeforeEvent100D2(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100D1(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100D0(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100D3(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100E0(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100E1(const tagPOINT& point) = 0;
    virtual void OnBeforeEvent100E2(const tagPOINT& point) = 0;

    // The after group mirrors the before group name for name and with the same parameters, so a
    // new event needs an entry at the matching place in both.
    virtual void OnAfterMouseMove(const tagPOINT& point) = 0;
    virtual void OnAfterReserved1() = 0;
    virtual void OnAfterReserved2() = 0;
    virtual void OnAfterReserved3() = 0;
    virtual void OnAfterReserved4() = 0;
    virtual void OnAfterReserved5() = 0;
    virtual void OnAfterReserved6() = 0;
    virtual void OnAfterReserved7() = 0;
    virtual void OnAfterReserved8() = 0;
    virtual void OnAfterReserved9() = 0;
    virtual void OnAfterClick(const tagPOINT& point) = 0;
    virtual void OnAfterDoubleClick(const tagPOINT& point) = 0;
    virtual void OnAfterPressDown(const tagPOINT& point) = 0;
    virtual void OnAfterPressMove(const tagPOINT& point) = 0;
    virtual void OnAfterPressUp(const tagPOINT& point) = 0;
    virtual void OnAfterRightClick(const tagPOINT& point) = 0;
    virtual void OnAfterRightDoubleClick(const tagPOINT& point) = 0;
    virtual void OnAfterRightPressDown(const tagPOINT& point) = 0;
    virtual void OnAfterRightPressMove(const tagPOINT& point) = 0;
    virtual void OnAfterRightPressUp(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100B0(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100B1(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100B2(const tagPOINT* points, int32_t count) = 0;
    virtual void OnAfterEvent100C0(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100C1(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100C2(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100D2(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100D1(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100D0(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100D3(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100E0(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100E1(const tagPOINT& point) = 0;
    virtual void OnAfterEvent100E2(const tagPOINT& point) = 0;

protected:
    // Protected, so code that holds only a Motion pointer cannot delete it; whoever owns the
    // motion destroys it through its own type.
    virtual ~Motion() = default;
};

}  // namespace Present::Util
