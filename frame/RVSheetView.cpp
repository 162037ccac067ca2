#include "frame/RVSheetView.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "app/services/PlvCursorService.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVWindow.h"
#include "frame/menu/RVContextMenu.h"
#include "frame/panels/RVTooltipWindow.h"
#include "frame/popups/RVPopover.h"
#include "frame/sheet/RVShortcutManager.h"
#include "frame/sheet/RVTopicTextView.h"
#include "frame/sheet/RVZoomPopUpButton.h"
#include "frame/sheet/ShortCutAxonItem.h"
#include "frame/window/RVContextMenuChooser.h"
#include "frame/window/RVFrameActions.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

constexpr int kScrollAnimationMillis = 200;
// How near a move must come to whole pixels for the kept picture to be shifted by them.
constexpr double kWholePixel = 1e-6;

uint64_t NewWindowID()
{
    RVApplicationSite* controller = RVApplicationSite::current();
    return controller != nullptr ? controller->createWindowID() : 0;
}

double Clamped(double value, double extent, double visible)
{
    return std::clamp(value, 0.0, std::max(0.0, extent - visible));
}

}  // namespace

RVSheetView::RVSheetView(RVSheet* sheet, QWidget* parent)
    : RVZoomingScrollView(parent), m_sheet(sheet), m_canvas(new RVSheetCanvas(this)), m_windowID(NewWindowID())
{
    if (m_sheet != nullptr)
        m_sheet->setSheetView(this);
    setViewport(m_canvas);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    m_hold.setSingleShot(true);
    m_hold.setInterval(kHoldMillis);
    connect(&m_hold, &QTimer::timeout, this, [this] {
        if (IgnoresButton(m_pressButton))
            return;
        if (m_pressButton == Qt::RightButton)
            RightDragStep(m_pressModifiers, m_beginDraggingPoint, QPointF());
        else
            DragStep(m_pressModifiers, m_beginDraggingPoint);
    });
    UpdateScrollBars();
    loadZoomControls();
    CNotificationCenter::Default().AddObserver(this, QStringLiteral("RemoveTextBoxNotification"), nullptr,
                                               [this](const PlvNotification&) { removeTextBox(); });
}

RVSheetView::~RVSheetView()
{
    if (RVShortcutManager::defaultManager().delegate() == this)
        RVShortcutManager::defaultManager().setDelegate(nullptr);
    detachSheet();
}

void RVSheetView::detachSheet()
{
    if (m_sheet != nullptr && m_sheet->sheetView() == this)
        m_sheet->setSheetView(nullptr);
    m_sheet = nullptr;
}

// The engine's view takes the visible origin as its own (it follows the scroll), so a
// point reaches it in canvas points from the visible area's top left corner.
QPointF RVSheetView::CanvasPoint(const QPointF& viewportPoint) const
{
    return viewportPoint / zoomScale();
}

void RVSheetView::setVisibleOrigin(const QPointF& origin)
{
    MovePicture(origin);
    UpdateScrollBars();
}

// The engine draws the map from the visible origin cut to whole canvas points (it reads
// the origin as whole points), so the map's picture moves by what moves that origin, not
// by the visible origin's own move: after a zoom, which keeps the window's centre, the
// origin may lie between two points, and at a zoom other than 100 % a point is not a whole
// number of pixels. A move of the picture by whole pixels (a pan, a scroll) shifts the
// kept picture, and the engine paints only what came into view; any other paints the
// whole view anew. Shifted by the visible origin's move instead, the kept picture would
// stand a pixel or so off what the engine paints beside it, and what it showed before the
// move would stay drawn there.
void RVSheetView::MovePicture(const QPointF& origin)
{
    const auto drawnFrom = [](const QPointF& point) {
        return QPointF(std::floor(std::max(0.0, point.x())), std::floor(std::max(0.0, point.y())));
    };
    const QPointF shift = (drawnFrom(m_origin) - drawnFrom(origin)) * zoomScale();
    const QPoint pixels = shift.toPoint();
    m_origin = origin;
    if (std::abs(shift.x() - pixels.x()) < kWholePixel && std::abs(shift.y() - pixels.y()) < kWholePixel) {
        ShiftPicture(pixels.x(), pixels.y());
        return;
    }
    m_canvas->invalidate();
    updateSketch();
}

