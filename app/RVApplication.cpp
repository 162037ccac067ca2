/*
 * Runs the last steps of a launch and the orderly quit, which share one stored mark: the launch
 * reads what the previous run left, then sets it to 1, and the quit sets it to 0.
 */
#include "app/RVApplication.h"

#include <QString>

#include "app/Config.h"
#include "app/RVDocumentController.h"
#include "app/RVRecoveryCopies.h"
#include "frame/media/RVMPanelController.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/window/RVColorPanelLink.h"

namespace {

const QString kBrowserShown = QStringLiteral("kMediaBrowser_show_hide");
const QString kSafeMode = QStringLiteral("kMediaBrowser_safemode");

}  // namespace

void RVApplication::applicationDidFinishLaunching()
{
    RVColorPanelLink::link(*RVColorPanel::loadCustomizedColorPanel());
    Config* config = Config::getConfig();
    if (config == nullptr)
        return;
    // A browser open when the last run broke off may be what broke it: it stays closed.
    if (config->getValue(kBrowserShown).toInt() != 0 && config->getValue(kSafeMode).toInt() == 1)
        config->setValue(0, kBrowserShown);
    else if (config->getValue(kBrowserShown).toInt() != 0)
        RVMPanelController::sharedPanelController()->toggleWindow();
    // Set only after the tests above, which need the previous run's value; set earlier, each
    // launch would look broken off and an open browser would be closed.
    config->setValue(1, kSafeMode);
    if (RVRecoveryCopies* copies = m_controller.recoveryCopies())
        copies->offerCopies(m_controller);
}

void RVApplication::applicationShouldTerminate()
{
    m_controller.saveState();
    if (Config* config = Config::getConfig())
        config->setValue(0, kSafeMode);
}
