/*
 * Follows the main window's controller to its active sheet view and reads the edit mode of that
 * view's window afresh on each call; an id of 0 goes to the query unchanged.
 */
#include "frame/properties/colour/RVCurrentWindow.h"

#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/command/RVEngineModes.h"
#include "frame/window/RVMainWindow.h"

uint64_t RVCurrentWindow::activeWindowID()
{
    const RVFrameController* window = RVMainWindow::controller();
    const RVSheetView* view = window != nullptr ? window->activeSheetView() : nullptr;
    return view != nullptr ? view->windowID() : 0;
}

bool RVCurrentWindow::nothingSelected()
{
    const std::optional<PLVMODES> modes = RVEngineModes::read(activeWindowID());
    return modes && modes->editMode == 0;
}
