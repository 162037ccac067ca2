#include "frame/properties/panel/RVPanelUndoKeys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QWidget>

RVPanelUndoKeys::RVPanelUndoKeys(QWidget& panel) : RVPanelWatcher(panel)
{
    WatchAll(panel);
}

bool RVPanelUndoKeys::Filter(QObject& watched, QEvent& event)
{
    if (event.type() != QEvent::ShortcutOverride || qobject_cast<QAbstractSpinBox*>(&watched) == nullptr)
        return false;
    const auto& key = static_cast<QKeyEvent&>(event);
    // Left unaccepted and kept from the field, the keys run the window's own items.
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo);
}