QRectF RVSheetView::getClientRect() const
{
    return QRectF(0, 0, viewport()->width() / zoomScale(), viewport()->height() / zoomScale());
}

void RVSheetView::invalidateRect(const std::optional<QRect>& rect)
{
    // The whole view the engine asks for while it sketches a scroll is the picture that
    // the scroll moved: only what the scroll exposed is painted anew.
    if (!rect && m_sketchingScroll)
        return;
    if (rect)
        m_invalidAreas.emplace_back(*rect);
    else
        m_wholeInvalid = true;
    ScheduleLater();
}

// A scroll by a distance goes from where the view is headed: the engine sends several in
// one turn (a picture of the whole map scrolls to the corner and back), and each counted
// from the origin of before the turn would move the map off the screen.
QPointF RVSheetView::ScrollBase() const
{
    return m_pendingScroll.value_or(m_origin);
}

void RVSheetView::scrollWindowXY(int64_t x, int64_t y, bool isOffset)
{
    if (!isOffset) {
        x = static_cast<int64_t>(static_cast<double>(x) + ScrollBase().x());
        y = static_cast<int64_t>(static_cast<double>(y) + ScrollBase().y());
    }
    m_mapScrollPoint = QPointF(static_cast<double>(x), static_cast<double>(y));
    m_pendingScroll = m_mapScrollPoint;
    m_wholeInvalid = true;
    ScheduleLater();
}

void RVSheetView::scrollZoomWindowXY(int64_t x, int64_t y, bool isOffset)
{
    const double zoom = zoomScale();
    if (!isOffset) {
        x = static_cast<int64_t>(static_cast<double>(x) + zoom * ScrollBase().x());
        y = static_cast<int64_t>(static_cast<double>(y) + zoom * ScrollBase().y());
    }
    m_mapScrollPoint = QPointF(static_cast<double>(static_cast<int64_t>(static_cast<double>(x) / zoom)),
                               static_cast<double>(static_cast<int64_t>(static_cast<double>(y) / zoom)));
    m_pendingScroll = m_mapScrollPoint;
    ScheduleLater();
}

void RVSheetView::setContentSize(const QSizeF& size)
{
    m_mapContentSize = size;
    m_pendingSize = size;
    ScheduleLater();
}

// The engine's scrolls wait for a later turn (ScheduleLater), and a paint or a text box may
// come first: it is told where they take the view, so that what it draws and places
// meanwhile lies where the map will be shown. A refit that moves the map on its page
// scrolls the view by as much, and the old origin put the new place off by that much.
QPointF RVSheetView::getEngineScrollPoint() const
{
    const QPointF headed =
        m_pendingScroll ? Constrained(*m_pendingScroll, m_pendingSize.value_or(m_canvasSize)) : m_origin;
    return QPointF(std::max(0.0, headed.x()), std::max(0.0, headed.y()));
}

QPointF RVSheetView::getEngineMousePoint() const
{
    return CanvasPoint(m_canvas->mapFromGlobal(QCursor::pos()));
}

void RVSheetView::scrollWithAnimation(double x, double y)
{
    m_mapScrollPoint = QPointF(x, y);
    const QPointF target(Clamped(x, m_canvasSize.width(), viewport()->width() / zoomScale()),
                         Clamped(y, m_canvasSize.height(), viewport()->height() / zoomScale()));
    QVariantAnimation animation;
    animation.setDuration(kScrollAnimationMillis);
    animation.setStartValue(m_origin);
    animation.setEndValue(target);
    connect(&animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setVisibleOrigin(value.toPointF()); });
    QEventLoop waiting;
    connect(&animation, &QVariantAnimation::finished, &waiting, &QEventLoop::quit);
    animation.start();
    waiting.exec();
    setVisibleOrigin(target);
}

