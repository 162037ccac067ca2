/*
 * Follows the left button through an application-wide event filter and tells the engine, window by
 * window, when undo recording is suspended. Presses and moves set the drag flags that beforeApply
 * reads, and the button's release clears them and lowers the holds still in m_held.
 */
#include "frame/command/RVUndoHold.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <utility>

#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"

RVUndoHold::RVUndoHold()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void RVUndoHold::beforeApply(uint64_t windowID)
{
    const bool drag = isLeftDrag();
    PortalManager::onFastCall(PLVFAST_SUSPEND_UNDO, windowID, drag ? 1 : 0, nullptr);
    if (drag)
        m_held.insert(windowID);
    else
        m_held.erase(windowID);
}

bool RVUndoHold::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_leftDown = true;
                m_moved = false;
            }
            break;
        case QEvent::MouseMove:
            m_moved = m_leftDown && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // The filter sees the release before the control does, so an apply the control
                // makes in answer to it is no longer a drag.
                m_leftDown = false;
                m_moved = false;
                ReleaseHolds();
            }
            break;
        default: break;
    }
    return false;
}

void RVUndoHold::ReleaseHolds()
{
    // Emptied before the calls, so an apply they set off cannot disturb the loop.
    const std::set<uint64_t> held = std::exchange(m_held, {});
    for (const uint64_t windowID : held)
        PortalManager::onFastCall(PLVFAST_SUSPEND_UNDO, windowID, 0, nullptr);
}
