/*
 * Keeps a section's link to its window and routes its commands and window id through that link,
 * which reads as null once the controller is destroyed.
 */
#include "frame/properties/panel/RVPropertyItem.h"

#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/command/RVAxonTable.h"

RVPropertyItem::RVPropertyItem(QWidget* parent) : QWidget(parent) {}

void RVPropertyItem::initilizeWithMainFrame(RVFrameController* frameController)
{
    m_frameController = frameController;
    m_frameGuard = frameController;
    m_isUpdating = false;
}

int64_t RVPropertyItem::openAxon(int64_t axonID) const
{
    RVFrameController* controller = frameController();
    // Filling a control can fire its change signal; the flag keeps that from going out as a
    // command.
    if (m_isUpdating || controller == nullptr)
        return RVAxonTable::kNoTarget;
    return controller->axonTable().openAxon(static_cast<uint64_t>(axonID));
}

uint64_t RVPropertyItem::windowID() const
{
    RVFrameController* controller = frameController();
    if (controller == nullptr)
        return 0;
    const RVSheetView* view = controller->activeSheetView();
    return view != nullptr ? view->windowID() : 0;
}
