/*
 * Serves undo and redo with one class, told apart by the command id. The state query enables the
 * command when a step exists and the book is not held; a run takes one step.
 */
#include "commands/format/document/AUndoRedo.h"

#include "commands/core/PlvPointerMode.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/undo/IPlvUndoManager.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

bool HasStep(IPlvUndoManager* undo, bool redo)
{
    if (redo)
        return !undo->IsRedoEmpty();
    // Either source is enough to enable undo: an undo stack that is not empty, or a list undo
    // count above 0.
    return !undo->IsUndoEmpty() || undo->GetListUndoCount() > 0;
}

}  // namespace

bool AUndoRedo::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    IPlvSheet* sheet = PlvGetAxonSheet(ctx);
    if (sheet == nullptr)
        return false;
    // When the enable state is not asked for, the query succeeds and leaves the state untouched.
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    IPlvBook* book = sheet->GetBook();
    IPlvUndoManager* undo = sheet->GetUndoManager();
    const bool held = book != nullptr && (book->GetBookFlags() & PLV_BOOK_EDITHOLD) != 0;
    const bool redo = ctx->uID == PLVAXON_REDO;
    state->SetEnable(!held && undo != nullptr && HasStep(undo, redo) ? 1 : 0);
    return true;
}

bool AUndoRedo::OnExecute(CKwzParameterSet&)
{
    IPlvSheet* sheet = _GetSheet();
    IPlvUndoManager* undo = sheet != nullptr ? sheet->GetUndoManager() : nullptr;
    if (undo == nullptr)
        return false;
    // The pointer mode is ended first, before the step changes the sheet's content under it.
    PlvEndPointerMode(PlvAsMarker(_GetMarker()));
    IPlvMarker* owner = sheet->GetMarker();
    return GetID() == PLVAXON_REDO ? undo->RedoSteps(owner, 1) : undo->UndoSteps(owner, 1);
}
