// Lets the window's Undo and Redo keys reach the map from the fields of the side panel
// or of a tool window. A value
// typed into a field is applied to the map once committed, as a step of the map's
// history; a field that kept the keys for its own text would leave Ctrl+Z with the
// map's step not undone, however often it is pressed.
#pragma once

#include "frame/properties/panel/RVPanelWatcher.h"

class RVPanelUndoKeys : public RVPanelWatcher {
    Q_OBJECT
public:
    // Watches every field of the panel, those made later as well.
    explicit RVPanelUndoKeys(QWidget& panel);
    // Lets the keys pass from a text field whose committed value is applied to the map as
    // a number field's is (a tool window's size or colour name field); other text fields
    // keep them for their own typing.
    static void passKeysFrom(QWidget& field);

private:
    bool Filter(QObject& watched, QEvent& event) override;
};
