/*
 * Builds the browser window with its four tabs, then routes toolbar clicks, saved settings and
 * picture reports through one shared object. The tab list made by BuildWindow drives the toolbar
 * order, the lookup of a tab by identifier and the fallback tab. Showing a tab goes through
 * ShowTab, whether the choice comes from a click or from the saved setting. Reports from the clip
 * art and picture tabs arrive at _pictureDidSelected, which either passes them to the delegate or
 * checks the file and sends the insertion itself.
 */
#include "frame/media/RVMPanelController.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include "app/alerts/RVAlert.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PortalManager.h"
#include "app/bridge/ViroVozOredav.h"
#include "app/core/Config.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "frame/media/RVMBackgroundViewController.h"
#include "frame/media/RVMClipArtViewController.h"
#include "frame/media/RVMIconMarkerViewController.h"
#include "frame/media/RVMPanel.h"
#include "frame/media/RVMPanelDelegate.h"
#include "frame/media/RVMPictureViewController.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/views/BrowserThumbnailLoader.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

const QString kPictureUnreadable = QStringLiteral("RVALERT_PICTURE_UNREADABLE");
// The side the check decodes at: the decoders shrink while they read where they can.
constexpr int kCheckSide = 64;

std::unique_ptr<RVMPanelController>& Shared()
{
    static std::unique_ptr<RVMPanelController> shared;
    return shared;
}

// The nested set under the item, made with the set id.
bool CreateNested(CKwzParameterSet& outer, uint32_t item, uint32_t setID, CKwzParameterSet& inner)
{
    return outer.CreateItemSet(item, setID, inner);
}

}  // namespace

// The window goes before the application does.
RVMPanelController* RVMPanelController::sharedPanelController()
{
    // After a cleanup the pointer is null again, so a later call builds a fresh controller and
    // window; pointers taken before the cleanup must not be kept.
    if (!Shared()) {
        Shared() = std::make_unique<RVMPanelController>();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { cleanupSharedPanelController(); });
    }
    return Shared().get();
}

RVMPanelController::RVMPanelController()
{
    // The window must exist before the observers are added, since they are registered under its
    // address and call into it.
    BuildWindow();
    ObserveUpdates();
}

RVMPanelController::~RVMPanelController()
{
    // The observers capture this controller and use the window, so they go while both still exist;
    // the address must be the one ObserveUpdates registered.
    CNotificationCenter::Default().RemoveObservers(m_window.get());
}

void RVMPanelController::BuildWindow()
{
    m_window = std::make_unique<RVMPanel>([this] { windowShouldClose(); });
    m_window->setWindowTitle(RVLocalResString(QStringLiteral("PICTURE_PANEL_WINDOW_TITLE_MEDIA")));
    auto* toolbar = new QToolBar;
    m_toolbarGroup = new QActionGroup(toolbar);
    m_toolbarGroup->setExclusive(true);
    m_tabView = new QStackedWidget;
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_tabView, 1);

    // The window owns the pages through the stacked widget, so the tab members are plain pointers
    // that end with it. The order of the AddTab calls sets the toolbar order and makes the icon
    // tab the fallback in showWindowPanel.
    m_iconMarkerTab = new RVMIconMarkerViewController;
    AddTab(kIconMarkerIdentifier, "PICTURE_PANEL_TAB_ICON_TITLE", "btn_media_toolbar_icon", m_iconMarkerTab,
           [tab = m_iconMarkerTab] { tab->reloadData(); });
    m_clipArtTab = new RVMClipArtViewController;
    m_clipArtTab->setDelegate(this);
    AddTab(kClipArtIdentifier, "PICTURE_PANEL_TAB_CLIPART_TITLE", "btn_media_toolbar_clipart", m_clipArtTab,
           [tab = m_clipArtTab] { tab->reloadData(); });
    m_pictureTab = new RVMPictureViewController;
    m_pictureTab->setDelegate(this);
    AddTab(kPictureIdentifier, "PICTURE_PANEL_TAB_PICTURE_TITLE", "btn_media_toolbar_images", m_pictureTab,
           [tab = m_pictureTab] { tab->reloadData(); });
    m_backgroundTab = new RVMBackgroundViewController;
    AddTab(kBackgroundIdentifier, "PICTURE_PANEL_TAB_BACKGROUND_TITLE", "btn_media_toolbar_background", m_backgroundTab,
           [tab = m_backgroundTab] { tab->reloadData(); });
    for (const Tab& tab : m_tabs)
        toolbar->addAction(tab.action);
    m_window->resize(640, 480);
}

