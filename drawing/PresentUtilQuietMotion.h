// A pointer motion that does nothing on any call and consumes no event: the base of a
// motion that handles only some of the calls.
#pragma once

#include <cstdint>

#include "drawing/PresentUtilMotion.h"

namespace Present::Util {

// Gives each operation of Motion an empty body or a neutral answer, so that a derived motion is
// complete after overriding just the calls it cares about. It has no data members, so nothing
// carries over from one call to the next. An operation added to Motion as pure virtual needs a
// body here too, or this class turns abstract. The overrides fill slots that Motion's declaration
// has already fixed, so their order here has no effect on the contract.
class QuietMotion : public Present::Util::Motion {
public:
    // False means not consumed, so a derived motion that wants to swallow raw events has to
    // override this one; the void operations below cannot say so.
    bool PreviewEvent(uint32_t, const tagPOINT*, int32_t) override { return false; }
    // This and the next two answer 0 regardless of input; a derived class with a result of its own
    // to give must override them.
    int32_t OnSetCursor(const tagPOINT&) override { return 0; }
    int32_t ReservedQuery() override { return 0; }
    int32_t OnRehover() override { return 0; }
    void OnCancel() override {}
    void OnScroll(int64_t, int64_t) override {}
    // The parameters are unnamed because nothing reads them. With override on each line, a changed
    // signature in Motion becomes a compile error here rather than a silent new function.
    void OnBeforeMouseMove(const tagPOINT&) override {}
    void OnBeforeReserved1() override {}
    void OnBeforeReserved2() override {}
    void OnBeforeReserved3() override {}
    void OnBeforeReserved4() override {}
    void OnBeforeReserved5() override {}
    void OnBeforeReserved6() override {}
    void OnBeforeReserved7() override {}
    void OnBeforeReserved8() override {}
    void OnBeforeReserved9() override {}
    void OnBeforeClick(const tagPOINT&) override {}
    void OnBeforeDoubleClick(const tagPOINT&) override {}
    void OnBeforePressDown(const tagPOINT&) override {}
    void OnBeforePressMove(const tagPOINT&) override {}
    void OnBeforePressUp(const tagPOINT&) override {}
    void OnBeforeRightClick(const tagPOINT&) override {}
    void OnBeforeRightDoubleClick(const tagPOINT&) override {}
    void OnBeforeRightPressDown(const tagPOINT&) override {}
    void OnBeforeRightPressMove(const tagPOINT&) override {}
    void OnBeforeRightPressUp(const tagPOINT&) override {}
    void OnBeforeEvent100B0(const tagPOINT&) override {}
    void OnBeforeEvent100B1(const tagPOINT&) override {}
    // Neither the pointer nor the count is looked at, so a null array or a count of 0 makes no
    // difference here.
    void OnBeforeEvent100B2(const tagPOINT*, int32_t) override {}
    void OnBeforeEvent100C0(const tagPOINT&) override {}
    void OnBeforeEvent100C1(const tagPOINT&) override {}
    void OnBeforeEvent100C2(const tagPOINT&) override {}
    void OnBeforeEvent100D2(const tagPOINT&) override {}
    void OnBeforeEvent100D1(const tagPOINT&) override {}
    void OnBeforeEvent100D0(const tagPOINT&) override {}
    void OnBeforeEvent100D3(const tagPOINT&) override {}
    void OnBeforeEvent100E0(const tagPOINT&) override {}
    void OnBeforeEvent100E1(const tagPOINT&) override {}
    void OnBeforeEvent100E2(const tagPOINT&) override {}
    // A derived motion may override only one half of a pair; the before and after versions do not
    // call each other.
    void OnAfterMouseMove(const tagPOINT&) override {}
    void OnAfterReserved1() override {}
    void OnAfterReserved2() override {}
    void OnAfterReserved3() override {}
    void OnAfterReserved4() override {}
    void OnAfterReserved5() override {}
    void OnAfterReserved6() override {}
    void OnAfterReserved7() override {}
    void OnAfterReserved8() override {}
    void OnAfterReserved9() override {}
    void OnAfterClick(const tagPOINT&) override {}
    void OnAfterDoubleClick(const tagPOINT&) override {}
    void OnAfterPressDown(const tagPOINT&) override {}
    void OnAfterPressMove(const tagPOINT&) override {}
    void OnAfterPressUp(const tagPOINT&) override {}
    void OnAfterRightClick(const tagPOINT&) override {}
    void OnAfterRightDoubleClick(const tagPOINT&) override {}
    void OnAfterRightPressDown(const tagPOINT&) override {}
    void OnAfterRightPressMove(const tagPOINT&) override {}
    void OnAfterRightPressUp(const tagPOINT&) override {}
    void OnAfterEvent100B0(const tagPOINT&) override {}
    void OnAfterEvent100B1(const tagPOINT&) override {}
    void OnAfterEvent100B2(const tagPOINT*, int32_t) override {}
    void OnAfterEvent100C0(const tagPOINT&) override {}
    void OnAfterEvent100C1(const tagPOINT&) override {}
    void OnAfterEvent100C2(const tagPOINT&) override {}
    void OnAfterEvent100D2(const tagPOINT&) override {}
    void OnAfterEvent100D1(const tagPOINT&) override {}
    void OnAfterEvent100D0(const tagPOINT&) override {}
    void OnAfterEvent100D3(const tagPOINT&) override {}
    void OnAfterEvent100E0(const tagPOINT&) override {}
    void OnAfterEvent100E1(const tagPOINT&) override {}
    void OnAfterEvent100E2(const tagPOINT&) override {}
};

}  // namespace Present::Util
