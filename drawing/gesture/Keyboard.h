// The modifier keys of the pointer event being handled, written by the gesture facade
// before each routed event: control (the command key) and shift.
#pragma once

namespace Present::Gesture {

class Keyboard {
public:
    static bool IsControl() { return s_control; }
    static bool IsShift() { return s_shift; }
    static void _Set(bool control, bool shift)
    {
        s_control = control;
        s_shift = shift;
    }

private:
    static inline bool s_control = false;
    static inline bool s_shift = false;
};

}  // namespace Present::Gesture
