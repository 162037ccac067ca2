/*
 * Keeps no undo state of its own: each query and command is forwarded to the engine through
 * PortalManager. Queries name the sheet by its identifier and book, commands by the window of its
 * view.
 */
#include "app/document/RVUndoManager.h"

#include "app/bridge/PortalManager.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVSheetView.h"

bool RVUndoManager::canUndo() const
{
    return canDo_(PLVFAST_CAN_UNDO);
}

bool RVUndoManager::canRedo() const
{
    return canDo_(PLVFAST_CAN_REDO);
}

void RVUndoManager::undo()
{
    PortalManager::openAxonPortal(kUndoAxon, WindowID(), 0, 0);
}

void RVUndoManager::redo()
{
    PortalManager::openAxonPortal(kRedoAxon, WindowID(), 0, 0);
}

bool RVUndoManager::canDo_(uint64_t fastID) const
{
    // A local copy, because the call takes the identifier by pointer.
    uint32_t sheet = m_sheet->identifier();
    const uint64_t book = m_sheet->book() != nullptr ? m_sheet->book()->bookID() : 0;
    return PortalManager::onFastCall(fastID, 0, book, &sheet) != 0;
}

uint64_t RVUndoManager::WindowID() const
{
    return m_sheet->sheetView() != nullptr ? m_sheet->sheetView()->windowID() : 0;
}
