// The controller of a popover: the look it gives the balloon and how it presents a view.
// The balloon is made for each presentation, at the anchor's window, and holds this
// controller while it shows; a controller that never presented goes with its parent.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

class QWidget;
class RVPopover;
class RVPopoverDelegate;

class RVPopoverContainer : public QObject {
    Q_OBJECT
public:
    explicit RVPopoverContainer(QObject* parent = nullptr) : QObject(parent) {}

    RVPopoverDelegate* delegate() const { return m_delegate; }
    void setDelegate(RVPopoverDelegate* delegate) { m_delegate = delegate; }
    // The balloon while it shows or closes; null otherwise.
    RVPopover* popover() const;
    bool isShown() const;
    // Closes the showing balloon when its delegate lets it.
    void close();
    // Shows the view at the rectangle of the anchor view at once.
    void showRelativeToRect(QWidget* content, const QRectF& rect, QWidget* view, int preferredArrowDirection);

    // The controller's own settings.
    void setFillColor(const QColor& color) { m_fillColor = color; }
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    void setBorderWidth(double width) { m_borderWidth = width; }
    void setClosesWhenPopoverResignsKey(bool closes) { m_closesOnResignKey = closes; }
    void setClosesWhenApplicationBecomesInactive(bool closes) { m_closesOnInactive = closes; }
    void setAnimates(bool animates) { m_animates = animates; }
    // The four settings passed on to the balloon window.
    void setPopoverWindowDirection(int direction) { m_direction = direction; }
    void setArrowSize(const QSizeF& size) { m_arrowSize = size; }
    void setVisibleAnimationStyle(int style) { m_animationStyle = style; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }

private:
    void ApplyLook(RVPopover& popover) const;

    RVPopoverDelegate* m_delegate = nullptr;
    QPointer<RVPopover> m_popover;
    QColor m_fillColor = Qt::white;
    QColor m_borderColor = Qt::gray;
    double m_borderWidth = 1;
    bool m_closesOnResignKey = true;
    bool m_closesOnInactive = true;
    bool m_animates = false;
    int m_direction = 2;
    QSizeF m_arrowSize{10, 32};
    int m_animationStyle = 1;
    double m_cornerRadius = 0;
};
