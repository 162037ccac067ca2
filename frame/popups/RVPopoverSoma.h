// The popover of the item pop-ups: a pale translucent balloon with a grey border and
// square corners, opening to the right of the item with its arrow pointing at it, fading
// in and out, and closing when it stops being active or the application does.
#pragma once

#include <QPointer>
#include <QRectF>

#include "frame/popups/RVPopoverContainer.h"

class QWidget;

class RVPopoverSoma : public RVPopoverContainer {
    Q_OBJECT
public:
    explicit RVPopoverSoma(QObject* parent = nullptr);

    // Closes a showing balloon first; then, on a later turn of the event loop, once the
    // caller has returned, shows the view at the rectangle of the anchor view.
    void togglePopoverWithViewController(QWidget* content, const QRectF& bound, QWidget* view);
};