// The work of the engine's requests runs on a later turn of the event loop, once for a
// burst of them: the latest scroll and size win, and the areas to repaint add up.
void RVSheetView::ScheduleLater()
{
    if (m_laterQueued)
        return;
    m_laterQueued = true;
    QMetaObject::invokeMethod(this, &RVSheetView::RunLater, Qt::QueuedConnection);
}

void RVSheetView::RunLater()
{
    m_laterQueued = false;
    if (m_pendingSize) {
        m_canvasSize = *m_pendingSize;
        m_pendingSize.reset();
        UpdateScrollBars();
    }
    if (m_pendingScroll) {
        FollowEngineScroll(*m_pendingScroll);
        m_pendingScroll.reset();
    }
    if (m_wholeInvalid)
        m_canvas->invalidate();
    else
        for (const QRectF& area : m_invalidAreas)
            m_canvas->invalidate(
                QRectF((area.topLeft() - m_origin) * zoomScale(), area.size() * zoomScale()).toAlignedRect());
    m_wholeInvalid = false;
    m_invalidAreas.clear();
}

void RVSheetView::followEngineNow()
{
    if (m_laterQueued)
        RunLater();
}

// The engine keeps an origin of its own, which it moves or resets (a page refit puts it
// at the top left) before it asks for a scroll relative to the view's origin, and the
// view holds to its scrollable area. So after every scroll the engine asks for, it is
// told where the view really is, also when the view stays: otherwise its next step of
// making the selection visible starts from the wrong origin and scrolls the selection
// off the screen.
void RVSheetView::FollowEngineScroll(const QPointF& wanted)
{
    const QPointF before = m_origin;
    ApplyScroll(wanted);
    if (m_origin == before)
        updateSketch();
}

QPointF RVSheetView::Constrained(const QPointF& wanted, const QSizeF& canvas) const
{
    return {Clamped(wanted.x(), canvas.width(), viewport()->width() / zoomScale()),
            Clamped(wanted.y(), canvas.height(), viewport()->height() / zoomScale())};
}

void RVSheetView::ApplyScroll(const QPointF& wanted)
{
    const QPointF constrained = Constrained(wanted, m_canvasSize);
    if (constrained != m_origin)
        setVisibleOrigin(constrained);
}

void RVSheetView::UpdateScrollBars()
{
    m_settingScrollBars = true;
    const double zoom = zoomScale();
    horizontalScrollBar()->setRange(
        0, std::max(0, static_cast<int>(std::ceil(m_canvasSize.width() * zoom)) - viewport()->width()));
    verticalScrollBar()->setRange(
        0, std::max(0, static_cast<int>(std::ceil(m_canvasSize.height() * zoom)) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setSingleStep(kLinePixels);
    verticalScrollBar()->setSingleStep(kLinePixels);
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(m_origin.x() * zoom)));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(m_origin.y() * zoom)));
    m_settingScrollBars = false;
}

// The wheel and the scroll bars move the picture as it stands and paint only the strips
// that come into view; the engine follows the scroll and sketches the topics they show.
// The origin moves by the bars' pixels, keeping any part of a point it had.
void RVSheetView::scrollContentsBy(int dx, int dy)
{
    if (m_settingScrollBars)
        return;
    MovePicture(m_origin - QPointF(dx, dy) / zoomScale());
}

// The whole view the engine asks to paint while it follows the move is the picture that
// moved.
void RVSheetView::ShiftPicture(int dx, int dy)
{
    m_sketchingScroll = true;
    updateSketch();
    m_sketchingScroll = false;
    m_canvas->scrollPicture(dx, dy);
}

void RVSheetView::resizeEvent(QResizeEvent* event)
{
    RVZoomingScrollView::resizeEvent(event);
    UpdateScrollBars();
    updateSketch();
}

