// The undo manager of a sheet: Undo and Redo ask the engine's history of that sheet and
// run the engine's undo and redo commands on the sheet's window.
#pragma once

#include <cstdint>

class RVSheet;

class RVUndoManager {
public:
    static constexpr uint64_t kUndoAxon = 32814;
    static constexpr uint64_t kRedoAxon = 32815;

    explicit RVUndoManager(RVSheet* sheet) : m_sheet(sheet) {}

    bool canUndo() const;
    bool canRedo() const;
    // The command goes to the sheet view's window (0, which no view has, without one);
    // while a paint runs it is held and runs after it.
    void undo();
    void redo();

private:
    bool canDo_(uint64_t fastID) const;
    uint64_t WindowID() const;

    RVSheet* m_sheet;
};
