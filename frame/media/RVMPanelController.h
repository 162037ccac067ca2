// The media browser's controller, one for the process: it owns the floating window with
// a toolbar of exclusive tab buttons over the tabs, remembers the tab chosen last and
// whether the browser is open in the user defaults, and turns the tabs' reports into
// commands on the map of the active document. A chosen picture is first decoded; one that
// does not decode (or whose file is gone) is refused with an alert naming the file and the
// decoder's explanation, and nothing reaches the engine. Otherwise the file becomes an
// engine payload inside the insertion set and the insert-picture command runs on the
// active sheet view (one undo step). Removing sends the delete-picture command there.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "frame/media/RVMBaseViewControllerDelegate.h"

class CKwzParameterSet;
class QAction;
class QActionGroup;
class QStackedWidget;
class QWidget;
class RVMPanel;
class RVMPanelDelegate;
class RVMBackgroundViewController;
class RVMClipArtViewController;
class RVMIconMarkerViewController;
class RVMPictureViewController;

class RVMPanelController final : public RVMBaseViewControllerDelegate {
public:
    static constexpr uint64_t kPictureInsertAxon = 0x812C;
    static constexpr uint64_t kPictureDeleteAxon = 0x812D;
    static constexpr uint32_t kItemShape = 0x7002;
    static constexpr uint32_t kItemPicture = 0x7004;
    static constexpr uint32_t kItemImage = 0x7000;

    // The tab identifiers, in toolbar order.
    static inline const QString kIconMarkerIdentifier = QStringLiteral("IconMarker");
    static inline const QString kClipArtIdentifier = QStringLiteral("ClipArt");
    static inline const QString kPictureIdentifier = QStringLiteral("Picture");
    static inline const QString kBackgroundIdentifier = QStringLiteral("Background");
    static inline const QString kShowHideKey = QStringLiteral("kMediaBrowser_show_hide");
    static inline const QString kSelectedItemKey = QStringLiteral("kMediaBrowser_selectedItem");

    // Made on first use; released when the application quits.
    static RVMPanelController* sharedPanelController();
    static void cleanupSharedPanelController();

    RVMPanelController();
    ~RVMPanelController() override;

    RVMPanel* window() const { return m_window.get(); }
    // The identifiers of the tabs the browser holds, in toolbar order.
    QStringList mediaTypes() const;
    RVMIconMarkerViewController* iconMarkerTab() const { return m_iconMarkerTab; }
    RVMClipArtViewController* clipArtTab() const { return m_clipArtTab; }
    RVMPictureViewController* pictureTab() const { return m_pictureTab; }
    RVMBackgroundViewController* backgroundTab() const { return m_backgroundTab; }
    QString selectedIdentifier() const;

    // Opens the browser on the remembered tab (the first it holds when it holds none of
    // that name).
    void showWindowPanel();
    // Orders the browser out; it counts as open for the next launch.
    void hideWindow();
    void toggleWindow();
    // Remembers the identifier when one is given, then opens the browser.
    void orderFrontWithIdentity(const QString& identifier = {});
    // The toolbar's action: remembers the tab and shows it, reloading it first (the
    // backgrounds tab excepted).
    void selectTabViewItemWithIdentifier(const QString& identifier);
    // The close button: the browser counts as closed.
    void windowShouldClose();

    // Not owned; none lets the controller act on the map itself.
    void setDelegate(RVMPanelDelegate* delegate) { m_delegate = delegate; }
    RVMPanelDelegate* delegate() const { return m_delegate; }

    // Whether the picture went to the delegate or its command was sent.
    bool _pictureDidSelected(const QString& path) override;
    void _removePicture() override;

    // Decodes the picture at thumbnail size; false, after telling the user, when it
    // cannot be read as a picture.
    static bool checkPicture(const QString& path);
    // The alert for a picture that cannot be used, naming the file and the reason.
    static void tellPictureUnreadable(const QString& path, const QString& reason);
    // Adds the file as an engine payload and stores it as the item of the set, which keeps
    // its own reference; the adder's is given back at once, so nothing is left behind
    // when the command is refused.
    static bool storePicturePayload(CKwzParameterSet& set, uint32_t item, const QString& path);

private:
    static bool SendInsertion(const QString& path);

    struct Tab {
        QString identifier;
        QWidget* page;
        QAction* action;
        std::function<void()> reload;
    };

    void BuildWindow();
    void AddTab(const QString& identifier, const char* titleKey, const char* imageKey, QWidget* page,
                std::function<void()> reload);
    void ShowTab(const QString& identifier);
    void ObserveUpdates();

    RVMPanelDelegate* m_delegate = nullptr;
    std::unique_ptr<RVMPanel> m_window;
    QStackedWidget* m_tabView = nullptr;
    QActionGroup* m_toolbarGroup = nullptr;
    RVMIconMarkerViewController* m_iconMarkerTab = nullptr;
    RVMClipArtViewController* m_clipArtTab = nullptr;
    RVMPictureViewController* m_pictureTab = nullptr;
    RVMBackgroundViewController* m_backgroundTab = nullptr;
    std::vector<Tab> m_tabs;
};