// The centre of the visible area stays where it was on the canvas.
void RVSheetView::zoomChanged(double previous)
{
    const QSizeF shown(viewport()->width(), viewport()->height());
    const QSizeF before = shown / previous;
    const QSizeF after = shown / zoomScale();
    const QPointF centred = m_origin + QPointF(before.width() - after.width(), before.height() - after.height()) / 2;
    m_origin = QPointF(Clamped(centred.x(), m_canvasSize.width(), after.width()),
                       Clamped(centred.y(), m_canvasSize.height(), after.height()));
    UpdateScrollBars();
    m_canvas->invalidate();
    updateSketch();
    m_zoomPopUpButton->setText(zoomScaleString());
    if (RVFrameController* controller = frameController()) {
        controller->showOSDMessage(zoomScaleString(), QString(), kZoomMessageSeconds);
        // The engine sets a zoom while it paints only to show a map whole as the window
        // shows it first: the person changed nothing, and the map stays unchanged.
        if (!m_painting)
            controller->setZoomChanged(true);
    }
}

QString RVSheetView::zoomScaleString() const
{
    return QStringLiteral("%1%").arg(static_cast<int64_t>(std::floor(zoomScale() / 0.01 + 0.5)));
}

RVFrameController* RVSheetView::frameController() const
{
    auto* frame = qobject_cast<RVWindow*>(window());
    return frame != nullptr ? frame->controller() : nullptr;
}

void RVSheetView::updateSketch()
{
    m_canvas->updateSketch();
}

uint64_t RVSheetView::modifierMaskWithEvent(Qt::KeyboardModifiers modifiers)
{
    uint64_t mask = 0;
    mask |= modifiers.testFlag(Qt::MetaModifier) ? kControlMask : 0;
    mask |= modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0;
    mask |= modifiers.testFlag(Qt::ControlModifier) ? kCommandMask : 0;
    mask |= modifiers.testFlag(Qt::AltModifier) ? kOptionMask : 0;
    return mask;
}

namespace {

// The view the engine's pointer handling was last given; 0 before any.
uint64_t& PointerOwner()
{
    static uint64_t owner = 0;
    return owner;
}

}  // namespace

void RVSheetView::takePointer(uint64_t windowID)
{
    PointerOwner() = windowID;
    PortalManager::onFastCall(PLV_VIEWPORTAL_MOTION_RESET, windowID, 0, nullptr);
}

void RVSheetView::sendMouseEvent(uint64_t code, uint64_t mask, const QPointF& location, int64_t extra)
{
    // A press that starts in this view while another view holds the pointer (a window
    // that took it may have gone since) gives it to this one first.
    const bool starts = code == kClick || code == kDoubleClick || code == kDragBegin || code == kRightClick ||
                        code == kRightDoubleClick || code == kRightDragBegin;
    if (starts && PointerOwner() != m_windowID)
        takePointer(m_windowID);
    // Whatever the pointer does on the map but move it or pan applies an open edit first.
    if (code != kMouseMove && code != kRightDragBegin && code != kRightDragMove && code != kRightDragEnd)
        removeTextBox();
    int32_t point[2] = {static_cast<int32_t>(location.x()), static_cast<int32_t>(location.y())};
    PortalManager::openEventPortal(code | mask, m_windowID, point,
                                   reinterpret_cast<void*>(static_cast<intptr_t>(extra)));
}

bool RVSheetView::InsideFrame(const QMouseEvent* event) const
{
    return viewport()->rect().contains(event->position().toPoint());
}

bool RVSheetView::BookPrinting() const
{
    return m_sheet != nullptr && m_sheet->book() != nullptr && m_sheet->book()->nowPrinting();
}

// The right button pans and opens menus over the map a print is drawing, so it rests
// while the book prints; the left button does not.
bool RVSheetView::IgnoresButton(Qt::MouseButton button) const
{
    return button == Qt::RightButton && BookPrinting();
}

// Nothing reaches the engine on a press: the release makes it a click, a move or the
// hold a drag.
void RVSheetView::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if ((button != Qt::LeftButton && button != Qt::RightButton) || !InsideFrame(event) || IgnoresButton(button))
        return;
    m_dragging = false;
    m_pressButton = button;
    m_beginDraggingPoint = CanvasPoint(event->position());
    m_lastPointer = event->position();
    m_pressModifiers = event->modifiers();
    // A press comes before an editor still to open: one the engine asked for opens now,
    // over its topic, with the keys typed for it, and the click ends it as it ends any edit;
    // an edit not asked for yet is given up with its keys, as its editor would open over
    // the topic the press chooses.
    if (m_askedTextBox) {
        OpenAskedTextBox();
    } else if (!m_textInputKeys.empty()) {
        PortalManager::onFastCall(PLVFAST_END_TEXT_EDIT, m_windowID, 0, nullptr);
        m_textInputKeys.clear();
    }
    if (button == Qt::RightButton)
        PlvCursorService::updateCursor(static_cast<uint32_t>(m_windowID), kOpenHandCursor);
    m_hold.start();
}

