/*
 * Builds the selection record completely before opening the group, so a record that cannot be made
 * or initialised leaves no group opened.
 */
#include "engine/view/motion/CPlvMotionUndoGroup.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "foundation/KwzPlatform.h"

namespace {
constexpr uint32_t kErrorNoMemory = 2;
}  // namespace

CPlvMotionUndoGroup::CPlvMotionUndoGroup(IPlvMarker* marker, bool previous)
{
    IPlvUndoManager* undo = marker != nullptr ? marker->_GetUndoManager() : nullptr;
    if (undo == nullptr) {
        // A missing manager still lets the change go ahead; a missing marker does not.
        m_ready = marker != nullptr;
        return;
    }
    const auto make = PlvSelectionUndoMaker::Get().newSelection;
    IPlvUndoItemSelection* selection = make != nullptr ? make() : nullptr;
    if (selection == nullptr) {
        _IntSetLastError(kErrorNoMemory);
        return;
    }
    // This reference is handed to AddItem; when _Init fails before that, it has to be released
    // here.
    selection->AddRef();
    if (!selection->_Init(marker->_GetRange(), previous)) {
        selection->Release();
        return;
    }
    m_group.emplace(undo);
    // The manager takes the reference whether it records the item or not.
    m_ready = undo->AddItem(selection);
}
