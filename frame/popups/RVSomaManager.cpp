/*
 * Opens the pop-up for a topic's item in two passes. The first finds the command's set row, builds
 * the matching pop-up hidden and loads it. The second is queued to the window's event loop: it
 * lays out the map, loads again, scrolls the topic into view and attaches the popover at the item.
 * Between the passes the pop-up and the window are held by guarded pointers, since either may be
 * destroyed before the queued call runs.
 */
#include "frame/popups/RVSomaManager.h"

#include <QMetaObject>
#include <QWidget>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "frame/RVWindow.h"
#include "frame/command/RVAxonTable.h"
#include "frame/popups/RVPopoverSoma.h"
#include "frame/popups/RVSomaPopAttach.h"
#include "frame/popups/RVSomaPopHyperlink.h"
#include "frame/popups/RVSomaPopNote.h"

void RVSomaManager::createWithAxonID(const QString& axonKey, RVFrameController* frameController)
{
    if (frameController == nullptr || frameController->window() == nullptr)
        return;
    const auto& sets = frameController->axonTable().paramsetTable();
    const auto found = sets.find(axonKey);
    if (found == sets.end())
        return;
    RVParamsetTableItem* paramset = found->second.get();
    RVSomaPop* popup = popupForAxon(paramset->axonID(), frameController->window());
    if (popup == nullptr)
        return;
    if (!popup->loadDataFromParamset(paramset, frameController)) {
        // The pop-up is already a child of the window, so without this delete a refused one would
        // stay there hidden until the window went.
        delete popup;
        return;
    }
    if (RVSheetView* view = frameController->activeSheetView())
        view->updateSketch();
    QPointer<RVSomaPop> held(popup);
    QPointer<RVFrameController> window(frameController);
    // The window is the context object, so Qt drops the call if the window is destroyed first.
    // That also covers the plain paramset pointer, whose row is owned by the window's table.
    QMetaObject::invokeMethod(
        frameController, [held, paramset, window] { ShowLater(held, paramset, window); }, Qt::QueuedConnection);
}

RVSomaPop* RVSomaManager::popupForAxon(uint64_t axonID, QWidget* parent)
{
    RVSomaPop* popup = nullptr;
    if (axonID == kNoteAxon)
        popup = new RVSomaPopNote(parent);
    else if (axonID == kAttachmentAxon)
        popup = new RVSomaPopAttach(parent);
    else if (axonID == kHyperlinkAxon)
        popup = new RVSomaPopHyperlink(parent);
    if (popup != nullptr)
        popup->hide();
    return popup;
}

void RVSomaManager::ShowLater(QPointer<RVSomaPop> popup, RVParamsetTableItem* paramset,
                              QPointer<RVFrameController> frameController)
{
    RVSheetView* view = frameController != nullptr ? frameController->activeSheetView() : nullptr;
    // An item the request made (a new note) moves its topic once the map is laid out,
    // which the window's formatting would do only after this, and the layout may scroll
    // the map: the item's place is read from the map laid out and scrolled now.
    if (view != nullptr) {
        frameController->fireScheduleFormatting_();
        view->followEngineNow();
    }
    // The second load refreshes the values that popupPoint reads, now that the layout is final.
    // Deleting through an emptied guard is harmless.
    if (popup == nullptr || view == nullptr || !popup->loadDataFromParamset(paramset, frameController)) {
        delete popup.data();
        return;
    }
    // If the scroll moves the corner from (0, 0) to (40, 100), an item read at (60, 150) now lies
    // at (20, 50) from the new corner.
    const QPointF before = view->visibleOrigin();
    if (const std::optional<QRectF> topic = FocusedTopicRect(*view))
        ScrollIntoView(*view, *topic);
    // The item's place was read before the scroll, from the visible area's corner then.
    const QPointF point = popup->popupPoint() - (view->visibleOrigin() - before);
    auto* popover = new RVPopoverSoma(view);
    popover->setDelegate(popup);
    popover->togglePopoverWithViewController(popup, QRectF(AnchorInView(*view, point), QSizeF()), view);
}

std::optional<QRectF> RVSomaManager::FocusedTopicRect(const RVSheetView& view)
{
    PLVTOPICRECT rect{};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_TOPIC_RECT, view.windowID(), 0, &rect)))
        return std::nullopt;
    // The engine gives edges while QRectF takes a size: left 10 and right 110 become x 10 and
    // width 100.
    return QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void RVSomaManager::ScrollIntoView(RVSheetView& view, const QRectF& topic)
{
    if (view.getClientRect().contains(topic))
        return;
    const double zoom = view.zoomScale();
    const QPointF offset(topic.left() - (view.width() / 2.0 - topic.width()) / zoom,
                         topic.top() - (view.height() / 2.0 - topic.height()) / zoom);
    // The topic's box is measured from the visible corner, so the offset is relative and needs the
    // current origin added to give a scroll position.
    const QPointF target = view.visibleOrigin() + offset;
    view.scrollWithAnimation(target.x(), target.y());
}

QPointF RVSomaManager::AnchorInView(const RVSheetView& view, const QPointF& canvasPoint)
{
    // Canvas points become pixels by the zoom and are rounded: at zoom 2, (20.2, 50) becomes (40,
    // 100). mapTo needs the view to be an ancestor of the canvas.
    return QPointF(view.canvas()->mapTo(&view, (canvasPoint * view.zoomScale()).toPoint()));
}
