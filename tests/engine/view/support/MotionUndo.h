// The undo side of the motions' tests: a selection item ('selt') that records nothing,
// installed as the selection item maker for a test's life, so that a motion's undo step
// opens on the sheet's recording undo manager.
#pragma once

#include <cstdint>

#include "engine/undo/PlvSelectionUndoItems.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class TestSelectionItem : public PlvTestUndoItem<IPlvUndoItemSelection> {
public:
    static constexpr uint32_t kType = 0x73656C74;
    uint32_t GetTypeCode() override { return kType; }
    bool _Init(IPlvRange*, bool) override { return true; }
};

inline IPlvUndoItemSelection* NewTestSelectionItem()
{
    return new TestSelectionItem();
}

// The maker of TestSelectionItem for the holder's life.
struct ScopedSelectionUndo : PlvSelectionUndoMaker::Scoped {
    ScopedSelectionUndo() : PlvSelectionUndoMaker::Scoped(PLVSELECTIONUNDOMAKER{&NewTestSelectionItem}) {}
};
