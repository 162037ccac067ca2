// One undo step of a change a pointer motion applies: an undo group of the editing
// controller's undo manager that opens with a record of the range's selection, so that
// undoing the step also puts the selection back. The group is closed when the guard
// goes, on every path out of the change.
#pragma once

#include <optional>

#include "engine/undo/PlvUndoItemMaking.h"

class IPlvMarker;

class CPlvMotionUndoGroup {
public:
    // Records the selection and opens the group. Without an undo manager (none, or its
    // recording suspended) nothing is recorded and the change may go ahead.
    // previous records the tree place before the caret's, as a drop that inserts a topic
    // at the caret wants.
    explicit CPlvMotionUndoGroup(IPlvMarker* marker, bool previous = false);
    CPlvMotionUndoGroup(const CPlvMotionUndoGroup&) = delete;
    CPlvMotionUndoGroup& operator=(const CPlvMotionUndoGroup&) = delete;

    // Whether the change may go ahead: false when the selection record could not be
    // made, written or added. Nothing is changed then, and the history stays as it was:
    // a step that merely could not be recorded is no reason to lose the earlier ones.
    bool _IsReady() const { return m_ready; }

private:
    std::optional<PlvUndoGroup> m_group;
    bool m_ready = false;
};