void RVMPanelController::AddTab(const QString& identifier, const char* titleKey, const char* imageKey, QWidget* page,
                                std::function<void()> reload)
{
    auto* action = new QAction(RVLocalResString(QString::fromLatin1(titleKey)), m_toolbarGroup);
    action->setCheckable(true);
    action->setData(identifier);
    if (const Config* config = Config::getConfig())
        if (std::optional<QIcon> icon = config->frameImageWithKey(QString::fromLatin1(imageKey)))
            action->setIcon(*icon);
    // The signal is triggered, not toggled: setChecked in ShowTab does not emit it, so showing a
    // tab from code neither comes back here nor overwrites the remembered tab.
    QObject::connect(action, &QAction::triggered, m_window.get(),
                     [this, identifier] { selectTabViewItemWithIdentifier(identifier); });
    m_tabView->addWidget(page);
    m_tabs.push_back({identifier, page, action, std::move(reload)});
}

// The editing state can have changed when the map window asks for a refresh or another
// window becomes active; not on every pass of the event loop.
void RVMPanelController::ObserveUpdates()
{
    CNotificationCenter& center = CNotificationCenter::Default();
    for (const char* name : {"kRVOnUpdateUI_Internal", "kRVOnUpdateUI_Global"})
        center.AddObserver(m_window.get(), QString::fromLatin1(name), nullptr,
                           [this](const PlvNotification&) { m_window->update(); });
    // With the window as context object, Qt drops this connection when the window is destroyed.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, m_window.get(), [this] { m_window->update(); });
}

QStringList RVMPanelController::mediaTypes() const
{
    QStringList identifiers;
    for (const Tab& tab : m_tabs)
        identifiers.append(tab.identifier);
    return identifiers;
}

QString RVMPanelController::selectedIdentifier() const
{
    // A stacked widget makes its first page current by itself, so this gives "IconMarker" even
    // before a tab has been shown.
    for (const Tab& tab : m_tabs)
        if (tab.page == m_tabView->currentWidget())
            return tab.identifier;
    return {};
}

void RVMPanelController::showWindowPanel()
{
    Config* config = Config::getConfig();
    if (config != nullptr)
        config->setValue(1, kShowHideKey);
    const QString remembered = config != nullptr ? config->getValue(kSelectedItemKey).toString() : QString();
    // The fallback goes through ShowTab and is not saved. If the remembered value is "Other", the
    // icon tab appears but "Other" stays stored. The tab is chosen before show(), so the refresh
    // posted by the show event finds the right page in place.
    ShowTab(mediaTypes().contains(remembered) ? remembered : m_tabs.front().identifier);
    m_window->show();
    m_window->raise();
}

void RVMPanelController::hideWindow()
{
    // Hiding a widget raises no close event, so windowShouldClose does not run and the stored open
    // state stays 1.
    m_window->hide();
}

void RVMPanelController::toggleWindow()
{
    if (m_window->isVisible())
        hideWindow();
    else
        showWindowPanel();
}

void RVMPanelController::orderFrontWithIdentity(const QString& identifier)
{
    // The identifier reaches showWindowPanel through the stored setting, not as an argument.
    // Without a Config it is therefore lost and the first tab opens; with an empty one the tab
    // remembered earlier is used.
    if (!identifier.isEmpty())
        if (Config* config = Config::getConfig())
            config->setValue(identifier, kSelectedItemKey);
    showWindowPanel();
}

