/*
 * Shows short messages over a view and fades them out. Each view gets its own controller, kept as
 * its child and found again by forView, and the controller holds one overlay window that
 * successive messages reuse. A message sets the window's content, then Begin makes it opaque and
 * starts the timer; OnTimer starts the fade, and endOverlay takes the same path early.
 */
#include "frame/panels/STOverlayController.h"

#include <QEasingCurve>
#include <QIcon>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>
#include <optional>

#include "app/core/Config.h"

#include "frame/panels/STOverlayView.h"
#include "frame/panels/STOverlayWindow.h"

STOverlayController::STOverlayController(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &STOverlayController::OnTimer);
}

STOverlayController::~STOverlayController()
{
    releaseObserver();
}

STOverlayController* STOverlayController::forView(QWidget* view)
{
    if (view == nullptr)
        return nullptr;
    // Direct children only, so that the controller of a view nested inside this one is not taken
    // for its own.
    if (auto* attached = view->findChild<STOverlayController*>(QString(), Qt::FindDirectChildrenOnly))
        return attached;
    auto* controller = new STOverlayController(view);
    controller->setObserverView(view);
    return controller;
}

void STOverlayController::showImageOverView(QWidget* view, const QString& imageName, double seconds)
{
    Config* config = Config::getConfig();
    const std::optional<QIcon> image = config != nullptr ? config->frameImageWithKey(imageName) : std::nullopt;
    STOverlayController* controller = forView(view);
    // An unknown image name leaves the message showing, and its remaining time, untouched.
    if (!image || controller == nullptr)
        return;
    const QList<QSize> sizes = image->availableSizes();
    controller->beginOverlayWithImage(image->pixmap(sizes.isEmpty() ? QSize(64, 64) : sizes.front()), seconds);
}

void STOverlayController::showLabelOverView(QWidget* view, const QString& label, const QString& comment, double seconds)
{
    if (STOverlayController* controller = forView(view))
        controller->beginOverlayWithLabel(label, comment, seconds);
}

void STOverlayController::endOverlayOverView(QWidget* view)
{
    if (view == nullptr)
        return;
    // A view that never showed a message has no overlay to end.
    if (auto* attached = view->findChild<STOverlayController*>(QString(), Qt::FindDirectChildrenOnly))
        attached->endOverlay();
}

STOverlayWindow* STOverlayController::overlayWindow() const
{
    return m_overlayWindow;
}

void STOverlayController::setObserverView(QWidget* view)
{
    releaseObserver();
    m_targetView = view;
    if (view != nullptr)
        m_overlayWindow = new STOverlayWindow(view);
}

void STOverlayController::releaseObserver()
{
    // The timer and the fade stop before the window is deleted, as both work on it. Safe to
    // repeat: setObserverView calls this first and the destructor calls it again.
    m_timer.stop();
    if (m_fade != nullptr)
        m_fade->stop();
    delete m_overlayWindow.data();
    m_targetView = nullptr;
}

void STOverlayController::beginOverlayWithImage(const QPixmap& image, double seconds)
{
    if (m_overlayWindow == nullptr)
        return;
    // With a null image the earlier content stays, but Begin still restarts its time.
    if (!image.isNull())
        m_overlayWindow->overlayView()->setImage(image);
    Begin(seconds);
}

void STOverlayController::beginOverlayWithLabel(const QString& label, const QString& comment, double seconds)
{
    if (m_overlayWindow == nullptr)
        return;
    // Without either text the message showing stays.
    if (!label.isEmpty() || !comment.isEmpty())
        m_overlayWindow->overlayView()->setLabel(label, comment);
    Begin(seconds);
}

void STOverlayController::endOverlay()
{
    // An idle timer means that nothing shows or that the fade has begun, and a running fade must
    // not be started over.
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    OnTimer();
}

void STOverlayController::Begin(double seconds)
{
    // A fade left running would lower the opacity again right after it is set to 1.
    if (m_fade != nullptr)
        m_fade->stop();
    m_overlayWindow->setAlphaValue(1.0);
    m_overlayWindow->raise();
    // Restarting the timer gives a new message its full time whatever was left of the last: 1.5
    // seconds gives 1500 ms, and zero or less takes the default.
    m_timer.start(static_cast<int>(std::lround((seconds > 0 ? seconds : kDefaultSeconds) * 1000)));
}

void STOverlayController::OnTimer()
{
    if (m_overlayWindow == nullptr)
        return;
    // Made at the first fade and kept; later fades change just its start value.
    if (m_fade == nullptr) {
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(kFadeMillis);
        m_fade->setEasingCurve(QEasingCurve::OutCubic);
        m_fade->setEndValue(0.0);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            if (m_overlayWindow != nullptr)
                m_overlayWindow->setAlphaValue(value.toDouble());
        });
    }
    // Starting from the present opacity avoids a jump.
    m_fade->setStartValue(m_overlayWindow->alphaValue());
    m_fade->start();
}