void RVSheetView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (IgnoresButton(event->button()))
        return;
    mousePressEvent(event);
    m_doubleClicked = true;
}

void RVSheetView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF location = CanvasPoint(event->position());
    const QPointF pointerMove = event->position() - std::exchange(m_lastPointer, event->position());
    if (event->buttons().testFlag(Qt::LeftButton))
        DragStep(event->modifiers(), location);
    else if (event->buttons().testFlag(Qt::RightButton) && !IgnoresButton(Qt::RightButton))
        RightDragStep(event->modifiers(), location, pointerMove);
    else if (event->buttons() == Qt::NoButton)
        sendMouseEvent(kMouseMove, modifierMaskWithEvent(event->modifiers()), location);
}

// A drag begins at the press point, whatever the pointer did since.
void RVSheetView::DragStep(Qt::KeyboardModifiers modifiers, const QPointF& location)
{
    m_hold.stop();
    const uint64_t mask = modifierMaskWithEvent(modifiers);
    if (!m_dragging) {
        sendMouseEvent(kDragBegin, mask, m_beginDraggingPoint);
        sendMouseEvent(kDragMove, mask, m_beginDraggingPoint);
        m_dragging = true;
        m_beginDraggingPoint = QPointF();
        PostDragGesture(true);
    }
    sendMouseEvent(kDragMove, mask, location);
}

// The right button pans the map: it follows the pointer while the engine hears the drag.
void RVSheetView::RightDragStep(Qt::KeyboardModifiers modifiers, const QPointF& location, const QPointF& pointerMove)
{
    m_hold.stop();
    const uint64_t mask = modifierMaskWithEvent(modifiers);
    if (m_dragging) {
        PlvCursorService::updateCursor(static_cast<uint32_t>(m_windowID), kClosedHandCursor);
    } else {
        sendMouseEvent(kRightDragBegin, mask, m_beginDraggingPoint);
        sendMouseEvent(kRightDragMove, mask, m_beginDraggingPoint);
        m_dragging = true;
        m_beginDraggingPoint = QPointF();
    }
    sendMouseEvent(kRightDragMove, mask, location);
    if (!pointerMove.isNull())
        ApplyScroll(m_origin - pointerMove / zoomScale());
}

void RVSheetView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        LeftRelease(event);
    else if (event->button() == Qt::RightButton && !IgnoresButton(Qt::RightButton))
        RightRelease(event);
}

void RVSheetView::LeftRelease(const QMouseEvent* event)
{
    m_hold.stop();
    const bool doubleClicked = std::exchange(m_doubleClicked, false);
    const QPointF location = CanvasPoint(event->position());
    const uint64_t mask = modifierMaskWithEvent(event->modifiers());
    if (m_dragging) {
        sendMouseEvent(kDragEnd, mask, location);
        PostDragGesture(false);
        m_dragging = false;
        return;
    }
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverClosingMenuNotifier"));
    if (!InsideFrame(event))
        return;
    sendMouseEvent(doubleClicked ? kDoubleClick : kClick, mask, location);
    // The shared panels show what the click selected.
    if (RVFrameController* controller = frameController()) {
        controller->colorPanelUpdate_();
        controller->fontPanelUpdate_();
    }
}

void RVSheetView::RightRelease(const QMouseEvent* event)
{
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverClosingMenuNotifier"));
    m_hold.stop();
    const bool doubleClicked = std::exchange(m_doubleClicked, false);
    const QPointF location = CanvasPoint(event->position());
    const uint64_t mask = modifierMaskWithEvent(event->modifiers());
    if (m_dragging) {
        sendMouseEvent(kRightDragEnd, mask, location);
        PlvCursorService::updateCursor(static_cast<uint32_t>(m_windowID), kArrowCursor);
        m_dragging = false;
        return;
    }
    if (!InsideFrame(event))
        return;
    sendMouseEvent(doubleClicked ? kRightDoubleClick : kRightClick, mask, location);
    if (!doubleClicked)
        ShowContextMenuLater(location, kContextMenuTurns);
}

