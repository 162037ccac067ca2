/*
 * Keeps one engine view for one sheet and paints that sheet's map part into a given graphics
 * context. A window id of 0 stands for no view, so releasing twice or releasing before creating
 * does nothing. The order of calls is setSheet, createView, then draw as often as needed; setting
 * a sheet drops the earlier view, so createView has to follow again.
 */
#include "frame/panels/print/RVPrintContentCanvas.h"

#include <QRectF>
#include <cstdint>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "app/document/RVSheet.h"
#include "engine/shell/host/PlvFastCall.h"
#include "params/PlvHostIds.h"
#include "platform/graphics/CGraphicsContext.h"

RVPrintContentCanvas::~RVPrintContentCanvas()
{
    releaseView();
}

void RVPrintContentCanvas::setSheet(RVSheet* sheet, const QRectF& bounds, const QSizeF& frame)
{
    releaseView();
    m_sheet = sheet;
    m_bounds = sheet != nullptr ? bounds : QRectF();
    m_frame = sheet != nullptr ? frame : QSizeF();
}

bool RVPrintContentCanvas::createView()
{
    releaseView();
    RVApplicationSite* controller = RVApplicationSite::current();
    if (m_sheet == nullptr || m_sheet->book() == nullptr || controller == nullptr)
        return false;
    const uint64_t windowID = controller->createWindowID();
    if (windowID == 0)
        return false;
    // The view's inputs and its resulting id travel through the same dataset. It also carries the
    // address of client, which therefore has to stay alive until the portal call returns.
    MindDataset dataset = m_sheet->book()->getNewParam();
    QRectF client(QPointF(0, 0), m_frame);
    dataset.setUInt(QStringLiteral("CreateViewSheetID"), m_sheet->identifier());
    dataset.setUInt(QStringLiteral("CreateViewWindowID"), windowID);
    dataset.setPointer(QStringLiteral("CreateViewClientRect"), &client);
    if (!PlvSucceeded(PortalManager::openNotifyPortal(PLVNOTIFY_CREATE_VIEW, dataset)))
        return false;
    // Stored only after the engine accepted the request, so releaseView never asks it to destroy a
    // view that was not made.
    m_windowID = windowID;
    m_viewID = dataset.getUInt(QStringLiteral("CreateViewViewID"));
    return true;
}

void RVPrintContentCanvas::releaseView()
{
    if (m_windowID != 0)
        PortalManager::onFastCall(PLVFAST_DESTROY_VIEW, m_windowID, 0, nullptr);
    m_windowID = 0;
    m_viewID = 0;
}

bool RVPrintContentCanvas::draw(CGraphicsContext& context) const
{
    // Tested before the window id, so a sheet without a size succeeds even with no view.
    if (m_bounds.isEmpty())
        return true;
    if (m_windowID == 0)
        return false;
    const double scale = m_frame.width() / m_bounds.width();
    context.SaveState();
    // The clip is set before scaling and so is in frame units. With a frame 500 wide and bounds
    // 1000 wide starting at x 200, the scale is 0.5: map x 200 lands on 0 and map x 1200 on 500.
    context.ClipToRect(GRect{0, 0, m_frame.width(), m_frame.height()});
    context.ScaleBy(scale, scale);
    context.TranslateBy(-m_bounds.x(), -m_bounds.y());
    const int64_t result =
        PortalManager::onFastCall(PLVFAST_PAINT_MAP, m_windowID, reinterpret_cast<uintptr_t>(&context), nullptr);
    context.RestoreState();
    return PlvSucceeded(result);
}
