// One button of a section's toolbar row, shared between the section container that
// stacks its part and the button that shows it: the button writes its state here and the
// container reads it back when it restacks.
#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>

struct RVPropertyToolbarItem {
    // The states a button writes.
    static constexpr int64_t kOff = 0;
    static constexpr int64_t kOn = 1;
    static constexpr int64_t kPinned = -1;

    QIcon image;
    QString tooltip;
    // The item's number, 1 upwards in row order.
    int64_t axonid = 0;
    int64_t selectedState = kOff;

    bool isShown() const { return selectedState != kOff; }
};
