// The handler of motions that only ask what lies under the pointer: presses and clicks
// pick the topmost diagram as selected, moves find the topmost diagram of the wanted
// kind as hovered.
#pragma once

#include "drawing/gesture/Handler.h"

namespace Present::Gesture {

class GeneralHandler final : public Handler {
public:
    GeneralHandler() { _SetType(HandlerType(kHandlerGeneral)); }

    void OnMouseMove(const tagPOINT& point) override { _Hover(point); }
    void OnClick(const tagPOINT& point) override { _Pick(point); }
    void OnDragBegin(const tagPOINT& point) override { _Pick(point); }
    void OnDragMove(const tagPOINT& point) override { _Hover(point); }
    void OnDragEnd(const tagPOINT& point) override { _Pick(point); }
    void OnRightClick(const tagPOINT& point) override { _Pick(point); }
    void OnRightDragBegin(const tagPOINT& point) override { _Pick(point); }
    void OnRightDragMove(const tagPOINT& point) override { _Hover(point); }
    void OnRightDragEnd(const tagPOINT& point) override { _Pick(point); }
    void OnEvent100B0(const tagPOINT& point) override { _Pick(point); }
    void OnEvent100C0(const tagPOINT& point) override { _Pick(point); }
    void OnEvent100C1(const tagPOINT& point) override { _Hover(point); }
    void OnEvent100C2(const tagPOINT& point) override { _Pick(point); }

private:
    // The last result becomes the topmost hit of any kind, reported selected, or none.
    void _Pick(const tagPOINT& point);
    // The topmost hit of the hit-test kind, reported hovered.
    void _Hover(const tagPOINT& point);
};

}  // namespace Present::Gesture
