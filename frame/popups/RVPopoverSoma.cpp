/*
 * Sets a fixed look and closing behaviour on the container and puts off each presentation to a
 * later turn of the event loop.
 */
#include "frame/popups/RVPopoverSoma.h"

#include <QColor>
#include <QMetaObject>
#include <QWidget>

#include "frame/popups/RVPopover.h"

namespace {

constexpr int kArrowTowardAnchor = 0;

// Both values run from 0 to 1; a level of 0.92 is a grey of about 235 out of 255.
QColor White(double level, double alpha)
{
    return QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level), static_cast<float>(level),
                            static_cast<float>(alpha));
}

}  // namespace

RVPopoverSoma::RVPopoverSoma(QObject* parent) : RVPopoverContainer(parent)
{
    setFillColor(White(0.92, 0.9));
    setBorderColor(White(0.6, 0.6));
    setBorderWidth(1.8);
    setClosesWhenPopoverResignsKey(true);
    setClosesWhenApplicationBecomesInactive(true);
    setAnimates(true);
    setPopoverWindowDirection(RVPopover::kRightOfAnchor);
    setArrowSize(QSizeF(10, 32));
    setVisibleAnimationStyle(RVPopover::kFadeIn);
    setCornerRadius(0);
}

void RVPopoverSoma::togglePopoverWithViewController(QWidget* content, const QRectF& bound, QWidget* view)
{
    if (isShown())
        close();
    // The content or the anchor may be deleted before the queued call runs; the guarded pointers
    // are then null and nothing is shown. With this as context, the call is dropped if the
    // controller goes first.
    QPointer<QWidget> shown(content);
    QPointer<QWidget> anchor(view);
    QMetaObject::invokeMethod(
        this,
        [this, shown, bound, anchor] {
            if (shown != nullptr && anchor != nullptr)
                showRelativeToRect(shown, bound, anchor, kArrowTowardAnchor);
        },
        Qt::QueuedConnection);
}
