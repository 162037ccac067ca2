/*
 * Carries the run from launch to quit and owns its single windows, each made when first asked for.
 * The launch settles the media browser by the mark the last run left, sets the mark anew, offers
 * recovery copies, makes the updater and shows the introduction; without a configuration it stops
 * after linking the colour panel. The updater and its panel refer to each other: the panel's
 * callback starts a check, and the updater's notifications bring the result back to the panel.
 */
#include "app/application/RVApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include "app/application/RVDocumentController.h"
#include "app/application/RVRecoveryCopies.h"
#include "app/core/Config.h"
#include "frame/media/RVMPanelController.h"
#include "frame/panels/RVAboutPanel.h"
#include "frame/panels/preferences/RVPreferenceWindow.h"
#include "frame/panels/update/RVHost.h"
#include "frame/panels/update/RVUpdateController.h"
#include "frame/panels/update/RVUpdater.h"
#include "frame/properties/colour/RVColorPanel.h"
#include "frame/window/RVColorPanelLink.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

const QString kBrowserShown = QStringLiteral("kMediaBrowser_show_hide");
const QString kSafeMode = QStringLiteral("kMediaBrowser_safemode");

}  // namespace

RVApplication::RVApplication(RVDocumentController& controller) : m_controller(controller) {}

// Defined here, where the owned classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete.
RVApplication::~RVApplication() = default;

RVUpdater& RVApplication::updater()
{
    if (m_updater)
        return *m_updater;
    // Stored before updatePanel is called, and the panel's callback asks for the updater only when
    // it runs, so the two first-use makers do not call each other in a circle.
    m_updater = std::make_unique<RVUpdater>(RVHost::initWithBundle());
    m_updater->tmpFolder = QDir::tempPath();
    RVUpdateController* panel = &updatePanel();
    CNotificationCenter::Default().AddObserver(
        panel, QString::fromLatin1(RVUpdater::kShow), m_updater.get(), [panel](const PlvNotification& note) {
            panel->downloadFinished(note.userInfo.value(QStringLiteral("updateInfo")).toString());
        });
    CNotificationCenter::Default().AddObserver(panel, QString::fromLatin1(RVUpdater::kShowError), m_updater.get(),
                                               [panel](const PlvNotification&) {
                                                   // A daily check that failed does not interrupt.
                                                   if (panel->isVisible())
                                                       panel->downloadFinished(QString());
                                               });
    return *m_updater;
}

RVUpdateController& RVApplication::updatePanel()
{
    if (!m_updatePanel)
        m_updatePanel = std::make_unique<RVUpdateController>(QApplication::applicationVersion(),
                                                             [this] { updater().checkForUpdate_(); });
    return *m_updatePanel;
}

RVPreferenceWindow& RVApplication::preferenceWindow()
{
    if (!m_preferenceWindow)
        m_preferenceWindow = std::make_unique<RVPreferenceWindow>();
    return *m_preferenceWindow;
}

void RVApplication::orderFrontCustomAboutPanel()
{
    if (!m_aboutPanel)
        m_aboutPanel = std::make_unique<RVAboutPanel>();
    m_aboutPanel->orderFrontAbout();
}

void RVApplication::orderFrontUpdatePanel()
{
    // Made first, so that its notifications are observed before the shown panel can start a check.
    updater();
    updatePanel().showPanel();
}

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
    // Written after the tests above, which need the previous run's value. With browser and mark
    // both 1, the browser's value has just become 0, so it stays closed on later launches until it
    // is stored as shown again.
    config->setValue(1, kSafeMode);
    if (RVRecoveryCopies* copies = m_controller.recoveryCopies())
        copies->offerCopies(m_controller);
    // The daily check is scheduled as the run begins.
    updater();
    OpenIntroMapOncePerVersion();
}

// A version's first launch shows the introduction, whatever became of the map it opened.
void RVApplication::OpenIntroMapOncePerVersion()
{
    // Called from the launch after its null check, so the configuration is used untested here.
    Config* config = Config::getConfig();
    const QString version = QApplication::applicationVersion();
    const QString key = QString::fromLatin1(kIntroMapKey);
    const QVariant shown = config->getValue(key);
    // A missing value, or one of another type, counts as not shown.
    if (shown.typeId() == QMetaType::QString && shown.toString() == version)
        return;
    QString error;
    openIntroMap(error);
    config->setValue(version, key);
}

// The copy's title drops only the last suffix of the file name: "Intro.en.map" would give
// "Intro.en".
RVDocument* RVApplication::openIntroMap(QString& error)
{
    const Config* config = Config::getConfig();
    const QString name = RVLocalResString(QStringLiteral("RVMENU_HELP_URL_INTROMAP"));
    if (config == nullptr || name.isEmpty()) {
        error = QObject::tr("This installation has no introduction map.");
        return nullptr;
    }
    // The shipped map is for reading and trying out: a save asks where, never over it.
    return m_controller.openUntitledCopy(QDir(config->contentFolder()).filePath(name),
                                         QFileInfo(name).completeBaseName(), error);
}

void RVApplication::applicationShouldTerminate()
{
    // The mark is cleared last, so a run that breaks off while saving still counts as broken off.
    m_controller.saveState();
    if (Config* config = Config::getConfig())
        config->setValue(0, kSafeMode);
}
