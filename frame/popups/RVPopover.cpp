/*
 * Shows one view in a balloon window and takes it through a single showing: place, show, observe,
 * close, delete. The content size drives the layout, which sets the window size and its mask; the
 * anchor then decides the position. The reasons to close meet in performClose, where the delegate
 * can refuse, and FinishClose ends the showing, directly or after the fade. m_shown holds from the
 * start of showing until FinishClose, while m_closing is never reset, so a balloon serves one
 * showing.
 */
#include "frame/popups/RVPopover.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>

#include "frame/popups/RVPopoverDelegate.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

const QString kClosingNotifier = QStringLiteral("kRVPopoverClosingMenuNotifier");
const QString kContentResize = QStringLiteral("kRVPopoverContentResize");

// Follows parentWidget across window borders, so a dialog whose parent is in the balloon counts as
// inside it. A widget is inside itself; null is inside nothing.
bool IsInside(const QWidget* widget, const QWidget* ancestor)
{
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget())
        if (at == ancestor)
            return true;
    return false;
}

}  // namespace

RVPopover::RVPopover(QWidget* anchorWindow) : QWidget(anchorWindow, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

RVPopover::~RVPopover()
{
    // The observers' callbacks capture this balloon, so they must go even when it is destroyed
    // without performClose.
    CNotificationCenter::Default().RemoveObservers(this);
}

void RVPopover::setContentView(QWidget* view)
{
    if (m_content == view)
        return;
    // The balloon owns its content, so the previous view is deleted here; a pointer to it held
    // elsewhere dangles unless it is a QPointer.
    delete m_content.data();
    m_content = view;
    if (view == nullptr)
        return;
    // setParent hides a widget, which is why show() has to follow.
    view->setParent(this);
    m_contentSize = view->sizeHint().isValid() ? QSizeF(view->sizeHint()) : QSizeF(view->size());
    view->show();
    LayOut();
}

void RVPopover::setContentSize(const QSizeF& size)
{
    if (!m_animates || !m_shown) {
        m_contentSize = size;
        LayOut();
        PlaceAtAnchor();
        return;
    }
    if (m_resize == nullptr) {
        m_resize = new QVariantAnimation(this);
        m_resize->setDuration(kFadeMillis);
        connect(m_resize, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_contentSize = value.toSizeF();
            LayOut();
            PlaceAtAnchor();
        });
    }
    // Restarting from the size reached so far lets a new request interrupt a running one without a
    // jump.
    m_resize->stop();
    m_resize->setStartValue(m_contentSize);
    m_resize->setEndValue(size);
    m_resize->start();
}

QPoint RVPopover::anchorPoint() const
{
    return mapToGlobal(QPoint(0, height() / 2));
}

void RVPopover::showRelativeToRect(const QRectF& rect, QWidget* view, int)
{
    if (m_shown || view == nullptr)
        return;
    m_anchorRect = rect;
    m_anchorView = view;
    // Set before the delegate is told, so a nested call to show returns at the check above.
    m_shown = true;
    if (m_delegate != nullptr)
        m_delegate->popoverWillShow(this);
    LayOut();
    PlaceAtAnchor();
    // Set before show(), so that a fading balloon does not appear at full opacity for a moment.
    setWindowOpacity(m_animates ? 0.0 : 1.0);
    show();
    raise();
    activateWindow();
    FollowAnchorWindow(true);
    // The resize observer is tied to the content of this moment, so the content view has to be set
    // before showing.
    ObserveWhileShown();
    if (m_animates)
        FadeTo(1.0, false);
    if (m_delegate != nullptr)
        m_delegate->popoverDidShow(this);
}

