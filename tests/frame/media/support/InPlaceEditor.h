// The editor of the row being edited in a list. A closed editor lingers, hidden, until the
// event loop deletes it, so only the visible one is the current editor; the list must
// therefore be shown, as it is when the user edits a name.
#pragma once

#include <QAbstractItemView>
#include <QLineEdit>

inline QLineEdit* VisibleEditor(const QAbstractItemView& view)
{
    for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}
