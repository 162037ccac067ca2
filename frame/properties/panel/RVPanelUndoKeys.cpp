#include "frame/properties/panel/RVPanelUndoKeys.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

RVPanelUndoKeys::RVPanelUndoKeys(QWidget& panel) : QObject(&panel)
{
    Watch(panel);
}

void RVPanelUndoKeys::Watch(QObject& object)
{
    object.installEventFilter(this);
    for (QObject* child : object.children())
        Watch(*child);
}

bool RVPanelUndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            Watch(*child);
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride || qobject_cast<QAbstractSpinBox*>(watched) == nullptr)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Left unaccepted and kept from the field, the keys run the window's own items.
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}
