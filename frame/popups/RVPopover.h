// A balloon window that shows a view beside a rectangle of another view, its arrow
// pointing at the rectangle. It closes, when its delegate lets it, as soon as it stops
// being the active window (another window of this or another program became active),
// when the application becomes inactive, when the anchor's window is minimised or moves
// to another screen, and on "kRVPopoverClosingMenuNotifier". "kRVPopoverContentResize"
// posted by the shown view sets the size of the content. It owns the view it shows and
// goes away once it has closed.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <cstdint>

class QPainter;
class QVariantAnimation;
class RVPopoverDelegate;

class RVPopover : public QWidget {
    Q_OBJECT
public:
    // The balloon opens to the right of its anchor with its arrow pointing left; the
    // only direction the item pop-ups use.
    static constexpr int kRightOfAnchor = 2;
    // Fading in when shown.
    static constexpr int kFadeIn = 1;
    static constexpr int kFadeMillis = 150;
    // Space between the balloon's edge and the content.
    static constexpr int kContentMargin = 8;

    // The window of the anchor view is the balloon's parent, so the balloon goes with it.
    explicit RVPopover(QWidget* anchorWindow);
    ~RVPopover() override;

    RVPopoverDelegate* delegate() const { return m_delegate; }
    void setDelegate(RVPopoverDelegate* delegate) { m_delegate = delegate; }
    QWidget* contentView() const { return m_content; }
    // Takes the view; a view shown before goes.
    void setContentView(QWidget* view);
    QSizeF contentSize() const { return m_contentSize; }
    // Animated when the balloon animates and shows.
    void setContentSize(const QSizeF& size);

    // The look of the balloon.
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color) { m_fillColor = color; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width) { m_borderWidth = width; }
    QSizeF arrowSize() const { return m_arrowSize; }
    void setArrowSize(const QSizeF& size) { m_arrowSize = size; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    int windowDirection() const { return m_windowDirection; }
    void setWindowDirection(int direction) { m_windowDirection = direction; }
    int visibleAnimationStyle() const { return m_animationStyle; }
    void setVisibleAnimationStyle(int style) { m_animationStyle = style; }
    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    bool closesWhenPopoverResignsKey() const { return m_closesOnResignKey; }
    void setClosesWhenPopoverResignsKey(bool closes) { m_closesOnResignKey = closes; }
    bool closesWhenApplicationBecomesInactive() const { return m_closesOnInactive; }
    void setClosesWhenApplicationBecomesInactive(bool closes) { m_closesOnInactive = closes; }

    bool isShown() const { return m_shown; }
    // The balloon's arrow tip in global coordinates.
    QPoint anchorPoint() const;

    // Shows the content at the rectangle of the view and makes the balloon the active
    // window. The arrow direction is the caller's wish; the balloon opens as its window
    // direction says.
    void showRelativeToRect(const QRectF& rect, QWidget* view, int preferredArrowDirection);
    // Closes when the delegate lets it: will-close, the fade, did-close; then the balloon
    // goes on a later turn. False when the delegate kept it open or it is not shown.
    bool performClose();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ObserveWhileShown();
    void FollowAnchorWindow(bool follow);
    void PlaceAtAnchor();
    void LayOut();
    void PaintBalloon(QPainter& painter) const;
    void ShapeToBalloon();
    void FadeTo(double opacity, bool closing);
    void FinishClose();
    void OnContentResize(const QVariantMap& userInfo);
    // Closes on a later turn when the balloon has been left by then.
    void CheckLeftLater();
    bool HasLeft() const;
    bool ActivatedOwnChild() const;

    RVPopoverDelegate* m_delegate = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_anchorView;
    QRectF m_anchorRect;
    QSizeF m_contentSize;
    QColor m_fillColor = Qt::white;
    QColor m_borderColor = Qt::gray;
    double m_borderWidth = 1;
    QSizeF m_arrowSize{10, 32};
    double m_cornerRadius = 0;
    int m_windowDirection = kRightOfAnchor;
    int m_animationStyle = kFadeIn;
    bool m_animates = false;
    bool m_closesOnResignKey = true;
    bool m_closesOnInactive = true;
    bool m_shown = false;
    bool m_closing = false;
    bool m_checkQueued = false;
    // The application became inactive since it last was active.
    bool m_applicationLeft = false;
    QVariantAnimation* m_fade = nullptr;
    QVariantAnimation* m_resize = nullptr;
};
