/*
 * Opens a session on the engine's clipboard for a paste, sorts its content by kind, and flushes
 * the text undo steps once the paste is done.
 */
#include "commands/edit/clipboard/PlvSpecialPaste.h"

#include "commands/edit/clipboard/PlvPasteCores.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/undo/IPlvUndoManager.h"

bool PlvBeginSpecialPaste(CPlvMarker* marker, const PlvPasteShapes (&shapes)[3], bool recordSelection,
                          uint32_t baseFlags, PlvPasteSession& session)
{
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    session.data = clipboard != nullptr ? clipboard->GetDataObject() : nullptr;
    if (!session.data)
        return false;
    const uint32_t mode = marker->_GetRange()->_GetEditMode();
    // Modes 0 to 2 pick their own entry; a mode of 3 would take entry 0 instead of reading past
    // the table.
    const PlvPasteShapes& shape = shapes[mode < 3 ? mode : 0];
    if (!session.data->GetFormats(marker, shape.fromMaster, shape.style) || !session.data->Prepare(false))
        return false;
    session.source = session.data->GetMarker();
    marker->_Paginate(1);
    // The source is tested first, so a missing one records no selection.
    if (session.source == nullptr || (recordSelection && !marker->_RecordSelection()))
        return false;
    // A base of 0x202 becomes 0x222 when prepared.
    session.flags = baseFlags | (session.data->IsPrepared() ? PLVPASTE_SOURCE_BOUND : 0);
    return true;
}

int PlvSpecialContentKind(IPlvMarker* source)
{
    const int kind = source->_GetMapContentKind(0);
    // Only kind 1 can change, to 2; -1 and 0 pass through.
    return kind == PLVCLIP_ITEM && source->_IsSinglePictureTemp() ? PLVCLIP_TOPICS : kind;
}

void PlvCommitTextSteps(CPlvMarker* marker)
{
    if (IPlvUndoManager* undo = marker->_GetUndoManager())
        undo->FlushListUndo();
}
