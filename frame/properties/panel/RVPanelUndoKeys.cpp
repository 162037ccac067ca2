/*
 * Holds Undo and Redo back from spin boxes and from fields marked by passKeysFrom.
 */
#include "frame/properties/panel/RVPanelUndoKeys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr char kPassesKeys[] = "plvPassesUndoKeys";

}  // namespace

RVPanelUndoKeys::RVPanelUndoKeys(QWidget& panel) : RVPanelWatcher(panel)
{
    WatchAll(panel);
}

void RVPanelUndoKeys::passKeysFrom(QWidget& field)
{
    field.setProperty(kPassesKeys, true);
}

bool RVPanelUndoKeys::Filter(QObject& watched, QEvent& event)
{
    // Qt sends ShortcutOverride before it tries shortcuts, and a field that accepts it gets the
    // key as ordinary typing. Stopping the event here prevents that.
    if (event.type() != QEvent::ShortcutOverride ||
        (qobject_cast<QAbstractSpinBox*>(&watched) == nullptr && !watched.property(kPassesKeys).toBool()))
        return false;
    const auto& key = static_cast<QKeyEvent&>(event);
    // Left unaccepted and kept from the field, the keys run the window's own items.
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo);
}