void RVSheetView::ShowContextMenuLater(const QPointF& canvasPoint, int turnsLeft)
{
    const int wait = turnsLeft == kContextMenuTurns ? 0 : kContextMenuWaitMillis;
    QTimer::singleShot(wait, this, [this, canvasPoint, turnsLeft] {
        if (qobject_cast<RVPopover*>(QApplication::activeWindow()) == nullptr)
            showContextMenu(canvasPoint);
        else if (turnsLeft > 1)
            ShowContextMenuLater(canvasPoint, turnsLeft - 1);
    });
}

void RVSheetView::showContextMenu(const QPointF& point)
{
    // A request that waited for a later turn may find the window closed: the menu would
    // open over whatever window is shown then.
    if (!isVisible())
        return;
    RVContextMenu* menu = RVContextMenuChooser::ctxMenu_(m_windowID);
    if (menu == nullptr)
        return;
    menu->setRelatedView(this);
    menu->setActiveAction(nullptr);
    menu->popup(m_canvas->mapToGlobal((point * zoomScale()).toPoint()));
}

void RVSheetView::showTooltip(const QString& text, uint32_t type, uint64_t objectID)
{
    RVTooltipWindow::showTooltipForObject(text, static_cast<int32_t>(type), objectID);
}

// With the zoom modifier the wheel zooms; otherwise it scrolls.
void RVSheetView::wheelEvent(QWheelEvent* event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        RVZoomingScrollView::wheelEvent(event);
        return;
    }
    ZoomAbout(event->position(), [this, event] { magnifyWithWheel(event); });
    event->accept();
}

bool RVSheetView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::NativeGesture)
        return RVZoomingScrollView::viewportEvent(event);
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::RotateNativeGesture)
        Rotate(gesture);
    else if (gesture->gestureType() == Qt::ZoomNativeGesture)
        ZoomAbout(gesture->position(), [this, gesture] { magnifyWithPinch(gesture->value()); });
    else if (gesture->gestureType() == Qt::SmartZoomNativeGesture)
        smartMagnify();
    return true;
}

// The canvas point under the pointer stays under it, as far as the canvas lets it.
void RVSheetView::ZoomAbout(const QPointF& pointer, const std::function<void()>& zoom)
{
    const QPointF anchor = m_origin + pointer / zoomScale();
    zoom();
    ApplyScroll(anchor - pointer / zoomScale());
}

// The engine hears the angle in hundredths of a degree, cut toward zero.
void RVSheetView::Rotate(const QNativeGestureEvent* event)
{
    const auto hundredths = static_cast<int64_t>(static_cast<float>(event->value()) * 100.0F);
    sendMouseEvent(kRotate, modifierMaskWithEvent(event->modifiers()), CanvasPoint(event->position()), hundredths);
}

void RVSheetView::paintEvent(QPaintEvent* event)
{
    {
        const QScopedValueRollback painting(m_painting, true);
        m_canvas->drawRect(event->rect());
    }
    DropKeysOfAGivenUpEdit();
}

void RVSheetView::leaveEvent(QEvent* event)
{
    RVZoomingScrollView::leaveEvent(event);
    unsetCursor();
}

void RVSheetView::PostDragGesture(bool beginning)
{
    CNotificationCenter::Default().Post(QStringLiteral("kN_TEMP_CheckDragGesture"), nullptr,
                                        QVariantMap{{QStringLiteral("A"), beginning}});
}

void RVSheetView::keyPressEvent(QKeyEvent* event)
{
    if (performKeyEquivalent(event))
        event->accept();
    else
        RVZoomingScrollView::keyPressEvent(event);
}