bool RVPopover::performClose()
{
    if (!m_shown || m_closing)
        return false;
    if (m_delegate != nullptr && !m_delegate->popoverShouldClose(this))
        return false;
    // Set before popoverWillClose, so a close requested from inside that call returns false. The
    // anchor window is still followed during the fade; FinishClose lets go of it.
    m_closing = true;
    CNotificationCenter::Default().RemoveObservers(this);
    disconnect(qApp, &QGuiApplication::applicationStateChanged, this, nullptr);
    if (m_delegate != nullptr)
        m_delegate->popoverWillClose(this);
    if (m_animates && isVisible())
        FadeTo(0.0, true);
    else
        FinishClose();
    return true;
}

bool RVPopover::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && m_closesOnResignKey)
        CheckLeftLater();
    return QWidget::event(event);
}

bool RVPopover::eventFilter(QObject* watched, QEvent* event)
{
    // The watched object is the anchor's window. Its events are only observed and pass on to it
    // unchanged.
    auto* window = qobject_cast<QWidget*>(watched);
    if (window != nullptr && event->type() == QEvent::WindowStateChange && window->isMinimized())
        performClose();
    else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        PlaceAtAnchor();
    return QWidget::eventFilter(watched, event);
}

void RVPopover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBalloon(painter);
}

void RVPopover::PaintBalloon(QPainter& painter) const
{
    // The pen straddles the path, so half its width is kept free for the border to stay within the
    // window.
    const double inset = m_borderWidth / 2;
    const QRectF body =
        QRectF(m_arrowSize.width(), 0, width() - m_arrowSize.width(), height()).adjusted(inset, inset, -inset, -inset);
    QPainterPath balloon;
    if (m_cornerRadius > 0)
        balloon.addRoundedRect(body, m_cornerRadius, m_cornerRadius);
    else
        balloon.addRect(body);
    const double middle = height() / 2.0;
    QPainterPath arrow;
    // The arrow's base reaches into the body so that the union has one outline with no line
    // between them. With a 10 wide arrow and a border of 1 the body starts at 10.5, the base lies
    // at 11 and the tip at 0.5.
    arrow.moveTo(body.left() + inset, middle - m_arrowSize.height() / 2);
    arrow.lineTo(inset, middle);
    arrow.lineTo(body.left() + inset, middle + m_arrowSize.height() / 2);
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    painter.setBrush(m_fillColor);
    painter.drawPath(balloon.united(arrow).simplified());
}

// The window is only as large as the balloon it paints: beside the arrow it is clear, and
// a window system that does not blend windows shows a clear part as black.
void RVPopover::ShapeToBalloon()
{
    QImage balloon(size(), QImage::Format_ARGB32_Premultiplied);
    // An empty window size gives a null image; the mask then stays as it was.
    if (balloon.isNull())
        return;
    balloon.fill(Qt::transparent);
    QPainter painter(&balloon);
    PaintBalloon(painter);
    painter.end();
    setMask(QBitmap::fromImage(balloon.createAlphaMask()));
}

void RVPopover::ObserveWhileShown()
{
    CNotificationCenter& center = CNotificationCenter::Default();
    center.AddObserver(this, kClosingNotifier, nullptr, [this](const PlvNotification&) { performClose(); });
    if (m_content != nullptr)
        center.AddObserver(this, kContentResize, m_content.data(),
                           [this](const PlvNotification& note) { OnContentResize(note.userInfo); });
    m_applicationLeft = false;
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Recorded whether or not the setting is on. If the application is active again before the
        // queued check runs, this is false by then and the balloon stays.
        m_applicationLeft = state != Qt::ApplicationActive;
        if (m_applicationLeft && m_closesOnInactive)
            CheckLeftLater();
    });
}

void RVPopover::FollowAnchorWindow(bool follow)
{
    // With the anchor view already deleted there is no window to reach; Qt itself drops the filter
    // and the connection when the balloon is destroyed.
    QWidget* window = m_anchorView != nullptr ? m_anchorView->window() : nullptr;
    if (window == nullptr)
        return;
    if (!follow) {
        window->removeEventFilter(this);
        if (window->windowHandle() != nullptr)
            disconnect(window->windowHandle(), &QWindow::screenChanged, this, nullptr);
        return;
    }
    window->installEventFilter(this);
    if (window->windowHandle() != nullptr)
        connect(window->windowHandle(), &QWindow::screenChanged, this, [this] { performClose(); });
}

