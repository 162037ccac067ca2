/*
 * Carries one edit of an item from load to close. Loading remembers the set row and its window and
 * fills the row; close only records whether to save and posts a notice, and the row is applied
 * later, in willClose.
 */
#include "frame/popups/RVSomaPop.h"

#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVParamsetTableItem.h"
#include "platform/ui/CNotificationCenter.h"

RVSomaPop::RVSomaPop(QWidget* parent) : QWidget(parent) {}

bool RVSomaPop::loadDataFromParamset(RVParamsetTableItem* paramset, RVFrameController* frameController)
{
    remember(paramset, frameController);
    return paramset != nullptr && frameController != nullptr &&
           frameController->axonTable().openParametsetItem(*paramset);
}

void RVSomaPop::remember(RVParamsetTableItem* paramset, RVFrameController* frameController)
{
    m_paramset = paramset;
    m_frameController = frameController;
}

void RVSomaPop::willClose()
{
    // The set belongs to the window's command table: a window that went took it along.
    if (!m_nonSave && m_paramset != nullptr && m_frameController != nullptr)
        m_paramset->apply();
    // With the row forgotten, a second call applies nothing.
    m_paramset = nullptr;
}

void RVSomaPop::close(bool save)
{
    // Set before the notice goes out, so that willClose finds the right choice.
    m_nonSave = !save;
    CNotificationCenter::Default().Post(QStringLiteral("kRVPopoverClosingMenuNotifier"));
}
