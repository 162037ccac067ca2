// The placements the layout remembers in a map's topics (each branch's growth side, the
// split of a two-sided branch, local offsets it mirrors), watched over one layout run.
// The run that follows a command may change them, dividing a branch's children afresh or
// sending a topic to the other side; the changes join the command's undo step, so that
// undoing the command gives back the placements the map had before it, and redoing it
// those the run made.
#pragma once

#include <vector>

#include "engine/undo/PlvMappingUndoItems.h"

class CPlvNerve;
class CPlvSheet;
class IPlvUndoManager;

class CPlvPlacementWatch {
public:
    // Takes the placements when the sheet's history can keep what the run changes: it
    // records, nothing of it is undone, and it has a newest step to join.
    CPlvPlacementWatch(CPlvSheet* sheet, CPlvNerve* nerve);
    CPlvPlacementWatch(const CPlvPlacementWatch&) = delete;
    CPlvPlacementWatch& operator=(const CPlvPlacementWatch&) = delete;

    // Appends the placements the run changed, as they were before it, to the newest step.
    void _Record();

private:
    IPlvUndoManager* m_undo = nullptr;
    CPlvNerve* m_nerve;
    std::vector<PLVTOPICPLACEMENT> m_before;
};
