#include "frame/properties/colour/RVCurrentWindow.h"

#include "app/RVDocument.h"
#include "app/RVDocumentController.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"

RVFrameController* RVCurrentWindow::controller()
{
    const RVDocumentController* documents = RVDocumentController::documentController();
    const RVDocument* document = documents != nullptr ? documents->currentDocument() : nullptr;
    return document != nullptr ? document->frameController() : nullptr;
}

uint64_t RVCurrentWindow::activeWindowID()
{
    const RVFrameController* window = controller();
    const RVSheetView* view = window != nullptr ? window->activeSheetView() : nullptr;
    return view != nullptr ? view->windowID() : 0;
}

bool RVCurrentWindow::nothingSelected()
{
    PLVMODES modes{};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_MODES, activeWindowID(), 0, &modes)))
        return false;
    return modes.editMode == 0;
}
