// Keeps the wheel of a person scrolling the side panel from changing its values. A spin
// box, a date field or a pop-up under the pointer would take each notch as a step of its
// value, each a change of the map, while the person only meant to reach a control lower
// down; a field turns its value by the wheel only once the person has chosen it (clicked
// or tabbed into it), and otherwise the part under the pointer scrolls.
#pragma once

#include "frame/properties/panel/RVPanelWatcher.h"

class RVPanelWheel : public RVPanelWatcher {
    Q_OBJECT
public:
    // Watches every control of the panel, those made later as well.
    explicit RVPanelWheel(QWidget& panel);

private:
    void Watching(QObject& object) override;
    bool Filter(QObject& watched, QEvent& event) override;
};
