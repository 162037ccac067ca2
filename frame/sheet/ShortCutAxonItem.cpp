/*
 * Hands the tag to the base menu item, then sets the key.
 */
#include "frame/sheet/ShortCutAxonItem.h"

ShortCutAxonItem::ShortCutAxonItem(int64_t tag, const QString& axonKey, QObject* parent)
    : RVMenuItem(RVMenuAction::MenuAction, tag, parent)
{
    setAxonKey(axonKey);
}