void RVMPanelController::selectTabViewItemWithIdentifier(const QString& identifier)
{
    if (Config* config = Config::getConfig())
        config->setValue(identifier, kSelectedItemKey);
    ShowTab(identifier);
}

void RVMPanelController::ShowTab(const QString& identifier)
{
    // An identifier that matches no tab changes nothing: the current page and the checked button
    // stay as they are.
    for (const Tab& tab : m_tabs) {
        if (tab.identifier != identifier)
            continue;
        if (identifier != kBackgroundIdentifier)
            tab.reload();
        // The group is exclusive, so checking this button unchecks the previous one.
        tab.action->setChecked(true);
        m_tabView->setCurrentWidget(tab.page);
    }
}

void RVMPanelController::windowShouldClose()
{
    if (Config* config = Config::getConfig())
        config->setValue(0, kShowHideKey);
}

void RVMPanelController::cleanupSharedPanelController()
{
    Shared().reset();
}

bool RVMPanelController::_pictureDidSelected(const QString& path)
{
    // A delegate gets the path without the decoding check, and the result is true whatever it does
    // with it.
    if (m_delegate != nullptr) {
        m_delegate->pictureDidSelected(path);
        return true;
    }
    // The check comes first, so an unreadable file ends with its alert and no parameter set is
    // built. True means that the command was sent, not that the engine carried it out.
    return checkPicture(path) && SendInsertion(path);
}

void RVMPanelController::_removePicture()
{
    if (m_delegate != nullptr) {
        m_delegate->removePicture();
        return;
    }
    PortalManager::openAxonPortal(kPictureDeleteAxon, RVCurrentWindow::activeWindowID(), 0, 0);
}

bool RVMPanelController::checkPicture(const QString& path)
{
    const BrowserThumbnailLoader::Decoded decoded = BrowserThumbnailLoader::decode(path, kCheckSide);
    if (!decoded.image.isNull())
        return true;
    tellPictureUnreadable(path, decoded.error);
    return false;
}

void RVMPanelController::tellPictureUnreadable(const QString& path, const QString& reason)
{
    const QString message =
        RVLocalResString(QStringLiteral("RVALERT_MESSAGE_PICTURE_UNREADABLE")).arg(QFileInfo(path).fileName());
    RVAlert::runModal(kPictureUnreadable, message, reason);
}

bool RVMPanelController::storePicturePayload(CKwzParameterSet& set, uint32_t item, const QString& path)
{
    // Zero means the file could not be added, and there is then nothing to release. Any other
    // payload is released once below, also when the manager is missing or the set refuses it. The
    // release must stay after SetBinData, because until the set holds its own reference, the one
    // taken here keeps the payload alive.
    const uint32_t payload = PlvBinDataAddFile(PlvEnginePath(path).c_str());
    if (payload == 0)
        return false;
    IKwzBinDataManager* binData = ViroVozOredav::binDataManager();
    const bool stored = binData != nullptr && set.SetBinData(item, payload, binData);
    PlvBinDataRelease(payload);
    return stored;
}

bool RVMPanelController::SendInsertion(const QString& path)
{
    // The sets nest three deep: the insertion set holds the shape set under 0x7002, that holds the
    // picture set under 0x7004, and the payload sits there under 0x7000. Each step needs the one
    // before, so the condition stops at the first failure and returns before any command is sent.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_PICTURE_INSERT), false);
    CKwzParameterSet shape;
    CKwzParameterSet picture;
    if (set.IsEmpty() || !CreateNested(set, kItemShape, PLVSET_SHAPE, shape) ||
        !CreateNested(shape, kItemPicture, PLVSET_SHAPE_PICTURE, picture) ||
        !storePicturePayload(picture, kItemImage, path))
        return false;
    PortalManager::openAxonOnApply(kPictureInsertAxon, RVCurrentWindow::activeWindowID(), set);
    return true;
}
