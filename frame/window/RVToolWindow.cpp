#include "frame/window/RVToolWindow.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <optional>

#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/popups/RVSomaManager.h"
#include "frame/properties/panel/RVPanelUndoKeys.h"
#include "frame/window/RVMainWindow.h"
#include "frame/window/RVWindowPlacement.h"

namespace {

// The map window the person works in, while it shows.
QMainWindow* ServedWindow()
{
    const RVFrameController* controller = RVMainWindow::controller();
    RVWindow* window = controller != nullptr ? controller->window() : nullptr;
    return window != nullptr && window->isVisible() ? window : nullptr;
}

// The selected topic of the map window worked in, on the screen; empty without one.
QRect SelectedTopicOnScreen()
{
    const RVFrameController* controller = RVMainWindow::controller();
    const RVSheetView* view = controller != nullptr ? controller->activeSheetView() : nullptr;
    const std::optional<QRectF> topic = view != nullptr ? RVSomaManager::FocusedTopicRect(*view) : std::nullopt;
    if (!topic)
        return {};
    const double zoom = view->zoomScale();
    const QRect inView = QRectF(topic->topLeft() * zoom, topic->size() * zoom).toAlignedRect();
    const QRect shown = inView & view->viewport()->rect();
    return shown.isEmpty() ? QRect() : QRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

}  // namespace

void RVToolWindow::install(QWidget& tool, Placement placement)
{
    new RVToolWindow(tool, placement);
}

RVToolWindow::RVToolWindow(QWidget& tool, Placement placement) : QObject(&tool), m_tool(tool), m_placement(placement)
{
    tool.installEventFilter(this);
    if (placement == Placement::BesideMapWindow)
        ForwardUndoKeys();
    // A chooser dialog laid inside the window would take Escape and hide itself in it.
    for (QDialog* dialog : tool.findChildren<QDialog*>())
        if (!dialog->isWindow())
            dialog->installEventFilter(this);
}

bool RVToolWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        m_tool.close();
        return true;
    }
    if (watched != &m_tool || event->spontaneous())
        return false;
    // Sent before the window is mapped: where it opens is still free.
    if (event->type() == QEvent::Show)
        Settle();
    if (event->type() == QEvent::Hide)
        m_settled = false;
    // Raised as it is brought forward for a map window; a tool window showing is raised
    // before it settles.
    if (event->type() == QEvent::ZOrderChange && m_settled)
        MoveToServedWindow();
    return false;
}

void RVToolWindow::ForwardUndoKeys()
{
    // A number field passes the keys on, as in the side panel; a text field keeps them for
    // its own typing.
    new RVPanelUndoKeys(m_tool);
    const auto forward = [this](QKeySequence::StandardKey keys, void (RVFrameController::*run)()) {
        auto* shortcut = new QShortcut(keys, &m_tool);
        connect(shortcut, &QShortcut::activated, this, [run] {
            if (RVFrameController* controller = RVMainWindow::controller())
                (controller->*run)();
        });
    };
    forward(QKeySequence::Undo, &RVFrameController::undo);
    forward(QKeySequence::Redo, &RVFrameController::redo);
}

void RVToolWindow::Settle()
{
    m_settled = true;
    QMainWindow* map = ServedWindow();
    const bool beside = map != nullptr && m_placement == Placement::BesideMapWindow;
    if (beside && m_tool.windowHandle() != nullptr)
        m_tool.windowHandle()->setTransientParent(map->windowHandle());
    const QScreen* screen = beside ? map->screen() : m_tool.screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // Before its first showing the window's frame is taken to be the map window's.
    QMargins margins = RVWindowPlacement::frameMargins(m_tool);
    if (margins.isNull() && map != nullptr)
        margins = RVWindowPlacement::frameMargins(*map);
    RVWindowPlacement::place(m_tool, m_tool.size(), margins, area, [&](const QSize& frame) {
        if (!beside)
            return RVWindowPlacement::centred(frame, area);
        const QWidget* content = map->centralWidget();
        const int contentTop = content != nullptr ? content->mapToGlobal(QPoint(0, 0)).y() : map->geometry().top();
        return RVWindowPlacement::beside(frame, map->frameGeometry(), contentTop, area, SelectedTopicOnScreen());
    });
}

void RVToolWindow::MoveToServedWindow()
{
    const QMainWindow* map = ServedWindow();
    const QWindow* handle = m_tool.windowHandle();
    if (m_placement != Placement::BesideMapWindow || !m_tool.isVisible() || map == nullptr || handle == nullptr ||
        handle->transientParent() == map->windowHandle())
        return;
    // The window system reads whose window it is as it maps the window: shown again, it
    // settles beside the map window as a window of it.
    m_tool.hide();
    m_tool.show();
}
