// The application's delegate: the steps of a launch once the engine runs (the shared colour
// panel made and linked to the map windows among them) and the orderly end of a run. A run
// counts as running ("kMediaBrowser_safemode" 1) from the end of its launch until its
// orderly quit sets 0, so the next launch knows when one did not end cleanly: the media
// browser then stays closed, and the recovery copies it left are offered. The first launch
// of each version opens the introduction map.
#pragma once

#include <QPointer>
#include <memory>

class QString;
class RVAboutPanel;
class RVDocument;
class RVDocumentController;
class RVPreferenceWindow;
class RVUpdateController;
class RVUpdater;

class RVApplication {
public:
    explicit RVApplication(RVDocumentController& controller);
    ~RVApplication();

    // The delegate of the run's document controller; null before it wakes.
    static RVApplication* current();

    void applicationDidFinishLaunching();
    // The introduction map the window texts name among the resources, opened as an
    // untitled copy titled after it, so the shipped file is never written; null with the
    // reason in error.
    RVDocument* openIntroMap(QString& error);
    // The address of the help menu's web pages: the support page (1) or the web site (2);
    // empty for another tag or a page the texts give no address.
    static QString helpAddress(int tag);
    // Hands the page's address to the desktop; nothing for a page without one.
    static void gotoUrl(int tag);
    static constexpr int kSupportPage = 1;
    static constexpr int kWebSite = 2;

    // The quit goes on: the engine's settings are kept and the run ends cleanly.
    void applicationShouldTerminate();

    // The one update check of the run: fed from the configuration's feed address (none:
    // no check is ever made), its start time kept as "kC_PREFERENCE_LASTUPDATECHECK".
    // Made on first use.
    RVUpdater& updater();
    // The update panel: opened loading by the person's command, then checking.
    void orderFrontUpdatePanel();
    // Where a check's end arrives: the panel judges the reply; a daily check that finds
    // nothing new shows nothing.
    RVUpdateController& updatePanel();
    // The preferences window of the run, made on first use; showing it refills it.
    RVPreferenceWindow& preferenceWindow();

    // The application's panels, one each for the run and shown whether or not a map is
    // open: the media browser on the page it showed last, on its icon markers or on its
    // backgrounds; the find window (a find-next tag runs the find without showing it);
    // the About window, made on first use.
    static void toggleMediaBrowser();
    static void toggleMarker();
    static void toggleBackground();
    static bool findPanelVisible();
    static void orderFrontFindPanel(int tag = 0);
    void orderFrontCustomAboutPanel();
    RVAboutPanel* aboutPanel() const { return m_aboutPanel.get(); }

    static constexpr const char* kIntroMapKey = "SHOW_INTROMAP";

private:
    void OpenIntroMapOncePerVersion();

    RVDocumentController& m_controller;
    std::unique_ptr<RVUpdater> m_updater;
    std::unique_ptr<RVUpdateController> m_updatePanel;
    std::unique_ptr<RVPreferenceWindow> m_preferenceWindow;
    std::unique_ptr<RVAboutPanel> m_aboutPanel;
};
