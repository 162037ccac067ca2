/*
 * Opens an undo step in the engine on construction and closes it on destruction, provided the
 * opening succeeded.
 */
#include "frame/command/RVUndoStep.h"

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"

RVUndoStep::RVUndoStep(uint64_t windowID)
    : m_windowID(windowID), m_open(PlvSucceeded(PortalManager::onFastCall(PLVFAST_UNDO_STEP, windowID, 1, nullptr)))
{
}

RVUndoStep::~RVUndoStep()
{
    if (m_open)
        PortalManager::onFastCall(PLVFAST_UNDO_STEP, m_windowID, 0, nullptr);
}