void RVPopover::PlaceAtAnchor()
{
    if (m_anchorView == nullptr)
        return;
    // The arrow tip is at the middle of the balloon's left edge and goes to the middle of the
    // rectangle's right edge. For a tip at (300, 200) and a height of 116 the window moves to
    // (300, 142), so each change of height needs a new placement.
    const QPoint tip = m_anchorView->mapToGlobal(QPointF(m_anchorRect.right(), m_anchorRect.center().y()).toPoint());
    move(tip - QPoint(0, height() / 2));
}

void RVPopover::LayOut()
{
    const QSize content = m_contentSize.toSize();
    const int left = static_cast<int>(m_arrowSize.width()) + kContentMargin;
    if (m_content != nullptr)
        m_content->setGeometry(left, kContentMargin, content.width(), content.height());
    // The height never falls below the arrow's plus 2. With the default arrow, content of 200 by
    // 100 gives a window of 18 + 200 + 8 = 226 by 116; content without height gives 34, not 16.
    const int tallest = std::max(content.height() + 2 * kContentMargin, static_cast<int>(m_arrowSize.height()) + 2);
    resize(left + content.width() + kContentMargin, tallest);
    // Must follow resize, since the mask is drawn at the window's current size.
    ShapeToBalloon();
}

void RVPopover::FadeTo(double opacity, bool closing)
{
    if (m_fade == nullptr)
        m_fade = new QVariantAnimation(this);
    m_fade->stop();
    // The animation is reused, so the previous fade's connections have to go or they would pile
    // up. Starting at the current opacity, a close at 0.4 during the fade in runs from 0.4 to 0.
    m_fade->disconnect(this);
    m_fade->setDuration(kFadeMillis);
    m_fade->setStartValue(windowOpacity());
    m_fade->setEndValue(opacity);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setWindowOpacity(value.toDouble()); });
    if (closing)
        connect(m_fade, &QVariantAnimation::finished, this, &RVPopover::FinishClose);
    m_fade->start();
}

void RVPopover::FinishClose()
{
    // Hidden and marked as not shown before popoverDidClose, so the delegate sees the final state;
    // after that call it is not used again.
    hide();
    m_shown = false;
    FollowAnchorWindow(false);
    if (m_delegate != nullptr)
        m_delegate->popoverDidClose(this);
    m_delegate = nullptr;
    // Deferred because this can run inside a signal of m_fade, a child that is deleted with the
    // balloon.
    deleteLater();
}

void RVPopover::OnContentResize(const QVariantMap& userInfo)
{
    // The size is stored under the notification's own name; a missing or unsuitable value is
    // ignored.
    const QVariant size = userInfo.value(kContentResize);
    if (size.canConvert<QSizeF>())
        setContentSize(size.toSizeF());
}

void RVPopover::CheckLeftLater()
{
    // Activation moves in steps: a panel or alert of the pop-up's own that closed leaves
    // no window active for a moment before the balloon takes the keys again. What counts
    // is where activation stands once the steps queued now have run.
    if (!m_shown || m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the test, so that a loss of activation during the close can queue
            // another check.
            m_checkQueued = false;
            if (HasLeft())
                performClose();
        },
        Qt::QueuedConnection);
}

bool RVPopover::HasLeft() const
{
    const bool inactive = m_closesOnInactive && m_applicationLeft;
    const bool resigned = m_closesOnResignKey && !isActiveWindow() && !ActivatedOwnChild();
    return inactive || resigned;
}

bool RVPopover::ActivatedOwnChild() const
{
    // Null while another program is active, which counts as having left. The balloon itself is
    // excluded because IsInside would accept it.
    const QWidget* active = QApplication::activeWindow();
    return active != nullptr && active != this && IsInside(active, this);
}
