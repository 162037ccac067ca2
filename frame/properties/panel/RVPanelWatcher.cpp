/*
 * Installs one event filter on a whole object tree and extends it as children are added.
 */
#include "frame/properties/panel/RVPanelWatcher.h"

#include <QChildEvent>
#include <QWidget>

RVPanelWatcher::RVPanelWatcher(QWidget& panel) : QObject(&panel) {}

void RVPanelWatcher::WatchAll(QObject& object)
{
    Watching(object);
    object.installEventFilter(this);
    for (QObject* child : object.children())
        WatchAll(*child);
}

void RVPanelWatcher::Watching(QObject&) {}

bool RVPanelWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // ChildAdded can arrive while the child is still being constructed, so Watching may see only
    // its base type.
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            WatchAll(*child);
        return false;
    }
    return Filter(*watched, *event);
}
