/*
 * Makes a new balloon for each presentation, gives it the stored look, the delegate and the
 * content, and then shows it. The balloon becomes the controller's parent, so both are deleted
 * together once it has closed.
 */
#include "frame/popups/RVPopoverContainer.h"

#include <QWidget>

#include "frame/popups/RVPopover.h"

RVPopover* RVPopoverContainer::popover() const
{
    return m_popover;
}

// Stays true during the closing fade, until the balloon is hidden.
bool RVPopoverContainer::isShown() const
{
    return m_popover != nullptr && m_popover->isShown();
}

void RVPopoverContainer::close()
{
    if (m_popover != nullptr)
        m_popover->performClose();
}

void RVPopoverContainer::showRelativeToRect(QWidget* content, const QRectF& rect, QWidget* view,
                                            int preferredArrowDirection)
{
    // A call refused here leaves the content with its previous owner.
    if (view == nullptr || content == nullptr || isShown())
        return;
    auto* popover = new RVPopover(view->window());
    // The look comes first because setContentView already lays out and masks the balloon with the
    // arrow size and border.
    ApplyLook(*popover);
    popover->setDelegate(m_delegate);
    popover->setContentView(content);
    setParent(popover);
    m_popover = popover;
    popover->showRelativeToRect(rect, view, preferredArrowDirection);
}

void RVPopoverContainer::ApplyLook(RVPopover& popover) const
{
    popover.setFillColor(m_fillColor);
    popover.setBorderColor(m_borderColor);
    popover.setBorderWidth(m_borderWidth);
    popover.setClosesWhenPopoverResignsKey(m_closesOnResignKey);
    popover.setClosesWhenApplicationBecomesInactive(m_closesOnInactive);
    popover.setAnimates(m_animates);
    popover.setWindowDirection(m_direction);
    popover.setArrowSize(m_arrowSize);
    popover.setVisibleAnimationStyle(m_animationStyle);
    popover.setCornerRadius(m_cornerRadius);
}