bool RVSheetView::event(QEvent* event)
{
    // A key the map's pointer mode takes reaches the map, not the window's shortcut of
    // the same key (Delete would delete the selection).
    if (event->type() == QEvent::ShortcutOverride && HasMapFocus() &&
        (static_cast<QKeyEvent*>(event)->modifiers() & kCommandModifiers) == 0 && WaitsForClicks()) {
        event->accept();
        return true;
    }
    return RVZoomingScrollView::event(event);
}

bool RVSheetView::HasMapFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr || focus == window() || focus == this || focus == m_canvas;
}

bool RVSheetView::WaitsForClicks() const
{
    uint32_t kind = 0;
    return PlvSucceeded(PortalManager::onFastCall(PLVFAST_POINTER_MODE, m_windowID, 0, &kind)) && kind != 0;
}

bool RVSheetView::performKeyEquivalent(QKeyEvent* event)
{
    // While the editor opens, every key waits for it, so none overtakes the first.
    if (!m_textInputKeys.empty() || m_askedTextBox) {
        m_textInputKeys.emplace_back(static_cast<QKeyEvent*>(event->clone()));
        return true;
    }
    // A command that waits for clicks on the map is not done yet: a key typed meanwhile
    // edits nothing, and Escape gives the command up.
    if (HasMapFocus() && (event->modifiers() & kCommandModifiers) == 0 && WaitsForClicks()) {
        if (event->key() == Qt::Key_Escape)
            PortalManager::onFastCall(PLVFAST_END_POINTER_MODE, m_windowID, 0, nullptr);
        return true;
    }
    if (HasMapFocus()) {
        RVShortcutManager::defaultManager().setDelegate(this);
        if (RVShortcutManager::axonCallFromDefaultTableWithEvent(*event) != RVShortcutManager::kNoCommand)
            return true;
    }
    if (!RVShortcutManager::checkKeyCodeForBeginTextInput(*event))
        return false;
    // Where the engine begins no edit (no view of a sheet), the key has nothing to wait for.
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_START_TEXT_EDIT, m_windowID, 0, nullptr)))
        return true;
    // The paint the editor opens at.
    invalidateRect(std::nullopt);
    m_textInputKeys.emplace_back(static_cast<QKeyEvent*>(event->clone()));
    return true;
}

bool RVSheetView::TextEditPending() const
{
    uint32_t pending = 0;
    return PlvSucceeded(PortalManager::onFastCall(PLVFAST_TEXT_EDIT_PENDING, m_windowID, 0, &pending)) && pending != 0;
}

void RVSheetView::DropKeysOfAGivenUpEdit()
{
    if (!m_textInputKeys.empty() && !m_askedTextBox && !TextEditPending())
        m_textInputKeys.clear();
}

void RVSheetView::performAxonCommand(uint64_t axonID, const QString& commandKey, int64_t)
{
    RVFrameController* controller = frameController();
    if (controller == nullptr)
        return;
    ShortCutAxonItem item(static_cast<int64_t>(axonID), commandKey);
    controller->frameActions().perform(&item);
}

void RVSheetView::showTextBox(const QRectF& box)
{
    m_askedTextBox = box;
    QMetaObject::invokeMethod(this, &RVSheetView::OpenAskedTextBox, Qt::QueuedConnection);
}

void RVSheetView::OpenAskedTextBox()
{
    if (!m_askedTextBox)
        return;
    const QRectF box = *std::exchange(m_askedTextBox, std::nullopt);
    if (m_textInputView == nullptr)
        m_textInputView = new RVTopicTextView(*this);
    m_textInputView->showTextBox(box, std::exchange(m_textInputKeys, {}));
}

void RVSheetView::removeTextBox()
{
    if (m_textInputView != nullptr)
        m_textInputView->removeTextBox();
}

bool RVSheetView::isShowTextInputBox() const
{
    return m_textInputView != nullptr && m_textInputView->isShowTextInputBox();
}

void RVSheetView::loadZoomControls()
{
    m_zoomPopUpButton = new RVZoomPopUpButton(*this);
    m_zoomPopUpButton->setText(zoomScaleString());
    addScrollBarWidget(m_zoomPopUpButton, Qt::AlignRight);
}
