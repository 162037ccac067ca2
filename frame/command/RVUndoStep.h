// The commands a window is sent while a step lives are one undo step of the window's
// sheet: one choice of the person that the window carries out by several commands is
// undone and redone as one.
#pragma once

#include <cstdint>

class RVUndoStep {
public:
    explicit RVUndoStep(uint64_t windowID);
    ~RVUndoStep();
    RVUndoStep(const RVUndoStep&) = delete;
    RVUndoStep& operator=(const RVUndoStep&) = delete;

private:
    uint64_t m_windowID;
    // The engine opened the step, which the end closes.
    bool m_open;
};
